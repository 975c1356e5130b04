// The best order of both machines in every mode: worked examples, and
// generated programs checked against a search over every permutation done here.
#include "session/BestOrder.h"

#include "moskar/core/MoskarSession.h"
#include "tests/session/GeneratedPrograms.h"
#include "tests/support/MessageRecorder.h"
#include "varnel/core/VarnelSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

using testing_support::Listing;
using testing_support::MessageRecorder;
using testing_support::ProgramGenerator;

/// A machine with its settings: Varnel in each pipe type and forwarding
/// setting, Moskar.
struct Machine {
    const char* name;
    SimKind sim;
    varnel::PipeKind pipe = varnel::PipeKind::SimplePipe;
    bool forwarding = true;
};

void PrintTo(const Machine& machine, std::ostream* os) {
    *os << machine.name;
}

const Machine Machines[] = {
    {"VarnelSimpleForwarding", SimKind::Varnel, varnel::PipeKind::SimplePipe, true},
    {"VarnelSimpleNoForwarding", SimKind::Varnel, varnel::PipeKind::SimplePipe, false},
    {"VarnelSplitForwarding", SimKind::Varnel, varnel::PipeKind::SplitFetchPipe, true},
    {"VarnelSplitNoForwarding", SimKind::Varnel, varnel::PipeKind::SplitFetchPipe, false},
    {"Moskar", SimKind::Moskar},
};

std::unique_ptr<Session> Typed(MessageRecorder& sink, const Machine& machine,
                               const std::vector<std::string>& program) {
    std::unique_ptr<Session> session;
    if (machine.sim == SimKind::Varnel) {
        auto varnelSession = std::make_unique<varnel::VarnelSession>(sink);
        varnelSession->SetPipeType(machine.pipe);
        session = std::move(varnelSession);
    } else {
        session = std::make_unique<moskar::MoskarSession>(sink);
    }
    session->SetForwarding(machine.forwarding);
    for (const std::string& line : program)
        session->Insert(std::u16string(line.begin(), line.end()));
    EXPECT_EQ(session->Store().instrCount, program.size()) << Listing(program);
    return session;
}

/// The answer of a search over every permutation of the slots.
struct Reference {
    SlotOrder order;
    std::optional<int> cycles;
    std::int64_t orders = 0;
};

int Moved(const SlotOrder& order) {
    int moved = 0;
    for (std::size_t k = 0; k < order.size(); ++k)
        moved += order[k] != static_cast<int>(k) ? 1 : 0;
    return moved;
}

