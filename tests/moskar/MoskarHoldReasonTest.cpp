// Why each cell of the multi-unit worked examples is held: a table of every
// held cell with its reason and the cycle its hold ends in, checked after
// every step; and the forwarding log naming rows after a move.
#include "moskar/core/MoskarSession.h"
#include "tests/session/HeldCells.h"
#include "tests/session/RunRules.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin::moskar {
namespace {

using namespace tesmarin::testing_support;
constexpr HoldKind Raw = HoldKind::Raw;
constexpr HoldKind Waw = HoldKind::Waw;
constexpr HoldKind Occupied = HoldKind::Occupied;

struct ReasonCase {
    const char* name;
    std::vector<std::string> program;
    std::vector<HeldCell> held;
};

void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}

// A write-after-read hold needs a writer at WB while an earlier reader is still
// before MEM in the integer unit; a reader fetched earlier always leaves EX
// first, so no run shows one. HazardCheckTest holds a writer that way.
const ReasonCase Cases[] = {
    {"LoadUse",
     {"R1 <- MEM[R2+8]", "R4 <- R1 + R5", "R6 <- R1 + R4", "R7 <- R8 + R9"},
     {{2, 4, Raw, 1, "R1", "MEM/WB", "", 5}, {3, 4, Occupied, 2, "", "", "ID", 5}}},
    // The add waits in ID for the product; the store behind it is frozen in
    // IF meanwhile, then waits in EX for the sum, and once it has it, for MEM,
    // which the add holds. Its last two "A*" end only with that "F*".
    {"MultiplierToAdderToStore",
     {"D1 <- D2 * D3", "D4 <- D1 + D5", "MEM[R1+8] <- D4"},
     {{2, 4, Raw, 1, "D1", "M6/MEM", "", 10},
      {2, 5, Raw, 1, "D1", "M6/MEM", "", 10},
      {2, 6, Raw, 1, "D1", "M6/MEM", "", 10},
      {2, 7, Raw, 1, "D1", "M6/MEM", "", 10},
      {2, 8, Raw, 1, "D1", "M6/MEM", "", 10},
      {2, 9, Raw, 1, "D1", "M6/MEM", "", 10},
      {3, 4, Occupied, 2, "", "", "ID", 10},
      {3, 5, Occupied, 2, "", "", "ID", 10},
      {3, 6, Occupied, 2, "", "", "ID", 10},
      {3, 7, Occupied, 2, "", "", "ID", 10},
      {3, 8, Occupied, 2, "", "", "ID", 10},
      {3, 9, Occupied, 2, "", "", "ID", 10},
      {3, 12, Raw, 2, "D4", "A3/MEM", "", 15},
      {3, 13, Raw, 2, "D4", "A3/MEM", "", 15},
      {3, 14, Occupied, 2, "", "", "MEM", 15}}},
    {"WriteAfterWrite", {"D1 <- D2 * D3", "D1 <- D5 + D6"}, {{2, 8, Waw, 1, "D1", "", "", 9}}},
    // MEM is held by the product, so the sum waits in A3; the next sum waits
    // in A2 for A3, which the first holds while it waits.
    {"OccupiedInMemoryAndInAUnit",
     {"D1 <- D2 * D3", "R1 <- R2 + R3", "R4 <- R5 + R6", "D4 <- D5 + D6", "D7 <- D5 - D6"},
     {{4, 10, Occupied, 1, "", "", "MEM", 11}, {5, 10, Occupied, 4, "", "", "A3", 11}}},
    // i3 asks for MEM before the younger i4 has left it: i4 is in MEM in
    // cycle 8 and moves on only after i3 has asked in cycle 9.
    {"OccupiedByAYoungerInstruction",
     {"D4 <- D2 - D3", "R1 <- R2 + 86", "D2 <- D2 - D0", "R2 <- MEM[R1-12]"},
     {{3, 9, Occupied, 4, "", "", "MEM", 10}, {4, 7, Occupied, 1, "", "", "MEM", 8}}},
    // A memory-to-memory line reads its base registers like a load and is
    // linked to a later reader of them; the reader waits for it to pass MEM.
    {"StoreBase",
     {"MEM[R6-10] <- MEM[R0+8]", "R6 <- R3 + R6"},
     {{2, 4, Raw, 1, "R6", "MEM/WB", "MEM", 5}}},
};

class HeldCellsOfARun : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(HeldCellsOfARun, ReasonAndUntilOfEveryHeldCell) {
    const ReasonCase& c = GetParam();
    MessageRecorder sink;
    MoskarSession session(sink);
    for (const std::string& line : c.program)
        session.Insert(std::u16string(line.begin(), line.end()));
    session.DetermineDependencies();
    ASSERT_TRUE(sink.messages.empty());
    ExpectHeldCellsStepByStep(session, c.held);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, HeldCellsOfARun, ::testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.name); });

struct SentenceCase {
    const char* name;
    std::vector<std::string> program;
    int row;   ///< 1-based
    int cycle; ///< 1-based
    std::string hu;
    std::string en;
};

void PrintTo(const SentenceCase& c, std::ostream* os) {
    *os << c.name;
}

