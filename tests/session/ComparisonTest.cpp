// The comparison's two sides: each is the run the session itself makes in
// that side's setting, counted the same way and its rows named by their
// instructions, on generated programs of both machines.
#include "session/Comparison.h"

#include "moskar/core/MoskarSession.h"
#include "tests/session/GeneratedPrograms.h"
#include "tests/support/MessageRecorder.h"
#include "varnel/core/VarnelSession.h"

#include <gtest/gtest.h>
#include <memory>

namespace tesmarin {
namespace {

using testing_support::Listing;
using testing_support::MessageRecorder;
using testing_support::ProgramGenerator;

/// A session of that machine in that mode with the program typed in.
std::unique_ptr<Session> Typed(SimKind sim, MessageRecorder& messages, MachineMode mode,
                               const std::vector<std::string>& lines) {
    std::unique_ptr<Session> session;
    switch (sim) {
    case SimKind::Varnel: {
        auto varnel = std::make_unique<varnel::VarnelSession>(messages);
        varnel->SetPipeType(mode.splitFetch ? varnel::PipeKind::SplitFetchPipe
                                            : varnel::PipeKind::SimplePipe);
        varnel->SetForwarding(mode.forwarding);
        session = std::move(varnel);
        break;
    }
    case SimKind::Moskar:
        session = std::make_unique<moskar::MoskarSession>(messages);
        break;
    }
    for (const std::string& line : lines)
        session->Insert(std::u16string(line.begin(), line.end()));
    return session;
}

/// The figures a side shows are what the status line shows once the session
/// itself has run to the end in that side's setting.
void ExpectSameFigures(const RunStats& side, const RunStats& session) {
    EXPECT_EQ(side.cycles, session.cycles);
    EXPECT_EQ(side.cyclesTotal, session.cyclesTotal);
    EXPECT_EQ(side.finished, session.finished);
    EXPECT_EQ(side.cpi, session.cpi);
    EXPECT_EQ(side.raw, session.raw);
    EXPECT_EQ(side.war, session.war);
    EXPECT_EQ(side.waw, session.waw);
    EXPECT_EQ(side.occupied, session.occupied);
    EXPECT_EQ(side.forwardings, session.forwardings);
}

TEST(CompareSides, EachSideIsTheSessionsRunInThatSetting) {
    for (const SimKind sim : {SimKind::Varnel, SimKind::Moskar}) {
        ProgramGenerator generator(sim, 16);
        for (int program = 0; program < 12; ++program) {
            std::vector<std::string> lines = generator.Program();
            // Short enough for the best order's search to stay quick.
            if (lines.size() > 5)
                lines.resize(5);
            const MachineMode mode{generator.Pick(0, 1) == 1,
                                   sim == SimKind::Varnel && generator.Pick(0, 1) == 1};
            MessageRecorder messages;
            const std::unique_ptr<Session> shown = Typed(sim, messages, mode, lines);
            for (const CompareKind kind : CompareKinds(sim)) {
                const std::vector<CompareSide> sides = CompareSides(*shown, kind);
                ASSERT_EQ(sides.size(), 2u);
                for (int s = 0; s < 2; ++s) {
                    SCOPED_TRACE(Listing(lines) + " kind " +
                                 std::to_string(static_cast<int>(kind)) + " side " +
                                 std::to_string(s));
                    const CompareSide& side = sides[static_cast<std::size_t>(s)];
                    EXPECT_EQ(side.caption, CompareSideCaptions(kind)[static_cast<std::size_t>(s)]);
                    const auto [order, sideMode] = CompareSetup(*shown, kind, s);
                    const std::unique_ptr<Session> own = Typed(sim, messages, sideMode, lines);
                    own->ApplyOrder(order);
                    own->DetermineDependencies();
                    own->RunToEnd();
                    ASSERT_TRUE(side.run.complete);
                    ExpectSameFigures(side.stats, own->Stats());
                    // Each row is named with the instruction it holds in that side's order.
                    ASSERT_EQ(side.labels.size(), lines.size());
                    for (int r = 0; r < own->Store().instrCount; ++r)
                        EXPECT_EQ(side.labels[static_cast<std::size_t>(r)],
                                  "i" + std::to_string(r + 1) + " " + own->Store().Slot(r).text);
                }
            }
        }
    }
}

TEST(CompareSetup, ASideChangesOnlyWhatIsCompared) {
    MessageRecorder messages;
    const std::vector<std::string> lines = {"R1 <- MEM[R2+8]", "R3 <- R1 + R4", "R5 <- R6 + R7"};
    const MachineMode mode{true, true};
    const std::unique_ptr<Session> session = Typed(SimKind::Varnel, messages, mode, lines);
    const SlotOrder present = session->PresentOrder();
    const SlotOrder best = session->FindBest().order;
    struct Case {
        CompareKind kind;
        int side;
        SlotOrder order;
        MachineMode mode;
    };
    const Case cases[] = {
        {CompareKind::Forwarding, 0, present, {false, true}},
        {CompareKind::Forwarding, 1, present, {true, true}},
        {CompareKind::Pipe, 0, present, {true, false}},
        {CompareKind::Pipe, 1, present, {true, true}},
        {CompareKind::Order, 0, present, mode},
        {CompareKind::Order, 1, best, mode},
    };
    for (const Case& c : cases) {
        const auto [order, sideMode] = CompareSetup(*session, c.kind, c.side);
        EXPECT_EQ(order, c.order) << static_cast<int>(c.kind) << c.side;
        EXPECT_EQ(sideMode, c.mode) << static_cast<int>(c.kind) << c.side;
    }
    // The load moved below its user is a better order than the one typed.
    EXPECT_NE(best, present);
}

// An ignored tail may hold anything: a label shows its Latin-1 letters as
// UTF-8 and a control character as U+FFFD, as every export does.
TEST(CompareRowLabels, ArePrintableUtf8) {
    MessageRecorder messages;
    const std::unique_ptr<Session> session = Typed(SimKind::Moskar, messages, {}, {});
    session->Insert(u"D1 <- D2 * D3 \u00e9\u0001");
    session->Insert(u"D4 <- D1 + D1");
    const std::vector<CompareSide> sides = CompareSides(*session, CompareKind::Order);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0].labels, (std::vector<std::string>{"i1 D1 <- D2 * D3 \xC3\xA9\xEF\xBF\xBD",
                                                         "i2 D4 <- D1 + D1"}));
}

