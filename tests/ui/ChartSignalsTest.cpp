// What a step tells the views: the chart frame's models announce every cell
// a step changed and nothing outside that step's column, and past the
// columns shown the new column is inserted before its cells are announced.
// A view repaints only what is announced, so a cell changed unannounced
// would stay stale on the screen while the model reads right.
#include "ProgramWindows.h"
#include "UiTesting.h"
#include "chartview/MidFrameUnit.h"
#include "editor/TopFrameUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace tesmarin;
using namespace tesmarin::uitest;

namespace {

struct Run {
    const char* name;
    bool varnel;
    bool splitFetch;   ///< Varnel's "Osztott IF"
    bool noForwarding; ///< Varnel's "Forwarding" unticked
    QStringList program;
    int columns; ///< of the complete run's chart
};

// Runs past the 20 columns shown, with holds, frozen fetches and put-off
// fetches on the way.
const Run Runs[] = {
    {"Varnel, chained adds", true, false, true, QStringList(8, "R1 <- R1 + R1"), 27},
    {"Varnel split fetch, chained adds", true, true, true, QStringList(8, "R1 <- R1 + R1"), 28},
    {"Varnel, loads and stores",
     true,
     false,
     false,
     {"R1 <- MEM[R2+8]", "R3 <- R1 + R4", "MEM[R3-4] <- R1", "R5 <- MEM[R3+0]", "R6 <- R5 * R5",
      "R7 <- R6 - R1", "MEM[R7+2] <- R6", "R8 <- R7 + R7"},
     0},
    {"Moskar, chained multiplies", false, false, false, QStringList(3, "D1 <- D1 * D1"), 26},
    {"Moskar, multiply, add, store",
     false,
     false,
     false,
     {"D1 <- D2 * D3", "D4 <- D1 + D5", "MEM[R1+8] <- D4", "R1 <- MEM[R2+8]", "R4 <- R1 + R5",
      "D6 <- D4 * D1", "D7 <- D6 + D6", "MEM[R4+0] <- D7"},
     0},
};

using Cells = QList<QStringList>; // [row][column]

Cells Snapshot(const QAbstractItemModel& model) {
    Cells cells;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model.columnCount(); ++c)
            row.append(model.index(r, c).data().toString());
        cells.append(row);
    }
    return cells;
}

QString CellOf(const Cells& cells, int row, int column) {
    return column < cells[row].size() ? cells[row][column] : QString();
}

/// The cells whose text differs between two snapshots of one model, as (row, column).
QList<QPoint> Changed(const Cells& before, const Cells& after) {
    QList<QPoint> changed;
    for (int r = 0; r < after.size(); ++r) {
        const int columns = std::max(before[r].size(), after[r].size());
        for (int c = 0; c < columns; ++c)
            if (CellOf(before, r, c) != CellOf(after, r, c))
                changed.append({c, r});
    }
    return changed;
}

/// The rectangles a dataChanged spy saw, as (column, row) rectangles.
QList<QRect> Announced(const QSignalSpy& spy) {
    QList<QRect> ranges;
    for (const QList<QVariant>& signal : spy) {
        const auto topLeft = signal.at(0).value<QModelIndex>();
        const auto bottomRight = signal.at(1).value<QModelIndex>();
        ranges.append(QRect(QPoint(topLeft.column(), topLeft.row()),
                            QPoint(bottomRight.column(), bottomRight.row())));
    }
    return ranges;
}

bool Covered(const QList<QRect>& ranges, QPoint cell) {
    return std::any_of(ranges.cbegin(), ranges.cend(),
                       [cell](const QRect& range) { return range.contains(cell); });
}

} // namespace

class ChartSignalsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void StepAnnouncesExactlyItsColumn_data() {
        QTest::addColumn<int>("run");
        for (int k = 0; k < static_cast<int>(std::size(Runs)); ++k)
            QTest::newRow(Runs[k].name) << k;
    }
    void StepAnnouncesExactlyItsColumn() {
        QFETCH(int, run);
        const Run& r = Runs[run];
        const std::unique_ptr<WindowFixture> window = MakeWindow(r.varnel);
        QVERIFY(window->Show());
        ui::TTopFrame& top = window->Top();
        ui::TMidFrame& mid = window->Mid();
        if (r.splitFetch)
            Click(window->BaseForm().findChild<QGroupBox*>()->findChildren<QRadioButton*>().at(1));
        if (r.noForwarding)
            Click(top.ForwardingBox);
        TypeProgram(top, r.program);
        Click(top.DataDepsButton);

        QAbstractItemModel& chart = *mid.InstrGrid_1->model();
        QAbstractItemModel& clock = *mid.ClockGrid->model();
        QAbstractItemModel& numbers = *mid.INumGrid->model();
        const int shown = chart.columnCount();
        int finishedAt = 0;
        for (int step = 1; step <= 40; ++step) {
            const Cells chartBefore = Snapshot(chart);
            const Cells numbersBefore = Snapshot(numbers);
            QSignalSpy chartCells(&chart, &QAbstractItemModel::dataChanged);
            QSignalSpy chartColumns(&chart, &QAbstractItemModel::columnsInserted);
            QSignalSpy clockColumns(&clock, &QAbstractItemModel::columnsInserted);
            QSignalSpy numberCells(&numbers, &QAbstractItemModel::dataChanged);
            QSignalSpy chartReset(&chart, &QAbstractItemModel::modelReset);
            QSignalSpy chartLayout(&chart, &QAbstractItemModel::layoutChanged);
            // Whether the columns were in when the cells were announced.
            QList<int> columnsAtAnnouncement;
            const auto order = connect(&chart, &QAbstractItemModel::dataChanged, this,
                                       [&] { columnsAtAnnouncement.append(chart.columnCount()); });
            Click(mid.StepButton);
            disconnect(order);

            const QString at = QStringLiteral("step %1").arg(step);
            const Cells chartAfter = Snapshot(chart);
            const QList<QPoint> changed = Changed(chartBefore, chartAfter);
            const int column = step - 1; // the column of this step's clock cycle
            QCOMPARE(chartReset.size(), 0);
            QCOMPARE(chartLayout.size(), 0);
            if (changed.isEmpty()) {
                // A finished run: nothing changes and nothing is announced.
                if (!finishedAt)
                    finishedAt = step;
                QVERIFY2(chartCells.isEmpty() && chartColumns.isEmpty() && numberCells.isEmpty(),
                         qPrintable(at));
                continue;
            }
            QVERIFY2(!finishedAt, qPrintable(at + " changed a finished run"));

            // Past the columns shown the step's column is inserted, first.
            const bool grows = column >= shown;
            QCOMPARE(chart.columnCount(), std::max(shown, column + 1));
            QCOMPARE(chartColumns.size(), grows ? 1 : 0);
            QCOMPARE(clockColumns.size(), grows ? 1 : 0);
            if (grows) {
                QCOMPARE(chartColumns.first().at(1).toInt(), column);
                QCOMPARE(chartColumns.first().at(2).toInt(), column);
                QCOMPARE(clockColumns.first().at(1).toInt(), column);
                for (int count : columnsAtAnnouncement)
                    QVERIFY2(count == column + 1, qPrintable(at + ": cells announced first"));
            }

            // Every changed cell is announced, and everything announced lies
            // in the step's column.
            const QList<QRect> ranges = Announced(chartCells);
            for (QPoint cell : changed) {
                QVERIFY2(cell.x() == column, qPrintable(at + " wrote another column"));
                QVERIFY2(Covered(ranges, cell),
                         qPrintable(at + QStringLiteral(": row %1 unannounced").arg(cell.y())));
            }
            for (const QRect& range : ranges)
                QVERIFY2(range.left() == column && range.right() == column, qPrintable(at));

            // The number column: every new number announced, only those.
            const QList<QPoint> renumbered = Changed(numbersBefore, Snapshot(numbers));
            const QList<QRect> numberRanges = Announced(numberCells);
            for (QPoint cell : renumbered)
                QVERIFY2(Covered(numberRanges, cell), qPrintable(at));
            for (const QRect& range : numberRanges)
                for (int row = range.top(); row <= range.bottom(); ++row)
                    QVERIFY2(renumbered.contains(QPoint(0, row)), qPrintable(at));
        }
        QVERIFY2(finishedAt > 0, "the run finishes within 40 steps");
        if (r.columns > 0)
            QCOMPARE(chart.columnCount(), r.columns);
        QCOMPARE(window->messages.shown, QStringList());
    }
};

QTEST_MAIN(ChartSignalsTest)
#include "ChartSignalsTest.moc"
