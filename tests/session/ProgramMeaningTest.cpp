// Which pairs of instructions must keep their order for the program to go on
// computing the same thing.
#include "session/ProgramMeaning.h"

#include "chart/Explain.h"
#include "tests/session/GeneratedPrograms.h"
#include "tests/session/TestSession.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

using testing_support::MessageRecorder;
using testing_support::TestSession;

// Tests the dependence analysis in two ways: against a table of instruction pairs with known
// answers, and against a small interpreter that executes programs in two orders and compares the
// results. Program text goes through StoreProgram into a TestSession, and the ProgramStore it
// fills is what DependenceBetween and ReversedDependences are asked about. The table fixes the
// exact kind and register for a pair, while the interpreter checks on random programs that an
// order with no reversed dependence leaves the same registers and memory. Slots are zero-based
// positions in the typed program.
struct PairCase {
    const char* name;
    SimKind sim;
    std::vector<std::string> program;
    int earlier;
    int later;
    std::optional<DependenceKind> kind; ///< none: the two may swap
    std::string reg;                    ///< the register named, "" for memory or none
};

void StoreProgram(TestSession& session, const std::vector<std::string>& program) {
    // Each char is widened to one UTF-16 unit, which is right only for ASCII program text.
    for (const std::string& line : program)
        session.Insert(std::u16string(line.begin(), line.end()));
    // A line that did not become a record would shift the slots after it, and the tests address
    // instructions by line position.
    ASSERT_EQ(session.Store().instrCount, program.size());
}

class PairOrder : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairOrder, DependenceOfThePair) {
    const PairCase& c = GetParam();
    // Declared before the session it is passed to, and so destroyed after it.
    MessageRecorder sink;
    TestSession session(c.sim, sink);
    StoreProgram(session, c.program);

    const std::optional<Dependence> got = DependenceBetween(session.Store(), c.earlier, c.later);
    // Presence is compared first: past the early return below, both optionals hold a value and can
    // be dereferenced.
    ASSERT_EQ(got.has_value(), c.kind.has_value());
    if (!got)
        return;
    EXPECT_EQ(got->kind, *c.kind);
    // The table gives registers by name, so the index found is translated for the machine under
    // test. A memory dependence names no register and carries -1.
    if (c.reg.empty())
        EXPECT_EQ(got->reg, -1);
    else
        EXPECT_EQ(RegisterName(c.sim, got->reg), c.reg);
}

constexpr auto V = SimKind::Varnel;
constexpr auto M = SimKind::Moskar;
using enum DependenceKind;

