// Practising in both programs' windows: the student types into the chart,
// "Ellenőrzés" marks it as the core's Mark does (tint, ✓/✗, tool tip, what a
// screen reader hears, the score), what would give the answer away waits,
// and the exercise file goes out and comes back. Step by step each column is
// predicted, then "Lépés" marks it as the core's StepProgress and the tool
// do; the order is reached by moves and marked as the core marks it.
#include "ProgramWindows.h"
#include "chartview/ChartModel.h"
#include "chartview/Practice.h"
#include "chartview/PracticeBox.h"
#include "chartview/PracticePanel.h"
#include "editor/TopFrameUnit.h"
#include "exercise/Mark.h"
#include "machines/Machines.h"
#include "model/TextFormat.h"
#include "widgets/StatusLine.h"
#include "widgets/UiText.h"

#include <QAction>
#include <QBrush>
#include <QCompleter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

QStringList Program(bool varnel) {
    if (varnel)
        return {"R1 <- MEM[R2+8]", "R4 <- R1 + R5"};
    return {"D1 <- D2 * D3", "D4 <- D1 + D5"};
}

/// A wrong stage for a cell whose right value is `right`.
QString WrongFor(std::string_view right) {
    return right == "ID" ? QStringLiteral("EX") : QStringLiteral("ID");
}

/// An instruction that depends on neither of Program's, so that it can go
/// between them: the best order puts it there.
QString Independent(bool varnel) {
    return varnel ? QStringLiteral("R6 <- R7 + R8") : QStringLiteral("D6 <- D7 * D2");
}

/// What a marked cell says in its tool tip and to a screen reader.
QString Said(const MarkedItem& item) {
    if (item.verdict == Verdict::Right)
        return QStringLiteral("helyes");
    const std::string right =
        item.right.empty() ? std::string(Text(TextId::MarkEmpty)) : item.right;
    const TextId pattern =
        item.verdict == Verdict::Wrong ? TextId::MarkSpokenWrong : TextId::MarkSpokenEmpty;
    return QString::fromStdString(FormatText(Text(pattern), {right, item.explanation}));
}

/// `tesmarin exercise check --format json` of an exercise file and an answer.
QJsonObject ToolMarking(const QString& exercise, const QJsonObject& answer, const QString& dir) {
    QFile file(dir + QStringLiteral("/answer.json"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QJsonDocument(answer).toJson());
    file.close();
    QProcess tool;
    tool.start(QStringLiteral(TESMARIN_TOOL_PATH),
               {"exercise", "check", "--format", "json", exercise, file.fileName()});
    if (!tool.waitForFinished() || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() > 1)
        return {};
    return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
}

/// Cells as an answer file writes them.
QJsonArray CellsJson(const std::vector<std::vector<std::string>>& cells) {
    QJsonArray rows;
    for (const auto& row : cells) {
        QJsonArray written;
        for (const std::string& cell : row)
            written.append(QString::fromStdString(cell));
        rows.append(written);
    }
    return rows;
}

} // namespace

class PracticeWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { AddProgramRows(); }
    void init() {
        m_window = MakeWindow(VarnelRow());
        QVERIFY(m_window->ShowActive());
        TypeProgram(m_window->Top(), Program(VarnelRow()));
    }
    void cleanup() { m_window.reset(); }

    // The student types one right and one wrong cell by keyboard and checks
    // with Ctrl+Return: each marked cell agrees with the core's Mark on the
    // same exercise and answer, to the eye and to a screen reader.
    void TypedChartIsMarkedAsTheCoreMarksIt() {
        StartChartPractice();
        const ui::Practice& practice = *Form().PracticeNow();
        QTableView& grid = *m_window->Mid().InstrGrid_1;
        // Row 2's fourth cycle is held or moving on: which, the core knows.
        const std::string right = std::string(practice.Key().Cell(1, 3));
        const QString wrong = WrongFor(right);
        grid.setCurrentIndex(grid.model()->index(1, 2));
        QCOMPARE(QApplication::focusWidget(), &grid);
        TypeInto(QString::fromStdString(std::string(practice.Key().Cell(1, 2))).toLower());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TypeInto(wrong);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(&Form(), Qt::Key_Return, Qt::ControlModifier);

        Answer answer;
        answer.cells.assign(2, std::vector<std::string>(8));
        answer.cells[1][2] = std::string(practice.Key().Cell(1, 2));
        answer.cells[1][3] = wrong.toStdString();
        // The core's own marking, on a solution of its own.
        const Solution key(practice.Problem(), SessionMakerFor(practice.Problem().sim));
        const Marking core = Mark(key, answer);
        const auto verdictAt = [&core](int row, int column) {
            for (const MarkedItem& item : core.items)
                if (item.row == row && item.column == column)
                    return item.verdict;
            return Verdict::Empty;
        };
        QCOMPARE(verdictAt(1, 2), Verdict::Right);
        QCOMPARE(verdictAt(1, 3), Verdict::Wrong);
        for (const MarkedItem& item : core.items) {
            const QModelIndex cell = grid.model()->index(item.row, item.column);
            const bool rightCell = item.verdict == Verdict::Right;
            QCOMPARE(cell.data(ui::MarkGlyphRole).toString(),
                     rightCell ? QStringLiteral("✓") : QStringLiteral("✗"));
            QVERIFY(cell.data(Qt::BackgroundRole).isValid());
            const QString said = cell.data(Qt::AccessibleDescriptionRole).toString();
            QCOMPARE(cell.data(Qt::ToolTipRole).toString(), said);
            if (rightCell)
                QCOMPARE(said, QStringLiteral("helyes"));
            else
                QVERIFY2(said.endsWith(QString::fromStdString(", mert " + item.explanation)),
                         qPrintable(said));
        }
        const QModelIndex wrongCell = grid.model()->index(1, 3);
        QCOMPARE(wrongCell.data(Qt::DisplayRole).toString(), wrong);
        QVERIFY(wrongCell.data(Qt::ToolTipRole)
                    .toString()
                    .startsWith(QString::fromStdString(
                        (right.empty() ? "üres" : "hibás, helyesen: " + right) + ", mert ")) ||
                right.empty());
        QCOMPARE(Form().Status->FiguresLabel->text(),
                 QString::fromStdString(ScoreText(core.total)));
        // The wrong cell chosen: its verdict on the status line's left.
        grid.setCurrentIndex(wrongCell);
        QTest::keyClick(&grid, Qt::Key_Left);
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(Form().Status->MessageLabel->toolTip(), wrongCell.data(Qt::ToolTipRole));
        // Delete empties the cell and takes its mark away.
        QTest::keyClick(&grid, Qt::Key_Delete);
        QCOMPARE(wrongCell.data(Qt::DisplayRole).toString(), QString());
        QVERIFY(!wrongCell.data(ui::MarkGlyphRole).isValid());
    }

    // Every hint (a cell not asked) shows the right value; every asked cell
    // is typed right, and the score is full, as the core's for the machine's chart.
    void RightChartScoresFull() {
        Exercise exercise = Form().ExerciseOfProgram(AskKind::Chart);
        exercise.rows = {2};
        QVERIFY(Form().StartPractice(exercise));
        const ui::Practice& practice = *Form().PracticeNow();
        QAbstractItemModel& model = *m_window->Mid().InstrGrid_1->model();
        for (int c = 0; c < practice.Columns(); ++c) {
            QCOMPARE(model.index(0, c).data().toString().toStdString(),
                     std::string(practice.Key().Cell(0, c)));
            QCOMPARE(model.index(0, c).flags().testFlag(Qt::ItemIsEditable), false);
            QVERIFY(model.setData(model.index(1, c),
                                  QString::fromStdString(std::string(practice.Key().Cell(1, c))),
                                  Qt::EditRole));
        }
        Form().CheckAction->trigger();
        const Score full{practice.Columns(), practice.Columns()};
        QCOMPARE(*practice.CellScore(), full);
        const Solution key(practice.Problem(), SessionMakerFor(practice.Problem().sim));
        QCOMPARE(Mark(key, practice.Typed()).total, full);
        QCOMPARE(Form().Status->FiguresLabel->text(), QString::fromStdString(ScoreText(full)));
    }

    // While practising "Lépés" answers on the status line and steps nothing;
    // what gives the answer away waits; the solution ends marking; the end
    // shows the window's run as it was.
    void PracticeHidesTheAnswerUntilTheEnd() {
        Click(m_window->Top().DataDepsButton);
        Form().StepAction->trigger();
        const QStringList before = ChartRows(*m_window->Mid().InstrGrid_1, 2);
        StartChartPractice();
        QCOMPARE(ChartRows(*m_window->Mid().InstrGrid_1, 2), QStringList({"", ""}));
        Form().StepAction->trigger();
        Form().RunToEndAction->trigger();
        QCOMPARE(Form().Status->MessageLabel->toolTip(),
                 QString::fromUtf8(Text(TextId::PracticeStepRefused)));
        QVERIFY(Form().StepAction->isEnabled());
        for (QAction* waits : {Form().BestOrderAction, Form().CompareAction, Form().StepBackAction,
                               Form().ExportAction, Form().CopyAction})
            QVERIFY2(!waits->isEnabled(), qPrintable(waits->text()));
        QVERIFY(MemoLines(*m_window->Mid().FwdMemo).isEmpty() ||
                MemoLines(*m_window->Mid().FwdMemo) == QStringList({""}));
        Form().ShowSolutionAction->trigger();
        const ui::Practice& practice = *Form().PracticeNow();
        QCOMPARE(m_window->Mid().InstrGrid_1->model()->index(1, 3).data().toString().toStdString(),
                 std::string(practice.Key().Cell(1, 3)));
        QVERIFY(!Form().CheckAction->isEnabled());
        Form().EndPracticeAction->trigger();
        QVERIFY(Form().PracticeNow() == nullptr);
        QCOMPARE(ChartRows(*m_window->Mid().InstrGrid_1, 2), before);
        QVERIFY(Form().BestOrderAction->isEnabled());
    }

    void TypedFieldsAreMarkedAsTheCoreMarksThem_data() {
        QTest::addColumn<bool>("figures");
        QTest::addColumn<bool>("deps");
        QTest::newRow("figures") << true << false;
        QTest::newRow("deps") << false << true;
        QTest::newRow("figures and deps") << true << true;
    }

    // The student types a wrong and a right figure and dependency line into
    // the panel's fields and checks with Ctrl+Return there: each field's
    // mark, and the score on the status line, agree with the core's Mark on
    // the same answer. In deps practice "Adatfüggések" stays empty until the
    // solution is shown, which fills every field with its right value.
    void TypedFieldsAreMarkedAsTheCoreMarksThem() {
        QFETCH(bool, figures);
        QFETCH(bool, deps);
        Exercise exercise = Form().ExerciseOfProgram(AskKind::Figures);
        exercise.ask.clear();
        if (figures)
            exercise.ask.push_back(AskKind::Figures);
        if (deps)
            exercise.ask.push_back(AskKind::Deps);
        // The lines determined before the practice are not shown in it either.
        Form().DetermineAction->trigger();
        QVERIFY(Form().StartPractice(exercise));
        const ui::Practice& practice = *Form().PracticeNow();
        const Solution& key = practice.Key();
        ui::TPracticePanel* panel = Form().PracticePanelShown();
        QVERIFY(panel && panel->isVisible());
        const std::vector<Figure> asked = practice.AskedFigures();
        QCOMPARE(panel->FigureFields.size(), asked.size());
        QCOMPARE(static_cast<int>(panel->DepsFields.size()), deps ? 2 : 0);
        for (std::size_t k = 0; k < asked.size(); ++k)
            QCOMPARE(panel->FigureFields[k]->accessibleName(),
                     QString::fromUtf8(Text(FigureLabel(asked[k]))));
        // No chart to read the figures or dependencies off.
        QTableView& grid = *m_window->Mid().InstrGrid_1;
        QCOMPARE(ChartRows(grid, 2), QStringList({"", ""}));
        QPlainTextEdit& memo = *m_window->Top().DataDeps;
        Form().DetermineAction->trigger();
        Click(m_window->Top().DataDepsButton);
        QCOMPARE(memo.toPlainText().isEmpty(), deps);

        // The first field of each kind wrong, the others right.
        Answer answer;
        for (std::size_t k = 0; k < asked.size(); ++k) {
            const std::string right = key.FigureValue(asked[k]);
            const std::string typed = k == 0 ? right + "1" : right;
            QTest::keyClicks(panel->FigureFields[k], QString::fromStdString(typed));
            answer.figures.emplace_back(FigureName(asked[k]), typed);
        }
        for (std::size_t row = 0; row < panel->DepsFields.size(); ++row) {
            const std::string right = key.DepsLines()[row];
            const std::string typed = row == 0 ? right + " WAW(i7)" : right;
            QTest::keyClicks(panel->DepsFields[row], QString::fromStdString(typed));
            answer.deps.push_back(typed);
        }
        QLineEdit* first = deps ? panel->DepsFields[0] : panel->FigureFields[0];
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return, Qt::ControlModifier);

        const Solution own(practice.Problem(), SessionMakerFor(practice.Problem().sim));
        const Marking core = Mark(own, answer);
        QCOMPARE(core.total.asked, static_cast<int>(asked.size() + panel->DepsFields.size()));
        QCOMPARE(core.total.right, core.total.asked - (figures ? 1 : 0) - (deps ? 1 : 0));
        std::size_t figureAt = 0;
        for (const MarkedItem& item : core.items) {
            const bool isFigure = item.kind == ItemKind::Figure;
            QLineEdit& field = isFigure ? *panel->FigureFields[figureAt]
                                        : *panel->DepsFields[static_cast<std::size_t>(item.row)];
            QLabel& glyph = isFigure ? *panel->FigureGlyphs[figureAt++]
                                     : *panel->DepsGlyphs[static_cast<std::size_t>(item.row)];
            const bool right = item.verdict == Verdict::Right;
            QCOMPARE(glyph.text(), right ? QStringLiteral("✓") : QStringLiteral("✗"));
            QCOMPARE(field.palette().color(QPalette::Base),
                     right ? QColor(200, 240, 200) : QColor(255, 205, 205));
            QCOMPARE(field.toolTip(), field.accessibleDescription());
            QCOMPARE(field.toolTip(),
                     right ? QStringLiteral("helyes")
                           : QString::fromStdString("hibás, helyesen: " + item.right));
        }
        QCOMPARE(Form().Status->FiguresLabel->text(),
                 QString::fromStdString(ScoreText(core.total)));
        // A language switch says the marks and the captions again in it.
        Form().EnglishAction->trigger();
        QVERIFY2(first->toolTip().startsWith(QStringLiteral("wrong, right: ")),
                 qPrintable(first->toolTip()));
        if (figures)
            QCOMPARE(panel->FigureFields[0]->accessibleName(),
                     QString::fromUtf8(Text(FigureLabel(asked[0]), Lang::En)));
        Form().HungarianAction->trigger();
        // Typing over a field takes its mark away.
        QTest::keyClick(first, Qt::Key_Backspace);
        QCOMPARE(deps ? panel->DepsGlyphs[0]->text() : panel->FigureGlyphs[0]->text(), QString());

        Form().ShowSolutionAction->trigger();
        for (std::size_t k = 0; k < asked.size(); ++k) {
            QCOMPARE(panel->FigureFields[k]->text().toStdString(), key.FigureValue(asked[k]));
            QVERIFY(panel->FigureFields[k]->isReadOnly());
        }
        for (std::size_t row = 0; row < panel->DepsFields.size(); ++row)
            QCOMPARE(panel->DepsFields[row]->text().toStdString(), key.DepsLines()[row]);
        // With figures asked the solution's chart is shown; with the
        // dependency lines alone the chart is the window's own run.
        if (figures)
            QCOMPARE(grid.model()->index(0, 0).data().toString().toStdString(),
                     std::string(key.Cell(0, 0)));
        else
            QCOMPARE(ChartRows(grid, 2), QStringList({"", ""}));
        Form().DetermineAction->trigger();
        QCOMPARE(MemoLines(memo), ui::UiStrings(key.DepsLines()));
        Form().EndPracticeAction->trigger();
        QVERIFY(!panel->isVisible());
    }

    // Step by step the student types each column by keyboard, down it by
    // Tab or the arrow key (one wrong cell, and the last cell of each column
    // still open when stepping), and steps with F5, Ctrl+Return and the
    // button in turn: after each step the stepped columns show the machine's
    // cells with their marks, the next column opens, the later ones stay
    // empty, and the status line says what the core's StepProgress says,
    // with its score; the tool marks the same answer the same, halfway and
    // at the end.
    void StepPracticeMarksEachColumnAsTheCoreDoes() {
        StartPracticeBy(AskKind::Step);
        const ui::Practice& practice = *Form().PracticeNow();
        QVERIFY(practice.Stepping());
        QTableView& grid = *m_window->Mid().InstrGrid_1;
        QAbstractItemModel& model = *grid.model();
        const Solution key(practice.Problem(), SessionMakerFor(practice.Problem().sim));
        StepProgress core(key);
        QCOMPARE(StatusText(), QString::fromStdString(core.Prompt()));
        QCOMPARE(Form().Status->FiguresLabel->text(),
                 QString::fromUtf8(Text(TextId::PracticeCheckFirst)));
        QVERIFY(!Form().StepBackAction->isEnabled());
        QTemporaryDir dir;
        const QString exerciseFile = dir.filePath("step.tesmarin");
        m_window->files.exerciseName = exerciseFile;
        Form().SaveExerciseAction->trigger();

        const int rows = key.Rows();
        const int columns = key.Columns();
        // Row 2's fourth cycle is typed wrong.
        const int wrongColumn = 3;
        QVERIFY(columns > wrongColumn + 1);
        Answer answer;
        answer.cells.assign(static_cast<std::size_t>(rows),
                            std::vector<std::string>(static_cast<std::size_t>(columns)));
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r)
                for (int k = 0; k < columns; ++k) {
                    const QModelIndex cell = model.index(r, k);
                    QCOMPARE(cell.flags().testFlag(Qt::ItemIsEditable), k == c);
                    const std::string shown = k < c ? std::string(key.Cell(r, k)) : std::string();
                    QCOMPARE(cell.data().toString().toStdString(), shown);
                }
            QCOMPARE(grid.currentIndex(), model.index(0, c));
            QCOMPARE(QApplication::focusWidget(), &grid);
            for (int r = 0; r < rows; ++r) {
                const std::string right(key.Cell(r, c));
                const QString typed = r == 1 && c == wrongColumn
                                          ? WrongFor(right)
                                          : QString::fromStdString(right).toLower();
                answer.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                    typed.toStdString();
                TypeInto(typed);
                // Down the column by Tab and by the arrow key in turn.
                if (r + 1 < rows) {
                    QTest::keyClick(QApplication::focusWidget(),
                                    c % 2 == 0 ? Qt::Key_Tab : Qt::Key_Down);
                    // An open cell hands the arrow key on to the chart.
                    QCoreApplication::sendPostedEvents();
                    QCOMPARE(grid.currentIndex(), model.index(r + 1, c));
                }
            }
            const StepProgress before = core;
            const std::optional<StepProgress::Stepping> stepped = core.Step(answer);
            QVERIFY(stepped.has_value());
            switch (c % 3) {
            case 0:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                break;
            case 1:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
                break;
            default:
                Click(m_window->Mid().StepButton);
                grid.setFocus();
                break;
            }
            QCOMPARE(StatusText(), QString::fromStdString(stepped->message));
            QCOMPARE(Form().Status->FiguresLabel->text(),
                     QString::fromStdString(ScoreText(stepped->marking.total)));
            for (const MarkedItem& item : stepped->marking.items) {
                const QModelIndex cell = model.index(item.row, item.column);
                QCOMPARE(cell.data().toString().toStdString(), item.right);
                QCOMPARE(cell.data(ui::MarkGlyphRole).toString(), item.verdict == Verdict::Right
                                                                      ? QStringLiteral("✓")
                                                                      : QStringLiteral("✗"));
                QVERIFY(cell.data(Qt::BackgroundRole).isValid());
                // The machine's cells in black, not as grey hints.
                QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
                QCOMPARE(cell.data(Qt::ToolTipRole).toString(), Said(item));
                QCOMPARE(cell.data(Qt::AccessibleDescriptionRole).toString(), Said(item));
            }
            if (c != wrongColumn)
                continue;
            // Halfway: the wrong cell, its explanation, the refusals, the
            // language and the tool.
            const MarkedItem* wrong = nullptr;
            for (const MarkedItem& item : stepped->marking.items)
                if (item.verdict != Verdict::Right)
                    wrong = &item;
            QVERIFY(wrong && wrong->row == 1 && wrong->column == wrongColumn &&
                    !wrong->explanation.empty());
            QVERIFY(Said(*wrong).endsWith(QString::fromStdString(", mert " + wrong->explanation)));
            // The step's message, and the marks, said again in English.
            StepProgress again = before;
            Form().EnglishAction->trigger();
            QCOMPARE(StatusText(), QString::fromStdString(again.Step(answer, Lang::En)->message));
            QVERIFY(model.index(1, wrongColumn)
                        .data(Qt::ToolTipRole)
                        .toString()
                        .startsWith(QStringLiteral("wrong, right: ")));
            Form().HungarianAction->trigger();
            QTest::keyClick(&grid, Qt::Key_F5, Qt::ControlModifier);
            QCOMPARE(StatusText(), QString::fromUtf8(Text(TextId::PracticeRunToEndRefused)));
            QCOMPARE(practice.PredictedCycle(), c + 2);
            QCOMPARE(model.index(0, c + 1).data().toString(), QString());
            QVERIFY(Form().StepAction->isEnabled() && Form().RunToEndAction->isEnabled());
            QVERIFY(!Form().StepBackAction->isEnabled());
            // The wrong cell chosen: its verdict and why on the status line.
            grid.setCurrentIndex(model.index(1, wrongColumn + 1));
            QTest::keyClick(&grid, Qt::Key_Left);
            QCOMPARE(StatusText(), Said(*wrong));
            grid.setCurrentIndex(model.index(0, c + 1));
            QJsonObject halfway;
            halfway["cells"] = CellsJson(answer.cells);
            halfway["step"] = c + 1;
            const QJsonObject tool = ToolMarking(exerciseFile, halfway, dir.path());
            QCOMPARE(tool["score"].toObject()["right"].toInt(), stepped->marking.total.right);
            QCOMPARE(tool["score"].toObject()["asked"].toInt(), stepped->marking.total.asked);
            QCOMPARE(tool["text"].toString(), Form().Status->FiguresLabel->text());
        }
        QVERIFY(core.Finished());
        const Score total{rows * columns - 1, rows * columns};
        QCOMPARE(StatusText(), QString::fromStdString(
                                   FormatText(Text(TextId::PracticeStepEnd), {ScoreText(total)})));
        QCOMPARE(Form().Status->FiguresLabel->text(), QString::fromStdString(ScoreText(total)));
        // Past the end "Lépés" steps nothing and says the end again.
        QTest::keyClick(&grid, Qt::Key_F5);
        QCOMPARE(StatusText(), QString::fromStdString(
                                   FormatText(Text(TextId::PracticeStepEnd), {ScoreText(total)})));
        QJsonObject whole;
        whole["cells"] = CellsJson(answer.cells);
        whole["step"] = columns;
        const QJsonObject tool = ToolMarking(exerciseFile, whole, dir.path());
        QCOMPARE(tool["score"].toObject()["right"].toInt(), total.right);
        QCOMPARE(tool["score"].toObject()["asked"].toInt(), total.asked);
    }

    // "Megoldás mutatása" step by step shows every column; after it the step
    // keys say, as in chart practice, that they do not step.
    void StepPracticeSolutionShowsEveryColumn() {
        StartPracticeBy(AskKind::Step);
        QTest::keyClick(&Form(), Qt::Key_F5);
        const ui::Practice& practice = *Form().PracticeNow();
        QCOMPARE(practice.PredictedCycle(), 2);
        Form().ShowSolutionAction->trigger();
        QAbstractItemModel& model = *m_window->Mid().InstrGrid_1->model();
        for (int r = 0; r < practice.Rows(); ++r)
            for (int c = 0; c < practice.Columns(); ++c) {
                QCOMPARE(model.index(r, c).data().toString().toStdString(),
                         std::string(practice.Key().Cell(r, c)));
                QVERIFY(!model.index(r, c).flags().testFlag(Qt::ItemIsEditable));
            }
        QTest::keyClick(&Form(), Qt::Key_F5);
        QCOMPARE(StatusText(), QString::fromUtf8(Text(TextId::PracticeStepRefused)));
        // A cell chosen says its own verdict, until the next key.
        QTableView& grid = *m_window->Mid().InstrGrid_1;
        grid.setCurrentIndex(model.index(0, 1));
        QTest::keyClick(&grid, Qt::Key_Left);
        QVERIFY(StatusText() != QString::fromUtf8(Text(TextId::PracticeStepRefused)));
        QTest::keyClick(&Form(), Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(StatusText(), QString::fromUtf8(Text(TextId::PracticeStepRefused)));
        QCOMPARE(practice.PredictedCycle(), 2);
    }

    // While a cell's completion list is open it takes the keys: F5 still
    // steps, with the text typed so far as the cell's prediction.
    void StepKeyPassesTheCompletionList() {
        StartPracticeBy(AskKind::Step);
        const ui::Practice& practice = *Form().PracticeNow();
        TypeInto(QStringLiteral("i"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && editor->completer());
        editor->completer()->complete();
        QWidget* list = QApplication::activePopupWidget();
        QVERIFY(list && list->isVisible());
        QTest::keyClick(list, Qt::Key_F5);
        QCOMPARE(practice.PredictedCycle(), 2);
        const QModelIndex typed = m_window->Mid().InstrGrid_1->model()->index(0, 0);
        QCOMPARE(typed.data(ui::MarkGlyphRole).toString(), QStringLiteral("✗"));
        QCOMPARE(practice.Typed().cells[0][0], "i");
    }

    // The order is practised with the move lists: a move keeps practising,
    // "Ellenőrzés" says what the core's Mark says of the order reached (the
    // meaning changed, slower than the best, right), the window runs the
    // reordered program, and "Megoldás mutatása" gives the program the best
    // order, which "Visszavonás" takes back.
    void OrderIsPractisedByMoves() {
        TypeInstruction(m_window->Top(), Independent(VarnelRow()));
        StartPracticeBy(AskKind::Order);
        QCOMPARE(StatusText(), QString::fromUtf8(Text(TextId::PracticeOrderMove)));
        QVERIFY(!Form().BestOrderAction->isEnabled());
        const ui::Practice& practice = *Form().PracticeNow();
        const Solution key(practice.Problem(), SessionMakerFor(practice.Problem().sim));
        const Session& session = m_window->BaseSession();
        const std::vector<int> before = InstructionNumbers(session.Store());
        const auto checkOrder = [&](const std::vector<int>& reached, Verdict verdict) {
            QCOMPARE(MovedOrder(before, session.Store()), reached);
            QTest::keyClick(&Form(), Qt::Key_Return, Qt::ControlModifier);
            Answer answer;
            answer.order = reached;
            const Marking core = Mark(key, answer);
            QCOMPARE(core.items.size(), std::size_t{1});
            const MarkedItem& item = core.items[0];
            QCOMPARE(item.verdict, verdict);
            if (item.verdict == Verdict::Right) {
                QCOMPARE(StatusText(), QString::fromStdString(
                                           FormatText(Text(TextId::PracticeOrderRight),
                                                      {std::to_string(*key.Best().cyclesAfter)})));
            } else {
                QVERIFY(!item.explanation.empty());
                QCOMPARE(StatusText(), QString::fromStdString(item.explanation));
            }
            QCOMPARE(Form().Status->FiguresLabel->text(),
                     QString::fromStdString(ScoreText(core.total)));
        };
        // i2 in front of i1: i2 reads what i1 writes.
        ClickItem(*m_window->Top().ToMoveBox, 1);
        ClickItem(*m_window->Top().WhereToBox, 0);
        QVERIFY(Form().PracticeNow() == &practice);
        checkOrder({2, 1, 3}, Verdict::Wrong);
        const QString meaning = StatusText();
        // Back to the program as given: its meaning kept, but slower.
        Form().UndoAction->trigger();
        checkOrder({1, 2, 3}, Verdict::Wrong);
        QVERIFY(StatusText() != meaning);
        // i3 in front of i2: the best order's cycles.
        ClickItem(*m_window->Top().ToMoveBox, 2);
        ClickItem(*m_window->Top().WhereToBox, 1);
        checkOrder({1, 3, 2}, Verdict::Right);
        // The reordered program runs in the window.
        Form().DetermineAction->trigger();
        QTest::keyClick(&Form(), Qt::Key_F5, Qt::ControlModifier);
        QVERIFY(session.RunComplete());
        QCOMPARE(std::optional<int>(RunCycles(session.Chart())), key.Best().cyclesAfter);
        QAbstractItemModel& model = *m_window->Mid().InstrGrid_1->model();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < session.Chart().ColumnCount(); ++c)
                QCOMPARE(model.index(r, c).data().toString().toStdString(),
                         std::string(session.Chart().Cell(r, c)));

        // The best order is applied to the program as it stands, moved
        // since practice began: i2 in front of i1 again.
        ClickItem(*m_window->Top().ToMoveBox, 2);
        ClickItem(*m_window->Top().WhereToBox, 0);
        const std::vector<int> moved{2, 1, 3};
        QCOMPARE(MovedOrder(before, session.Store()), moved);
        Form().ShowSolutionAction->trigger();
        std::vector<int> best;
        for (const int row : key.Best().order)
            best.push_back(row + 1);
        QCOMPARE(best, (std::vector<int>{1, 3, 2}));
        QCOMPARE(MovedOrder(before, session.Store()), best);
        QVERIFY(Form().UndoAction->isEnabled());
        Form().UndoAction->trigger();
        QCOMPARE(MovedOrder(before, session.Store()), moved);
        Form().EndPracticeAction->trigger();
        QVERIFY(Form().BestOrderAction->isEnabled());
    }

    // With only the dependency lines asked the window runs its own program:
    // "Futtatás végig" analyses it behind the empty "Adatfüggések" and the
    // chart is the machine's; "Meghatároz" still waits.
    void DepsPracticeRunsTheProgramBehindTheEmptyMemo() {
        StartPracticeBy(AskKind::Deps);
        const ui::Practice& practice = *Form().PracticeNow();
        QTest::keyClick(&Form(), Qt::Key_F5, Qt::ControlModifier);
        QVERIFY(m_window->BaseSession().RunComplete());
        QAbstractItemModel& model = *m_window->Mid().InstrGrid_1->model();
        for (int r = 0; r < practice.Rows(); ++r)
            for (int c = 0; c < practice.Columns(); ++c)
                QCOMPARE(NormalCell(model.index(r, c).data().toString().toStdString()),
                         NormalCell(practice.Key().Cell(r, c)));
        QCOMPARE(m_window->Top().DataDeps->toPlainText(), QString());
        QVERIFY(!Form().DetermineAction->isEnabled());
        QCOMPARE(Form().Status->FiguresLabel->text(),
                 QString::fromUtf8(Text(TextId::PracticeCheckFirst)));
    }

    // "Feladat mentése…" writes the program and settings; "Feladat
    // megnyitása…" brings them back to practise; a broken file says what is
    // wrong and changes nothing.
    void ExerciseFileGoesOutAndComesBack() {
        QTemporaryDir dir;
        const QString name = dir.filePath("task.tesmarin");
        m_window->files.exerciseName = name;
        Form().SaveExerciseAction->trigger();
        Click(Form().DeleteAllButton);
        QCOMPARE(m_window->BaseSession().Store().instrCount, 0);
        Form().OpenExerciseAction->trigger();
        QCOMPARE(m_window->BaseSession().Store().instrCount, 2);
        QVERIFY(Form().PracticeNow() != nullptr);
        QCOMPARE(Form().PracticeNow()->Problem().ask, std::vector<AskKind>{AskKind::Chart});
        Form().EndPracticeAction->trigger();

        QFile broken(dir.filePath("broken.tesmarin"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(R"({"tesmarin": "exercise", "version": 2})");
        broken.close();
        m_window->files.exerciseName = broken.fileName();
        Form().OpenExerciseAction->trigger();
        QCOMPARE(m_window->messages.shown.size(), 1);
        QVERIFY(Form().PracticeNow() == nullptr);
        QCOMPARE(m_window->BaseSession().Store().instrCount, 2);
    }

private:
    /// Types as a student does: the first key opens the current cell, the
    /// rest go to the box it opened.
    static void TypeInto(const QString& text) {
        for (const QChar letter : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(letter));
    }

    ui::TMainFormBase& Form() { return m_window->BaseForm(); }
    /// The status line's left text, whole.
    QString StatusText() { return Form().Status->MessageLabel->toolTip(); }
    /// "Gyakorlás ezzel a programmal…", the kind `ask`, "Kezdés".
    void StartPracticeBy(AskKind ask) {
        Form().PracticeThisAction->trigger();
        ui::TPracticeBox* box = Form().PracticeBoxShown();
        QVERIFY(box && box->isVisible());
        box->Choices[static_cast<std::size_t>(ask)]->setChecked(true);
        box->accept();
        QVERIFY(Form().PracticeNow() != nullptr);
    }
    /// "Gyakorlás ezzel a programmal…", the whole chart, "Kezdés".
    void StartChartPractice() {
        Form().PracticeThisAction->trigger();
        ui::TPracticeBox* box = Form().PracticeBoxShown();
        QVERIFY(box && box->isVisible());
        box->Choices[0]->setChecked(true);
        box->accept();
        QVERIFY(Form().PracticeNow() != nullptr);
    }

    std::unique_ptr<WindowFixture> m_window;
};

QTEST_MAIN(PracticeWindowTest)
#include "PracticeWindowTest.moc"
