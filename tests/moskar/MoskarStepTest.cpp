/*
 * Steps a session through short programs and compares the resulting chart, forwarding log and
 * stage occupancy with expected results written out by hand. The tables of cases feed one
 * parameterised test that runs each program to its end. The tests after it reuse the same tables
 * by index and interrupt the run: by stepping part-way, clearing, analysing again, inserting or
 * loading. Stepping has an effect only once the dependencies have been determined, which the
 * driver built with a program has already done. Occupancy is checked next to the chart because a
 * wrong count may show only in a later cycle.
 */
#include "MoskarDriver.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tesmarin::moskar {
namespace {

using testing_support::MoskarDriver;
using Lines = std::vector<std::string>;

// Chart row n belongs to program line n, and column n to cycle n, counted from 1. Rows are padded
// with "." so that all rows of a case have the same number of cells.
struct RunCase {
    // Also becomes part of the test's name, so it must be unique within its table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    Lines program;
    Lines rows;     ///< the complete chart, compact ("." never written, "_" finished)
    Lines timedLog; ///< "<cycle>: <forwarding line>"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RunCase.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class CompleteRun : public ::testing::TestWithParam<RunCase> {};

// A message from typing or analysing the program stops the test before the run, since the chart
// would then say little. The last check shows that each stage entered was also left: one missed
// decrement would leave a count above zero.
TEST_P(CompleteRun, ChartAndLogHoldCellForCellAndLineForLine) {
    const RunCase& c = GetParam();
    MoskarDriver driver(c.program);
    ASSERT_TRUE(driver.sink.messages.empty());
    ASSERT_TRUE(driver.RunToEnd());
    EXPECT_EQ(driver.Rows(), c.rows);
    EXPECT_EQ(driver.timedLog, c.timedLog);
    EXPECT_EQ(driver.session.Busy(), StageBusy{});
}

// Later tests pick cases by index (0 to 3), so new cases belong at the end. In
// MultiplierToAdderToStore, i1 leaves M6 in cycle 10, which lets i2 enter A0 in that same cycle.
// The store waits for D4 as "A*" in 12 and 13. In 14 the value is there, but i2 holds MEM, so the
// store shows "F*" and enters MEM in 15.
const RunCase Examples[] = {
    {"ForwardingFromExAndMem",
     {"R1 <- R2 + R3", "R4 <- R1 + R5", "R6 <- R1 + R4"},
     {"IF ID EX MEM WB _ . .", //
      ". IF ID EX MEM WB _ .", //
      ". . IF ID EX MEM WB _"},
     {"5: i1 EX/MEM -> i2 EX", "6: i2 EX/MEM -> i3 EX", "6: i1 MEM/WB -> i3 EX"}},
    {"LoadUseWithPutOffFetch",
     {"R1 <- MEM[R2+8]", "R4 <- R1 + R5", "R6 <- R1 + R4", "R7 <- R8 + R9"},
     {"IF ID EX MEM WB _ . . . .",  //
      ". IF ID A* EX MEM WB _ . .", //
      ". . IF F* ID EX MEM WB _ .", //
      ". . . . IF ID EX MEM WB _"},
     {"5: i1 MEM/WB -> i2 EX", "7: i2 EX/MEM -> i3 EX"}},
    {"MultiplierToAdderToStore",
     {"D1 <- D2 * D3", "D4 <- D1 + D5", "MEM[R1+8] <- D4"},
     {"IF ID M0 M1 M2 M3 M4 M5 M6 MEM WB _ . . . . .",    //
      ". IF ID A* A* A* A* A* A* A0 A1 A2 A3 MEM WB _ .", //
      ". . IF F* F* F* F* F* F* ID EX A* A* F* MEM WB _"},
     {"10: i1 M6/MEM -> i2 A0", "14: i2 A3/MEM -> i3 MEM"}},
    {"AdderToAdder",
     {"D1 <- D2 - D3", "D4 <- D1 + D5"},
     {"IF ID A0 A1 A2 A3 MEM WB _ . . . .", //
      ". IF ID A* A* A* A0 A1 A2 A3 MEM WB _"},
     {"7: i1 A3/MEM -> i2 A0"}},
    {"WriteAfterWriteHold",
     {"D1 <- D2 * D3", "D1 <- D5 + D6"},
     {"IF ID M0 M1 M2 M3 M4 M5 M6 MEM WB _", //
      ". IF ID A0 A1 A2 A3 F* MEM WB _ ."},
     {}},
    // The adder's results reach A3 while the multiplier's result holds MEM:
    // both wait in their unit stage, shown as "F*".
    {"UnitStagesWaitForMemory",
     {"D1 <- D2 * D3", "R1 <- R2 + R3", "R4 <- R5 + R6", "D4 <- D5 + D6", "D7 <- D5 - D6"},
     {"IF ID M0 M1 M2 M3 M4 M5 M6 MEM WB _ . .", //
      ". IF ID EX MEM WB _ . . . . . . .",       //
      ". . IF ID EX MEM WB _ . . . . . .",       //
      ". . . IF ID A0 A1 A2 A3 F* MEM WB _ .",   //
      ". . . . IF ID A0 A1 A2 F* A3 MEM WB _"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(MultiUnitExamples, CompleteRun, ::testing::ValuesIn(Examples),
                         [](const auto& param) { return std::string(param.param.name); });

// Programs that deadlock or double-book a stage unless an "A*" hold keeps its
// stage, a store frozen in EX is checked on leaving, and stages are counted.
const RunCase Mends[] = {
    {"SecondLinkRefusesAfterA0Line",
     {"D2 <- D5 * D6", "D1 <- D6 + D7", "D3 <- D1 + D2", "R1 <- R2 + R3"},
     {"IF ID M0 M1 M2 M3 M4 M5 M6 MEM WB _ . . . .",   //
      ". IF ID A0 A1 A2 A3 MEM WB _ . . . . . .",      //
      ". . IF ID A* A* A* A* A* A0 A1 A2 A3 MEM WB _", //
      ". . . IF F* F* F* F* F* ID EX MEM WB _ . ."},
     {"8: i2 A3/MEM -> i3 A0"}},
    {"StoreFrozenInExWaitsForItsValue",
     {"D1 <- D2 + D3", "R1 <- R2 + R3", "D4 <- D5 + D6", "MEM[R1] <- D4"},
     {"IF ID A0 A1 A2 A3 MEM WB _ . . .", //
      ". IF ID EX MEM WB _ . . . . .",    //
      ". . IF ID A0 A1 A2 A3 MEM WB _ .", //
      ". . . IF ID EX F* A* F* MEM WB _"},
     {"9: i3 A3/MEM -> i4 MEM"}},
    {"MemoryEnteredByOldestAndLeftByAnother",
     {"D5 <- D5 + D2", "R6 <- R6 * R6", "R2 <- R6 - 4", "R12 <- R2 + R6"},
     {"IF ID A0 A1 A2 A3 MEM WB _ .", //
      ". IF ID EX MEM WB _ . . .",    //
      ". . IF ID EX MEM WB _ . .",    //
      ". . . IF ID EX F* MEM WB _"},
     {"6: i2 EX/MEM -> i3 EX"}},
};

// In StoreFrozenInExWaitsForItsValue the store is ready to leave EX in cycle 7 but i1 holds MEM,
// in 8 its value is missing, and in 9 i3 holds MEM, giving "F* A* F*". In
// MemoryEnteredByOldestAndLeftByAnother, i1 enters MEM in cycle 7 as i3 leaves it. The count must
// stay at 1, or i4 would enter MEM beside i1 instead of waiting until 8.
INSTANTIATE_TEST_SUITE_P(MendedHolds, CompleteRun, ::testing::ValuesIn(Mends),
                         [](const auto& param) { return std::string(param.param.name); });

// After cycle 8 i3 has been forwarded D1 but still needs D2, which i1 delivers only on leaving M6.
// The written line must not end the hold: i3 stays stalled with ID as its saved stage and is still
// counted there, which keeps i4 frozen in IF until cycle 10.
TEST(MoskarStep, HoldInStallFromStallKeepsItsStageAfterAnA0Line) {
    MoskarDriver driver(Mends[0].program);
    for (int k = 0; k < 8; ++k)
        driver.Step();
    const InstrRecord& third = driver.session.Store().slots[2];
    EXPECT_EQ(third.stage, StalledStage);
    EXPECT_EQ(third.savedStage, DecodeStage);
    EXPECT_EQ(driver.timedLog, Lines{"8: i2 A3/MEM -> i3 A0"});
    EXPECT_EQ(driver.session.Busy()[DecodeStage], 1);
}

// i3 is frozen in IF during cycle 4, so i4 is fetched in cycle 5 instead of 4. Its row number
// therefore stays empty for four steps.
TEST(MoskarStep, PutOffFetchShowsTheNumberOnlyOnceFetched) {
    MoskarDriver driver(Examples[1].program);
    std::vector<std::string> fourth;
    for (int k = 0; k < 6; ++k) {
        driver.Step();
        fourth.push_back(driver.session.Chart().Number(3));
    }
    EXPECT_EQ(fourth, (Lines{"", "", "", "", "i4", "i4"}));
    EXPECT_EQ(driver.session.Chart().Number(2), "i3");
}

// The default-constructed driver only types the program, so no analysis has been made when the
// step comes.
TEST(MoskarStep, StepBeforeTheAnalysisChangesNothing) {
    MoskarDriver driver;
    driver.Type(Examples[0].program);
    driver.Step();
    EXPECT_EQ(driver.session.Chart().ColumnCount(), 0);
    EXPECT_EQ(driver.session.Chart().Number(0), "");
    EXPECT_EQ(driver.session.Run().issuedCount, 0);
    EXPECT_EQ(driver.session.Busy(), StageBusy{});
}

// An add typed after "Meghatároz" waits for a fresh analysis, and then for the
// multiply that feeds it: its run is the one of the program typed at once.
TEST(MoskarStep, InsertAfterAnalysisWaitsForAFreshOne) {
    MoskarDriver whole({"D1 <- D2 * D3", "D4 <- D1 + D5"});
    ASSERT_TRUE(whole.RunToEnd());

    MoskarDriver driver({"D1 <- D2 * D3"});
    driver.Step();
    driver.Type({"D4 <- D1 + D5"});
    driver.Step();
    EXPECT_EQ(driver.session.Chart().ColumnCount(), 0);
    // Clearing through the driver also restarts its cycle count and log, without which the cycle
    // numbers could not match those of the other run.
    driver.ClearResult();
    driver.session.DetermineDependencies();
    ASSERT_TRUE(driver.RunToEnd());
    EXPECT_EQ(driver.Rows(), whole.Rows());
    EXPECT_EQ(driver.timedLog, whole.timedLog);

    // Gives the first column, counted from 0, in which the row shows MEM, or -1 if there is none.
    // Here the multiply gives 9 and the add 13; an add that never reached MEM would give -1 and
    // fail the comparison.
    const auto memColumn = [&](int row) {
        for (int c = 0; c < driver.session.Chart().ColumnCount(); ++c)
            if (driver.session.Chart().Cell(row, c) == "MEM")
                return c;
        return -1;
    };
    EXPECT_GT(memColumn(1), memColumn(0));
}

TEST(MoskarStep, StepsAfterTheLastInstructionFinishedWriteNothing) {
    MoskarDriver driver(Examples[2].program);
    ASSERT_TRUE(driver.RunToEnd());
    // A copy, so the further steps cannot alter what the chart is compared with.
    const ChartData finished = driver.session.Chart();
    for (int k = 0; k < 5; ++k)
        driver.Step();
    EXPECT_EQ(driver.session.Chart(), finished);
}

TEST(MoskarStep, OneInstructionProgramRuns) {
    MoskarDriver driver({"D1 <- D2 * D3"});
    ASSERT_TRUE(driver.RunToEnd());
    EXPECT_EQ(driver.Rows(), Lines{"IF ID M0 M1 M2 M3 M4 M5 M6 MEM WB _"});
}

/// Cleared after this many steps, then run again from the start.
class ClearedMidRun : public ::testing::TestWithParam<int> {};

// No new analysis follows the clearing: the dependencies must survive it, while the record of
// lines already written must not, or the second run would lack them.
TEST_P(ClearedMidRun, RedrawsTheSameChartAndLog) {
    const RunCase& c = Examples[2]; // both A0 and MEM lines, written once per run
    MoskarDriver driver(c.program);
    for (int k = 0; k < GetParam(); ++k)
        driver.Step();
    driver.ClearResult();
    EXPECT_EQ(driver.session.Chart().ColumnCount(), 0);
    EXPECT_EQ(driver.session.Chart().LogSize(), 0u);
    EXPECT_EQ(driver.session.Chart().Number(0), "");
    EXPECT_EQ(driver.session.Busy(), StageBusy{});

    ASSERT_TRUE(driver.RunToEnd());
    EXPECT_EQ(driver.Rows(), c.rows);
    EXPECT_EQ(driver.timedLog, c.timedLog);
}

// The program runs for 17 cycles and writes its lines in 10 and 14. The values stop before both
// lines, between them, right after the second and at the end.
INSTANTIATE_TEST_SUITE_P(MoskarStep, ClearedMidRun, ::testing::Values(3, 12, 14, 17));

// Nine steps end just before the first forwarding line, due in cycle 10. The new analysis
// therefore cannot cause a line to be written twice, and the whole log can be compared.
TEST(MoskarStep, AnalysisMidRunRecountsTheOccupiedStages) {
    const RunCase& c = Examples[2];
    MoskarDriver driver(c.program);
    for (int k = 0; k < 9; ++k)
        driver.Step();
    driver.session.DetermineDependencies();
    // i1 in M6, i2 held in "A*" in ID, i3 frozen in IF.
    StageBusy expected{};
    // A held instruction counts in the stage it occupies, so i2's "A*" adds to ID and not to a
    // stage of its own.
    expected[LastMulStage] = 1;
    expected[DecodeStage] = 1;
    expected[FetchStage] = 1;
    EXPECT_EQ(driver.session.Busy(), expected);

    ASSERT_TRUE(driver.RunToEnd());
    EXPECT_EQ(driver.Rows(), c.rows);
    EXPECT_EQ(driver.timedLog, c.timedLog);
}

// Twelve steps fall between the line of cycle 10 and that of 14. Only the rows are compared at the
// end, because the log gains a repeated line.
TEST(MoskarStep, AnalysisAfterAnA0LineLeavesTheChartAsItWas) {
    const RunCase& c = Examples[2];
    MoskarDriver driver(c.program);
    for (int k = 0; k < 12; ++k)
        driver.Step();
    driver.session.DetermineDependencies();
    // i1 has finished, i2 is in A2, the store waits in "A*" in EX.
    StageBusy expected{};
    expected[FirstAddStage + 2] = 1;
    expected[ExecuteStage] = 1;
    EXPECT_EQ(driver.session.Busy(), expected);

    // The rebuilt links start with no line written, so i2's next check writes
    // its A0 line again; it stays where it is in the adder all the same.
    ASSERT_TRUE(driver.RunToEnd());
    EXPECT_EQ(driver.Rows(), c.rows);
}

TEST(MoskarStep, ClearAllEmptiesTheOccupancyAndStopsStepping) {
    MoskarDriver driver(Examples[2].program);
    for (int k = 0; k < 6; ++k)
        driver.Step();
    // Makes sure there is something to empty, as the check after ClearAll would otherwise prove
    // nothing.
    ASSERT_NE(driver.session.Busy(), StageBusy{});
    driver.session.ClearAll();
    EXPECT_EQ(driver.session.Busy(), StageBusy{});
    driver.Step();
    EXPECT_EQ(driver.session.Chart().ColumnCount(), 0);
}

TEST(MoskarStep, LoadingAProgramMidRunStartsWithEmptyStages) {
    MoskarDriver driver(Examples[2].program);
    for (int k = 0; k < 6; ++k)
        driver.Step();
    // The same program as Examples[3], in the listing form with instruction numbers and CRLF line
    // ends.
    driver.session.Load(" i1 D1 <- D2 - D3\r\n i2 D4 <- D1 + D5\r\n");
    EXPECT_EQ(driver.session.Busy(), StageBusy{});
    driver.session.DetermineDependencies();
    // Load acts on the session, so the driver's own count and log are reset here. The expected
    // line "7: i1 A3/MEM -> i2 A0" counts from the new program's first cycle.
    driver.cycle = 0;
    driver.timedLog.clear();
    ASSERT_TRUE(driver.RunToEnd());
    EXPECT_EQ(driver.Rows(), Examples[3].rows);
    EXPECT_EQ(driver.timedLog, Examples[3].timedLog);
}

} // namespace
} // namespace tesmarin::moskar
