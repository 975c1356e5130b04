// Long sessions through the real windows of both programs: a random sequence
// of everything a student does (typing, deleting, analysing, stepping both
// ways, running to the end, clearing, moving, undoing, the best order, loading
// and saving, switching forwarding and the pipe type), and after every step
// the chart frame and the editor must show exactly the session's data. The
// seed is fixed and printed; TESMARIN_LONG_OPS sets how many operations are
// made (1,000 unless told), TESMARIN_LONG_SEED another seed. The resident
// memory is printed after the first 1,000 and at the end, for
// scripts/memory.sh.
#include "ProgramWindows.h"
#include "chartview/BestOrderBox.h"
#include "chartview/FiguresText.h"
#include "editor/TopFrameUnit.h"
#include "widgets/ChoiceList.h"
#include "widgets/FileNameChooser.h"
#include "widgets/StatusLine.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

enum class OpKind {
    TypeInsert,
    Delete,
    New,
    Analyse,
    Step,
    StepBack,
    RunToEnd,
    ClearResult,
    ClearAll,
    Move,
    Undo,
    BestOrder,
    Load,
    Save,
    Export,
    Copy,
    Forwarding,
    PipeType,
};

/// Each operation with how often it is drawn: steps most, as a student does.
struct WeightedOp {
    OpKind kind;
    const char* name;
    int weight;
};

constexpr WeightedOp Ops[] = {
    {OpKind::TypeInsert, "type and insert", 10},
    {OpKind::Delete, "delete", 4},
    {OpKind::New, "new", 2},
    {OpKind::Analyse, "analyse", 8},
    {OpKind::Step, "step", 20},
    {OpKind::StepBack, "step back", 8},
    {OpKind::RunToEnd, "run to end", 5},
    {OpKind::ClearResult, "clear result", 3},
    {OpKind::ClearAll, "clear all", 2},
    {OpKind::Move, "choose and move", 6},
    {OpKind::Undo, "undo", 3},
    {OpKind::BestOrder, "best order", 2},
    {OpKind::Load, "load", 2},
    {OpKind::Save, "save", 2},
    {OpKind::Export, "export", 1},
    {OpKind::Copy, "copy", 1},
    {OpKind::Forwarding, "forwarding switch", 2},
    {OpKind::PipeType, "pipe type switch", 1},
};

/// The seed the test runs with unless told another.
constexpr int FixedSeed = 2;

/// The operations made before the memory is first measured.
constexpr int WarmUpOps = 1000;

int EnvironmentNumber(const char* name, int otherwise) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : otherwise;
}

/// The process's resident memory in kB, as the system counts it.
long ResidentKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

QStringList Utf8Lines(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines)
        texts << QString::fromStdString(line);
    return texts;
}

QStringList ListTexts(const ui::ChoiceList& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

/// Where the window shows something other than the session's data; empty
/// when they agree.
QString Difference(WindowFixture& window) {
    const Session& session = window.BaseSession();
    const ChartData& chart = session.Chart();
    ui::TMidFrame& mid = window.Mid();
    const QAbstractItemModel& cells = *mid.InstrGrid_1->model();
    const QAbstractItemModel& clock = *mid.ClockGrid->model();
    const QAbstractItemModel& numbers = *mid.INumGrid->model();
    const int columns = std::max(LeastChartColumns, chart.ColumnCount());
    if (cells.columnCount() != columns || clock.columnCount() != columns)
        return QString("columns: chart %1, clock %2, data %3")
            .arg(cells.columnCount())
            .arg(clock.columnCount())
            .arg(columns);
    for (int c = 0; c < columns; ++c)
        if (clock.index(0, c).data().toString() != QString::number(c + 1))
            return QString("clock column %1").arg(c);
    for (int r = 0; r < cells.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c)
            if (cells.index(r, c).data().toString() !=
                QString::fromStdString(std::string(chart.Cell(r, c))))
                return QString("cell %1,%2: %3")
                    .arg(r)
                    .arg(c)
                    .arg(cells.index(r, c).data().toString());
        if (numbers.index(r, 0).data().toString() != QString::fromStdString(chart.Number(r)))
            return QString("number of row %1").arg(r);
    }
    if (MemoLines(*mid.FwdMemo) != Utf8Lines(chart.LogLines()))
        return "forwarding log";
    const QString figures = window.BaseForm().Status->FiguresLabel->text();
    if (!figures.startsWith(ui::FiguresText(session.Stats())))
        return "statistics: " + figures;
    ui::TTopFrame& top = window.Top();
    const EditorState& editor = session.Editor();
    if (MemoLines(*top.ProgramMemo) != Utf8Lines(editor.memoLines.Lines()))
        return "program memo";
    if (MemoLines(*top.DataDeps) != Utf8Lines(editor.depsLines))
        return "dependency memo";
    if (ListTexts(*top.ToMoveBox) != Utf8Lines(editor.listItems) ||
        ListTexts(*top.WhereToBox) != Utf8Lines(editor.listItems))
        return "reorder lists";
    return {};
}