// Some rows settle which answer wins or how much is provable. In
// ReadAfterWriteBeforeWriteAfterRead the pair conflicts on both R2 (Raw) and R1 (War), and Raw on
// R2 must be reported. In BaseWrittenBetween, slot 1 changes R1 between the two accesses, so
// offsets 4 and 8 no longer prove different cells; in BaseWrittenElsewhere the write comes before
// both, so they do. Different base registers prove nothing, whatever the offsets.
const PairCase PairCases[] = {
    {"ReadAfterWrite", V, {"R1 <- R2 + R3", "R4 <- R1 + R5"}, 0, 1, Raw, "R1"},
    {"WriteAfterRead", V, {"R4 <- R1 + R5", "R1 <- R2 + R3"}, 0, 1, War, "R1"},
    {"WriteAfterWrite", V, {"R1 <- R2 + R3", "R1 <- R4 + R5"}, 0, 1, Waw, "R1"},
    {"IndependentRegisters", V, {"R1 <- R2 + R3", "R4 <- R5 - R6"}, 0, 1, std::nullopt, ""},
    {"ReadAfterReadIsFree", V, {"R1 <- R2 + R3", "R4 <- R2 + R3"}, 0, 1, std::nullopt, ""},
    {"LoadReadsItsBase", V, {"R1 <- R2 + R3", "R4 <- MEM[R1+8]"}, 0, 1, Raw, "R1"},
    {"StoreReadsItsBase", V, {"R1 <- R2 + R3", "MEM[R1+4] <- R5"}, 0, 1, Raw, "R1"},
    {"StoreWritesNoRegister", V, {"MEM[R1+4] <- R5", "R6 <- R1 + R5"}, 0, 1, std::nullopt, ""},
    {"ReadAfterWriteBeforeWriteAfterRead", V, {"R2 <- R1 + R3", "R1 <- R2 + R2"}, 0, 1, Raw, "R2"},
    {"SecondSourceRead", V, {"R5 <- R1 + R2", "R6 <- R7 + R5"}, 0, 1, Raw, "R5"},
    {"SameBaseOtherOffset", V, {"MEM[R1+4] <- R5", "R6 <- MEM[R1+8]"}, 0, 1, std::nullopt, ""},
    {"SameBaseSameOffset", V, {"MEM[R1+4] <- R5", "R6 <- MEM[R1 + 4]"}, 0, 1, Memory, ""},
    {"OtherBase", V, {"MEM[R1+4] <- R5", "R6 <- MEM[R2+8]"}, 0, 1, Memory, ""},
    {"BaseWrittenBetween",
     V,
     {"MEM[R1+4] <- R5", "R1 <- R2 + R3", "R6 <- MEM[R1+8]"},
     0,
     2,
     Memory,
     ""},
    {"BaseWrittenElsewhere",
     V,
     {"R1 <- R2 + R3", "MEM[R1+4] <- R5", "R6 <- MEM[R1+8]"},
     1,
     2,
     std::nullopt,
     ""},
    {"TwoLoadsAlike", V, {"R5 <- MEM[R1+4]", "R6 <- MEM[R1+4]"}, 0, 1, std::nullopt, ""},
    {"TwoStoresAlike", V, {"MEM[R1+4] <- R5", "MEM[R1+4] <- R6"}, 0, 1, Memory, ""},
    {"MinusZeroIsZero", V, {"MEM[R1-0] <- R5", "R6 <- MEM[R1]"}, 0, 1, Memory, ""},
    {"SignCounts", V, {"MEM[R1-4] <- R5", "R6 <- MEM[R1+4]"}, 0, 1, std::nullopt, ""},
    {"SpacesInTheOffset", V, {"MEM[R1+1 2] <- R5", "R6 <- MEM[R1+12]"}, 0, 1, Memory, ""},
    {"TenDigitsMayMeetAnything",
     V,
     {"MEM[R1+1234567890] <- R5", "R6 <- MEM[R1+8]"},
     0,
     1,
     Memory,
     ""},
    {"NineDigitsAreKnown",
     V,
     {"MEM[R1+123456789] <- R5", "R6 <- MEM[R1+8]"},
     0,
     1,
     std::nullopt,
     ""},
    {"FloatReadAfterWrite", M, {"D1 <- D2 * D3", "D4 <- D1 + D5"}, 0, 1, Raw, "D1"},
    {"FloatStoreThenOverwrite", M, {"MEM[R1+8] <- D4", "D4 <- D5 + D6"}, 0, 1, War, "D4"},
    {"SameIndexOtherFile", M, {"R1 <- R2 + R3", "D4 <- D1 + D5"}, 0, 1, std::nullopt, ""},
    {"MemoryToMemoryWrites", M, {"MEM[R1+0] <- MEM[R2+8]", "R3 <- MEM[R2+8]"}, 0, 1, Memory, ""},
    // Its write is to R1+0, its read meets only another read.
    {"MemoryToMemoryWriteApart",
     M,
     {"MEM[R1+0] <- MEM[R2+8]", "R3 <- MEM[R1+4]"},
     0,
     1,
     std::nullopt,
     ""},
    {"MemoryToMemoryReadsOnlyApart",
     M,
     {"R3 <- MEM[R1+4]", "MEM[R1+0] <- MEM[R1+8]"},
     0,
     1,
     std::nullopt,
     ""},
};

// The row's name becomes part of the test name, so googletest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Meaning, PairOrder, ::testing::ValuesIn(PairCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A record made by hand may name a base outside the register file: the
// answer is then "the addresses may meet", never a thrown range error.
TEST(ProgramMeaning, BaseOutsideTheRegisterFileProvesNothing) {
    for (int16_t base : {int16_t{-1}, int16_t{32}, int16_t{40}}) {
        MessageRecorder sink;
        TestSession session(SimKind::Varnel, sink);
        StoreProgram(session, {"MEM[R1+4] <- R5", "R6 <- MEM[R1+8]"});
        // A copy, so the edits below change only this store and not the session's.
        ProgramStore store = session.Store();
        // The control: with the base as typed, offsets 4 and 8 keep the accesses apart. A Memory
        // answer afterwards can therefore come only from the changed base.
        ASSERT_EQ(DependenceBetween(store, 0, 1), std::nullopt);
        // A store keeps its base register in the destination, a load in the first source. Both get
        // the same number, so the bases still match and only their range is wrong.
        store.Slot(0).destIndex = base;
        store.Slot(1).src1Index = base;
        const std::optional<Dependence> got = DependenceBetween(store, 0, 1);
        ASSERT_TRUE(got.has_value()) << base;
        EXPECT_EQ(got->kind, DependenceKind::Memory);
    }
}

