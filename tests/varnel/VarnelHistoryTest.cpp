// What ends the steps a student can take back: every command that changes the
// program, its analysis, the run or the rule it runs by starts a new history,
// and the look-ahead is made again for what follows.
#include "tests/support/MessageRecorder.h"
#include "varnel/core/VarnelSession.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin::varnel {
namespace {

using testing_support::MessageRecorder;

struct HistoryCase {
    const char* name;
    std::function<void(VarnelSession&)> command;
    bool chartStays; ///< the run goes on from the chart as it is
};

void PrintTo(const HistoryCase& c, std::ostream* os) {
    *os << c.name;
}

const HistoryCase Cases[] = {
    {"Insert", [](VarnelSession& s) { s.Insert(u"R10 <- R11 + R12"); }, false},
    {"DeleteLast", [](VarnelSession& s) { s.DeleteLast(); }, false},
    {"Load", [](VarnelSession& s) { s.Load(" i1 R1 <- R2 + R3\r\n i2 R4 <- R1 + R5\r\n"); }, false},
    {"Move",
     [](VarnelSession& s) {
         s.ChooseMoveFrom(2);
         s.ChooseMoveTo(0);
     },
     false},
    {"Analysis", [](VarnelSession& s) { s.DetermineDependencies(); }, true},
    {"ClearResult", [](VarnelSession& s) { s.ClearResult(); }, false},
    {"ClearAll", [](VarnelSession& s) { s.ClearAll(); }, false},
    {"PipeSwitch", [](VarnelSession& s) { s.SetPipeType(PipeKind::SplitFetchPipe); }, false},
    {"ForwardingSwitch", [](VarnelSession& s) { s.SetForwarding(true); }, true},
};

class NewHistory : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(NewHistory, AfterACommandDuringARun) {
    // Early in the run as well as later: a history may begin at any step.
    for (const int stepsBefore : {1, 2, 4}) {
        SCOPED_TRACE(stepsBefore);
        MessageRecorder sink;
        VarnelSession session(sink);
        session.SetForwarding(false);
        for (const char16_t* line : {u"R1 <- MEM[R2+8]", u"R3 <- R1 + R4", u"R5 <- R3 * R6"})
            session.Insert(line);
        session.DetermineDependencies();
        ASSERT_NE(session.Ahead(), nullptr); // made for the run before the command
        for (int k = 0; k < stepsBefore; ++k)
            session.Step();
        ASSERT_TRUE(session.CanStepBack());
        const ChartData before = session.Chart();

        GetParam().command(session);
        EXPECT_FALSE(session.CanStepBack());
        const MachineState after = session.State();
        session.StepBack();
        EXPECT_EQ(session.State(), after);
        EXPECT_EQ(session.Chart() == before, GetParam().chartStays);

        // A new analysis where the command needs one; then the look-ahead is
        // the run that stepping gives from here, and every step from here on
        // can be taken back, down to this state and no further.
        if (!session.Run().depsReady)
            session.DetermineDependencies();
        ASSERT_NE(session.Ahead(), nullptr);
        const ChartData ahead = session.Ahead()->chart;
        std::vector<MachineState> states = {session.State()};
        while (!session.RunComplete()) {
            session.Step();
            states.push_back(session.State());
        }
        EXPECT_EQ(session.Chart(), ahead);
        for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
            ASSERT_TRUE(session.CanStepBack());
            session.StepBack();
            EXPECT_EQ(session.State(), *state);
        }
        EXPECT_FALSE(session.CanStepBack());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, NewHistory, ::testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace tesmarin::varnel