/// Draws the student's operations and makes them through the window.
class Student {
public:
    Student(WindowFixture& window, varnel::TMainForm* varnelForm, unsigned seed,
            const QString& folder)
        : m_window(window), m_varnel(varnelForm), m_random(seed), m_folder(folder) {
        for (const WeightedOp& op : Ops)
            m_weights.push_back(op.weight);
    }

    /// Makes one drawn operation; its name.
    const char* Act() {
        const WeightedOp& op = Ops[Pick(m_weights)];
        Make(op.kind);
        return op.name;
    }

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    std::size_t Pick(const std::vector<int>& weights) {
        return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(m_random);
    }
    /// Mostly one of a few registers, so that instructions depend on each
    /// other and runs get long enough to widen the chart.
    QString Register(char kind) {
        const int number = Below(4) != 0 ? 1 + Below(2) : Below(kind == 'D' ? 8 : 16);
        return QString("%1%2").arg(kind).arg(number);
    }

    /// A line a student might type: mostly instructions, now and then a mistake.
    QString Line() {
        const bool moskar = m_varnel == nullptr;
        // A chain on one register: without forwarding, or through the
        // multiplier, its run outgrows the chart's first columns.
        if (Below(2) == 0)
            return moskar ? "D1 <- D1 * D1" : "R1 <- R1 + R1";
        switch (Below(moskar ? 7 : 5)) {
        case 0:
            return Register('R') + " <- " + Register('R') + " + " + Register('R');
        case 1:
            return Register('R') + " <- " + Register('R') + (Below(2) ? " - " : " * ") +
                   Register('R');
        case 2:
            return Register('R') + " <- MEM[" + Register('R') + "+" + QString::number(Below(64)) +
                   "]";
        case 3:
            return "MEM[" + Register('R') + "-" + QString::number(Below(64)) + "] <- " +
                   Register('R');
        case 4:
            return Below(2) ? Register('R') + " <- " : QString("X") + QString::number(Below(9));
        case 5:
            return Register('D') + " <- " + Register('D') + " * " + Register('D');
        default:
            return Register('D') + " <- " + Register('D') + " + " + Register('D');
        }
    }

    void Make(OpKind kind) {
        ui::TMainFormBase& form = m_window.BaseForm();
        ui::TTopFrame& top = m_window.Top();
        switch (kind) {
        case OpKind::TypeInsert:
            TypeInstruction(top, Line());
            return;
        case OpKind::Delete:
            Click(top.DeleteButton);
            return;
        case OpKind::New:
            Click(top.NewButton);
            return;
        case OpKind::Analyse:
            Click(top.DataDepsButton);
            return;
        case OpKind::Step:
            Click(m_window.Mid().StepButton);
            return;
        case OpKind::StepBack:
            form.StepBackAction->trigger();
            return;
        case OpKind::RunToEnd:
            form.RunToEndAction->trigger();
            return;
        case OpKind::ClearResult:
            Click(form.PipeDelButton);
            return;
        case OpKind::ClearAll:
            Click(form.DeleteAllButton);
            return;
        case OpKind::Move:
            if (top.ToMoveBox->count() == 0)
                return;
            ClickItem(*top.ToMoveBox, Below(top.ToMoveBox->count()));
            ClickItem(*top.WhereToBox, Below(top.WhereToBox->count()));
            return;
        case OpKind::Undo:
            form.UndoAction->trigger();
            return;
        case OpKind::BestOrder:
            ChooseBestOrder(form);
            return;
        case OpKind::Load:
            Load(top);
            return;
        case OpKind::Save:
            m_window.files.saveName = m_folder + "/saved.mmp";
            Click(top.SaveButton);
            return;
        case OpKind::Export: {
            // Any format; the name has no extension, so the window adds the format's.
            const ui::ExportKind format = ui::ExportKinds[Below(int(std::size(ui::ExportKinds)))];
            m_window.files.exportChoice = ui::ExportChoice{m_folder + "/export", format};
            m_window.BaseForm().ExportAction->trigger();
            return;
        }
        case OpKind::Copy:
            m_window.Mid().InstrGrid_1->setFocus();
            m_window.BaseForm().CopyAction->trigger();
            return;
        case OpKind::Forwarding:
            if (top.ForwardingBox != nullptr)
                Click(top.ForwardingBox);
            return;
        case OpKind::PipeType:
            if (m_varnel != nullptr) {
                const auto items = m_varnel->PipeTypeGroup->findChildren<QRadioButton*>();
                Click(items.at(Below(int(items.size()))));
            }
            return;
        }
    }

