// The rules of tests/session/RunRules.h over generated programs, half of them
// with one instruction moved before the analysis, so that rows and the
// records' own numbers differ.
#include "moskar/core/MoskarSession.h"
#include "tests/session/GeneratedPrograms.h"
#include "tests/session/ReorderRules.h"
#include "tests/session/RunRules.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tesmarin::moskar {
namespace {

using namespace tesmarin::testing_support;

/// A move of one instruction in front of another, or none.
struct Move {
    // Both are 0-based slots; a negative from means no move.
    int from = -1;
    int to = -1;
};

// Builds a new session on each call, with its messages going to the caller's recorder, so a test
// can check afterwards that no box was shown.
std::unique_ptr<MoskarSession> Analysed(MessageRecorder& sink,
                                        const std::vector<std::string>& program, Move move) {
    auto session = std::make_unique<MoskarSession>(sink);
    for (const std::string& line : program)
        session->Insert(std::u16string(line.begin(), line.end()));
    // The move comes after all lines are in, since its slots refer to the full program, and before
    // the analysis, so that the dependencies are those of the new order.
    if (move.from >= 0) {
        session->ChooseMoveFrom(move.from);
        session->ChooseMoveTo(move.to);
    }
    session->DetermineDependencies();
    return session;
}

// Gives no move for about half the programs, and for those too short to reorder.
Move SomeMove(ProgramGenerator& generator, int count) {
    if (count < 2 || generator.Pick(0, 1) == 0)
        return {};
    // Elements in braces are evaluated left to right, so from is drawn before to; as arguments of
    // a function call the order would be open and a seed could give other moves elsewhere. The two
    // may be equal.
    return {generator.Pick(0, count - 1), generator.Pick(0, count - 1)};
}

// Moskar has no "Forwarding" box: whatever a caller sets, its reports say it
// forwards.
TEST(MoskarRunRules, ReportsForwardingWhateverTheBoxSays) {
    MessageRecorder sink;
    std::unique_ptr<MoskarSession> session = Analysed(sink, {"R1 <- R2 + R3"}, {});
    // The setting must have no effect on the session, on the report of its run or on the report of
    // the best order, so each is asked separately.
    session->SetForwarding(false);
    EXPECT_TRUE(session->Forwards());
    EXPECT_TRUE(session->Report(0, {}).forwarding);
    const BestOrder best = session->FindBest();
    EXPECT_TRUE(session->BestReport(best, {}).forwarding);
}

TEST(MoskarRunRules, ReasonsUntilAndStatisticsOfGeneratedPrograms) {
    ProgramGenerator generator(SimKind::Moskar, 1107u);
    // Kept apart from the generator, so the number of draws a check makes does not change which
    // programs follow.
    std::mt19937 random(11u);
    for (int n = 0; n < 4000; ++n) {
        const std::vector<std::string> program = generator.Program();
        const Move move = SomeMove(generator, static_cast<int>(program.size()));
        // Shown 1-based, so "moved 0 in front of 0" stands for no move.
        SCOPED_TRACE(Listing(program) + " moved " + std::to_string(move.from + 1) +
                     " in front of " + std::to_string(move.to + 1));
        MessageRecorder sink;
        // The check takes a factory, so every session it asks for has the same program and the
        // same move. The lambda refers to locals of this loop turn and must not be kept beyond it.
        CheckRunRules([&] { return Analysed(sink, program, move); }, OccupancyRule::AnyInstruction,
                      {}, random);
        ASSERT_TRUE(sink.messages.empty()) << sink.messages.front();
        // A failed ASSERT inside a helper leaves only that helper; without this test the loop
        // would go on to the next program.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(MoskarRunRules, StepBackAndForwardAgainOverGeneratedPrograms) {
    ProgramGenerator generator(SimKind::Moskar, 2511u);
    std::mt19937 random(25u);
    for (int n = 0; n < 300; ++n) {
        const std::vector<std::string> program = generator.Program();
        SCOPED_TRACE(Listing(program));
        MessageRecorder sink;
        // The empty Move has from at -1, so the program keeps its typed order.
        CheckStepBack([&] { return Analysed(sink, program, {}); }, random);
        ASSERT_TRUE(sink.messages.empty()) << sink.messages.front();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(MoskarRunRules, MovesCountTheirCyclesAndUndoWalksBack) {
    ProgramGenerator generator(SimKind::Moskar, 3301u);
    std::mt19937 random(33u);
    for (int n = 0; n < 300; ++n) {
        const std::vector<std::string> program = generator.Program();
        SCOPED_TRACE(Listing(program));
        MessageRecorder sink;
        CheckMovesAndUndo(
            [&](const std::vector<std::string>& lines) {
                // Unlike Analysed, this takes the lines as an argument and returns the session
                // before any analysis.
                auto session = std::make_unique<MoskarSession>(sink);
                for (const std::string& line : lines)
                    session->Insert(std::u16string(line.begin(), line.end()));
                return session;
            },
            program, random);
        ASSERT_TRUE(sink.messages.empty()) << sink.messages.front();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace tesmarin::moskar
