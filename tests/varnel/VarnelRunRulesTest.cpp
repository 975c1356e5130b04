// The rules of tests/session/RunRules.h over generated programs in every
// pipe type and forwarding setting.
#include "tests/session/GeneratedPrograms.h"
#include "tests/session/ReorderRules.h"
#include "tests/session/RunRules.h"
#include "tests/support/MessageRecorder.h"
#include "varnel/core/VarnelSession.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tesmarin::varnel {
namespace {

using namespace tesmarin::testing_support;

struct Mode {
    PipeKind pipe;
    bool forwarding;
};

// Serves as the test name suffix, which googletest wants unique and free of spaces and
// punctuation, for example SplitNoForwarding.
std::string ModeName(const Mode& mode) {
    return std::string(mode.pipe == PipeKind::SimplePipe ? "Simple" : "Split") +
           (mode.forwarding ? "Forwarding" : "NoForwarding");
}

PipeKind OtherPipe(PipeKind pipe) {
    return pipe == PipeKind::SimplePipe ? PipeKind::SplitFetchPipe : PipeKind::SimplePipe;
}

/// A session in the mode with the program typed and analysed.
std::unique_ptr<VarnelSession> Analysed(MessageRecorder& sink, const Mode& mode,
                                        const std::vector<std::string>& program) {
    // The sink belongs to the caller, who declares it before the session so that it is destroyed
    // after it.
    auto session = std::make_unique<VarnelSession>(sink);
    session->SetPipeType(mode.pipe);
    session->SetForwarding(mode.forwarding);
    for (const std::string& line : program)
        session->Insert(std::u16string(line.begin(), line.end()));
    // Comes last because the analysis belongs to the program and pipe already set: a later pipe
    // switch would clear it and Step would then do nothing.
    session->DetermineDependencies();
    return session;
}

/// The complete run's cycles in the mode, from a session of its own.
int CompleteRunCycles(const Mode& mode, const std::vector<std::string>& program) {
    // A sink of its own keeps messages from this side run out of the caller's check.
    MessageRecorder sink;
    auto session = Analysed(sink, mode, program);
    session->RunToEnd();
    EXPECT_TRUE(session->RunComplete());
    return CyclesShown(session->Chart());
}

class VarnelRunRules : public ::testing::TestWithParam<Mode> {};

TEST_P(VarnelRunRules, ReasonsUntilAndStatisticsOfGeneratedPrograms) {
    const Mode mode = GetParam();
    // Fixed seeds make a failure repeatable. The programs and the random choices of the check draw
    // from separate generators, so a change in how many numbers the check draws does not change
    // which programs are tested.
    ProgramGenerator generator(SimKind::Varnel, 1107u);
    std::mt19937 random(11u);
    for (int n = 0; n < 2000; ++n) {
        const std::vector<std::string> program = generator.Program();
        SCOPED_TRACE(Listing(program));
        MessageRecorder sink;
        // Each neighbour differs from the mode in one setting only. For the simple pipe with
        // forwarding these are the simple pipe without it, then the split pipe with it.
        const OtherRuns other{
            CompleteRunCycles({mode.pipe, !mode.forwarding}, program),
            CompleteRunCycles({OtherPipe(mode.pipe), mode.forwarding}, program),
        };
        // The check gets a way to make sessions rather than one session, so each run it starts
        // begins from an analysed program with no step taken.
        CheckRunRules([&] { return Analysed(sink, mode, program); },
                      OccupancyRule::InstructionAhead, other, random);
        // The streamed text is evaluated only when the assertion fails, so front() is not reached
        // on an empty list.
        ASSERT_TRUE(sink.messages.empty()) << sink.messages.front();
        // A fatal assertion inside a called function leaves only that function. Without this test
        // the loop would go on through the remaining programs after a failure.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST_P(VarnelRunRules, StepBackAndForwardAgainOverGeneratedPrograms) {
    const Mode mode = GetParam();
    ProgramGenerator generator(SimKind::Varnel, 2511u);
    std::mt19937 random(25u);
    for (int n = 0; n < 300; ++n) {
        const std::vector<std::string> program = generator.Program();
        SCOPED_TRACE(Listing(program));
        MessageRecorder sink;
        CheckStepBack([&] { return Analysed(sink, mode, program); }, random);
        ASSERT_TRUE(sink.messages.empty()) << sink.messages.front();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST_P(VarnelRunRules, MovesCountTheirCyclesAndUndoWalksBack) {
    const Mode mode = GetParam();
    ProgramGenerator generator(SimKind::Varnel, 3301u);
    std::mt19937 random(33u);
    for (int n = 0; n < 150; ++n) {
        const std::vector<std::string> program = generator.Program();
        SCOPED_TRACE(Listing(program));
        MessageRecorder sink;
        // The maker takes the lines as an argument, so sessions can also be made for a program in
        // another order. Unlike Analysed it stops after typing and leaves the dependencies
        // undetermined.
        CheckMovesAndUndo(
            [&](const std::vector<std::string>& lines) {
                auto session = std::make_unique<VarnelSession>(sink);
                session->SetPipeType(mode.pipe);
                session->SetForwarding(mode.forwarding);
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

// A pipe switch at any point of a run keeps the program and clears the run
// and its analysis; once analysed again, the run is exactly that of a session
// that only ever had the new pipe, so no run sees the stage tables change.
TEST_P(VarnelRunRules, PipeSwitchKeepsTheProgramAndRunsItInTheNewPipe) {
    const Mode mode = GetParam();
    const Mode switched{OtherPipe(mode.pipe), mode.forwarding};
    ProgramGenerator generator(SimKind::Varnel, 4409u);
    std::mt19937 random(44u);
    for (int n = 0; n < 300; ++n) {
        const std::vector<std::string> program = generator.Program();
        SCOPED_TRACE(Listing(program));
        MessageRecorder sink;
        auto session = Analysed(sink, mode, program);
        // From 0 to 30 inclusive, so the switch can come before the first step. The loop below
        // does not ask RunComplete, so a short program may also be stepped on after its end.
        const int steps = std::uniform_int_distribution<int>(0, 30)(random);
        for (int k = 0; k < steps; ++k)
            session->Step();
        // Copies taken before the switch, to compare with what the session holds afterwards.
        const EditorState editor = session->Editor();
        const std::vector<std::string> records = RecordTexts(*session);

        session->SetPipeType(switched.pipe);
        // The editor is compared field by field because its dependency lines must not survive:
        // they are expected to be empty below, while the program text stays.
        EXPECT_EQ(session->Editor().memoLines, editor.memoLines);
        EXPECT_EQ(session->Editor().listItems, editor.listItems);
        EXPECT_EQ(RecordTexts(*session), records);
        EXPECT_FALSE(session->Run().depsReady);
        EXPECT_TRUE(session->Editor().depsLines.empty());
        EXPECT_EQ(session->Chart().ColumnCount(), 0);
        EXPECT_FALSE(session->CanStepBack());
        session->Step(); // waits for "Meghatároz"
        EXPECT_EQ(session->Chart().ColumnCount(), 0);

        session->DetermineDependencies();
        session->RunToEnd();
        // The reference run: same program and forwarding, but the new pipe from the start. Equal
        // states mean that nothing of the interrupted run leaked into the later one.
        auto fresh = Analysed(sink, switched, program);
        fresh->RunToEnd();
        EXPECT_EQ(session->State(), fresh->State());
        EXPECT_EQ(session->Editor().depsLines, fresh->Editor().depsLines);
        ASSERT_TRUE(sink.messages.empty()) << sink.messages.front();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// All four combinations of the two pipes and the forwarding setting.
INSTANTIATE_TEST_SUITE_P(EveryMode, VarnelRunRules,
                         ::testing::Values(Mode{PipeKind::SimplePipe, false},
                                           Mode{PipeKind::SimplePipe, true},
                                           Mode{PipeKind::SplitFetchPipe, false},
                                           Mode{PipeKind::SplitFetchPipe, true}),
                         [](const auto& param) { return ModeName(param.param); });

} // namespace
} // namespace tesmarin::varnel
