#include "chart/Chart.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

ProgramStore StoreOf(int count) {
    ProgramStore store;
    for (int k = 0; k < count; ++k) {
        store.slots[k].number = static_cast<int16_t>(k + 1);
        store.slots[k].column = static_cast<int16_t>(k);
    }
    store.instrCount = static_cast<uint16_t>(count);
    return store;
}

TEST(Chart, FetchShowsNumbersUntilEveryInstructionIsIssued) {
    ProgramStore store = StoreOf(2);
    RunState run;
    ChartData chart;
    FetchNext(store, run, chart);
    FetchNext(store, run, chart);
    FetchNext(store, run, chart);
    EXPECT_EQ(run.issuedCount, 2);
    EXPECT_EQ(chart.numbers[0], "i1");
    EXPECT_EQ(chart.numbers[1], "i2");
    EXPECT_EQ(chart.numbers[2], "");
}

TEST(Chart, CellsGoToTheInstructionsOwnColumn) {
    ProgramStore store = StoreOf(3);
    ChartData chart;
    InstrRecord& third = store.slots[2];
    WriteChartCell(chart, third, 2, "IF");
    WriteChartCell(chart, third, 2, "ID");
    EXPECT_EQ(third.column, 4);
    EXPECT_EQ(chart.RowLength(2), 4);
    EXPECT_EQ(chart.RowLength(0), 0);
    EXPECT_EQ(chart.ColumnCount(), 4);
    EXPECT_EQ(chart.Cell(2, 3), "ID");
    // Outside what was written every cell reads empty.
    EXPECT_EQ(chart.Cell(2, 0), "");
    EXPECT_EQ(chart.Cell(2, 4), "");
    EXPECT_EQ(chart.Cell(0, 0), "");
    EXPECT_EQ(chart.Cell(-1, 0), "");
    EXPECT_EQ(chart.Cell(MaxInstructions, 0), "");
    EXPECT_EQ(chart.Cell(2, -1), "");
}

TEST(Chart, PutOffFetchUndoesTheFetchAndShiftsLaterRows) {
    ProgramStore store = StoreOf(3);
    RunState run;
    ChartData chart;
    FetchNext(store, run, chart);
    FetchNext(store, run, chart);
    PutOffFetch(store, run, chart, 1);
    EXPECT_EQ(run.issuedCount, 1);
    EXPECT_EQ(chart.numbers[0], "i1");
    EXPECT_EQ(chart.numbers[1], "");
    EXPECT_EQ(store.slots[0].column, 0);
    EXPECT_EQ(store.slots[1].column, 2);
    EXPECT_EQ(store.slots[2].column, 3);
}

TEST(Chart, ClearEmptiesCellsNumbersAndLog) {
    ProgramStore store = StoreOf(1);
    RunState run;
    ChartData chart;
    FetchNext(store, run, chart);
    WriteChartCell(chart, store.slots[0], 0, "IF");
    chart.log.push_back("i1 -> i2");
    chart.Clear();
    EXPECT_EQ(chart.ColumnCount(), 0);
    EXPECT_EQ(chart.numbers[0], "");
    EXPECT_TRUE(chart.log.empty());
}

} // namespace
} // namespace tesmarin
