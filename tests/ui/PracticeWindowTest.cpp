// Practising in both programs' windows: the student types into the chart,
// "Ellenőrzés" marks it as the core's Mark does (tint, ✓/✗, tool tip, what a
// screen reader hears, the score), what would give the answer away waits,
// and the exercise file goes out and comes back.
#include "ProgramWindows.h"
#include "chartview/ChartModel.h"
#include "chartview/Practice.h"
#include "chartview/PracticeBox.h"
#include "chartview/PracticePanel.h"
#include "editor/TopFrameUnit.h"
#include "exercise/Mark.h"
#include "machines/Machines.h"
#include "widgets/StatusLine.h"
#include "widgets/UiText.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
        QCOMPARE(grid.model()->index(0, 0).data().toString().toStdString(),
                 std::string(key.Cell(0, 0)));
        Form().DetermineAction->trigger();
        QCOMPARE(MemoLines(memo), ui::UiStrings(key.DepsLines()));
        Form().EndPracticeAction->trigger();
        QVERIFY(!panel->isVisible());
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
