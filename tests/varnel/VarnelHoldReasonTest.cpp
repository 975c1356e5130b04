// Why each cell of the five-stage worked examples is held: a table of every
// held cell with its reason and the cycle its hold ends in, checked after
// every step of the run.
#include "tests/session/HeldCells.h"
#include "tests/support/MessageRecorder.h"
#include "varnel/core/VarnelSession.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin::varnel {
namespace {

using namespace tesmarin::testing_support;
constexpr HoldKind Raw = HoldKind::Raw;
constexpr HoldKind Occupied = HoldKind::Occupied;

struct ReasonCase {
    const char* name;
    PipeKind pipe;
    bool forwarding;
    std::vector<std::string> program;
    std::vector<HeldCell> held;
};

void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> WorkedExample = {"R1 <- MEM[R2+8]", "R3 <- R1 + R4", "R5 <- R3 * R6",
                                                "R7 <- R8 - R9"};
const std::vector<std::string> StoreThenBaseRead = {"MEM[R1+0] <- R2", "R3 <- R4 + R1"};

const ReasonCase Cases[] = {
    // Without forwarding i2 waits for i1's write-back, and i3, fetched behind
    // it, for the decode stage i2 holds.
    {"WorkedExampleSimpleWithoutForwarding",
     PipeKind::SimplePipe,
     false,
     WorkedExample,
     {{2, 4, Raw, 1, "R1", "", "", 6},
      {2, 5, Raw, 1, "R1", "", "", 6},
      {3, 4, Occupied, 2, "", "", "ID", 6},
      {3, 5, Occupied, 2, "", "", "ID", 6},
      {3, 7, Raw, 2, "R3", "", "", 9},
      {3, 8, Raw, 2, "R3", "", "", 9},
      {4, 7, Occupied, 3, "", "", "ID", 9},
      {4, 8, Occupied, 3, "", "", "ID", 9}}},
    // With forwarding only the load's value waits, one cycle, for MEM/WB.
    {"WorkedExampleSimpleWithForwarding",
     PipeKind::SimplePipe,
     true,
     WorkedExample,
     {{2, 4, Raw, 1, "R1", "MEM/WB", "", 5}, {3, 4, Occupied, 2, "", "", "ID", 5}}},
    // In the split pipe i4 is frozen twice: first in IF0 behind i3 held in
    // IF1, then in IF1 behind i3 held in ID.
    {"WorkedExampleSplitWithoutForwarding",
     PipeKind::SplitFetchPipe,
     false,
     WorkedExample,
     {{2, 5, Raw, 1, "R1", "", "", 7},
      {2, 6, Raw, 1, "R1", "", "", 7},
      {3, 5, Occupied, 2, "", "", "ID", 7},
      {3, 6, Occupied, 2, "", "", "ID", 7},
      {3, 8, Raw, 2, "R3", "", "", 10},
      {3, 9, Raw, 2, "R3", "", "", 10},
      {4, 5, Occupied, 3, "", "", "IF1", 7},
      {4, 6, Occupied, 3, "", "", "IF1", 7},
      {4, 8, Occupied, 3, "", "", "ID", 10},
      {4, 9, Occupied, 3, "", "", "ID", 10}}},
    {"WorkedExampleSplitWithForwarding",
     PipeKind::SplitFetchPipe,
     true,
     WorkedExample,
     {{2, 5, Raw, 1, "R1", "MEM/WB", "", 6},
      {3, 5, Occupied, 2, "", "", "ID", 6},
      {4, 5, Occupied, 3, "", "", "IF1", 6}}},
    // A reader of a store's base register waits for the store to pass WB, or
    // with forwarding MEM.
    {"StoreBaseWithoutForwarding",
     PipeKind::SimplePipe,
     false,
     StoreThenBaseRead,
     {{2, 4, Raw, 1, "R1", "", "WB", 6}, {2, 5, Raw, 1, "R1", "", "WB", 6}}},
    {"StoreBaseWithForwarding",
     PipeKind::SimplePipe,
     true,
     StoreThenBaseRead,
     {{2, 4, Raw, 1, "R1", "MEM/WB", "MEM", 5}}},
    // A load's base register waits for the register file like any operand.
    {"LoadBaseRegisterWithoutForwarding",
     PipeKind::SimplePipe,
     false,
     {"R1 <- R2 + R3", "R4 <- MEM[R1+8]"},
     {{2, 4, Raw, 1, "R1", "", "", 6}, {2, 5, Raw, 1, "R1", "", "", 6}}},
    // Two links, the first satisfied: the hold names the load just ahead.
    {"SecondLinkHolds",
     PipeKind::SimplePipe,
     true,
     {"R1 <- R2 + R3", "R6 <- MEM[R7+0]", "R4 <- R1 + R6"},
     {{3, 5, Raw, 2, "R6", "MEM/WB", "", 6}}},
};

class HeldCellsOfARun : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(HeldCellsOfARun, ReasonAndUntilOfEveryHeldCell) {
    const ReasonCase& c = GetParam();
    MessageRecorder sink;
    VarnelSession session(sink);
    session.SetPipeType(c.pipe);
    session.SetForwarding(c.forwarding);
    for (const std::string& line : c.program)
        session.Insert(std::u16string(line.begin(), line.end()));
    session.DetermineDependencies();
    ASSERT_TRUE(sink.messages.empty());
    ExpectHeldCellsStepByStep(session, c.held);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, HeldCellsOfARun, ::testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.name); });

// Without forwarding i3 waits for every earlier writer its list links,
// RAW(i1) and RAW(i2), though it reads the R3 that i2 writes: the sentence
// names i2 as the producer and the list as the reason to wait for i1 as well.
TEST(SentenceOfAHeldCell, AWriterTheListLinksThoughALaterOneOverwritesIt) {
    MessageRecorder sink;
    VarnelSession session(sink);
    session.SetForwarding(false);
    for (const std::string line : {"R3 <- R0 - R4", "R3 <- R5 + R4", "R6 <- R3 + R1"})
        session.Insert(std::u16string(line.begin(), line.end()));
    session.DetermineDependencies();
    session.RunToEnd();
    EXPECT_EQ(session.ExplainCell(2, 4),
              "i3 vár: az R3 értékét i2 adja, de a függéslista RAW(i1) bejegyzése miatt i1 "
              "visszaírását is megvárja. (a 7. ciklusig)");
    EXPECT_EQ(session.ExplainCell(2, 5), "i3 vár: az R3 értékét i2 adja, a visszaírás után a "
                                         "regisztertömbből olvasható. (a 7. ciklusig)");
    session.SetLanguage(Lang::En);
    EXPECT_EQ(session.ExplainCell(2, 4),
              "i3 waits: i2 produces R3, but the dependency list links RAW(i1), so it waits for "
              "i1's write-back too. (until cycle 7)");
}

} // namespace
} // namespace tesmarin::varnel
