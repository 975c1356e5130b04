// Moskar's window driven as a student drives it: multi-unit runs typed in and
// stepped, read back cell by cell with their forwarding lines; clearing a run
// in the middle; the window's own look.
#include "UiTesting.h"
#include "chartview/MidFrameUnit.h"
#include "chartview/PipePicture.h"
#include "editor/TopFrameUnit.h"
#include "moskar/ui/MainFormUnit.h"
#include "widgets/ChoiceList.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tesmarin;
using namespace tesmarin::uitest;

using MoskarWindow = ProgramWindow<moskar::MoskarSession, moskar::TMainForm>;

namespace {

// One program with what the window must show after `steps` single steps. Text is compared exactly,
// so a change in the chart's notation means changing these strings too.
struct Example {
    const char* name;
    QStringList program;
    // Equals the number of cells in every row, one per cycle. Both runs end one cycle after the
    // last write-back: i4 has WB in cycle 9 of 10, the store in cycle 16 of 17.
    int steps;
    // One string per instruction, in program order; its length also decides how many chart rows
    // are read back.
    QStringList rows;
    // The whole forwarding log in order, so a line too many fails as surely as a missing one.
    QStringList log;
};

// Other tests pick entries by position (0 for the put-off fetch, 1 for the clearing tests), so new
// examples belong at the end.
const Example Examples[] = {
    // i2 waits one cycle for the loaded R1; i3 freezes in IF behind it and
    // i4's fetch is put off one cycle.
    {"load then dependants",
     {"R1 <- MEM[R2+8]", "R4 <- R1 + R5", "R6 <- R1 + R4", "R7 <- R8 + R9"},
     10,
     {"IF ID EX MEM WB _ . . . .", ". IF ID A* EX MEM WB _ . .", ". . IF F* ID EX MEM WB _ .",
      ". . . . IF ID EX MEM WB _"},
     {"i1 MEM/WB -> i2 EX", "i2 EX/MEM -> i3 EX"}},
    // The adder waits for the multiplier's product; the store waits in EX for
    // the sum and once more in F* while MEM is taken.
    {"multiply, add, store",
     {"D1 <- D2 * D3", "D4 <- D1 + D5", "MEM[R1+8] <- D4"},
     17,
     {"IF ID M0 M1 M2 M3 M4 M5 M6 MEM WB _ . . . . .",
      ". IF ID A* A* A* A* A* A* A0 A1 A2 A3 MEM WB _ .",
      ". . IF F* F* F* F* F* F* ID EX A* A* F* MEM WB _"},
     {"i1 M6/MEM -> i2 A0", "i2 A3/MEM -> i3 MEM"}},
};

} // namespace

class MoskarWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so no run inherits stages,
    // log lines or messages from another. If the check fails, the test function is not run.
    void init() {
        m_window = std::make_unique<MoskarWindow>();
        QVERIFY(m_window->Show());
    }
    void cleanup() { m_window.reset(); }

    // Qt pairs this with the test by the `_data` suffix. Only the index travels through the table,
    // since an int needs no metatype declaration as Example would.
    void ExamplesStepCellByCell_data() {
        QTest::addColumn<int>("example");
        for (int k = 0; k < static_cast<int>(std::size(Examples)); ++k)
            QTest::newRow(Examples[k].name) << k;
    }
    void ExamplesStepCellByCell() {
        QFETCH(int, example);
        const Example& e = Examples[example];
        TypeProgram(Top(), e.program);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, e.steps);
        // Columns are cycles: in the second example i1 is in M6 in cycle 9, so i2 holds A* in
        // cycles 4 to 9 and enters A0 in cycle 10.
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, static_cast<int>(e.rows.size())), e.rows);
        QCOMPARE(MemoLines(*Mid().FwdMemo), e.log);
        // A run must also finish without putting up any message.
        QCOMPARE(m_window->messages.shown, QStringList());
    }

    // In the first example i3 is frozen in IF during cycle 4, so i4 is fetched in cycle 5. Its
    // number must therefore be absent after four steps and present after the fifth.
    void PutOffFetchShowsTheNumberLate() {
        TypeProgram(Top(), Examples[0].program);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 4);
        QCOMPARE(ColumnTexts(*Mid().INumGrid), QStringList({"i1", "i2", "i3", "", "", "", "", ""}));
        Click(Mid().StepButton);
        QCOMPARE(ColumnTexts(*Mid().INumGrid),
                 QStringList({"i1", "i2", "i3", "i4", "", "", "", ""}));
    }

    // After 11 cycles i1 is in WB, i2 in A1 and i3 in EX, so the clearing has occupied stages and
    // a written log line to undo.
    void RunClearedInTheMiddleRedrawsChartAndLog() {
        const Example& e = Examples[1];
        TypeProgram(Top(), e.program);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 11); // the adder's line is written, the store held in EX
        Click(Form().PipeDelButton);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 3), QStringList({"", "", ""}));
        QCOMPARE(MemoLines(*Mid().FwdMemo), QStringList());
        // The full 17 steps, not the remaining 6: the run starts again from cycle 1. The
        // dependencies are not determined again, so clearing a run must keep both them and the
        // program.
        Click(Mid().StepButton, e.steps);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 3), e.rows);
        QCOMPARE(MemoLines(*Mid().FwdMemo), e.log);
    }

    void ClearAllLeavesNothingToStep() {
        TypeProgram(Top(), Examples[1].program);
        Click(Top().DataDepsButton);
        // Stops with all three instructions under way: i1 in M2, i2 waiting in A*, i3 frozen in
        // F*.
        Click(Mid().StepButton, 5);
        Click(Form().DeleteAllButton);
        QCOMPARE(MemoLines(*Top().ProgramMemo), QStringList());
        QCOMPARE(MemoLines(*Top().DataDeps), QStringList());
        QCOMPARE(Top().ToMoveBox->count(), 0);
        // Stepping an empty program must draw nothing.
        Click(Mid().StepButton);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 3), QStringList({"", "", ""}));
        // A fresh program runs as in a fresh window: no stage is left taken.
        TypeProgram(Top(), Examples[1].program);
        // The dependency lines went with the old program, so they are determined anew.
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, Examples[1].steps);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 3), Examples[1].rows);
    }

    void TheWindowsOwnLook() {
        QCOMPARE(Form().windowTitle(), QStringLiteral("Tesmarin"));
        QVERIFY(Top().ForwardingBox == nullptr);
        // findChild searches all descendants, so a group box inside either frame would be found
        // too.
        QVERIFY(Form().findChild<QGroupBox*>() == nullptr); // no pipe type choice
        QVERIFY(Top().Label2->isEnabled());                 // D registers exist here
        QCOMPARE(Form().palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(Mid().palette().color(QPalette::Window), QColor(255, 255, 128));
        QCOMPARE(Form().PipeDelButton->text(), QStringLiteral("Eredmény törlése"));
        QCOMPARE(Form().DeleteAllButton->text(), QStringLiteral("Mindent töröl"));
        QVERIFY(!Form().PipeImage->Picture().isNull());
        // A control narrower than its size hint would cut its caption. The list's type is spelled
        // out because labels and buttons have no common type to deduce.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 Top().Label3, Top().Label7, Top().DataDepsButton, Top().LoadButton, Top().Label8,
                 Mid().Label1, Mid().StepButton, Form().PipeDelButton})
            QVERIFY2(control->width() >= control->sizeHint().width(),
                     qPrintable(control->objectName()));
    }

    // Before it is shown and scaled, every control stands where the window's
    // table and the frames' own layout put it.
    void DrawnPlacesBeforeScaling() {
        // A window of its own, because init has already shown m_window.
        MoskarWindow unshown;
        QStringList misplaced = Misplaced(unshown.Top(), {
                                                             {"Label6", {378, 8, 0, 0}},
                                                             {"Label7", {848, 5, 0, 0}},
                                                             {"Label8", {18, 198, 0, 0}},
                                                             {"Label9", {151, 198, 0, 0}},
                                                             {"Label10", {235, 198, 0, 0}},
                                                             {"NewButton", {21, 156, 75, 30}},
                                                             {"InsertButton", {105, 156, 95, 30}},
                                                             {"DeleteButton", {207, 156, 85, 30}},
                                                             {"InstrEdit", {18, 118, 280, 32}},
                                                             {"ProgramMemo", {399, 35, 362, 180}},
                                                             {"DataDeps", {788, 35, 461, 180}},
                                                             {"DataDepsButton", {984, 2, 122, 30}},
                                                             {"LoadButton", {448, 2, 75, 30}},
                                                             {"SaveButton", {527, 2, 75, 30}},
                                                             {"ToMoveBox", {89, 194, 60, 27}},
                                                             {"WhereToBox", {172, 194, 60, 27}},
                                                         });
        // Places count from the frame's own corner. ClockGrid and InstrGrid_1 share x = 113, which
        // keeps the clock above the chart's columns.
        misplaced += Misplaced(unshown.Mid(), {
                                                  {"Label1", {543, 4, 0, 0}},
                                                  {"Label2", {5, 28, 0, 0}},
                                                  {"ClockGrid", {113, 24, 0, 32}},
                                                  {"InstrGrid_1", {113, 62, 0, 0}},
                                                  {"INumGrid", {26, 62, 0, 0}},
                                                  {"StepButton", {13, 289, 75, 33}},
                                                  {"FwdMemo", {762, 265, 0, 85}},
                                              });
        // The parts stack downwards: TopFrame ends at 6 + 222 = 228, PipeImage runs from 234 to
        // 376, and MidFrame starts at 378.
        misplaced += Misplaced(unshown.Form(), {
                                                   {"TopFrame", {0, 6, 1272, 222}},
                                                   {"PipeImage", {113, 234, 1072, 142}},
                                                   {"MidFrame", {0, 378, 1272, 351}},
                                                   {"PipeDelButton", {104, 666, 161, 33}},
                                                   {"DeleteAllButton", {289, 666, 153, 33}},
                                               });
        // The three lists are joined before checking, so one failure names every misplaced
        // control.
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1String("; "))));
    }

    // The window is given an empty directory to look for pictures in and is never shown, so the
    // message must already come from constructing it.
    void MissingPictureStopsBeforeTheWindow() {
        QTemporaryDir empty;
        MoskarWindow window({empty.path()});
        QVERIFY(!window.Form().PicturesFound());
        QCOMPARE(window.messages.shown,
                 QStringList({"Tesmarin | Nem található a kép: MultipleExStages.BMP"}));
    }

private:
    // These shortcuts reach into m_window, so they hold only between init and cleanup; tests that
    // build their own window must ask that one instead.
    moskar::TMainForm& Form() { return m_window->Form(); }
    ui::TTopFrame& Top() { return m_window->Top(); }
    ui::TMidFrame& Mid() { return m_window->Mid(); }

    std::unique_ptr<MoskarWindow> m_window;
};

// Supplies main with the QApplication that widgets need. The moc file is included after it because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(MoskarWindowTest)
#include "MoskarWindowTest.moc"
