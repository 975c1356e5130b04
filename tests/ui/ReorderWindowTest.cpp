// Both programs' windows around reordering: what the status line says after a
// move, an undo and an applied best order; the best order's box; the
// comparison window's two runs, which must be the session's own runs in the
// orders and modes it names.
#include "ProgramWindows.h"
#include "UiTesting.h"
#include "chartview/BestOrderBox.h"
#include "chartview/CompareForm.h"
#include "chartview/MidFrameUnit.h"
#include "editor/TopFrameUnit.h"
#include "widgets/ChoiceList.h"
#include "widgets/Look.h"
#include "widgets/StatusLine.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

struct MoveCase {
    const char* name;
    QStringList program;
    int from; ///< the item chosen in "move this"
    int to;   ///< the item chosen in "in front of"
    QString status;
    bool warns;
};

// Moves up and down the program, keeping its meaning and turning a
// dependence round, in the windows' first mode (Varnel's simple pipe with
// forwarding).
const MoveCase VarnelMoves[] = {
    {"up, kept",
     {"R1 <- MEM[R2+8]", "R3 <- R1 + R4", "R5 <- R6 - R7"},
     2,
     1,
     "A program jelentése nem változott. Ciklusok: 8 → 7",
     false},
    {"down, kept",
     {"R5 <- R6 - R7", "R1 <- MEM[R2+8]", "R3 <- R1 + R4", "R8 <- R9 + R9"},
     0,
     2,
     "A program jelentése nem változott. Ciklusok: 9 → 8",
     false},
    {"up, two reversed",
     {"R1 <- R2 + R3", "R4 <- R1 + R1", "R5 <- R1 - R4"},
     2,
     0,
     "Figyelem: a mozgatás megfordította az i1 → i3 RAW függést (R1), és még 1 függést: a "
     "program mást számol.",
     true},
    {"down, reversed",
     {"R1 <- R2 + R3", "R4 <- R1 + R1", "R5 <- R1 - R4"},
     0,
     2,
     "Figyelem: a mozgatás megfordította az i1 → i2 RAW függést (R1): a program mást számol.",
     true},
};

const MoveCase MoskarMoves[] = {
    {"up, kept",
     {"D1 <- D2 * D3", "D4 <- D1 + D5", "D6 <- D7 * D0"},
     2,
     1,
     "A program jelentése nem változott. Ciklusok: 19 → 15",
     false},
    {"down, kept",
     {"D6 <- D7 * D0", "D1 <- D2 * D3", "D4 <- D1 + D5"},
     0,
     2,
     "A program jelentése nem változott. Ciklusok: 16 → 15",
     false},
    {"up, reversed",
     {"D1 <- D2 * D3", "D4 <- D1 + D5", "D6 <- D7 * D0"},
     1,
     0,
     "Figyelem: a mozgatás megfordította az i1 → i2 RAW függést (D1): a program mást számol.",
     true},
    {"down, reversed",
     {"D1 <- D2 * D3", "D4 <- D1 + D5", "D6 <- D7 * D0"},
     0,
     2,
     "Figyelem: a mozgatás megfordította az i1 → i2 RAW függést (D1): a program mást számol.",
     true},
};

/// A program whose best order puts its third instruction between the other two.
QStringList LoadUse(bool varnel) {
    if (varnel)
        return {"R1 <- MEM[R2+8]", "R3 <- R1 + R4", "R5 <- R6 - R7"};
    return {"D1 <- D2 * D3", "D4 <- D1 + D5", "D6 <- D7 * D0"};
}

/// The lines as the program memo and the lists number them.
QStringList Numbered(const QStringList& lines) {
    QStringList numbered;
    for (qsizetype k = 0; k < lines.size(); ++k)
        numbered.append(QStringLiteral(" i%1 %2").arg(k + 1).arg(lines[k]));
    return numbered;
}

QStringList ListTexts(const QListWidget& list) {
    QStringList texts;
    for (int k = 0; k < list.count(); ++k)
        texts.append(list.item(k)->text());
    return texts;
}

