/*
 * Runs thousands of generated programs to the end and checks rules that must hold for any program,
 * instead of comparing with worked charts. Each program is typed and analysed by a driver, then
 * stepped; the stage counts and row lengths are checked after every step, and the finished chart
 * is searched once for a stage shown twice in a column. The checks return an AssertionResult, so a
 * failure names the row, stage or cycle at fault.
 */
#include "MoskarDriver.h"
#include "tests/session/GeneratedPrograms.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace tesmarin::moskar {
namespace {

using tesmarin::testing_support::Listing;
using tesmarin::testing_support::ProgramGenerator;
using testing_support::MoskarDriver;

/// After each step: counts agree with the instructions' stages and none is
/// negative; every fetched, unfinished instruction has one cell per cycle.
::testing::AssertionResult StepIsSound(const MoskarDriver& driver) {
    const StageBusy& busy = driver.session.Busy();
    // Tested before the recount, so that a count taken down once too often is reported with its
    // stage.
    for (int k = 0; k < StageCount; ++k)
        if (busy[static_cast<std::size_t>(k)] < 0)
            return ::testing::AssertionFailure() << "negative count of stage " << k;
    // The session's running counts are compared with a fresh count from the records, which shows a
    // step that moved an instruction without updating both.
    if (busy != CountOccupants(driver.session.Store()))
        return ::testing::AssertionFailure() << "counts differ from the stages";

    const auto& store = driver.session.Store();
    const auto& chart = driver.session.Chart();
    for (int slot = 0; slot < store.instrCount; ++slot) {
        const int written = chart.RowLength(slot);
        const InstrRecord& instr = store.Slot(slot);
        const bool fetched = slot < driver.session.Run().issuedCount;
        // The length is measured from the start of the run, not from the fetch: after cycle 5 an
        // unfinished row needs 5 cells even if it was fetched in cycle 3. This relies on stepping
        // through the driver, which counts the cycles.
        const bool cellPerCycle = written == driver.cycle;
        // A finished instruction is left out, since its row may stop growing.
        if (fetched && instr.stage != FinishedStage && !cellPerCycle)
            return ::testing::AssertionFailure() << "row " << slot + 1 << " has " << written
                                                 << " cells after cycle " << driver.cycle;
        if (!fetched && written != 0)
            return ::testing::AssertionFailure() << "unfetched row " << slot + 1 << " written";
    }
    return ::testing::AssertionSuccess();
}

/// No two rows show the same real stage (EX, MEM, WB, a unit stage) in one column.
::testing::AssertionResult NoStageSharedInACycle(const MoskarDriver& driver) {
    // IF, ID and the marks of held cells are not in the set, so they may repeat within a column.
    static const std::set<std::string> exclusive = {"EX", "MEM", "WB", "M0", "M1", "M2", "M3",
                                                    "M4", "M5",  "M6", "A0", "A1", "A2", "A3"};
    const ChartData& chart = driver.session.Chart();
    for (int column = 0; column < chart.ColumnCount(); ++column) {
        std::set<std::string> seen;
        for (int row = 0; row < driver.session.Store().instrCount; ++row) {
            const std::string cell(chart.Cell(row, column));
            // insert reports false in second when the name was already seen in this column.
            if (exclusive.count(cell) != 0 && !seen.insert(cell).second)
                return ::testing::AssertionFailure() << cell << " twice in cycle " << column + 1;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MoskarProperty, GeneratedProgramsCompleteWithoutSharingAStage) {
    ProgramGenerator generator(SimKind::Moskar, 20240611u);
    for (int n = 0; n < 4000; ++n) {
        const std::vector<std::string> program = generator.Program();
        SCOPED_TRACE(Listing(program));
        MoskarDriver driver(program);
        // Covers both typing and analysis, as the driver's constructor does both. The streamed
        // part runs only on failure, so front() is not called on an empty list.
        ASSERT_TRUE(driver.sink.messages.empty()) << driver.sink.messages.front();
        ASSERT_EQ(driver.session.Store().instrCount, program.size());

        while (!driver.session.RunComplete()) {
            // Asked before stepping: a run may take 300 steps, and one still unfinished after them
            // fails here instead of looping forever.
            ASSERT_LT(driver.cycle, MoskarDriver::StepLimit) << "run never completes";
            driver.Step();
            ASSERT_TRUE(StepIsSound(driver)) << "cycle " << driver.cycle;
        }
        ASSERT_TRUE(NoStageSharedInACycle(driver)) << ::testing::PrintToString(driver.Rows());
        // Once all have finished, no stage may still count an occupant.
        ASSERT_EQ(driver.session.Busy(), StageBusy{});
    }
}

} // namespace
} // namespace tesmarin::moskar
