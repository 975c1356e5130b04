/*
 * Plants two analysed instructions in chosen stages and asks the dependency check whether the
 * later one may go on. The records come from a driver that parses and analyses the program, but
 * the stages are then written into a copy of its store, so a situation can be tested without
 * stepping a run into it. One table covers the holds between an earlier reader or writer and a
 * later writer of the same register. A second table covers how far a producer is from the stage in
 * which its result is ready.
 */
#include "moskar/core/HazardCheck.h"

#include "MoskarDriver.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tesmarin::moskar {
namespace {

using testing_support::MoskarDriver;

/// Two instructions analysed together; the earlier one is put in a given
/// stage and the later one asked whether it may leave its own.
struct HoldCase {
    // Becomes part of the test name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores, as googletest requires.
    const char* name;
    std::vector<std::string> program;
    int16_t earlierStage;
    // While an instruction is held, its stage is just the marker StalledStage or FrozenStage, and
    // this field tells where it is being held.
    int16_t earlierSaved;
    int16_t laterStage; ///< the stage the later instruction asks to leave
    // The expected return value of the check; it also decides whether a HoldReason is expected.
    bool passes;
    // On a pass both fields keep their old values, so savedAfter is 0. On a hold the stage turns
    // into a marker and the stage asked from moves to savedStage.
    int16_t stageAfter; ///< the later instruction's stage and savedStage after the check
    int16_t savedAfter;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// HoldCase; without it a failing case is printed as raw bytes.
void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteHazard : public ::testing::TestWithParam<HoldCase> {};

TEST_P(WriteHazard, HoldsOrPassesTheLaterWriter) {
    const HoldCase& c = GetParam();
    MoskarDriver driver(c.program);
    // A copy, so the stages written below do not reach the driver's session.
    ProgramStore store = driver.session.Store();
    store.slots[0].stage = c.earlierStage;
    store.slots[0].savedStage = c.earlierSaved;
    store.slots[1].stage = c.laterStage;
    RunState run;
    ChartData chart;
    // The counts stay zero although both instructions are given stages, so the holds expected here
    // come from the registers and not from an occupied stage.
    StageBusy busy{};
    MoskarMachine m{.store = store, .run = run, .chart = chart, .busy = busy};
    const HoldReason& hold = m.hold;

    EXPECT_EQ(CheckDependencies(m, 1, store.Slot(1), c.laterStage), c.passes);
    EXPECT_EQ(store.slots[1].stage, c.stageAfter);
    EXPECT_EQ(store.slots[1].savedStage, c.savedAfter);
    // Neither a hold nor a pass on a register written later may leave a forwarding line.
    EXPECT_EQ(chart.LogSize(), 0u);
    // A hold names the earlier instruction and the register written twice or read first.
    if (c.passes) {
        EXPECT_EQ(hold.kind, HoldKind::None);
    } else {
        // Write after read is checked leaving WB, write after write leaving a unit.
        EXPECT_EQ(hold.kind, c.laterStage == WriteBackStage ? HoldKind::War : HoldKind::Waw);
        EXPECT_EQ(hold.by, 0);
        EXPECT_EQ(hold.reg, store.slots[1].destIndex);
    }
}

// In each pair the second line writes D1 or R1, which the first line reads (War) or also writes
// (Waw).
const std::vector<std::string> IntegerWar = {"R4 <- R1 + R2", "R1 <- R5 + R6"};
const std::vector<std::string> FloatWar = {"D4 <- D1 * D2", "D1 <- D5 + D6"};
const std::vector<std::string> FloatWaw = {"D1 <- D2 * D3", "D1 <- D5 + D6"};

// A reader in EX stops a writer leaving WB: with R4 <- R1 + R2 in EX, R1 <- R5 + R6 gets false and
// becomes StalledStage with WB saved. A writer still in the multiplier, moving or frozen in M6,
// stops a second writer leaving A3, which becomes FrozenStage with A3 saved; once the first has
// reached MEM, even frozen there, the second passes.
INSTANTIATE_TEST_SUITE_P(
    MoskarHazards, WriteHazard,
    ::testing::Values(HoldCase{"WarWaitsForReaderInEx", IntegerWar, ExecuteStage, 0, WriteBackStage,
                               false, StalledStage, WriteBackStage},
                      HoldCase{"WarPassesReaderInMem", IntegerWar, MemoryStage, 0, WriteBackStage,
                               true, WriteBackStage, 0},
                      HoldCase{"WarPassesHeldReader", IntegerWar, StalledStage, ExecuteStage,
                               WriteBackStage, true, WriteBackStage, 0},
                      HoldCase{"WarIsCheckedOnlyBeforeWriteBack", IntegerWar, ExecuteStage, 0,
                               MemoryStage, true, MemoryStage, 0},
                      HoldCase{"WarIgnoresReaderInMultiplier", FloatWar, DecodeStage, 0,
                               WriteBackStage, true, WriteBackStage, 0},
                      HoldCase{"WawWaitsForWriterInMultiplier", FloatWaw, 14, 0, LastAddStage,
                               false, FrozenStage, LastAddStage},
                      HoldCase{"WawWaitsForWriterHeldInM6", FloatWaw, FrozenStage, LastMulStage,
                               LastAddStage, false, FrozenStage, LastAddStage},
                      HoldCase{"WawPassesWriterHeldInMem", FloatWaw, FrozenStage, MemoryStage,
                               LastAddStage, true, LastAddStage, 0},
                      HoldCase{"WawPassesWriterInWriteBack", FloatWaw, WriteBackStage, 0,
                               LastAddStage, true, LastAddStage, 0},
                      HoldCase{"WawIsCheckedOnlyAtTheLastUnitStage", FloatWaw, 14, 0,
                               FirstAddStage + 2, true, FirstAddStage + 2, 0}),
    [](const auto& param) { return std::string(param.param.name); });

struct ProgressCase {
    const char* line;
    int16_t stage;
    int16_t ready;
    int16_t progress;
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

// The result is a sign: -1 before the ready stage, 0 in it, 1 past it.
TEST_P(Progress, TellsWhenTheProducersResultCanBeTaken) {
    const ProgressCase& c = GetParam();
    MoskarDriver driver({c.line});
    ProgramStore store = driver.session.Store();
    store.slots[0].stage = c.stage;
    EXPECT_EQ(ProducerProgress(store.Slot(0), c.ready), c.progress);
}

// The product is -1 in stage 14, 0 in M6 and 1 in MEM, so leaving the unit counts as progress. The
// frozen producer has no savedStage set and gives -1.
INSTANTIATE_TEST_SUITE_P(
    MoskarHazards, Progress,
    ::testing::Values(ProgressCase{"R1 <- R2 + R3", MemoryStage, ExecuteStage, 1},
                      ProgressCase{"R1 <- MEM[R2+8]", ExecuteStage, MemoryStage, -1},
                      ProgressCase{"D1 <- D2 * D3", 14, LastMulStage, -1},
                      ProgressCase{"D1 <- D2 * D3", LastMulStage, LastMulStage, 0},
                      ProgressCase{"D1 <- D2 * D3", MemoryStage, LastMulStage, 1},
                      ProgressCase{"D1 <- D2 * D3", FinishedStage, LastMulStage, 1},
                      ProgressCase{"D1 <- D2 + D3", LastAddStage, LastAddStage, 0},
                      ProgressCase{"D1 <- D2 + D3", WriteBackStage, LastAddStage, 1},
                      ProgressCase{"D1 <- D2 + D3", FrozenStage, LastAddStage, -1}));

} // namespace
} // namespace tesmarin::moskar