/// Whether `order` keeps every pair DependenceBetween names in its order.
bool KeepsEveryPair(const ProgramStore& store, const SlotOrder& order) {
    std::vector<int> placeOf(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        placeOf[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
    for (int j = 0; j < store.instrCount; ++j)
        for (int i = 0; i < j; ++i)
            if (DependenceBetween(store, i, j) &&
                placeOf[static_cast<std::size_t>(i)] > placeOf[static_cast<std::size_t>(j)])
                return false;
    return true;
}

/// Every permutation, each counted by a complete run: the fewest cycles, then
/// the fewest moved rows, then the smallest list of slot numbers.
Reference EveryPermutation(const Session& session) {
    const ProgramStore& store = session.Store();
    SlotOrder order(store.instrCount);
    std::iota(order.begin(), order.end(), 0);
    Reference best;
    MachineState scratch;
    do {
        if (!KeepsEveryPair(store, order))
            continue;
        ++best.orders;
        const std::optional<int> cycles = session.CyclesOf(order, session.Mode(), scratch);
        if (!cycles)
            continue;
        const bool better = !best.cycles || *cycles < *best.cycles ||
                            (*cycles == *best.cycles &&
                             (Moved(order) < Moved(best.order) ||
                              (Moved(order) == Moved(best.order) && order < best.order)));
        if (better) {
            best.cycles = cycles;
            best.order = order;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

class BestOrderOf : public ::testing::TestWithParam<Machine> {};

/// Generated programs of up to six lines, some with a line typed twice.
std::vector<std::vector<std::string>> GeneratedPrograms(SimKind sim, unsigned seed, int count) {
    ProgramGenerator generator(sim, seed);
    std::vector<std::vector<std::string>> programs;
    for (int n = 0; n < count; ++n) {
        std::vector<std::string> lines = generator.Program();
        lines.resize(std::min<std::size_t>(lines.size(), 6));
        if (lines.size() < 6 && generator.Pick(0, 2) == 0)
            lines.insert(lines.begin() + generator.Pick(0, static_cast<int>(lines.size())),
                         lines[static_cast<std::size_t>(
                             generator.Pick(0, static_cast<int>(lines.size()) - 1))]);
        programs.push_back(std::move(lines));
    }
    return programs;
}

TEST_P(BestOrderOf, GeneratedProgramsMatchEveryPermutationPrunedOrNot) {
    const Machine& machine = GetParam();
    for (const auto& program : GeneratedPrograms(machine.sim, 1207u, 400)) {
        MessageRecorder sink;
        const auto session = Typed(sink, machine, program);
        const Reference reference = EveryPermutation(*session);
        MachineState scratch;
        for (const bool prune : {false, true}) {
            SCOPED_TRACE(std::string(prune ? "pruned: " : "exhaustive: ") + Listing(program));
            const BestOrder best = session->FindBest(prune);
            EXPECT_EQ(best.order, reference.order);
            EXPECT_EQ(best.cyclesAfter, reference.cycles);
            EXPECT_EQ(best.orders, reference.orders);
            EXPECT_EQ(best.cyclesBefore,
                      session->CyclesOf(session->PresentOrder(), session->Mode(), scratch));
            EXPECT_TRUE(ReversedDependences(session->Store(), best.order).empty());
        }
    }
}

/// The bounds the pruned search takes, checked on every permutation: an
/// instruction in place k (from 0) ends no sooner than k plus its run alone
/// (both machines); the first instructions of an order run alone, plus a
/// cycle for each one still to come, never exceed the whole order (Varnel).
TEST_P(BestOrderOf, BoundsOfThePrunedSearchHoldForEveryOrder) {
    const Machine& machine = GetParam();
    for (const auto& program : GeneratedPrograms(machine.sim, 1208u, 60)) {
        MessageRecorder sink;
        const auto session = Typed(sink, machine, program);
        const MachineMode mode = session->Mode();
        MachineState scratch;
        std::vector<int> alone;
        for (int slot = 0; slot < session->Store().instrCount; ++slot) {
            const int one[] = {slot};
            alone.push_back(session->CyclesOf(one, mode, scratch).value_or(-1));
        }
        SlotOrder order = session->PresentOrder();
        do {
            const std::optional<int> cycles = session->CyclesOf(order, mode, scratch);
            ASSERT_TRUE(cycles) << Listing(program);
            for (std::size_t k = 0; k < order.size(); ++k) {
                EXPECT_LE(static_cast<int>(k) + alone[static_cast<std::size_t>(order[k])], *cycles)
                    << Listing(program) << " place " << k;
                if (machine.sim != SimKind::Varnel || k == 0)
                    continue;
                const std::optional<int> first =
                    session->CyclesOf(std::span<const int>(order.data(), k), mode, scratch);
                ASSERT_TRUE(first);
                EXPECT_LE(*first + static_cast<int>(order.size() - k), *cycles)
                    << Listing(program) << " first " << k;
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

struct WorkedCase {
    const char* name;
    std::vector<std::string> program;
    SlotOrder best;
    std::int64_t orders;
};

/// Worked examples whose answer holds in every mode of both machines: a load
/// and its user wait for each other wherever forwarding is had, and nothing
/// else gains by moving.
const WorkedCase WorkedCases[] = {
    // Two load-use pairs: the second load goes between the first and its
    // user, and the first user then comes before the second load's user.
    {"LoadUsePairs",
     {"R1 <- MEM[R6+0]", "R2 <- R1 + R1", "R3 <- MEM[R6+4]", "R4 <- R3 + R3"},
     {0, 2, 1, 3},
     6},
    // Nothing depends on anything, and every order takes as long.
    {"AlreadyBest", {"R1 <- R5 + 1", "R2 <- R5 + 2", "R3 <- R5 + 3"}, {0, 1, 2}, 6},
    // A store and a load through the same base with different offsets never
    // meet: the load may go before the store, away from its user.
    {"MemoryDifferentOffsets",
     {"MEM[R1+0] <- R2", "R3 <- MEM[R1+4]", "R4 <- R3 + R3"},
     {1, 0, 2},
     3},
    // The same offset: the load reads what the store wrote.
    {"MemorySameOffset", {"MEM[R1+0] <- R2", "R3 <- MEM[R1+0]", "R4 <- R3 + R3"}, {0, 1, 2}, 1},
    // An offset of more than nine digits is not known: the two may meet.
    {"MemoryUnknownOffset",
     {"MEM[R1+0] <- R2", "R3 <- MEM[R1+1234567890]", "R4 <- R3 + R3"},
     {0, 1, 2},
     1},
    // The base is written between the two: the load's address is another one.
    {"MemoryBaseWrittenBetween",
     {"MEM[R1+0] <- R2", "R1 <- R5 + 8", "R3 <- MEM[R1+4]", "R4 <- R3 + R3"},
     {0, 1, 2, 3},
     1},
};

TEST_P(BestOrderOf, WorkedExamples) {
    const Machine& machine = GetParam();
    for (const WorkedCase& c : WorkedCases) {
        SCOPED_TRACE(c.name);
        MessageRecorder sink;
        const auto session = Typed(sink, machine, c.program);
        for (const bool prune : {false, true}) {
            const BestOrder best = session->FindBest(prune);
            EXPECT_EQ(best.orders, c.orders);
            if (machine.sim == SimKind::Varnel && !machine.forwarding) {
                // Without forwarding a user waits for the write-back whatever
                // comes between: the answer is only checked to be kept.
                EXPECT_TRUE(ReversedDependences(session->Store(), best.order).empty());
                continue;
            }
            EXPECT_EQ(best.order, c.best);
            EXPECT_EQ(best.Unchanged(), c.best == session->PresentOrder());
            ASSERT_TRUE(best.cyclesBefore && best.cyclesAfter);
            if (best.Unchanged())
                EXPECT_EQ(*best.cyclesAfter, *best.cyclesBefore);
            else
                EXPECT_LT(*best.cyclesAfter, *best.cyclesBefore);
        }
    }
}

/// The order found applied as a move gives the program the cycles found.
TEST_P(BestOrderOf, AppliedOrderRunsInTheCyclesFound) {
    const Machine& machine = GetParam();
    MessageRecorder sink;
    const auto session = Typed(sink, machine, WorkedCases[0].program);
    const BestOrder best = session->FindBest();
    session->ApplyOrder(best.order);
    session->DetermineDependencies();
    session->RunToEnd();
    ASSERT_TRUE(session->RunComplete());
    EXPECT_EQ(RunCycles(session->Chart()), best.cyclesAfter);
    EXPECT_TRUE(session->FindBest().Unchanged());
}

TEST(BestOrderEmpty, EmptyProgramHasOneEmptyOrder) {
    MessageRecorder sink;
    varnel::VarnelSession session(sink);
    const BestOrder best = session.FindBest();
    EXPECT_TRUE(best.order.empty());
    EXPECT_EQ(best.orders, 1);
    EXPECT_TRUE(best.Unchanged());
}

INSTANTIATE_TEST_SUITE_P(Machines, BestOrderOf, ::testing::ValuesIn(Machines),
                         [](const auto& machineInfo) {
                             return std::string(machineInfo.param.name);
                         });

} // namespace
} // namespace tesmarin