    /// The box's search is exhaustive: it is asked for only on short programs.
    void ChooseBestOrder(ui::TMainFormBase& form) {
        if (m_window.BaseSession().Store().instrCount > 6 || !form.BestOrderAction->isEnabled())
            return;
        form.BestOrderAction->trigger();
        auto* box = form.findChild<ui::TBestOrderBox*>();
        if (box == nullptr)
            return;
        Click(box->ApplyButton->isVisible() && Below(3) != 0 ? box->ApplyButton
                                                             : box->CancelButton);
    }

    /// The file saved last, or now and then a file of lines written at random.
    void Load(ui::TTopFrame& top) {
        QString name = m_folder + "/saved.mmp";
        if (Below(2) == 0 || !QFile::exists(name)) {
            name = m_folder + "/typed.mmp";
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly))
                return;
            for (int k = Below(11); k > 0; --k)
                file.write(Line().toUtf8() + (Below(2) ? "\r\n" : "\n"));
        }
        m_window.files.openName = name;
        Click(top.LoadButton);
    }

    WindowFixture& m_window;
    varnel::TMainForm* m_varnel; ///< null in Moskar
    std::mt19937 m_random;
    QString m_folder;
    std::vector<int> m_weights;
};

} // namespace

class LongSessionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void WindowShowsTheSessionThroughout_data() {
        QTest::addColumn<bool>("varnel");
        QTest::newRow("Varnel") << true;
        QTest::newRow("Moskar") << false;
    }
    void WindowShowsTheSessionThroughout() {
        QFETCH(bool, varnel);
        const int ops = EnvironmentNumber("TESMARIN_LONG_OPS", WarmUpOps);
        const auto seed = static_cast<unsigned>(EnvironmentNumber("TESMARIN_LONG_SEED", FixedSeed));
        qInfo("%d operations from seed %u", ops, seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::unique_ptr<WindowFixture> window;
        varnel::TMainForm* varnelForm = nullptr;
        if (varnel) {
            auto made = std::make_unique<VarnelWindow>();
            varnelForm = &made->Form();
            window = std::move(made);
        } else {
            window = std::make_unique<MoskarWindow>();
        }
        QVERIFY(window->Show());
        Student student(*window, varnelForm, seed, dir.path());
        // What the walk reached, so that a walk stuck in empty programs fails.
        int longestProgram = 0;
        int columnsSeen = 0;
        bool completeSeen = false;
        for (int op = 1; op <= ops; ++op) {
            const char* name = student.Act();
            // The boxes are only recorded: kept, they would grow with the session.
            window->messages.shown.clear();
            const QString difference = Difference(*window);
            QVERIFY2(difference.isEmpty(), qPrintable(QString("operation %1 (%2), seed %3: %4")
                                                          .arg(op)
                                                          .arg(name)
                                                          .arg(seed)
                                                          .arg(difference)));
            const Session& session = window->BaseSession();
            longestProgram = std::max<int>(longestProgram, session.Store().instrCount);
            columnsSeen = std::max(columnsSeen, session.Chart().ColumnCount());
            completeSeen = completeSeen || (session.RunInProgress() && session.RunComplete());
            if (op == WarmUpOps && ops > WarmUpOps)
                qInfo("resident memory after %d operations: %ld kB", op, ResidentKb());
        }
        qInfo("resident memory after %d operations: %ld kB", ops, ResidentKb());
        qInfo("longest program %d, widest chart %d", longestProgram, columnsSeen);
        // The fixed walk reaches full programs, a chart wider than its first
        // columns and a complete run; another seed may need more operations.
        if (seed != FixedSeed || ops < WarmUpOps)
            return;
        QVERIFY(longestProgram >= 6);
        QVERIFY(columnsSeen > LeastChartColumns);
        QVERIFY(completeSeen);
    }
};

QTEST_MAIN(LongSessionTest)
#include "LongSessionTest.moc"
