/*
 * Exercises the chart through the functions that fill it and then reads the result back with
 * ChartData's accessors. FetchNext, WriteChartCell and PutOffFetch change the chart together with
 * the run state or the instruction records, so the tests check both sides. Each record holds the
 * column of its next cell, which makes the order of writes decide where a cell lands. The later
 * tests cover the forwarding log, the cell names and equality, including rows and logs that
 * outgrow their in-place room.
 */
#include "chart/Chart.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

// Numbers start at 1 and columns at 0, one column further right for each row: a count of 3 gives
// numbers 1, 2, 3 and columns 0, 1, 2. The count must fit the slots array, as the loop does no
// range check.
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
    // Both instructions are already issued, so this third call must leave the count at 2 and row 2
    // without a number.
    FetchNext(store, run, chart);
    EXPECT_EQ(run.issuedCount, 2);
    EXPECT_EQ(chart.Number(0), "i1");
    EXPECT_EQ(chart.Number(1), "i2");
    EXPECT_EQ(chart.Number(2), "");
}

TEST(Chart, CellsGoToTheInstructionsOwnColumn) {
    ProgramStore store = StoreOf(3);
    ChartData chart;
    // This has to be a reference: each write moves the record's column on, from 2 to 3 to 4, and
    // the next write and the check below rely on it.
    InstrRecord& third = store.slots[2];
    WriteChartCell(chart, third, 2, CellCode::Fetch);
    WriteChartCell(chart, third, 2, CellCode::Decode);
    EXPECT_EQ(third.column, 4);
    // A row's length runs from column 0 to its last written cell, so two cells from column 2 give
    // 4, not 2.
    EXPECT_EQ(chart.RowLength(2), 4);
    EXPECT_EQ(chart.RowLength(0), 0);
    EXPECT_EQ(chart.ColumnCount(), 4);
    EXPECT_EQ(chart.Cell(2, 3), "ID");
    EXPECT_EQ(chart.Code(2, 3), CellCode::Decode);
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
    // Taking back row 1 lowers the issued count from 2 to 1 and moves columns 1 and 2 to 2 and 3.
    // Row 2 shifts although it was not fetched yet; row 0 stays.
    PutOffFetch(store, run, chart, 1);
    EXPECT_EQ(run.issuedCount, 1);
    EXPECT_EQ(chart.Number(0), "i1");
    EXPECT_EQ(chart.Number(1), "");
    EXPECT_EQ(store.slots[0].column, 0);
    EXPECT_EQ(store.slots[1].column, 2);
    EXPECT_EQ(store.slots[2].column, 3);
}

TEST(Chart, ClearEmptiesCellsNumbersAndLog) {
    ProgramStore store = StoreOf(1);
    RunState run;
    ChartData chart;
    FetchNext(store, run, chart);
    WriteChartCell(chart, store.slots[0], 0, CellCode::Fetch);
    chart.AddForwarding({.producer = 1, .source = Latch::ExMem, .reader = 2});
    chart.Clear();
    EXPECT_EQ(chart.ColumnCount(), 0);
    EXPECT_EQ(chart.Number(0), "");
    EXPECT_EQ(chart.LogSize(), 0u);
    EXPECT_EQ(chart, ChartData{});
}

TEST(Chart, EveryCellCodeHasItsOwnName) {
    for (std::size_t a = 0; a < CellNames.size(); ++a)
        for (std::size_t b = a + 1; b < CellNames.size(); ++b)
            EXPECT_NE(CellNames[a], CellNames[b]) << a << " " << b;
    EXPECT_EQ(CellName(CellCode::Empty), "");
    // A single space keeps Finished distinct from Empty, as the pairwise check above demands.
    EXPECT_EQ(CellName(CellCode::Finished), " ");
    EXPECT_EQ(CellName(CellCode::Stalled), "A*");
    EXPECT_EQ(CellName(CellCode::Frozen), "F*");
    EXPECT_EQ(CellName(CellCode::Fetch1), "IF1");
    EXPECT_EQ(CellName(CellCode::A3), "A3");
}

TEST(Chart, LogLinesNameRowsLatchesAndStages) {
    ChartData chart;
    // With no target given, the line ends in EX.
    chart.AddForwarding({.producer = 1, .source = Latch::ExMem, .reader = 2});
    chart.AddForwarding(
        {.producer = 3, .source = Latch::M6Mem, .reader = 4, .target = CellCode::A0});
    chart.AddForwarding(
        {.producer = 7, .source = Latch::A3Mem, .reader = 8, .target = CellCode::Memory});
    EXPECT_EQ(chart.LogLines(),
              (std::vector<std::string>{"i1 EX/MEM -> i2 EX", "i3 M6/MEM -> i4 A0",
                                        "i7 A3/MEM -> i8 MEM"}));
    EXPECT_EQ(chart.LogLine(1), "i3 M6/MEM -> i4 A0");
    EXPECT_EQ(chart.LogEvent(2).reader, 8);
}

// A row or a log longer than the room kept in place goes on in the heap, reads
// the same, and compares by what was written.
TEST(Chart, LongRowsAndLogsReadAsWritten) {
    // More than twice the in-place room, so both the row and the log have to grow beyond it.
    const int length = static_cast<int>(ChartData::RowRoom) * 2 + 5;
    const int lines = static_cast<int>(ChartData::LogRoom) * 2 + 3;
    auto fill = [&](ChartData& chart, InstrRecord& instr) {
        for (int c = 0; c < length; ++c)
            WriteChartCell(chart, instr, 1, c % 2 == 0 ? CellCode::Stalled : CellCode::M3);
        for (int k = 0; k < lines; ++k)
            chart.AddForwarding(
                {.producer = static_cast<int8_t>(k % 8 + 1), .source = Latch::MemWb, .reader = 8});
    };
    ChartData chart;
    InstrRecord instr;
    // Starting at column 1 leaves column 0 unwritten, hence the extra one in the row length and
    // the Empty code there.
    instr.column = 1;
    fill(chart, instr);
    EXPECT_EQ(chart.RowLength(1), length + 1);
    EXPECT_EQ(chart.Code(1, 0), CellCode::Empty);
    for (int c = 0; c < length; ++c)
        ASSERT_EQ(chart.Code(1, c + 1), c % 2 == 0 ? CellCode::Stalled : CellCode::M3) << c;
    ASSERT_EQ(chart.LogSize(), static_cast<std::size_t>(lines));
    EXPECT_EQ(chart.LogLine(static_cast<std::size_t>(lines - 1)),
              InstrLabel((lines - 1) % 8 + 1) + " MEM/WB -> i8 EX");

    const ChartData copy = chart;
    EXPECT_EQ(copy, chart);
    ChartData other = chart;
    InstrRecord again;
    // The next-to-last written column, so one existing cell changes. The original must not change
    // with it, or the two charts would still be equal.
    again.column = static_cast<int16_t>(length - 1);
    WriteChartCell(other, again, 1, CellCode::WriteBack);
    EXPECT_NE(other, chart);

    // Cleared and written again with less, the chart equals one written so from the start.
    chart.Clear();
    InstrRecord shortRow;
    WriteChartCell(chart, shortRow, 0, CellCode::Fetch);
    ChartData fresh;
    InstrRecord freshRow;
    WriteChartCell(fresh, freshRow, 0, CellCode::Fetch);
    EXPECT_EQ(chart, fresh);
}

} // namespace
} // namespace tesmarin
