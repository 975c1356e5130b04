/*
 * Renders a small two-row chart as plain text and compares whole tables, so that spacing, line
 * ends and dropped trailing blanks all count. The column count that a run needs is checked on the
 * same chart.
 */
#include "chart/ChartText.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace tesmarin {
namespace {

/// Writes each row's cells through the one cell writer, the second row one
/// column further right, as a stepper would.
ChartData TwoRowChart() {
    ChartData chart;
    std::array<InstrRecord, 2> instr{};
    instr[1].column = 1;
    using enum CellCode;
    for (CellCode cell : {Fetch, Decode, Execute, Memory, WriteBack, Finished})
        WriteChartCell(chart, instr[0], 0, cell);
    for (CellCode cell : {Fetch, Decode, Stalled})
        WriteChartCell(chart, instr[1], 1, cell);
    return chart;
}

TEST(ChartTable, AlignsCellsUnderCycleNumbersAndBlanksUntouchedAndFinishedCells) {
    EXPECT_EQ(RenderChartTable(TwoRowChart(), 2, 7), "   1   2   3   4   5   6   7\n"
                                                     "i1 IF  ID  EX  MEM WB\n"
                                                     "i2     IF  ID  A*\n");
}

TEST(ChartTable, ColumnsWidenForLongCycleNumbers) {
    // The width follows the longest cycle number: 1000 has four digits, so columns grow from four
    // to five characters.
    const std::string table = RenderChartTable(TwoRowChart(), 1, 1000);
    EXPECT_TRUE(table.starts_with("   1    2    3    4    5    6    7")) << table.substr(0, 40);
    EXPECT_TRUE(table.ends_with(" 999  1000\ni1 IF   ID   EX   MEM  WB\n"));
}

TEST(ChartTable, NoRowsNoTable) {
    EXPECT_EQ(RenderChartTable(TwoRowChart(), 0, 7), "");
}

TEST(ChartTable, ColumnCountCoversEveryPressAndEveryWrittenColumn) {
    // The larger of the two counts wins: six cells in the first row, Finished included, beat 0
    // presses but not 9.
    EXPECT_EQ(RunColumnCount(TwoRowChart(), 0), 6);
    EXPECT_EQ(RunColumnCount(TwoRowChart(), 9), 9);
    EXPECT_EQ(RunColumnCount(ChartData{}, 0), 0);
}

} // namespace
} // namespace tesmarin