TEST(MemoryOffset, ParsedIntoTheRecord) {
    struct Case {
        std::string line;
        // A store's offset belongs to the destination and a load's to the first source; the side
        // that is no memory operand is expected to stay 0.
        int32_t dest;
        int32_t src1;
    };
    // Blanks inside the number are dropped, so "- 1 2 " reads as -12, and a sign without digits
    // counts as 0. Nine digits with leading zeros still parse, to -7, but ten digits give
    // UnknownOffset.
    const Case cases[] = {
        {"MEM[R1+8] <- R2", 8, 0},          {"MEM[R1] <- R2", 0, 0},
        {"MEM[R1+] <- R2", 0, 0},           {"MEM[R1 - 1 2 ] <- R2", -12, 0},
        {"R2 <- MEM[R3-000000007]", 0, -7}, {"R2 <- MEM[R3+1234567890]", 0, UnknownOffset},
    };
    for (const Case& c : cases) {
        MessageRecorder sink;
        TestSession session(SimKind::Varnel, sink);
        StoreProgram(session, {c.line});
        EXPECT_EQ(session.Store().Slot(0).destOffset, c.dest) << c.line;
        EXPECT_EQ(session.Store().Slot(0).src1Offset, c.src1) << c.line;
    }
}

/// The program actually computed, on numbers: registers and memory cells
/// after running the records in `order` from the same start. Values wrap, so
/// addresses computed from results are as likely to meet as any.
class Computer {
public:
    explicit Computer(unsigned seed) : m_rng(seed) {}

    struct Machine {
        // Keyed by register index alone: integer and floating-point registers share one numbering,
        // as RegisterName also takes a single index.
        std::map<int, std::uint64_t> registers;
        // Holds only cells that were written, so comparing two machines also compares which
        // addresses were stored to.
        std::map<std::uint64_t, std::uint64_t> memory;
        bool operator==(const Machine&) const = default;
    };

    /// A start where registers hold small numbers, so that memory operands
    /// with different bases often reach the same cell.
    Machine Start() {
        Machine machine;
        // Every index is filled in advance, because reading a missing key through operator[] would
        // insert it and make two machines compare unequal. With four possible values, two base
        // registers start out equal about one time in four.
        for (int reg = 0; reg < 64; ++reg)
            machine.registers[reg] = std::uniform_int_distribution<std::uint64_t>(0, 3)(m_rng);
        return machine;
    }

    // Executes the records one after another, with no notion of cycles. The machine is taken by
    // value, so the caller can run a second order from the same start.
    static Machine Run(const ProgramStore& store, const std::vector<int>& order, Machine machine) {
        for (int slot : order) {
            const InstrRecord& r = store.Slot(slot);
            const std::uint64_t a = Read(machine, r.src1Kind, r.src1Index, r.src1Offset);
            std::uint64_t value = a;
            // With a single source the value is passed on unchanged, which covers loads, stores
            // and plain copies.
            if (r.src2Kind != OperandKind::NoOperand) {
                const std::uint64_t b = Read(machine, r.src2Kind, r.src2Index, 0);
                switch (r.operation) {
                case InstrKind::Add:
                    value = a + b;
                    break;
                case InstrKind::Sub:
                    // Unsigned arithmetic keeps wrapping well defined: 1 - 2 gives 2^64 - 1.
                    value = a - b;
                    break;
                case InstrKind::Mul:
                    value = a * b;
                    break;
                case InstrKind::Load:
                case InstrKind::Store:
                    break;
                }
            }
            // For a memory destination, destIndex is a base register that is read here, not
            // written.
            if (r.destKind == OperandKind::MemoryRef)
                machine.memory[Address(machine, r.destIndex, r.destOffset)] = value;
            else
                machine.registers[r.destIndex] = value;
        }
        return machine;
    }

private:
    // The offset is sign-extended before the unsigned addition, so base 6 with offset -4 wraps
    // round to address 2.
    static std::uint64_t Address(Machine& machine, int16_t base, int32_t offset) {
        return machine.registers[base] +
               static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
    }
    static std::uint64_t Read(Machine& machine, OperandKind kind, int16_t index, int32_t offset) {
        switch (kind) {
        case OperandKind::IntRegister:
        case OperandKind::FloatRegister:
            return machine.registers[index];
        case OperandKind::MemoryRef: {
            // A cell never written holds a value of its own address.
            const std::uint64_t address = Address(machine, index, offset);
            // Looked up with find, since operator[] would add the cell and a mere load would then
            // show up as a difference in memory.
            auto cell = machine.memory.find(address);
            // The multiplier is odd, so different addresses give different values modulo 2^64;
            // address 2 reads as 15839. A load that reaches another cell is thus noticed even if
            // nothing was stored there.
            return cell != machine.memory.end() ? cell->second : address * 7919U + 1U;
        }
        // Constants all read as one number whatever their text, the same in both orders.
        case OperandKind::Constant:
            return 41;
        case OperandKind::None:
        case OperandKind::NoOperand:
            return 0;
        }
        return 0;
    }

