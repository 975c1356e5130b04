// Which pairs of instructions must keep their order for the program to go on
// computing the same thing.
#include "session/ProgramMeaning.h"

#include "chart/Explain.h"
#include "tests/session/TestSession.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

using testing_support::MessageRecorder;
using testing_support::TestSession;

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
    for (const std::string& line : program)
        session.Insert(std::u16string(line.begin(), line.end()));
    ASSERT_EQ(session.Store().instrCount, program.size());
}

class PairOrder : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairOrder, DependenceOfThePair) {
    const PairCase& c = GetParam();
    MessageRecorder sink;
    TestSession session(c.sim, sink);
    StoreProgram(session, c.program);

    const std::optional<Dependence> got = DependenceBetween(session.Store(), c.earlier, c.later);
    ASSERT_EQ(got.has_value(), c.kind.has_value());
    if (!got)
        return;
    EXPECT_EQ(got->kind, *c.kind);
    if (c.reg.empty())
        EXPECT_EQ(got->reg, -1);
    else
        EXPECT_EQ(RegisterName(c.sim, got->reg), c.reg);
}

constexpr auto V = SimKind::Varnel;
constexpr auto M = SimKind::Moskar;
using enum DependenceKind;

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

INSTANTIATE_TEST_SUITE_P(Meaning, PairOrder, ::testing::ValuesIn(PairCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MemoryOffset, ParsedIntoTheRecord) {
    struct Case {
        std::string line;
        int32_t dest;
        int32_t src1;
    };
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

} // namespace
} // namespace tesmarin
