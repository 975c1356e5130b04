/*
 * Checks the table of stages by itself: which stage follows which, when the next one counts as
 * occupied, and how occupants are counted. Real lines are parsed to get records with the right
 * registers and operation, then stage and savedStage are overwritten by hand, so no run is
 * stepped. The same idea runs through all the tests: an instruction's path depends on its unit,
 * and a held instruction behaves as if it were still in the stage saved for it.
 */
#include "moskar/core/MoskarStages.h"

#include "MoskarDriver.h"

#include <gtest/gtest.h>
#include <string>

namespace tesmarin::moskar {
namespace {

using testing_support::MoskarDriver;

/// The record the parser makes of one line.
InstrRecord Parsed(const std::string& line) {
    // Built without a program, so the line is parsed but no dependencies are determined.
    MoskarDriver driver;
    driver.Type({line});
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a record.
    EXPECT_TRUE(driver.sink.messages.empty()) << line;
    // Returned by value, so the record outlives the driver.
    return driver.session.Store().slots[0];
}

// The cases have no names, so googletest numbers them by their place in the table.
struct RoutingCase {
    const char* line;
    int16_t entry;
};

class UnitRouting : public ::testing::TestWithParam<RoutingCase> {};

// The unit's entry stage and the successor of ID are asked separately and must agree, as ID is
// where the paths part.
TEST_P(UnitRouting, DecodeLeadsIntoTheUnitOfTheInstruction) {
    const InstrRecord instr = Parsed(GetParam().line);
    EXPECT_EQ(UnitEntryStage(instr), GetParam().entry);
    EXPECT_EQ(NextStage(instr, DecodeStage), GetParam().entry);
}

// A product into a D register enters M0, and a sum, difference or move into one enters A0. Lines
// that write an R register or use memory go to EX, so R1 <- R2 * R3 does not use the multiplier,
// nor does a store of D4 use the adder.
INSTANTIATE_TEST_SUITE_P(
    MoskarStages, UnitRouting,
    ::testing::Values(
        RoutingCase{"D1 <- D2 * D3", FirstMulStage}, RoutingCase{"D1 <- D2 + D3", FirstAddStage},
        RoutingCase{"D1 <- D2 - D3", FirstAddStage}, RoutingCase{"D1 <- D2 * 4", FirstMulStage},
        RoutingCase{"D1 <- D2", FirstAddStage}, // a move carries "+"
        RoutingCase{"R1 <- R2 * R3", ExecuteStage}, RoutingCase{"R1 <- R2", ExecuteStage},
        RoutingCase{"R4 <- MEM[R1+8]", ExecuteStage}, RoutingCase{"MEM[R1+8] <- D4", ExecuteStage},
        RoutingCase{"MEM[R1+8] <- R4", ExecuteStage}));

// savedStage matters in the cases whose stage is StalledStage or FrozenStage; the others set it to
// 0.
struct SuccessorCase {
    const char* name;
    const char* line;
    int16_t stage;
    int16_t savedStage;
    int16_t next;
};

class Successor : public ::testing::TestWithParam<SuccessorCase> {};

TEST_P(Successor, FollowsTheStageTable) {
    const SuccessorCase& c = GetParam();
    InstrRecord instr = Parsed(c.line);
    // Both fields are set, because for a held instruction the marker in stage does not tell where
    // it stands.
    instr.stage = c.stage;
    instr.savedStage = c.savedStage;
    EXPECT_EQ(NextStage(instr, c.stage), c.next);
}

// A held instruction goes on from its saved stage: FrozenStage with 10 saved leads to 11, just as
// a moving one goes from 12 to 13. Both units lead to MEM from their last stage. NotStarted as the
// successor means there is none.
INSTANTIATE_TEST_SUITE_P(
    MoskarStages, Successor,
    ::testing::Values(
        SuccessorCase{"FetchToDecode", "R1 <- R2 + R3", FetchStage, 0, DecodeStage},
        SuccessorCase{"ExecuteToMemory", "R1 <- R2 + R3", ExecuteStage, 0, MemoryStage},
        SuccessorCase{"MemoryToWriteBack", "R1 <- R2 + R3", MemoryStage, 0, WriteBackStage},
        SuccessorCase{"ThroughMultiplier", "D1 <- D2 * D3", 12, 0, 13},
        SuccessorCase{"MultiplierToMemory", "D1 <- D2 * D3", LastMulStage, 0, MemoryStage},
        SuccessorCase{"ThroughAdder", "D1 <- D2 + D3", 17, 0, 18},
        SuccessorCase{"AdderToMemory", "D1 <- D2 + D3", LastAddStage, 0, MemoryStage},
        SuccessorCase{"StalledInDecodeToMultiplier", "D1 <- D2 * D3", StalledStage, DecodeStage,
                      FirstMulStage},
        SuccessorCase{"FrozenInDecodeToAdder", "D1 <- D2 - D3", FrozenStage, DecodeStage,
                      FirstAddStage},
        SuccessorCase{"FrozenInDecodeToExecute", "R1 <- R2 + R3", FrozenStage, DecodeStage,
                      ExecuteStage},
        SuccessorCase{"StalledInExecuteToMemory", "MEM[R1+8] <- D4", StalledStage, ExecuteStage,
                      MemoryStage},
        SuccessorCase{"FrozenInM6ToMemory", "D1 <- D2 * D3", FrozenStage, LastMulStage,
                      MemoryStage},
        SuccessorCase{"FrozenInA3ToMemory", "D1 <- D2 + D3", FrozenStage, LastAddStage,
                      MemoryStage},
        SuccessorCase{"FrozenInFetchToDecode", "R1 <- R2 + R3", FrozenStage, FetchStage,
                      DecodeStage},
        SuccessorCase{"FrozenInMultiplierToNextOne", "D1 <- D2 * D3", FrozenStage, 10, 11},
        SuccessorCase{"WriteBackHasNone", "R1 <- R2 + R3", WriteBackStage, 0, NotStarted},
        SuccessorCase{"FinishedHasNone", "R1 <- R2 + R3", FinishedStage, 0, NotStarted},
        SuccessorCase{"NotStartedHasNone", "R1 <- R2 + R3", NotStarted, 0, NotStarted}),
    [](const ::testing::TestParamInfo<SuccessorCase>& param) { return param.param.name; });

// A0 has one occupant, and the same record asks to leave ID. Slot 0 may go on regardless, while
// slot 1 must wait. Asked from IF, slot 1 needs ID, which is empty, so the count of A0 does not
// matter.
TEST(MoskarStages, OnlyTheOldestSlotIgnoresAnOccupiedNextStage) {
    const InstrRecord instr = Parsed("D1 <- D2 + D3");
    StageBusy busy{};
    busy[FirstAddStage] = 1;
    EXPECT_FALSE(NextStageOccupied(busy, 0, instr, DecodeStage));
    EXPECT_TRUE(NextStageOccupied(busy, 1, instr, DecodeStage));
    EXPECT_FALSE(NextStageOccupied(busy, 1, instr, FetchStage));
}

TEST(MoskarStages, WriteBackNeverWaitsEvenWhenEveryStageIsOccupied) {
    InstrRecord instr = Parsed("R1 <- R2 + R3");
    StageBusy busy{};
    busy.fill(1);
    busy[NotStarted] = 0; // counted for nobody: neither unfetched nor finished instructions
    // Slot 3 is used because slot 0 would pass whatever the counts say. From WB the successor is
    // NotStarted, whose count is 0, so the answer is false with all other stages full.
    EXPECT_FALSE(NextStageOccupied(busy, 3, instr, WriteBackStage));
    EXPECT_FALSE(NextStageOccupied(busy, 3, instr, FinishedStage));
    EXPECT_FALSE(NextStageOccupied(busy, 3, instr, NotStarted));
}

// Of the three records the finished one counts nowhere, the stalled one counts in ID and the
// frozen one in IF. Comparing the whole array also shows that nothing is counted under the markers
// themselves.
TEST(MoskarStages, HeldInstructionsCountInTheStageTheyAreHeldIn) {
    MoskarDriver driver;
    driver.Type({"R1 <- R2 + R3", "D1 <- D2 * D3", "MEM[R1+8] <- D1"});
    ProgramStore store = driver.session.Store();
    store.slots[0].stage = FinishedStage;
    store.slots[1].stage = StalledStage;
    store.slots[1].savedStage = DecodeStage;
    store.slots[2].stage = FrozenStage;
    store.slots[2].savedStage = FetchStage;
    StageBusy expected{};
    expected[DecodeStage] = 1;
    expected[FetchStage] = 1;
    EXPECT_EQ(CountOccupants(store), expected);
}

} // namespace
} // namespace tesmarin::moskar
