// Varnel's window driven as a student drives it: typing instructions,
// clicking the buttons, the check box, the pipe type and the reorder lists,
// loading and saving files; the chart, the number column, the log, the memos
// and every message box read back.
#include "UiTesting.h"
#include "chart/PictureFiles.h"
#include "chartview/MidFrameUnit.h"
#include "chartview/PipePicture.h"
#include "editor/TopFrameUnit.h"
#include "model/SystemReason.h"
#include "varnel/ui/MainFormUnit.h"
#include "widgets/ChoiceList.h"
#include "widgets/FormScaling.h"
#include "widgets/StatusLine.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>

using namespace tesmarin;
using namespace tesmarin::uitest;

using VarnelWindow = ProgramWindow<varnel::VarnelSession, varnel::TMainForm>;

namespace {

// A load, an instruction reading its result, one reading that one's result,
// and an independent one.
const QStringList LoadChain = {"R1 <- MEM[R2+8]", "R3 <- R1 + R4", "R5 <- R3 * R6",
                               "R7 <- R8 - R9"};

// LoadChain in the simple pipe without forwarding, after 13 steps: i2 waits in
// decode until the cycle after i1's WB, i3 freezes in IF behind it and the
// fetch of i4 is put off twice.
const QStringList LoadChainWithoutForwarding = {
    "IF ID EX MEM WB _ . . . . . . .",
    ". IF ID A* A* EX MEM WB _ . . . .",
    ". . IF F* F* ID A* A* EX MEM WB _ .",
    ". . . . . IF F* F* ID EX MEM WB _",
};

// LoadChain in the simple pipe with forwarding, after 10 steps.
const QStringList LoadChainWithForwarding = {
    "IF ID EX MEM WB _ . . . .",
    ". IF ID A* EX MEM WB _ . .",
    ". . IF F* ID EX MEM WB _ .",
    ". . . . IF ID EX MEM WB _",
};

// LoadChain in the split-fetch pipe without forwarding, after 14 steps: the
// stalls of i2 and i3 in decode freeze the instructions behind them in IF1
// and IF0; no fetch is put off, because nothing is frozen in IF0 while the
// next fetch is due.
const QStringList LoadChainSplitWithoutForwarding = {
    "IF0 IF1 ID EX MEM WB _ . . . . . . .",
    ". IF0 IF1 ID A* A* EX MEM WB _ . . . .",
    ". . IF0 IF1 F* F* ID A* A* EX MEM WB _ .",
    ". . . IF0 F* F* IF1 F* F* ID EX MEM WB _",
};

// Cuts rows written by ChartRows() or by the tables above to the cycles run so far. Cells are
// parted by single blanks, so a cell must not hold one itself; that is why a finished cell is
// written "_". Cut to 5 columns, the last row of LoadChainWithoutForwarding becomes ". . . . .".
QStringList FirstColumns(const QStringList& rows, int columns) {
    QStringList cut;
    for (const QString& row : rows)
        cut.append(row.split(QLatin1Char(' ')).mid(0, columns).join(QLatin1Char(' ')));
    return cut;
}

/// How a student, a screen reader or a switch changes a check box or a radio button.
enum class Way {
    Mouse,        ///< a click
    Space,        ///< Space on the focused control
    Arrow,        ///< an arrow key from the other, focused radio button
    SpokenToggle, ///< the accessibility toggle action
    SpokenPress,  ///< the accessibility press action
};

/// Changes `control` the `way` given; `from` is the radio button an arrow key starts on.
void Change(QAbstractButton* control, Way way, QAbstractButton* from = nullptr) {
    // The arrow case needs `from`, the radio button that is checked now, and works only between
    // the buttons of one group. The other cases ignore it.
    switch (way) {
    case Way::Mouse:
        QTest::mouseClick(control, Qt::LeftButton);
        break;
    case Way::Space:
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Space);
        break;
    case Way::Arrow:
        from->setFocus();
        // The key is chosen by where the two buttons stand: a control to the right of `from` is
        // reached with Right, one to its left with Left.
        QTest::keyClick(from, from->x() < control->x() ? Qt::Key_Right : Qt::Key_Left);
        break;
    case Way::SpokenToggle:
    case Way::SpokenPress: {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        // A failed check here returns from this helper only, not from the test that called it. The
        // caller therefore still has to check the state of the control afterwards.
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(way == Way::SpokenToggle
                                              ? QAccessibleActionInterface::toggleAction()
                                              : QAccessibleActionInterface::pressAction());
        break;
    }
    }
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, so a comparison with
    // the expected bytes shows which of the two happened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Lets a data table hold a Way in a column and QFETCH take it out again. The macro has to stand at
// global scope, outside the unnamed namespace that holds the type.
Q_DECLARE_METATYPE(Way)

class VarnelWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and before each row of a data-driven one, so no test sees the
    // program, the run or the messages of another. If the window does not come up, Qt Test skips
    // the test function itself.
    void init() {
        m_window = std::make_unique<VarnelWindow>();
        QVERIFY(m_window->Show());
    }
    // Destroys the window while no other exists. Left to the assignment in init(), the next window
    // would be built before the old one was gone.
    void cleanup() { m_window.reset(); }