// The sentences say what the chart and the log show: who holds a stage at the
// end of the cycle, whether a value is forwarded, how long the
// write-after-write rule holds.
const SentenceCase Sentences[] = {
    // i4 shows WB in cycle 9: it left MEM after i3, moved first, had asked.
    {"YoungerOccupantMovesOn",
     {"D4 <- D2 - D3", "R1 <- R2 + 86", "D2 <- D2 - D0", "R2 <- MEM[R1-12]"},
     3,
     9,
     "i3 vár: a MEM fokozatot a ciklus elején i4 foglalta; i4 ebben a ciklusban lép tovább. (a 10. "
     "ciklusig)",
     "i3 waits: i4 occupied the MEM stage at the start of the cycle; i4 moves on in this cycle. "
     "(until cycle 10)"},
    // An older occupant has moved already and is still there.
    {"OlderOccupantStays",
     {"D1 <- D2 * D3", "R1 <- R2 + R3", "R4 <- R5 + R6", "D4 <- D5 + D6", "D7 <- D5 - D6"},
     4,
     10,
     "i4 vár: a MEM fokozatot i1 foglalja. (a 11. ciklusig)",
     "i4 waits: i1 occupies the MEM stage. (until cycle 11)"},
    // The log writes "i1 M6/MEM -> i2 A0".
    {"AdderRightBehindIsForwarded",
     {"D1 <- D2 * D3", "D4 <- D1 + D5"},
     2,
     4,
     "i2 vár: a D1 értékét i1 adja, továbbítás az M6/MEM regiszterből. (a 10. ciklusig)",
     "i2 waits: i1 produces D1, forwarded from the M6/MEM register. (until cycle 10)"},
    // No line for a multiplier reader, nor for a reader two places behind.
    {"MultiplierReaderWaitsForTheRegister",
     {"D1 <- D2 * D3", "D4 <- D1 * D5"},
     2,
     4,
     "i2 vár: a D1 értékét i1 adja; megvárja, hogy az eredmény az M6/MEM regiszterbe érjen. (a 10. "
     "ciklusig)",
     "i2 waits: i1 produces D1; it waits until the result reaches the M6/MEM register. (until "
     "cycle 10)"},
    {"AdderTwoPlacesBehindWaitsForTheRegister",
     {"D1 <- D2 - D3", "R1 <- R2 + R3", "D4 <- D1 + D5"},
     3,
     5,
     "i3 vár: a D1 értékét i1 adja; megvárja, hogy az eredmény az A3/MEM regiszterbe érjen. (a 7. "
     "ciklusig)",
     "i3 waits: i1 produces D1; it waits until the result reaches the A3/MEM register. (until "
     "cycle 7)"},
    // i2 writes back in cycle 10, before i1 in cycle 11.
    {"WriteAfterWriteHoldsOneCycle",
     {"D1 <- D2 * D3", "D1 <- D5 + D6"},
     2,
     8,
     "i2 vár: i1 is a D1 regiszterbe ír, és még nem érte el a MEM fokozatot; a WAW-szabály csak "
     "egy ciklusra tartja vissza. (a 9. ciklusig)",
     "i2 waits: i1 also writes D1 and has not yet reached the MEM stage; the write-after-write "
     "rule "
     "holds it for one cycle only. (until cycle 9)"},
};

class SentenceOfAHeldCell : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(SentenceOfAHeldCell, InBothLanguages) {
    const SentenceCase& c = GetParam();
    MessageRecorder sink;
    MoskarSession session(sink);
    for (const std::string& line : c.program)
        session.Insert(std::u16string(line.begin(), line.end()));
    session.DetermineDependencies();
    for (int step = 0; step < c.cycle; ++step)
        session.Step();
    EXPECT_EQ(session.ExplainCell(c.row - 1, c.cycle - 1), c.hu);
    session.SetLanguage(Lang::En);
    EXPECT_EQ(session.ExplainCell(c.row - 1, c.cycle - 1), c.en);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, SentenceOfAHeldCell, ::testing::ValuesIn(Sentences),
                         [](const auto& param) { return std::string(param.param.name); });

// A move keeps each record's own number; the log must name the rows the chart
// shows, not those numbers.
TEST(MoskarLog, NamesTheChartsRowsAfterAMove) {
    struct MoveCase {
        std::vector<std::string> program;
        int from;
        int to;
        std::vector<std::string> log;
    };
    const MoveCase cases[] = {
        // Rows: i1 R7 <- R8 + R9, i2 D1 <- D2 * D3, i3 D4 <- D1 + D5, i4 MEM[R1+8] <- D4.
        {{"D1 <- D2 * D3", "D4 <- D1 + D5", "MEM[R1+8] <- D4", "R7 <- R8 + R9"},
         3,
         0,
         {"i2 M6/MEM -> i3 A0", "i3 A3/MEM -> i4 MEM"}},
        // Rows: i1 R1 <- MEM[R2+8], i2 R4 <- R1 + R5, i3 R6 <- R1 + R4.
        {{"R4 <- R1 + R5", "R6 <- R1 + R4", "R1 <- MEM[R2+8]"},
         2,
         0,
         {"i1 MEM/WB -> i2 EX", "i2 EX/MEM -> i3 EX"}},
    };
    for (const MoveCase& c : cases) {
        MessageRecorder sink;
        MoskarSession session(sink);
        for (const std::string& line : c.program)
            session.Insert(std::u16string(line.begin(), line.end()));
        session.ChooseMoveFrom(c.from);
        session.ChooseMoveTo(c.to);
        session.DetermineDependencies();
        session.RunToEnd();
        ASSERT_TRUE(sink.messages.empty());
        ASSERT_TRUE(session.RunComplete());
        EXPECT_NE(session.Store().slots[0].number, 1);
        EXPECT_EQ(session.Chart().LogLines(), c.log);
        // Each line's producer row writes a register its reader row reads.
        EXPECT_TRUE(ReasonsAgreeWithTheChart(session, OccupancyRule::AnyInstruction));
    }
}

} // namespace
} // namespace tesmarin::moskar
