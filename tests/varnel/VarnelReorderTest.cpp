// What the status line says after a reorder: the meaning kept with the cycles
// before and after, or the first dependence turned round; and what an undo
// and an applied best order say.
#include "session/ProgramMeaning.h"
#include "tests/support/MessageRecorder.h"
#include "varnel/core/VarnelSession.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin::varnel {
namespace {

using testing_support::MessageRecorder;

// Enters the program line by line through Insert, so the first line becomes slot 0, shown as i1.
// Each char is widened on its own, which holds only for ASCII program text.
void Type(VarnelSession& session, const std::vector<std::string>& program) {
    for (const std::string& line : program)
        session.Insert(std::u16string(line.begin(), line.end()));
}

// Slots count from 0 while the texts count from i1. The line lands in front of the one that stood
// at `to`: moving 0 to 2 in an add, load, user program gives load, add, user, not load, user, add.
std::string VerdictAfterMove(VarnelSession& session, int from, int to) {
    session.ChooseMoveFrom(from);
    session.ChooseMoveTo(to);
    // A move that leaves no verdict shows up as a text mismatch in the caller instead of reading
    // an empty result.
    if (!session.LastVerdict())
        return "(no verdict)";
    return VerdictText(SimKind::Varnel, *session.LastVerdict());
}

// A load, its user and an independent add: the user waits a cycle for the
// loaded value unless the add comes between them.
const std::vector<std::string> LoadUse = {"R1 <- MEM[R2+0]", "R3 <- R1 + R4", "R5 <- R6 + R7"};

// One move on a freshly typed program, with the whole status text expected after it. Instruction
// numbers in the text are those from before the move.
struct MoveCase {
    const char* name;
    std::vector<std::string> program;
    int from;
    int to;
    std::string said;
};

class MoveVerdict : public ::testing::TestWithParam<MoveCase> {};

// Pipe and forwarding are left as the session starts with them, and the expected counts rest on
// that. Three instructions in five stages take 3 + 4 = 7 cycles, and the one-cycle wait for a
// loaded value makes 8; without forwarding the wait would be longer.
TEST_P(MoveVerdict, StatusText) {
    const MoveCase& c = GetParam();
    MessageRecorder sink;
    VarnelSession session(sink);
    Type(session, c.program);
    EXPECT_EQ(VerdictAfterMove(session, c.from, c.to), c.said);
    EXPECT_TRUE(sink.messages.empty());
}

// In the case with one more pair, moving i3 to the front puts its write of R1 before i1's write
// (WAW) and before i2's read (WAR). The text names the first pair and counts the other; i2 reads
// R1 twice, yet that adds one, not two.
const MoveCase MoveCases[] = {
    {"UpwardKeepsTheMeaning", LoadUse, 2, 1, "A program jelentése nem változott. Ciklusok: 8 → 7"},
    {"DownwardKeepsTheMeaning",
     {"R5 <- R6 + R7", "R1 <- MEM[R2+0]", "R3 <- R1 + R4"},
     0,
     2,
     "A program jelentése nem változott. Ciklusok: 8 → 7"},
    {"UpwardReversesReadAfterWrite", LoadUse, 1, 0,
     "Figyelem: a mozgatás megfordította az i1 → i2 RAW függést (R1): a program mást számol."},
    {"DownwardReversesReadAfterWrite", LoadUse, 0, 2,
     "Figyelem: a mozgatás megfordította az i1 → i2 RAW függést (R1): a program mást számol."},
    {"FirstPairAndHowManyMore",
     {"R1 <- R2 + R3", "R4 <- R1 + R1", "R1 <- R5 + R6"},
     2,
     0,
     "Figyelem: a mozgatás megfordította az i1 → i3 WAW függést (R1), és még 1 függést: a "
     "program mást számol."},
    {"MemoryIsNamed",
     {"MEM[R1+0] <- R2", "R3 <- MEM[R1+0]"},
     1,
     0,
     "Figyelem: a mozgatás megfordította az i1 → i2 függést (memória): a program mást számol."},
};

INSTANTIATE_TEST_SUITE_P(Varnel, MoveVerdict, ::testing::ValuesIn(MoveCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The same verdicts in English: the kind before "dependency", no article, and
// the count of further pairs after "and".
TEST(MoveVerdictInEnglish, StatusText) {
    const struct {
        std::vector<std::string> program;
        int from;
        int to;
        std::string said;
    } cases[] = {
        {LoadUse, 2, 1, "The program's meaning is unchanged. Cycles: 8 → 7"},
        {LoadUse, 1, 0,
         "Warning: the move reversed the RAW dependency i1 → i2 (R1): the program computes "
         "something else."},
        {{"R1 <- R2 + R3", "R4 <- R1 + R1", "R1 <- R5 + R6"},
         2,
         0,
         "Warning: the move reversed the WAW dependency i1 → i3 (R1) and 1 more: the program "
         "computes something else."},
        {{"MEM[R1+0] <- R2", "R3 <- MEM[R1+0]"},
         1,
         0,
         "Warning: the move reversed the dependency i1 → i2 (memory): the program computes "
         "something else."},
    };
    // A session per case, so that no verdict or program is carried over from the case before.
    for (const auto& c : cases) {
        MessageRecorder sink;
        VarnelSession session(sink);
        Type(session, c.program);
        session.ChooseMoveFrom(c.from);
        session.ChooseMoveTo(c.to);
        ASSERT_TRUE(session.LastVerdict());
        // The language is an argument of the wording, not part of the verdict: the same verdict
        // can be put into either language without setting the session's own.
        EXPECT_EQ(VerdictText(SimKind::Varnel, *session.LastVerdict(), Lang::En), c.said);
    }

    MessageRecorder sink;
    VarnelSession session(sink);
    Type(session, LoadUse);
    session.ApplyOrder(session.FindBest().order);
    EXPECT_EQ(VerdictText(SimKind::Varnel, *session.LastVerdict(), Lang::En),
              "Best order applied; the program's meaning is unchanged. Cycles: 8 → 7");
    // An undo leaves a verdict of its own, counted from the order being left to the order
    // restored, hence 7 → 8 after the 8 → 7 above.
    session.Undo();
    EXPECT_EQ(VerdictText(SimKind::Varnel, *session.LastVerdict(), Lang::En),
              "Undone. Cycles: 7 → 8");
}

TEST(ReorderUndo, TakesBackMovesAndAppliedOrdersUntilTheProgramChanges) {
    MessageRecorder sink;
    VarnelSession session(sink);
    Type(session, LoadUse);
    // Typing lines is not itself a step that Undo can take back.
    EXPECT_FALSE(session.CanUndo());

    // The order lists old slots by new position: {0, 2, 1} keeps the load first, brings the
    // independent add up from slot 2 and puts the user last, so the loaded value is ready in time.
    const BestOrder best = session.FindBest();
    EXPECT_EQ(best.order, (SlotOrder{0, 2, 1}));
    session.ApplyOrder(best.order);
    ASSERT_TRUE(session.LastVerdict());
    EXPECT_EQ(VerdictText(SimKind::Varnel, *session.LastVerdict()),
              "A legjobb sorrend alkalmazva, a program jelentése nem változott. Ciklusok: 8 → 7");
    // The lines are renumbered by their new place: the add typed as i3 now reads i2.
    EXPECT_EQ(session.Editor().memoLines,
              (std::vector<std::string>{" i1 R1 <- MEM[R2+0]", " i2 R5 <- R6 + R7",
                                        " i3 R3 <- R1 + R4"}));

    session.Undo();
    ASSERT_TRUE(session.LastVerdict());
    EXPECT_EQ(VerdictText(SimKind::Varnel, *session.LastVerdict()), "Visszavonva. Ciklusok: 7 → 8");
    EXPECT_EQ(session.Editor().memoLines,
              (std::vector<std::string>{" i1 R1 <- MEM[R2+0]", " i2 R3 <- R1 + R4",
                                        " i3 R5 <- R6 + R7"}));
    // An applied order is a single undo step, however many lines it moved, so one Undo uses it up.
    EXPECT_FALSE(session.CanUndo());

    // Typing, deleting, loading, clearing all and a pipe switch start afresh.
    const auto afterMove = [&](auto command) {
        // Each command meets a new session with exactly one move to undo, so the returned value
        // tells what that command alone did to the undo steps.
        VarnelSession fresh(sink);
        Type(fresh, LoadUse);
        fresh.ChooseMoveFrom(2);
        fresh.ChooseMoveTo(1);
        EXPECT_TRUE(fresh.CanUndo());
        command(fresh);
        return fresh.CanUndo();
    };
    EXPECT_FALSE(afterMove([](VarnelSession& s) { s.Insert(u"R7 <- R1 + R1"); }));
    EXPECT_FALSE(afterMove([](VarnelSession& s) { s.DeleteLast(); }));
    EXPECT_FALSE(afterMove([](VarnelSession& s) { s.Load(" i1 R1 <- R2 + R3\r\n"); }));
    EXPECT_FALSE(afterMove([](VarnelSession& s) { s.ClearAll(); }));
    EXPECT_FALSE(afterMove([](VarnelSession& s) { s.SetPipeType(PipeKind::SplitFetchPipe); }));
    // These two leave the lines and their order as they are, so the earlier move can still be
    // taken back.
    EXPECT_TRUE(afterMove([](VarnelSession& s) { s.ClearResult(); }));
    EXPECT_TRUE(afterMove([](VarnelSession& s) { s.SetForwarding(false); }));
    // The sink is shared with the sessions made in afterMove, so this covers their commands as
    // well.
    EXPECT_TRUE(sink.messages.empty());
}

} // namespace
} // namespace tesmarin::varnel
