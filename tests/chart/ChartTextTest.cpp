#include "chart/ChartText.h"

#include <gtest/gtest.h>
#include <string>

namespace tesmarin {
namespace {

ChartData TwoRowChart() {
    ChartData chart;
    chart.rows[0] = {"IF", "ID", "EX", "MEM", "WB", " "};
    chart.rows[1] = {"", "IF", "ID", "A*"};
    return chart;
}

TEST(ChartTable, AlignsCellsUnderCycleNumbersAndBlanksUntouchedAndFinishedCells) {
    EXPECT_EQ(RenderChartTable(TwoRowChart(), 2, 7), "   1   2   3   4   5   6   7\n"
                                                     "i1 IF  ID  EX  MEM WB\n"
                                                     "i2     IF  ID  A*\n");
}

TEST(ChartTable, ColumnsWidenForLongCycleNumbers) {
    const std::string table = RenderChartTable(TwoRowChart(), 1, 1000);
    EXPECT_TRUE(table.starts_with("   1    2    3    4    5    6    7")) << table.substr(0, 40);
    EXPECT_TRUE(table.ends_with(" 999  1000\ni1 IF   ID   EX   MEM  WB\n"));
}

TEST(ChartTable, NoRowsNoTable) {
    EXPECT_EQ(RenderChartTable(TwoRowChart(), 0, 7), "");
}

TEST(ChartTable, ColumnCountCoversEveryPressAndEveryWrittenColumn) {
    EXPECT_EQ(RunColumnCount(TwoRowChart(), 0), 6);
    EXPECT_EQ(RunColumnCount(TwoRowChart(), 9), 9);
    EXPECT_EQ(RunColumnCount(ChartData{}, 0), 0);
}

} // namespace
} // namespace tesmarin