QString UiReason(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString CellQString(std::string_view text) {
    return QString::fromLatin1(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

class ReorderWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { AddProgramRows(); }
    void init() {
        m_window = MakeWindow(VarnelRow());
        QVERIFY(m_window->ShowActive());
    }
    void cleanup() { m_window.reset(); }

    // The status line says what each move did, in the warning colour when it
    // turned a dependence round, and a screen reader reads the same.
    void MovesSayWhatTheyDid() {
        const std::span<const MoveCase> cases =
            VarnelRow() ? std::span<const MoveCase>(VarnelMoves) : std::span(MoskarMoves);
        for (const MoveCase& move : cases) {
            Click(Form().DeleteAllButton);
            TypeProgram(Top(), move.program);
            ClickItem(*Top().ToMoveBox, move.from);
            ClickItem(*Top().WhereToBox, move.to);
            QLabel& label = *Status().MessageLabel;
            QVERIFY2(label.text() == move.status,
                     qPrintable(QStringLiteral("%1: %2").arg(move.name, label.text())));
            QCOMPARE(label.palette().color(QPalette::WindowText) == ui::colours::WarningText,
                     move.warns);
            QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name),
                     move.status);
            QVERIFY(Form().UndoAction->isEnabled());
        }
        // The next command takes the message and its colour away.
        Click(Top().DataDepsButton);
        QCOMPARE(Status().MessageLabel->text(), QString());
        QVERIFY(Status().MessageLabel->palette().color(QPalette::WindowText) !=
                ui::colours::WarningText);
    }

    // After a move, and after an undo, neither list shows a choice: the
    // positions chosen hold other instructions now, and a click in the second
    // list alone asks for both instead of moving whatever came to the first
    // list's old position.
    void AMoveLeavesNoChoice() {
        TypeProgram(Top(), LoadUse(VarnelRow()));
        const auto nothingChosen = [this] {
            for (ui::ChoiceList* list : {Top().ToMoveBox, Top().WhereToBox}) {
                QCOMPARE(list->currentRow(), -1);
                QCOMPARE(list->selectedItems().size(), 0);
            }
        };
        ClickItem(*Top().ToMoveBox, 2);
        ClickItem(*Top().WhereToBox, 1);
        nothingChosen();
        const QStringList moved = MemoLines(*Top().ProgramMemo);
        ClickItem(*Top().WhereToBox, 0);
        QCOMPARE(m_window->messages.shown,
                 QStringList({"HIBA | Mozgatáshoz mindkét utasítást ki kell választani!"}));
        QCOMPARE(MemoLines(*Top().ProgramMemo), moved);
        ClickItem(*Top().ToMoveBox, 1);
        Form().UndoAction->trigger();
        nothingChosen();
    }

    // Ctrl+Z and the menu entry take back moves one by one, each acting as a
    // move does: the run and the dependency memo are cleared.
    void UndoTakesBackMoves() {
        const QStringList program = LoadUse(VarnelRow());
        TypeProgram(Top(), program);
        QVERIFY(!Form().UndoAction->isEnabled());
        ClickItem(*Top().ToMoveBox, 2);
        ClickItem(*Top().WhereToBox, 1);
        const QStringList afterFirst = MemoLines(*Top().ProgramMemo);
        ClickItem(*Top().ToMoveBox, 2);
        ClickItem(*Top().WhereToBox, 0);
        QCOMPARE(Status().MessageLabel->palette().color(QPalette::WindowText),
                 ui::colours::WarningText);
        Click(Top().DataDepsButton);
        Click(Mid().StepButton, 2);
        QTest::keyClick(Top().WhereToBox, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(MemoLines(*Top().ProgramMemo), afterFirst);
        QCOMPARE(ListTexts(*Top().ToMoveBox), afterFirst);
        QCOMPARE(MemoLines(*Top().DataDeps), QStringList());
        QCOMPARE(ChartRows(*Mid().InstrGrid_1, 3), QStringList({"", "", ""}));
        const std::optional<OrderVerdict>& undone = TheSession().LastVerdict();
        QVERIFY(undone && undone->cyclesBefore && undone->cyclesAfter);
        QCOMPARE(Status().MessageLabel->text(), QStringLiteral("Visszavonva. Ciklusok: %1 → %2")
                                                    .arg(*undone->cyclesBefore)
                                                    .arg(*undone->cyclesAfter));
        QVERIFY(Status().MessageLabel->palette().color(QPalette::WindowText) !=
                ui::colours::WarningText);
        QVERIFY(Form().UndoAction->isEnabled());
        Form().UndoAction->trigger();
        QCOMPARE(MemoLines(*Top().ProgramMemo), Numbered(program));
        QVERIFY(!Form().UndoAction->isEnabled());
    }

    // "Legjobb sorrend…" shows both orders with their cycles; "Alkalmaz"
    // reorders the program as a move does, and Ctrl+Z takes it back.
    void BestOrderIsAppliedThroughItsBox() {
        const QStringList program = LoadUse(VarnelRow());
        QVERIFY(!Form().BestOrderAction->isEnabled());
        // Nothing of the box exists before it is asked for.
        QVERIFY(!Form().findChild<ui::TBestOrderBox*>());
        TypeProgram(Top(), program);
        QTest::keyClick(Top().InstrEdit, Qt::Key_B, Qt::ControlModifier);
        auto* box = Form().findChild<ui::TBestOrderBox*>();
        QVERIFY(box && box->isVisible());
        const BestOrder& best = box->Best();
        QCOMPARE(best.order, SlotOrder({0, 2, 1}));
        QVERIFY(best.cyclesBefore && best.cyclesAfter && *best.cyclesAfter < *best.cyclesBefore);
        const QStringList bestLines = Numbered({program[0], program[2], program[1]});
        QCOMPARE(ListTexts(*box->CurrentList), Numbered(program));
        QCOMPARE(ListTexts(*box->BestList), bestLines);
        QCOMPARE(box->CurrentLabel->text(),
                 QStringLiteral("Mostani sorrend: %1 ciklus").arg(*best.cyclesBefore));
        QCOMPARE(box->BestLabel->text(),
                 QStringLiteral("Legjobb sorrend: %1 ciklus").arg(*best.cyclesAfter));
        QCOMPARE(box->OrdersLabel->text(),
                 QStringLiteral("%1 sorrend tartja meg a program jelentését.").arg(best.orders));
        QVERIFY(box->ApplyButton->isVisible());
        QCOMPARE(box->CancelButton->text(), QStringLiteral("&Mégse"));
        const int before = *best.cyclesBefore;
        const int after = *best.cyclesAfter;

        Click(box->ApplyButton);
        QVERIFY(!box->isVisible());
        QCOMPARE(MemoLines(*Top().ProgramMemo), bestLines);
        QCOMPARE(ListTexts(*Top().ToMoveBox), bestLines);
        QCOMPARE(ListTexts(*Top().WhereToBox), bestLines);
        QCOMPARE(Status().MessageLabel->text(),
                 QStringLiteral("A legjobb sorrend alkalmazva, a program jelentése nem változott. "
                                "Ciklusok: %1 → %2")
                     .arg(before)
                     .arg(after));

        // Now the order is best already: the box says so and only closes.
        Form().BestOrderAction->trigger();
        QCOMPARE(box->CurrentLabel->text(),
                 QStringLiteral("A mostani sorrend már a legjobb: %1 ciklus.").arg(after));
        QVERIFY(!box->ApplyButton->isVisible() && !box->BestList->isVisible());
        QCOMPARE(box->CancelButton->text(), QStringLiteral("&Bezárás"));
        Click(box->CancelButton);
        QCOMPARE(MemoLines(*Top().ProgramMemo), bestLines);
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form()));

        QTest::keyClick(Top().WhereToBox, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(MemoLines(*Top().ProgramMemo), Numbered(program));
        QCOMPARE(Status().MessageLabel->text(),
                 QStringLiteral("Visszavonva. Ciklusok: %1 → %2").arg(after).arg(before));
        QVERIFY(!Form().UndoAction->isEnabled());
    }

    // Each choice's two charts are, cell by cell, the session's own complete
    // runs in the orders and modes it names, the settings not compared taken
    // from the main window; they follow every change of program or setting.
    void ComparedChartsAreTheSessionsRuns() {
        QVERIFY(!Form().findChild<ui::TCompareForm*>());
        QTest::keyClick(Top().InstrEdit, Qt::Key_K, Qt::ControlModifier);
        auto* compare = Form().findChild<ui::TCompareForm*>();
        QVERIFY(compare && compare->isVisible());
        QVERIFY(compare->NoProgramLabel->isVisible());
        QCOMPARE(compare->NoProgramLabel->text(), QStringLiteral("Nincs még program."));
        QCOMPARE(compare->WhatBox->count(), VarnelRow() ? 3 : 1);

        TypeProgram(Top(), LoadUse(VarnelRow()));
        QVERIFY(!compare->NoProgramLabel->isVisible());
        m_heldCells = 0;
        CheckEveryChoice(*compare);
        // The present order holds its reader: some tool tips were compared.
        QVERIFY(m_heldCells > 0);
        // A move, and in Varnel the forwarding box and the pipe type.
        ClickItem(*Top().ToMoveBox, 2);
        ClickItem(*Top().WhereToBox, 0);
        CheckEveryChoice(*compare);
        if (!VarnelRow())
            return;
        Click(Top().ForwardingBox);
        CheckEveryChoice(*compare);
        for (QRadioButton* item : Form().findChildren<QRadioButton*>())
            if (item->text() == QStringLiteral("Osztott IF"))
                Click(item);
        TypeProgram(Top(), {"R1 <- MEM[R2+8]", "R3 <- R1 + R4", "R5 <- R3 * R6"});
        CheckEveryChoice(*compare);
    }

    // A label longer than the header shows is cut with "…" and whole in its
    // tooltip; both sides' headers are as wide, so their cycles line up.
    void LongLabelsAreCutAndWholeInTheirTooltips() {
        const QString tail = QStringLiteral(" ; ignored by the parser, long to be cut");
        TypeProgram(Top(), {"R1 <- R2 + R3" + tail, "R4 <- R1 + R1"});
        QTest::keyClick(Top().InstrEdit, Qt::Key_K, Qt::ControlModifier);
        auto* compare = Form().findChild<ui::TCompareForm*>();
        QVERIFY(compare && compare->isVisible());
        for (const QTableView* grid : compare->Grids) {
            const QAbstractItemModel& model = *grid->model();
            const QString shown = model.headerData(0, Qt::Vertical).toString();
            QVERIFY2(shown.startsWith(QStringLiteral("i1 R1 <- R2 + R3 ;")) &&
                         shown.endsWith(QChar(0x2026)),
                     qPrintable(shown));
            QCOMPARE(model.headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(),
                     "i1 R1 <- R2 + R3" + tail);
            QCOMPARE(model.headerData(1, Qt::Vertical).toString(),
                     QStringLiteral("i2 R4 <- R1 + R1"));
            QCOMPARE(grid->verticalHeader()->width(), compare->Grids[0]->verticalHeader()->width());
        }
    }

private:
    /// For each choice of the window, both sides against the session's runs;
    /// the choice shown now first, so that it is checked as the window
    /// followed the main window's last command.
    void CheckEveryChoice(ui::TCompareForm& compare) {
        const int count = compare.WhatBox->count();
        const int shown = compare.WhatBox->currentIndex();
        for (int k = 0; k < count; ++k) {
            compare.WhatBox->setCurrentIndex((shown + k) % count);
            const MachineMode mode = TheSession().Mode();
            const SlotOrder present = TheSession().PresentOrder();
            std::array<std::pair<SlotOrder, MachineMode>, 2> sides;
            std::array<QString, 2> captions;
            switch (compare.Kind()) {
            case ui::CompareKind::Forwarding:
                sides = {{{present, {false, mode.splitFetch}}, {present, {true, mode.splitFetch}}}};
                captions = {"Forwarding nélkül", "Forwardinggal"};
                break;
            case ui::CompareKind::Pipe:
                sides = {{{present, {mode.forwarding, false}}, {present, {mode.forwarding, true}}}};
                captions = {"Egyszerű", "Osztott IF"};
                break;
            case ui::CompareKind::Order:
                sides = {{{present, mode}, {TheSession().FindBest().order, mode}}};
                captions = {"Mostani sorrend", "Legjobb sorrend"};
                break;
            }
            for (int side = 0; side < 2; ++side) {
                const auto [order, sideMode] = sides[static_cast<std::size_t>(side)];
                const OrderRun run = TheSession().RunOrder(order, sideMode, true);
                QVERIFY(run.complete);
                const ChartData& chart = run.state.chart;
                const QTableView& grid = *compare.Grids[static_cast<std::size_t>(side)];
                const QAbstractItemModel& model = *grid.model();
                // At least the main chart's 20 columns, more for a longer run.
                QCOMPARE(model.columnCount(), std::max(20, chart.ColumnCount()));
                for (int r = 0; r < MaxInstructions; ++r)
                    for (int c = 0; c < chart.ColumnCount(); ++c) {
                        const QModelIndex cell = model.index(r, c);
                        QCOMPARE(cell.data().toString(), CellQString(chart.Cell(r, c)));
                        const QString reason =
                            UiReason(ExplainCell(TheSession().Sim(), chart, &chart, r, c));
                        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), reason);
                        m_heldCells += reason.isEmpty() ? 0 : 1;
                    }
                // Each row is named with the instruction it holds in that
                // side's order, and only the program's rows are named.
                for (int r = 0; r < MaxInstructions; ++r) {
                    const QString label =
                        r < run.state.store.instrCount
                            ? QStringLiteral("i%1 ").arg(r + 1) +
                                  QString::fromLatin1(run.state.store.Slot(r).text)
                            : QString();
                    QCOMPARE(model.headerData(r, Qt::Vertical).toString(), label);
                }
                QCOMPARE(compare.Captions[static_cast<std::size_t>(side)]->text(),
                         captions[static_cast<std::size_t>(side)]);
                QVERIFY(compare.FiguresLabels[static_cast<std::size_t>(side)]->text().startsWith(
                    QStringLiteral("Ciklusok: %1 / %1 · Kész: %2 · CPI: ")
                        .arg(run.cycles)
                        .arg(TheSession().Store().instrCount)));
            }
        }
    }

    ui::TMainFormBase& Form() { return m_window->BaseForm(); }
    ui::TTopFrame& Top() { return m_window->Top(); }
    ui::TMidFrame& Mid() { return m_window->Mid(); }
    ui::StatusLine& Status() { return *Form().Status; }
    Session& TheSession() { return m_window->BaseSession(); }

    std::unique_ptr<WindowFixture> m_window;
    int m_heldCells = 0; ///< held cells whose tool tips CheckEveryChoice compared
};

QTEST_MAIN(ReorderWindowTest)
#include "ReorderWindowTest.moc"
