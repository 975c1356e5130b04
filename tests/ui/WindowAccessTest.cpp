// Both programs' windows used without a mouse and through a screen reader's
// eyes: F5 steps as "Lépés" does, Tab visits every button and the chart in working order,
// every control has a name that is spoken, every cell of the three grids
// exposes its text through the accessibility table interface, and a move
// list's item is said to have the focus only while the list has it.
#include "ProgramWindows.h"
#include "UiTesting.h"
#include "chartview/MidFrameUnit.h"
#include "editor/TopFrameUnit.h"
#include "widgets/ChoiceList.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

// A load, two instructions that read its result and an independent one; the
// same chart in both programs with forwarding.
const QStringList LoadChain = {"R1 <- MEM[R2+8]", "R4 <- R1 + R5", "R6 <- R1 + R4",
                               "R7 <- R8 + R9"};
const QStringList LoadChainRows = {"IF ID EX MEM WB _ . . . .", ". IF ID A* EX MEM WB _ . .",
                                   ". . IF F* ID EX MEM WB _ .", ". . . . IF ID EX MEM WB _"};

QString Spoken(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

/// The rows of a list whose items a screen reader is told have the focus.
QList<int> FocusedItems(QAbstractItemView* list) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    QList<int> rows;
    if (!face || !face->tableInterface())
        return {-1};
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (QAccessibleInterface* item = face->tableInterface()->cellAt(row, 0);
            item && item->state().focused)
            rows.append(row);
    return rows;
}

QString SpokenCell(QTableView* grid, int row, int column) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid);
    if (!face || !face->tableInterface())
        return QStringLiteral("<no table>");
    QAccessibleInterface* cell = face->tableInterface()->cellAt(row, column);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
}

} // namespace

class WindowAccessTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test runs in both programs.
    void initTestCase_data() { AddProgramRows(); }
    void init() {
        m_window = MakeWindow(IsVarnel());
        QVERIFY(m_window->ShowActive());
    }
    void cleanup() { m_window.reset(); }

    void F5StepsLikeTheStepButton() {
        QCOMPARE(Mid().StepButton->toolTip(), QStringLiteral("Egy óraciklus (F5)"));
        TypeProgram(Top(), LoadChain);
        QTest::keyClick(Top().InstrEdit, Qt::Key_F5); // nothing to step before "Meghatároz"
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 1), QStringList({""}));
        Click(Top().DataDepsButton);
        // The focus may be anywhere in the window.
        for (QWidget* focus : std::initializer_list<QWidget*>{Top().InstrEdit, Top().ToMoveBox,
                                                              Form().DeleteAllButton}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F5);
        }
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4),
                 QStringList({"IF ID EX", ". IF ID", ". . IF", ". . ."}));
        for (int k = 0; k < 7; ++k)
            QTest::keyClick(Top().InstrEdit, Qt::Key_F5);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 4), LoadChainRows);
        QCOMPARE(MemoLines(*Mid().FwdMemo),
                 QStringList({"i1 MEM/WB -> i2 EX", "i2 EX/MEM -> i3 EX"}));
    }

    // Enter and Return press the focused button, as Space does; every button
    // of the window, once each way.
    void EnterPressesTheFocusedButton() {
        const auto buttons = Form().findChildren<QPushButton*>();
        QVERIFY(buttons.size() >= 9);
        for (QPushButton* button : buttons) {
            QSignalSpy pressed(button, &QPushButton::clicked);
            for (Qt::Key key : {Qt::Key_Enter, Qt::Key_Return, Qt::Key_Space}) {
                button->setFocus();
                QTest::keyClick(button, key);
            }
            QVERIFY2(pressed.size() == 3, qPrintable(button->text()));
        }
        // Enter on "Meghatároz" analyses the program typed.
        TypeProgram(Top(), LoadChain);
        Top().DataDepsButton->setFocus();
        QTest::keyClick(Top().DataDepsButton, Qt::Key_Enter);
        QVERIFY(m_window->BaseSession().Run().depsReady);
        Mid().StepButton->setFocus();
        QTest::keyClick(Mid().StepButton, Qt::Key_Return);
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 1), QStringList({"IF"}));
    }

    void TabVisitsEveryButtonInWorkingOrder() {
        QStringList expected = {"InstrEdit",       "NewButton",  "InsertButton", "DeleteButton",
                                "ToMoveBox",       "WhereToBox", "LoadButton",   "SaveButton",
                                "DataDepsButton",  "StepButton", "InstrGrid_1",  "PipeDelButton",
                                "DeleteAllButton", "FwdMemo"};
        if (IsVarnel()) {
            expected.insert(expected.indexOf("StepButton"), "ForwardingBox");
            // Tab enters the pipe choice at its chosen item; the arrows choose.
            expected.insert(expected.indexOf("FwdMemo"), "Egyszerű");
        }
        Top().InstrEdit->setFocus();
        QStringList visited;
        for (int k = 0; k < expected.size() + 1; ++k) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            visited.append(focus->objectName().isEmpty() ? focus->accessibleName()
                                                         : focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(visited, expected + QStringList{"InstrEdit"}); // and round again
        // No button is left out of the round but the pipe choice's other item.
        for (QAbstractButton* button : Form().findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(&Form()) || button->text() == "Osztott IF")
                continue;
            QVERIFY2(visited.contains(button->objectName()) ||
                         visited.contains(button->accessibleName()),
                     qPrintable(button->text()));
        }
        if (IsVarnel()) {
            QAbstractButton* simple = ButtonCaptioned("Egyszerű");
            QVERIFY(simple);
            simple->setFocus();
            QTest::keyClick(simple, Qt::Key_Right);
            QCOMPARE(static_cast<varnel::VarnelSession&>(m_window->BaseSession()).Pipe(),
                     varnel::PipeKind::SplitFetchPipe);
        }
    }

    void EveryControlHasASpokenName() {
        const QList<QPair<QWidget*, QString>> named = {
            {Top().InstrEdit, "Következő utasítás"},
            {Top().ProgramMemo, "Program"},
            {Top().DataDeps, "Adatfüggések"},
            {Top().ToMoveBox, "Mozgatandó utasítás"},
            {Top().WhereToBox, "Cél utasítás"},
            {Mid().ClockGrid, "CPU óraciklusok"},
            {Mid().INumGrid, "Utasítás"},
            {Mid().InstrGrid_1, "Utasítások fázisai"},
            {Mid().FwdMemo, "Forwarding napló"},
        };
        for (const auto& [control, name] : named)
            QCOMPARE(Spoken(control), name);
        // A button says its caption.
        const auto buttons = Form().findChildren<QAbstractButton*>();
        QVERIFY(buttons.size() >= 9);
        for (QAbstractButton* button : buttons)
            QCOMPARE(Spoken(button), button->text());
        // Nothing the student can reach or read is left nameless.
        for (QWidget* control : Form().findChildren<QWidget*>()) {
            const bool reachable = control->focusPolicy() != Qt::NoFocus;
            const bool reads =
                qobject_cast<QAbstractItemView*>(control) || qobject_cast<QPlainTextEdit*>(control);
            if ((reachable || reads) && control->isVisibleTo(&Form()))
                QVERIFY2(!Spoken(control).isEmpty(), qPrintable(control->objectName()));
        }
    }

    void GridCellsExposeTheirText() {
        TypeProgram(Top(), LoadChain);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 5);
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Mid().InstrGrid_1);
        QVERIFY(chart && chart->tableInterface());
        QCOMPARE(chart->tableInterface()->rowCount(), 8);
        QCOMPARE(chart->tableInterface()->columnCount(), 20);
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 0, 3), QStringLiteral("MEM"));
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 1, 3), QStringLiteral("A*"));
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 2, 3), QStringLiteral("F*"));
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 3, 4), QStringLiteral("IF"));
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 3, 3), QString()); // never written
        QCOMPARE(SpokenCell(Mid().ClockGrid, 0, 0), QStringLiteral("1"));
        QCOMPARE(SpokenCell(Mid().ClockGrid, 0, 19), QStringLiteral("20"));
        QCOMPARE(SpokenCell(Mid().INumGrid, 3, 0), QStringLiteral("i4"));
        QCOMPARE(SpokenCell(Mid().INumGrid, 4, 0), QString());
        // A cell read after the run moves on says its new text.
        Click(Mid().StepButton);
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 0, 5), QStringLiteral(" "));
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 1, 5), QStringLiteral("MEM"));
    }

    // A run past the 20th cycle: the grids' table interfaces grow with the
    // chart and read the new cells, and shrink again when the run is cleared.
    void CellsOfALongRunAreSpoken() {
        QStringList program;
        int columns = 0;
        if (IsVarnel()) {
            Click(Top().ForwardingBox);
            program = QStringList(8, "R1 <- R1 + R1");
            columns = 27;
        } else {
            program = QStringList(3, "D1 <- D1 * D1");
            columns = 26;
        }
        const int lastRow = static_cast<int>(program.size()) - 1;
        TypeProgram(Top(), program);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 5);
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 1, 1), QStringLiteral("IF")); // looked at early
        Click(Mid().StepButton, columns);
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Mid().InstrGrid_1);
        QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(Mid().ClockGrid);
        QCOMPARE(chart->tableInterface()->columnCount(), columns);
        QCOMPARE(clock->tableInterface()->columnCount(), columns);
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, lastRow, columns - 1), QStringLiteral(" "));
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, lastRow, columns - 2), QStringLiteral("WB"));
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 1, 1), QStringLiteral("IF"));
        QCOMPARE(SpokenCell(Mid().ClockGrid, 0, columns - 1), QString::number(columns));
        Click(Form().PipeDelButton);
        QCOMPARE(chart->tableInterface()->columnCount(), 20);
        QCOMPARE(clock->tableInterface()->columnCount(), 20);
        QCOMPARE(SpokenCell(Mid().InstrGrid_1, 1, 1), QString());
    }

    // While the student browses a move list its shown item has the focus;
    // once Tab moves on, no item of the list is said to have it, the chosen
    // item stays selected, and coming back the keyboard goes on from the
    // item it left.
    void ListItemsHaveTheFocusOnlyWithTheList() {
        TypeProgram(Top(), LoadChain);
        ui::ChoiceList* list = Top().ToMoveBox;
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        const int browsed = list->currentRow();
        QVERIFY(browsed > 0);
        QCOMPARE(FocusedItems(list), QList<int>({browsed}));
        QTest::keyClick(list, Qt::Key_Return); // chosen
        QCOMPARE(m_window->BaseSession().Editor().moveFrom, browsed);

        QTest::keyClick(list, Qt::Key_Tab);
        QTRY_VERIFY(Top().WhereToBox->hasFocus());
        QCOMPARE(FocusedItems(list), QList<int>());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        QVERIFY(face->tableInterface()->cellAt(browsed, 0)->state().selected);
        // A redraw while the focus is elsewhere gives the list none either.
        Click(Top().DataDepsButton);
        QCOMPARE(FocusedItems(list), QList<int>());

        list->setFocus(Qt::BacktabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(FocusedItems(list), QList<int>({browsed}));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), browsed + 1);
    }

private:
    static bool IsVarnel() { return VarnelRow(); }

    QAbstractButton* ButtonCaptioned(const QString& caption) {
        for (QAbstractButton* button : Form().findChildren<QAbstractButton*>())
            if (button->text() == caption)
                return button;
        return nullptr;
    }
    ui::TMainFormBase& Form() { return m_window->BaseForm(); }
    ui::TTopFrame& Top() { return m_window->Top(); }
    ui::TMidFrame& Mid() { return m_window->Mid(); }

    std::unique_ptr<WindowFixture> m_window;
};

QTEST_MAIN(WindowAccessTest)
#include "WindowAccessTest.moc"