    std::mt19937 m_rng;
};

/// A reorder that turns no dependence round computes the same registers and
/// memory as the program did; the computer finds differences when it does.
TEST(ProgramMeaning, OrdersKeepingEveryDependenceComputeTheSame) {
    int reversedAndDiffering = 0;
    for (SimKind sim : {SimKind::Varnel, SimKind::Moskar}) {
        testing_support::ProgramGenerator generator(sim, sim == SimKind::Varnel ? 17U : 23U);
        Computer computer(5U);
        std::mt19937 shuffle(9U);
        // Over both machines this makes 3000 programs, each run in two orders from four starts.
        for (int n = 0; n < 1500; ++n) {
            const std::vector<std::string> lines = generator.Program();
            MessageRecorder sink;
            TestSession session(sim, sink);
            StoreProgram(session, lines);
            const ProgramStore& store = session.Store();
            std::vector<int> present(store.instrCount);
            std::iota(present.begin(), present.end(), 0);
            std::vector<int> order = present;
            std::shuffle(order.begin(), order.end(), shuffle);

            // The order is a shuffle of every slot, so an empty list means that each dependent
            // pair kept its order.
            const bool kept = ReversedDependences(store, order).empty();
            bool differs = false;
            // Whether two memory operands meet depends on the starting registers, so several
            // starts are tried and one difference is enough.
            for (int start = 0; start < 4; ++start) {
                const Computer::Machine begin = computer.Start();
                differs |=
                    !(Computer::Run(store, present, begin) == Computer::Run(store, order, begin));
            }
            // The claim holds in one direction only. A reversed dependence need not change the
            // result, for instance when two addresses that may meet do not, so those cases are
            // only counted.
            if (kept)
                EXPECT_FALSE(differs) << testing_support::Listing(lines);
            else
                reversedAndDiffering += differs ? 1 : 0;
        }
    }
    // The computer is able to tell two programs apart.
    EXPECT_GT(reversedAndDiffering, 100);
}

TEST(ProgramMeaning, ReversedPairsAreListedByTheirPlaceBefore) {
    MessageRecorder sink;
    TestSession session(SimKind::Varnel, sink);
    StoreProgram(session, {"R1 <- R2 + R3", "R4 <- R1 + R5", "MEM[R6+0] <- R4", "R7 <- MEM[R6+0]"});
    // Fully reversed, the program turns round three pairs: slots 0 and 1 through R1, 1 and 2
    // through R4, and 2 and 3 through the cell at R6+0.
    const std::vector<ReversedDependence> reversed =
        ReversedDependences(session.Store(), std::vector<int>{3, 2, 1, 0});
    ASSERT_EQ(reversed.size(), 3U);
    // The register index is taken from the result itself, so this checks only the pair and the
    // kind; the next check pins the register by name.
    EXPECT_EQ(reversed[0],
              (ReversedDependence{0, 1, {DependenceKind::Raw, reversed[0].dependence.reg}}));
    EXPECT_EQ(RegisterName(SimKind::Varnel, reversed[0].dependence.reg), "R1");
    EXPECT_EQ(reversed[1].earlier, 1);
    EXPECT_EQ(reversed[1].later, 2);
    EXPECT_EQ(reversed[2].dependence.kind, DependenceKind::Memory);
    EXPECT_TRUE(ReversedDependences(session.Store(), std::vector<int>{0, 1, 2}).empty())
        << "not an order of the whole program";
}

} // namespace
} // namespace tesmarin