    void WorkedExampleWithoutForwarding() {
        // The box is ticked in a new window, so one click switches forwarding off. The next line
        // checks this first, as the expected chart holds only without forwarding.
        Click(Top().ForwardingBox);
        QVERIFY(!m_window->Session().Run().forwarding);
        TypeProgram(Top(), LoadChain);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 5);
        // After 5 steps i1 is in WB, i2 is in its second A* and i3 in its second F*. The row of i4
        // is still empty, because i3 holds IF and the fetch of i4 waits until cycle 6.
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), FirstColumns(LoadChainWithoutForwarding, 5));
        QCOMPARE(ColumnTexts(*Mid().INumGrid),
                 QStringList({"i1", "i2", "i3", "", "", "", "", ""})); // i4 put off
        // 5 + 8 steps make the 13 cycles of the whole run. i1 writes back in cycle 5 and i2 enters
        // EX in 6; i2 writes back in 8 and i3 enters EX in 9; i4 depends on none of them and
        // finishes in 13.
        Click(Mid().StepButton, 8);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), LoadChainWithoutForwarding);
        QCOMPARE(ColumnTexts(*Mid().INumGrid),
                 QStringList({"i1", "i2", "i3", "i4", "", "", "", ""}));
        QCOMPARE(MemoLines(*Mid().FwdMemo), QStringList());
        Click(Mid().StepButton, 3); // a finished run changes nothing
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), LoadChainWithoutForwarding);
        QCOMPARE(m_window->messages.shown, QStringList());
    }

    void WorkedExampleWithForwarding() {
        QVERIFY(Top().ForwardingBox->isChecked()); // ticked at start
        TypeProgram(Top(), LoadChain);
        Click(Top().DataDepsButton);
        // Ten steps are enough here, three fewer than without forwarding: i2 waits one cycle for
        // the loaded value instead of two, and i3 does not wait in decode at all.
        Click(Mid().StepButton, 10);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), LoadChainWithForwarding);
        // The two lines follow from the chart. In cycle 5 i1 is in WB while i2 is in EX, so the
        // loaded value comes from MEM/WB. In cycle 6 i2 is in MEM while i3 is in EX, so the sum
        // comes from EX/MEM.
        QCOMPARE(MemoLines(*Mid().FwdMemo),
                 QStringList({"i1 MEM/WB -> i2 EX", "i2 EX/MEM -> i3 EX"}));
        QCOMPARE(m_window->messages.shown, QStringList());
    }

    void EnterInsertsAndStepWaitsForTheAnalysis() {
        Top().InstrEdit->setFocus();
        QTest::keyClicks(Top().InstrEdit, "R1 <- R2 + R3");
        // Return in the edit box does the work of the Insert button. The line is typed by hand
        // here because TypeInstruction() would click that button.
        QTest::keyClick(Top().InstrEdit, Qt::Key_Return);
        QCOMPARE(MemoLines(*Top().ProgramMemo), QStringList({" i1 R1 <- R2 + R3"}));
        QCOMPARE(Top().InstrEdit->text(), QStringLiteral("R1 <- R2 + R3")); // kept
        Click(Mid().StepButton);
        // With no cell written the chart has no columns to read, so one row reads as a single
        // empty string. The step was ignored because the dependences had not been determined yet.
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 1), QStringList({""}));
        Click(Top().DataDepsButton);
        // A first instruction has nothing before it to depend on, so its line ends after the
        // number and the blank.
        QCOMPARE(MemoLines(*Top().DataDeps), QStringList({"i1 "}));
        Click(Mid().StepButton);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 1), QStringList({"IF"}));
    }

    // A pipe switch keeps the program and the line being typed, clears the
    // run and the analysis: "Lépés" waits for "Meghatároz", whose run is the
    // new pipe's.
    void PipeTypeSwitchKeepsTheProgramAndUsesTheSplitFetch() {
        // Forwarding goes off before the program is typed and stays off through both pipe
        // switches, so the split-fetch chart expected below is the one without forwarding.
        Click(Top().ForwardingBox);
        TypeProgram(Top(), LoadChain);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 2);
        const QStringList memo = MemoLines(*Top().ProgramMemo);
        // Kept to compare with later: the picture must differ after the switch to the split fetch
        // and be the same again after the switch back.
        const QImage simplePicture = Form().PipeImage->Picture();

        Click(PipeItem(1));
        QCOMPARE(m_window->Session().Pipe(), varnel::PipeKind::SplitFetchPipe);
        QCOMPARE(MemoLines(*Top().ProgramMemo), memo);
        QCOMPARE(Top().ToMoveBox->count(), LoadChain.size());
        // The edit box still holds the last line typed, as inserting does not empty it. That makes
        // it a witness that the switch leaves the box alone.
        QCOMPARE(Top().InstrEdit->text(), LoadChain.last());
        QCOMPARE(MemoLines(*Top().DataDeps), QStringList());
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 1), QStringList({""}));
        QVERIFY(Form().PipeImage->Picture() != simplePicture);
        // The old analysis went with the old run, so this step must write nothing. If the analysis
        // had survived the switch, the first cell would read "IF0".
        Click(Mid().StepButton);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 1), QStringList({""}));

        Click(Top().DataDepsButton);
        // The split fetch adds one stage in front, so the run takes 14 cycles where the simple
        // pipe takes 13. The row of i4 has 3 empty cells and then 11 written ones.
        Click(Mid().StepButton, 14);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), LoadChainSplitWithoutForwarding);

        Click(PipeItem(0));
        QCOMPARE(m_window->Session().Pipe(), varnel::PipeKind::SimplePipe);
        QCOMPARE(Form().PipeImage->Picture(), simplePicture);
        QCOMPARE(MemoLines(*Top().ProgramMemo), memo);
        QCOMPARE(m_window->messages.shown, QStringList());
    }

    // However the box or a pipe type is changed, the machine follows what it shows.
    void EveryWayOfSwitchingChangesTheMachine_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("mouse") << Way::Mouse;
        QTest::newRow("space") << Way::Space;
        QTest::newRow("arrow key") << Way::Arrow;
        QTest::newRow("spoken toggle") << Way::SpokenToggle;
        QTest::newRow("spoken press") << Way::SpokenPress;
    }
    void EveryWayOfSwitchingChangesTheMachine() {
        QFETCH(Way, way);
        TypeProgram(Top(), LoadChain);
        const QStringList memo = MemoLines(*Top().ProgramMemo);
        QCheckBox* box = Top().ForwardingBox;
        // An arrow key does not tick a check box.
        if (way != Way::Arrow) {
            // Unticks first, since the box starts ticked, and ends ticked again. Both directions
            // are tried, so a way that only clears or only sets the box would be found out.
            for (const bool ticked : {false, true}) {
                Change(box, way);
                // The comparison is repeated while events are processed, because a button pressed
                // through accessibility may change only after the call has returned.
                QTRY_COMPARE(box->isChecked(), ticked);
                QCOMPARE(m_window->Session().Run().forwarding, ticked);
            }
        }
        // Goes to the split fetch and then back to the simple pipe. The other item, 1 - item, is
        // the checked one at that moment, which is where an arrow key has to start.
        for (const int item : {1, 0}) {
            Change(PipeItem(item), way, PipeItem(1 - item));
            QTRY_VERIFY(PipeItem(item)->isChecked());
            QCOMPARE(m_window->Session().Pipe(),
                     item == 1 ? varnel::PipeKind::SplitFetchPipe : varnel::PipeKind::SimplePipe);
            // The typed program stays, whichever way the pipe was chosen.
            QCOMPARE(MemoLines(*Top().ProgramMemo), memo);
        }
        QCOMPARE(m_window->messages.shown, QStringList());
    }

    // The limit is eight instructions. The ninth line is well formed and the tenth is not, yet
    // both bring up the same box, so a full program is noticed before the line is examined.
    void NinthInstructionIsRefused() {
        for (int k = 0; k < 8; ++k)
            TypeInstruction(Top(), "R1 <- R1 + R1");
        TypeInstruction(Top(), "R2 <- R3 + R4");
        TypeInstruction(Top(), "nonsense");
        QCOMPARE(m_window->messages.shown, QStringList({"HIBA | Max. 8 utasítás vehető fel",
                                                        "HIBA | Max. 8 utasítás vehető fel"}));
        QCOMPARE(MemoLines(*Top().ProgramMemo).size(), 8);
        // Deleting one instruction makes room again: the same line that was refused now goes in as
        // i8, and the count of boxes stays at 2.
        Click(Top().DeleteButton);
        TypeInstruction(Top(), "R2 <- R3 + R4");
        QCOMPARE(MemoLines(*Top().ProgramMemo).last(), QStringLiteral(" i8 R2 <- R3 + R4"));
        QCOMPARE(m_window->messages.shown.size(), 2);
    }

    void RejectedLineShowsItsMessageAndChangesNothing() {
        TypeInstruction(Top(), "R1 <- R2 + R3");
        // Register numbers end at R15, so R16 is the first one refused. The program keeps its one
        // instruction, and the faulty line stays in the edit box, where it can be corrected.
        TypeInstruction(Top(), "R16 <- R2 + R3");
        QCOMPARE(m_window->messages.shown, QStringList({"HIBA | Helytelen regiszternév"}));
        QCOMPARE(MemoLines(*Top().ProgramMemo), QStringList({" i1 R1 <- R2 + R3"}));
        QCOMPARE(Top().InstrEdit->text(), QStringLiteral("R16 <- R2 + R3"));
    }

    void DeleteRemovesTheLastInstruction() {
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- R1 + R5", "R6 <- R7 + R8"});
        Click(Top().DataDepsButton);
        // Three steps bring i3 into the chart, so the instruction deleted next is one whose row
        // has already been written.
        Click(Mid().StepButton, 3);
        Click(Top().DeleteButton);
        QCOMPARE(MemoLines(*Top().ProgramMemo),
                 QStringList({" i1 R1 <- R2 + R3", " i2 R4 <- R1 + R5"}));
        QCOMPARE(Top().ToMoveBox->count(), 2);
        QCOMPARE(Top().WhereToBox->count(), 2);
        // A run in progress is cleared: its rows would show a removed instruction.
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 3), QStringList({"", "", ""}));
        // The number freed by the deletion is given out again: the new line becomes i3, not i4.
        TypeInstruction(Top(), "R9 <- R2 + R3");
        QCOMPARE(MemoLines(*Top().ProgramMemo).last(), QStringLiteral(" i3 R9 <- R2 + R3"));
        QCOMPARE(m_window->messages.shown, QStringList());
    }

    void NewEmptiesTheEditBoxAndFocusesIt() {
        // A widget reports focus only while its window is the active one, so the window must be
        // activated before hasFocus() can tell anything.
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        TypeInstruction(Top(), "R1 <- R2 + R3");
        // Typing leaves the focus wherever the clicks put it. Moving it to another button first
        // means that the focus found in the edit box afterwards comes from the click on New.
        Top().DataDepsButton->setFocus();
        Click(Top().NewButton);
        QCOMPARE(Top().InstrEdit->text(), QString());
        QTRY_VERIFY(Top().InstrEdit->hasFocus());
        QCOMPARE(MemoLines(*Top().ProgramMemo), QStringList({" i1 R1 <- R2 + R3"}));
    }

    void ClearedRunSteppedAgainRedrawsTheSameChart() {
        Click(Top().ForwardingBox);
        TypeProgram(Top(), LoadChain);
        Click(Top().DataDepsButton);
        // The run is cut off in the middle of a stall on purpose. Freezes and put-off fetches left
        // over from it would shift the rows of the next run, and the full chart compared below
        // would show that.
        Click(Mid().StepButton, 4); // i3 is frozen in IF and i4's fetch put off
        Click(Form().PipeDelButton);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), QStringList({"", "", "", ""}));
        QCOMPARE(ColumnTexts(*Mid().INumGrid), QStringList(8, QString()));
        QCOMPARE(MemoLines(*Top().ProgramMemo).size(), 4);
        // Clearing the run leaves the dependences in place, which is why the steps that follow
        // work without a new analysis.
        QCOMPARE(MemoLines(*Top().DataDeps).size(), 4);
        Click(Mid().StepButton, 13);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), LoadChainWithoutForwarding);
        // The second clearing starts from a finished run, the first from a stalled one. Both must
        // lead back to the same starting state.
        Click(Form().PipeDelButton);
        Click(Mid().StepButton, 13);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), LoadChainWithoutForwarding);
    }

    void ClearAllEmptiesEverythingButTheClock() {
        TypeProgram(Top(), LoadChain);
        Click(Top().DataDepsButton);
        // With forwarding on, 10 steps finish the run and fill the forwarding memo, so each field
        // checked below had something in it, apart from the clock, whose numbers must stay.
        Click(Mid().StepButton, 10);
        Click(Form().DeleteAllButton);
        QCOMPARE(MemoLines(*Top().ProgramMemo), QStringList());
        QCOMPARE(MemoLines(*Top().DataDeps), QStringList());
        QCOMPARE(MemoLines(*Mid().FwdMemo), QStringList());
        QCOMPARE(Top().InstrEdit->text(), QString());
        QCOMPARE(Top().ToMoveBox->count(), 0);
        QCOMPARE(Top().WhereToBox->count(), 0);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), QStringList({"", "", "", ""}));
        QCOMPARE(ColumnTexts(*Mid().INumGrid), QStringList(8, QString()));
        QStringList clock;
        // The clock row keeps the numbers 1 to 20, the width of the chart before any run has
        // outgrown it.
        for (int c = 1; c <= 20; ++c)
            clock.append(QString::number(c));
        QCOMPARE(RowTexts(*Mid().ClockGrid), clock);
        QVERIFY(m_window->Session().Run().forwarding); // the box is still ticked
        // With neither a program nor an analysis left, a step has nothing to run and must write no
        // cell.
        Click(Mid().StepButton);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 1), QStringList({""}));
    }

    void ChartModelStaysConsistent() {
        // The testers listen to the models' signals and check them on every change, reporting a
        // breach as a failure of this test. They have to be attached before the typing starts, or
        // the early changes would pass unchecked.
        QAbstractItemModelTester tester(Mid().InstrGrid_1->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester numbers(Mid().INumGrid->model(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester clock(Mid().ClockGrid->model(),
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
        TypeProgram(Top(), LoadChain);
        Click(Top().DataDepsButton);
        // The clicks take the models through a stepped run, a cleared one, a second short one and
        // a full reset. The 8 by 20 size at the end shows that the chart has its starting shape
        // again.
        Click(Mid().StepButton, 6);
        Click(Form().PipeDelButton);
        Click(Mid().StepButton, 2);
        Click(Form().DeleteAllButton);
        QCOMPARE(Mid().InstrGrid_1->model()->rowCount(), 8);
        QCOMPARE(Mid().InstrGrid_1->model()->columnCount(), 20);
    }

    // Eight instructions each reading the one before, forwarding off: every
    // one waits in decode until the cycle after its producer's WB, so the run
    // writes past the 20th column.
    void LongRunGrowsTheChartAndFollowsTheNewestCycle_data() {
        QTest::addColumn<int>("pipeItem");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("lastRow");
        // Without forwarding the WB of neighbouring instructions lies three cycles apart. In the
        // simple pipe i1 writes back in cycle 5, so i8 does in 5 + 7 * 3 = 26 and its finished
        // cell is column 27. The split fetch starts one stage longer: 6 + 21 = 27, and column 28.
        // The empty cells and the written ones add up to the same widths, 17 + 10 and 15 + 13.
        QTest::newRow("simple pipe")
            << 0 << 27 << QString(". ").repeated(17) + "IF F* F* ID A* A* EX MEM WB _";
        QTest::newRow("split fetch")
            << 1 << 28 << QString(". ").repeated(15) + "IF0 F* F* IF1 F* F* ID A* A* EX MEM WB _";
    }
    void LongRunGrowsTheChartAndFollowsTheNewestCycle() {
        QFETCH(int, pipeItem);
        QFETCH(int, columns);
        QFETCH(QString, lastRow);
        if (pipeItem != 0)
            Click(PipeItem(pipeItem));
        Click(Top().ForwardingBox);
        for (int k = 0; k < 8; ++k)
            TypeInstruction(Top(), "R1 <- R1 + R1");
        Click(Top().DataDepsButton);
        QTableView& chart = *Mid().InstrGrid_1;
        QTableView& clock = *Mid().ClockGrid;
        // Taken before the chart grows, as the measure for the columns added later.
        const int columnWidth = chart.columnWidth(0);
        // Columns come and go with the run; the models must say so correctly.
        QAbstractItemModelTester chartTester(
            chart.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester clockTester(
            clock.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        // The first 20 steps just fill the columns that are there from the start, so nothing may
        // grow and no scroll bar may show. The next step is the first that needs a new column.
        Click(Mid().StepButton, 20);
        QCOMPARE(chart.model()->columnCount(), 20);
        QVERIFY(!Mid().ChartScroll->isVisible());
        Click(Mid().StepButton);
        QCOMPARE(chart.model()->columnCount(), 21);
        QCOMPARE(clock.model()->columnCount(), 21);
        QVERIFY(Mid().ChartScroll->isVisible());

        // 21 steps are done, so this brings the total to columns + 3. For the simple pipe that is
        // 27 + 3 - 21 = 9 clicks, the last three of them after the run has ended.
        Click(Mid().StepButton, columns + 3 - 21); // steps after the end write nothing
        QCOMPARE(chart.model()->columnCount(), columns);
        QCOMPARE(clock.model()->columnCount(), columns);
        QCOMPARE(clock.model()->index(0, columns - 1).data().toString(), QString::number(columns));
        QCOMPARE(ChartRows(chart, 8).last(), lastRow);
        // The newest cycle is in sight: i8's finished cell in the last column,
        // and the cycle number above it, both whole inside their grids.
        const QModelIndex last = chart.model()->index(7, columns - 1);
        // A finished cell holds one blank in the model, which sets it apart from a cell not yet
        // written, where the text is empty. ChartRows() writes the same cell as "_".
        QCOMPARE(last.data().toString(), QStringLiteral(" "));
        QCOMPARE(chart.model()->index(7, columns - 2).data().toString(), QStringLiteral("WB"));
        QVERIFY(chart.viewport()->rect().contains(chart.visualRect(last)));
        const QRect lastNumber = clock.visualRect(clock.model()->index(0, columns - 1));
        QVERIFY(clock.viewport()->rect().contains(lastNumber));
        QCOMPARE(lastNumber.left(), chart.visualRect(last).left()); // scrolled together
        // The first cycle must have left the view entirely. Otherwise the whole chart might simply
        // fit, and the checks above would say nothing about following the run.
        QVERIFY(!chart.viewport()->rect().intersects(chart.visualRect(chart.model()->index(0, 0))));
        // Added columns are as wide as the first twenty.
        QCOMPARE(chart.columnWidth(columns - 1), columnWidth);
        QCOMPARE(clock.columnWidth(columns - 1), columnWidth);

        // Scrolling back shows the first cycle in both grids again.
        QScrollBar& scroll = *Mid().ChartScroll;
        // The shared scroll bar stands at its end because the view followed the newest cycle.
        // Setting it to 0 has to move both grids, as the clock must stay lined up with the chart.
        QCOMPARE(scroll.value(), scroll.maximum());
        scroll.setValue(0);
        QCOMPARE(chart.horizontalScrollBar()->value(), 0);
        QCOMPARE(clock.horizontalScrollBar()->value(), 0);
        QVERIFY(chart.viewport()->rect().contains(chart.visualRect(chart.model()->index(0, 0))));

        // Clearing the run takes the extra columns away again and hides the scroll bar. The
        // analysis is kept, so the next steps can grow the chart a second time, and the full reset
        // is then tried on a wide chart too.
        Click(Form().PipeDelButton);
        QCOMPARE(chart.model()->columnCount(), 20);
        QCOMPARE(clock.model()->columnCount(), 20);
        QVERIFY(!scroll.isVisible());
        Click(Mid().StepButton, columns);
        QCOMPARE(chart.model()->columnCount(), columns);
        Click(Form().DeleteAllButton);
        QCOMPARE(chart.model()->columnCount(), 20);
        QCOMPARE(clock.model()->columnCount(), 20);
        QCOMPARE(chart.horizontalScrollBar()->value(), 0);
        QCOMPARE(chart.columnWidth(19), columnWidth);
    }

    void SaveThenLoadRoundTrip() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A name without an extension is used as it is: the file is read back below under this
        // very name.
        const QString first = dir.filePath("program"); // no extension is added
        const QString second = dir.filePath("again.mmp");
        // A register operation, a load and a store with a negative offset, so that the forms with
        // a memory reference on either side make the trip through the file.
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- MEM[R1+8]", "MEM[R4-4] <- R1"});
        m_window->files.saveName = first;
        Click(Top().SaveButton);
        const QByteArray saved = ReadFile(first);
        // The file holds the lines of the program memo, each with its leading blank and number,
        // and each closed by a carriage return and line feed, the last one included.
        QCOMPARE(saved, QByteArray(" i1 R1 <- R2 + R3\r\n i2 R4 <- MEM[R1+8]\r\n"
                                   " i3 MEM[R4-4] <- R1\r\n"));

        // Emptying the window first makes sure that what is read back afterwards came from the
        // file and not from the typing.
        Click(Form().DeleteAllButton);
        m_window->files.openName = first;
        Click(Top().LoadButton);
        QCOMPARE(MemoLines(*Top().ProgramMemo),
                 QStringList({" i1 R1 <- R2 + R3", " i2 R4 <- MEM[R1+8]", " i3 MEM[R4-4] <- R1"}));
        QCOMPARE(m_window->Session().Store().instrCount, 3);
        // This list shows an instruction's number alone, while the list of what to move shows the
        // whole line.
        QCOMPARE(Top().WhereToBox->item(2)->text(), QStringLiteral(" i3 "));

        m_window->files.saveName = second;
        Click(Top().SaveButton);
        // Saving the loaded program gives the same bytes, so loading neither loses nor doubles the
        // numbers and line ends.
        QCOMPARE(ReadFile(second), saved);
        QCOMPARE(m_window->messages.shown, QStringList());
    }

    void FailedSaveChangesNothing() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TypeProgram(Top(), {"R1 <- R2 + R3"});
        const QString folder = dir.filePath("taken");
        // A folder already bears the chosen name, so a file cannot be written there. This makes
        // the save fail without depending on the access rights of the user who runs the tests.
        QVERIFY(QDir().mkdir(folder));
        m_window->files.saveName = folder;
        Click(Top().SaveButton);
        QCOMPARE(m_window->messages.shown,
                 QStringList({"Tesmarin | Nem sikerült menteni: " + folder + "\n" +
                              QString::fromStdString(SystemErrorReason(EISDIR))}));
        QVERIFY(QFileInfo(folder).isDir());
        // Looks in the folder around the target, where a half-written or temporary file would have
        // been left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList()); // no stray file
        QCOMPARE(MemoLines(*Top().ProgramMemo), QStringList({" i1 R1 <- R2 + R3"}));
    }

    void UnreadableFileChangesNothing() {
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- R1 + R5"});
        Click(Top().DataDepsButton);
        QTemporaryDir dir;
        // The folder exists and only the file does not, which gives the reason ENOENT in the box.
        const QString missing = dir.filePath("missing.mmp");
        m_window->files.openName = missing;
        Click(Top().LoadButton);
        QCOMPARE(m_window->messages.shown,
                 QStringList({"Tesmarin | Nem sikerült megnyitni: " + missing + "\n" +
                              QString::fromStdString(SystemErrorReason(ENOENT))}));
        QCOMPARE(MemoLines(*Top().ProgramMemo),
                 QStringList({" i1 R1 <- R2 + R3", " i2 R4 <- R1 + R5"}));
        QCOMPARE(Top().ToMoveBox->count(), 2);
        QCOMPARE(MemoLines(*Top().DataDeps).size(), 2);
        // The program, the lists and the analysis are all those from before the failed load, so
        // the student could go on stepping at once.
        QVERIFY(m_window->Session().Run().depsReady);
    }

    void MoveThroughTheLists() {
        TypeProgram(Top(), {"R1 <- R2 + R3", "R4 <- R5 + R6", "R7 <- R8 + R9", "R10 <- R11 + R12"});
        // The analysis is made now so that there is something for the move to clear: the
        // dependences belong to the old order of the instructions.
        Click(Top().DataDepsButton);

        // Nothing chosen in "Mozgasd": the move is refused.
        ClickItem(*Top().WhereToBox, 1);
        QCOMPARE(m_window->messages.shown,
                 QStringList({"HIBA | Mozgatáshoz mindkét utasítást ki kell választani!"}));

        // Browsing with the arrow keys chooses nothing; Enter chooses the item shown.
        Top().ToMoveBox->setFocus();
        // The bound of 8 key presses ends the loop even if the list does not react; the row is
        // then checked on its own.
        for (int k = 0; k < 8 && Top().ToMoveBox->currentRow() < 3; ++k)
            QTest::keyClick(Top().ToMoveBox, Qt::Key_Down);
        QCOMPARE(Top().ToMoveBox->currentRow(), 3);
        // -1 means that no instruction is chosen. The list already shows row 3, so the row shown
        // and the instruction chosen are two separate things.
        QCOMPARE(m_window->Session().Editor().moveFrom, -1);
        QTest::keyClick(Top().ToMoveBox, Qt::Key_Return);
        // Rows count from 0, so 3 stands for i4.
        QCOMPARE(m_window->Session().Editor().moveFrom, 3);
        Top().WhereToBox->setFocus();
        QTest::keyClick(Top().WhereToBox, Qt::Key_Down);
        // An arrow key in the target list only browses as well. Had it chosen a target, the move
        // would have taken place here, since the instruction to move is already set.
        QCOMPARE(MemoLines(*Top().ProgramMemo).at(1), QStringLiteral(" i2 R4 <- R5 + R6"));

        // Both choices are now made, and the click carries out the move. Old i4 goes in front of
        // old i2, and the lines behind it are numbered anew: R10 becomes i2, R4 becomes i3 and R7
        // becomes i4.
        ClickItem(*Top().WhereToBox, 1); // in front of i2
        const QStringList moved = {" i1 R1 <- R2 + R3", " i2 R10 <- R11 + R12", " i3 R4 <- R5 + R6",
                                   " i4 R7 <- R8 + R9"};
        QCOMPARE(MemoLines(*Top().ProgramMemo), moved);
        QCOMPARE(MemoLines(*Top().DataDeps), QStringList());
        QStringList items;
        for (int k = 0; k < Top().ToMoveBox->count(); ++k)
            items.append(Top().ToMoveBox->item(k)->text());
        QCOMPARE(items, moved);
        // The lists choose nothing after the move, as at the start.
        QCOMPARE(Top().ToMoveBox->currentRow(), -1);
        QCOMPARE(Top().WhereToBox->currentRow(), -1);
        // The one box is the refusal from the beginning; the successful move added none.
        QCOMPARE(m_window->messages.shown.size(), 1);
    }

    void CaptionsAndLook() {
        const QList<QPair<const char*, QString>> captions = {
            {"Label1", "Fixpontos regiszterek: R0~R15"},
            {"Label2", "Lebegőpontos regiszterek: D0~D7"},
            {"Label3", "Memória hivatkozás: MEM[Rx+-állandó]"},
            {"Label4", "Utasítások: + - *"},
            {"Label5", "Következő utasítás"},
            {"NewButton", "Új"},
            {"InsertButton", "Beilleszt"},
            {"DeleteButton", "Töröl"},
            {"Label6", "Program"},
            {"LoadButton", "Betölt"},
            {"SaveButton", "Ment"},
            {"Label7", "Adatfüggések"},
            {"DataDepsButton", "Meghatároz"},
            {"ForwardingBox", "Forwarding"},
            {"Label8", "Mozgasd"},
            {"Label9", "-at"},
            {"Label10", "elé"},
            {"StepButton", "Lépés"},
            {"PipeDelButton", "Eredmény törlése"},
            {"DeleteAllButton", "Mindent töröl"},
        };
        for (const auto& [name, caption] : captions) {
            // Label1 and Label2 exist in both frames, and FindControl() looks in the editor frame
            // first. The two of the chart frame are therefore checked through Mid() after the
            // loop.
            QWidget* control = FindControl(name);
            QVERIFY2(control, name);
            // A control in the table must be a label or a button: whatever is not a QLabel is read
            // as a QAbstractButton.
            const QString text = qobject_cast<QLabel*>(control)
                                     ? qobject_cast<QLabel*>(control)->text()
                                     : qobject_cast<QAbstractButton*>(control)->text();
            QCOMPARE(text, caption);
            // No caption is cut, whatever font the machine has.
            QVERIFY2(control->width() >= control->sizeHint().width(), name);
        }
        QCOMPARE(Mid().Label1->text(), QStringLiteral("CPU óraciklusok"));
        QCOMPARE(Mid().Label2->text(), QStringLiteral("Utasítás"));
        QCOMPARE(Form().windowTitle(), QStringLiteral("Tesmarin"));
        QCOMPARE(Form().PipeTypeGroup->title(), QStringLiteral("Pipe típus"));
        QCOMPARE(PipeItem(0)->text(), QStringLiteral("Egyszerű"));
        QCOMPARE(PipeItem(1)->text(), QStringLiteral("Osztott IF"));
        QVERIFY(PipeItem(0)->isChecked());
        // The label of the floating-point registers is shown greyed out.
        QVERIFY(!Top().Label2->isEnabled());
        QCOMPARE(Form().palette().color(QPalette::Window), QColor(191, 205, 219));
        QCOMPARE(Top().palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(Mid().palette().color(QPalette::Window), QColor(255, 255, 128));
        QVERIFY(!Form().PipeImage->Picture().isNull());
        QCOMPARE(Form().minimumSize(), Form().maximumSize()); // fixed size
    }

    // Before it is shown and scaled, every control stands where the window's
    // table and the frames' own layout put it.
    void DrawnPlacesBeforeScaling() {
        // A window of its own is needed, because init() has already shown m_window and showing
        // scales the controls.
        VarnelWindow unshown;
        QStringList misplaced = Misplaced(unshown.Top(), {
                                                             {"Label6", {378, 34, 0, 0}},
                                                             {"Label7", {776, 32, 0, 0}},
                                                             {"Label8", {18, 247, 0, 0}},
                                                             {"Label9", {151, 247, 0, 0}},
                                                             {"Label10", {235, 247, 0, 0}},
                                                             {"NewButton", {21, 201, 75, 30}},
                                                             {"InsertButton", {105, 201, 95, 30}},
                                                             {"DeleteButton", {207, 201, 85, 30}},
                                                             {"InstrEdit", {17, 118, 280, 32}},
                                                             {"ProgramMemo", {319, 75, 362, 190}},
                                                             {"DataDeps", {711, 75, 548, 190}},
                                                             {"DataDepsButton", {943, 28, 122, 30}},
                                                             {"LoadButton", {455, 30, 75, 30}},
                                                             {"SaveButton", {567, 30, 75, 30}},
                                                             {"ToMoveBox", {89, 242, 60, 33}},
                                                             {"WhereToBox", {172, 242, 60, 33}},
                                                         });
        // The zeros stand for sizes that are not checked here. ClockGrid and FwdMemo have a fixed
        // height but no fixed width in the table.
        misplaced += Misplaced(unshown.Mid(), {
                                                  {"Label1", {455, 3, 0, 0}},
                                                  {"Label2", {17, 28, 0, 0}},
                                                  {"ClockGrid", {117, 24, 0, 32}},
                                                  {"InstrGrid_1", {117, 62, 0, 0}},
                                                  {"INumGrid", {40, 62, 0, 0}},
                                                  {"StepButton", {14, 304, 75, 33}},
                                                  {"FwdMemo", {810, 265, 0, 85}},
                                              });
        // These places are relative to the window. The chart frame reaches from 383 to 383 + 350 =
        // 733, so the two delete buttons at 686 lie over its area although they are children of
        // the window.
        misplaced += Misplaced(unshown.Form(), {
                                                   {"TopFrame", {0, 0, 1278, 281}},
                                                   {"PipeImage", {97, 287, 1017, 95}},
                                                   {"MidFrame", {0, 383, 1278, 350}},
                                                   {"PipeDelButton", {97, 686, 161, 33}},
                                                   {"DeleteAllButton", {264, 686, 153, 33}},
                                                   {"PipeTypeGroup", {440, 675, 225, 50}},
                                               });
        // The faults of all three containers are collected first, so one failing run names each
        // misplaced control together with the place it really has.
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1String("; "))));
    }

    void FormShowScalesToTheScreen() {
        const QScreen* screen = Form().screen();
        // The expected sizes are worked out from the screen the window is on, with the same
        // scaling functions from FormScaling.h, so the test does not depend on one resolution.
        const int divisor = ui::ScalingDivisor(qRound(screen->logicalDotsPerInchX()));
        const int screenWidth = screen->geometry().width();
        QCOMPARE(Form().width(), ui::ScaleLength(1278, screenWidth, divisor));
        // The menu bar above the drawn layout and the status line below it
        // add their own heights.
        const int menu = Form().MenuBar->height();
        // Only the 733 of the drawn layout is scaled. The menu bar and the status line are added
        // with the heights they have, and the frames below the menu move down by its height.
        QCOMPARE(Form().height(),
                 menu + ui::ScaleLength(733, screenWidth, divisor) + Form().Status->height());
        QCOMPARE(Form().TopFrame->y(), menu);
        QCOMPARE(Form().MidFrame->y(), menu + ui::ScaleLength(383, screenWidth, divisor));
        // The pipe picture is centred across the scaled window, so its place follows from the two
        // widths and not from the drawn 97.
        QCOMPARE(Form().PipeImage->x(), (Form().width() - Form().PipeImage->width()) / 2);

        const int gridWidth = ui::GridWidth(Form().width(), ui::GridMargin(1278, Form().width()));
        const int column = Mid().InstrGrid_1->columnWidth(0);
        // The computed widths are lower bounds, because a wide font may ask for wider columns. The
        // clock grid must match the chart grid exactly, or its numbers would not stand above their
        // cycles.
        QVERIFY(Mid().InstrGrid_1->width() >= gridWidth);
        QCOMPARE(Mid().ClockGrid->width(), Mid().InstrGrid_1->width());
        QVERIFY(column >= ui::ColumnWidth(gridWidth, 20));
        // A column is never narrower than the widest stage name it may show.
        QVERIFY(column > Mid().InstrGrid_1->fontMetrics().horizontalAdvance("MEM"));
        for (int c = 0; c < 20; ++c) {
            QCOMPARE(Mid().ClockGrid->columnWidth(c), column);
            QCOMPARE(Mid().InstrGrid_1->columnWidth(c), column);
        }
    }

    void MissingPictureStopsBeforeTheWindow() {
        QTemporaryDir empty;
        // The window gets an empty picture folder and is never shown. The box names the simple
        // pipe's picture, as that is the pipe a new window starts with.
        VarnelWindow window({empty.path()});
        QVERIFY(!window.Form().PicturesFound());
        QCOMPARE(window.messages.shown,
                 QStringList({"Tesmarin | Nem található a kép: Simple5Stage.BMP"}));
    }

    // Only the simple pipe's picture is there: the window starts without a
    // word, and choosing the split fetch shows the box and changes nothing.
    void MissingSplitPictureRefusesTheSplitPipe() {
        QTemporaryDir dir;
        // The folder begins with one of the two pictures; the other is copied in later, while the
        // same window is still open.
        QVERIFY(QFile::copy(QDir(PictureDir()).filePath(pictures::Simple5Stage),
                            dir.filePath(pictures::Simple5Stage)));
        VarnelWindow window({dir.path()});
        QVERIFY(window.Form().PicturesFound());
        QVERIFY(window.Show());
        QCOMPARE(window.messages.shown, QStringList());
        ui::TTopFrame& top = window.Top();
        TypeProgram(top, LoadChain);
        Click(top.DataDepsButton);
        // Stopping after 3 of the 10 steps leaves a run in progress, so the refused switch has a
        // program, an analysis and a chart that it could damage.
        Click(window.Mid().StepButton, 3);
        const QStringList memo = MemoLines(*top.ProgramMemo);
        const QStringList deps = MemoLines(*top.DataDeps);
        const QStringList chart = ChartRows(*window.Mid().InstrGrid_1, 4);
        const QImage picture = window.Form().PipeImage->Picture();
        // The buttons are looked up in this local window, since PipeItem() reaches into m_window.
        QList<QRadioButton*> items = window.Form().PipeTypeGroup->findChildren<QRadioButton*>();

        Click(items.at(1));
        QCOMPARE(window.messages.shown,
                 QStringList({"Tesmarin | Nem található a kép: SharedIFStage.BMP"}));
        QCOMPARE(window.Session().Pipe(), varnel::PipeKind::SimplePipe);
        // The click had marked the second button, so the window has to put the mark back on the
        // first to agree with the machine.
        QVERIFY(items.at(0)->isChecked());
        QVERIFY(!items.at(1)->isChecked());
        QCOMPARE(MemoLines(*top.ProgramMemo), memo);
        QCOMPARE(MemoLines(*top.DataDeps), deps);
        QCOMPARE(ChartRows(*window.Mid().InstrGrid_1, 4), chart);
        QCOMPARE(top.InstrEdit->text(), LoadChain.last());
        QCOMPARE(window.Form().PipeImage->Picture(), picture);
        // The run goes on with the simple pipe's stages.
        Click(window.Mid().StepButton, 7);
        // 3 steps before the refusal and 7 after it make the 10 cycles of the forwarding chart, so
        // the run was neither restarted nor moved on by the failed choice.
        QCOMPARE(ChartRows(*window.Mid().InstrGrid_1, 4), LoadChainWithForwarding);

        // Once the picture is there, the split fetch can be chosen.
        QVERIFY(QFile::copy(QDir(PictureDir()).filePath(pictures::SharedIFStage),
                            dir.filePath(pictures::SharedIFStage)));
        // The same window accepts the choice now, so an earlier failure is not remembered and the
        // picture is looked for again.
        Click(items.at(1));
        QCOMPARE(window.Session().Pipe(), varnel::PipeKind::SplitFetchPipe);
        QCOMPARE(MemoLines(*top.ProgramMemo), memo);
        QCOMPARE(ChartRows(*window.Mid().InstrGrid_1, 1), QStringList({""}));
        QVERIFY(window.Form().PipeImage->Picture() != picture);
        // Still the single box of the refusal: the successful switch shows none.
        QCOMPARE(window.messages.shown.size(), 1);
    }

private:
    varnel::TMainForm& Form() { return m_window->Form(); }
    ui::TTopFrame& Top() { return m_window->Top(); }
    ui::TMidFrame& Mid() { return m_window->Mid(); }
    /// A control of the editor frame, else of the chart frame, else of the window.
    QWidget* FindControl(const char* name) {
        // The order of the searches decides which control is found when frames share a name, as
        // with Label1 and Label2.
        if (auto* control = Top().findChild<QWidget*>(name))
            return control;
        if (auto* control = Mid().findChild<QWidget*>(name))
            return control;
        // Takes only the window's own children, such as PipeDelButton and DeleteAllButton. The
        // result is null if the name is not found anywhere, which the caller has to check.
        return Form().findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    QRadioButton* PipeItem(int index) {
        // Children are listed in the order they were added, so 0 is the simple pipe and 1 the
        // split fetch. Other values are out of range.
        return m_window->Form().PipeTypeGroup->findChildren<QRadioButton*>().at(index);
    }

    // Set by init() and emptied by cleanup(), so the accessors above may be used only while a test
    // function runs.
    std::unique_ptr<VarnelWindow> m_window;
};

// Supplies main() with the application object that widgets need. The moc file is included below it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(VarnelWindowTest)
#include "VarnelWindowTest.moc"