TEST(CompareSides, NoProgramNoSides) {
    MessageRecorder messages;
    const std::unique_ptr<Session> session = Typed(SimKind::Moskar, messages, {}, {});
    EXPECT_TRUE(CompareSides(*session, CompareKind::Order).empty());
}

TEST(CompareKinds, OnlyVarnelComparesForwardingAndPipe) {
    EXPECT_EQ(CompareKinds(SimKind::Varnel),
              (std::vector{CompareKind::Forwarding, CompareKind::Pipe, CompareKind::Order}));
    EXPECT_EQ(CompareKinds(SimKind::Moskar), std::vector{CompareKind::Order});
}

TEST(CompareStats, AnUnfinishedRunHasNoTotalAndNoCpi) {
    MessageRecorder messages;
    const std::unique_ptr<Session> session =
        Typed(SimKind::Varnel, messages, {}, {"R1 <- R2 + R3", "R4 <- R1 + R1"});
    OrderRun run = session->RunOrder(session->PresentOrder(), session->Mode(), false);
    const RunStats complete = CompareStats(run, 2);
    EXPECT_EQ(complete.cyclesTotal, complete.cycles);
    EXPECT_EQ(complete.finished, 2);
    ASSERT_TRUE(complete.cpi);
    EXPECT_DOUBLE_EQ(*complete.cpi, complete.cycles / 2.0);
    // A run the step guard stopped counts what it wrote, and no more.
    run.complete = false;
    const RunStats stopped = CompareStats(run, 2);
    EXPECT_EQ(stopped.cycles, complete.cycles);
    EXPECT_FALSE(stopped.cyclesTotal);
    EXPECT_FALSE(stopped.cpi);
}

} // namespace
} // namespace tesmarin
