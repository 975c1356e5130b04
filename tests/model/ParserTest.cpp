/*
 * Feeds single instruction lines to SyntaxCheck for both machines and compares what it leaves in a
 * ProgramStore, and what it returns, with tables of expected results. Of reduces a stored record
 * to the Fields that the tables spell out, while number, column, stages, dependencies and text are
 * checked beside it. The tables drive parameterized tests for accepted lines, rejected lines and
 * unread tails; separate tests cover line length, narrowing to Latin-1, numbering and the reuse of
 * the work record. Order matters within one store, because each accepted line takes the next slot
 * and a rejected one must take none. A last test runs random text on after generated instructions
 * and checks that cutting off the reported tail gives the same record.
 */
#include "model/Parser.h"

#include "model/TextCodec.h"
#include "tests/session/GeneratedPrograms.h"

#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {
namespace {

/// The parsed fields of a record, in record order.
struct Fields {
    // The tables and Of fill this struct by position, so the order of the members is part of every
    // table row. Exchanging the two source pairs would still compile, as their types agree, and
    // would silently swap the expectations.
    OperandKind destKind;
    int16_t destIndex;
    MemAccessKind kind;
    InstrKind operation;
    OperandKind src1Kind;
    int16_t src1Index;
    OperandKind src2Kind;
    int16_t src2Index;
    // EXPECT_EQ needs this comparison, and being defaulted it takes in any member added later.
    bool operator==(const Fields&) const = default;
};

// GoogleTest finds this operator through the namespace and uses it to print both sides of a failed
// comparison. Kinds appear as their numeric codes, because the lambda casts each enumeration to
// int before streaming.
std::ostream& operator<<(std::ostream& os, const Fields& f) {
    const auto n = [](auto code) { return static_cast<int>(code); };
    return os << "{dest " << n(f.destKind) << "/" << f.destIndex << ", kind " << n(f.kind)
              << ", op " << n(f.operation) << ", src1 " << n(f.src1Kind) << "/" << f.src1Index
              << ", src2 " << n(f.src2Kind) << "/" << f.src2Index << "}";
}

// Number, column, stages, dependencies, memory offsets and text are left out, so a test that cares
// about them has to check them separately.
Fields Of(const InstrRecord& r) {
    return {r.destKind, r.destIndex, r.kind,     r.operation,
            r.src1Kind, r.src1Index, r.src2Kind, r.src2Index};
}

std::string SimName(SimKind sim) {
    switch (sim) {
    case SimKind::Varnel:
        return "Varnel";
    case SimKind::Moskar:
        return "Moskar";
    }
    // Reached only by a value outside the two named machines; without it the function could end
    // without returning a string.
    return "?";
}

// Tests loop over this array and make a fresh store inside the loop, so one machine's records
// cannot reach the other's checks.
constexpr SimKind BothSims[] = {SimKind::Varnel, SimKind::Moskar};

// ---------------------------------------------------------------------------
// Accepted shapes with every field the parser fills.

enum class On { Both, Varnel, Moskar };

// The same line may need two rows, because the machines record it differently: "R1 <- MEM[R2-4]"
// gives the operation Add on Varnel and Load on Moskar. The `on` member picks the machines a row
// applies to.
struct AcceptedCase {
    const char* name;
    On on;
    std::string_view line;
    Fields fields;
};

constexpr OperandKind R = OperandKind::IntRegister;
constexpr OperandKind D = OperandKind::FloatRegister;
constexpr OperandKind M = OperandKind::MemoryRef;
constexpr OperandKind C = OperandKind::Constant;
constexpr OperandKind N = OperandKind::NoOperand;
// The `kind` field: no memory access, a memory access, a Moskar store.
constexpr MemAccessKind NoMem = MemAccessKind::None;
// Varnel records a store with this kind too. A copy from memory to memory keeps it on both
// machines, even on Moskar, where an ordinary store gets the Store kind.
constexpr MemAccessKind Mem = MemAccessKind::Memory;
constexpr MemAccessKind St = MemAccessKind::Store;
// The `operation` field.
constexpr InstrKind Add = InstrKind::Add;
constexpr InstrKind Sub = InstrKind::Sub;
constexpr InstrKind Mul = InstrKind::Mul;
constexpr InstrKind Load = InstrKind::Load;
constexpr InstrKind Store = InstrKind::Store;

// Each row reads destination, access kind, operation, first source, second source. Float registers
// follow the integer ones in the index, so D0 is 16 and D7 is 23. A constant's value is not kept:
// 12, 4 and 3 all give index 100, and an absent second source gives 99. Where the line has no
// operator the operation is Add, except for Moskar's loads and stores.
const AcceptedCase AcceptedCases[] = {
    {"Add", On::Both, "R1 <- R2 + R3", {R, 1, NoMem, Add, R, 2, R, 3}},
    {"NoSpaces", On::Both, "R1<-R2+R3", {R, 1, NoMem, Add, R, 2, R, 3}},
    {"Multiply", On::Both, "R10 <- R2 * R3", {R, 10, NoMem, Mul, R, 2, R, 3}},
    {"Subtract", On::Both, "R1 <- R12 - R3", {R, 1, NoMem, Sub, R, 12, R, 3}},
    {"HighestAndLowest", On::Both, "R15 <- R0 * R15", {R, 15, NoMem, Mul, R, 0, R, 15}},
    {"ConstantSecond", On::Both, "R4 <- R1 + 12", {R, 4, NoMem, Add, R, 1, C, 100}},
    {"ConstantThenText", On::Both, "R1 <- R2 + 4x", {R, 1, NoMem, Add, R, 2, C, 100}},
    {"TextAfterSecond", On::Both, "R1 <- R2 + R3 R4", {R, 1, NoMem, Add, R, 2, R, 3}},
    {"ManySpaces", On::Both, "R1    <-    R2    -    R3", {R, 1, NoMem, Sub, R, 2, R, 3}},
    {"LoadVarnel", On::Varnel, "R1 <- MEM[R2-4]", {R, 1, Mem, Add, M, 2, N, 99}},
    {"LoadMoskar", On::Moskar, "R1 <- MEM[R2-4]", {R, 1, Mem, Load, M, 2, N, 99}},
    {"LoadTextIgnoredVarnel", On::Varnel, "R1 <- MEM[R2+8] + R3", {R, 1, Mem, Add, M, 2, N, 99}},
    {"LoadTextIgnoredMoskar", On::Moskar, "R1 <- MEM[R2+8] + R3", {R, 1, Mem, Load, M, 2, N, 99}},
    {"StoreVarnel", On::Varnel, "MEM[R3+8] <- R5", {M, 3, Mem, Add, R, 5, N, 99}},
    {"StoreMoskar", On::Moskar, "MEM[R3+8] <- R5", {M, 3, St, Store, R, 5, N, 99}},
    {"StoreTrailingSpaces", On::Moskar, "MEM[R3] <- R5   ", {M, 3, St, Store, R, 5, N, 99}},
    {"MemToMemVarnel", On::Varnel, "MEM[R1] <- MEM[R2]", {M, 1, Mem, Add, M, 2, N, 99}},
    {"MemToMemMoskar", On::Moskar, "MEM[R1] <- MEM[R2]", {M, 1, Mem, Load, M, 2, N, 99}},
    {"FloatMultiply", On::Moskar, "D1 <- D2 * D3", {D, 17, NoMem, Mul, D, 18, D, 19}},
    {"FloatAdd", On::Moskar, "D0 <- D7 + D0", {D, 16, NoMem, Add, D, 23, D, 16}},
    {"FloatConstant", On::Moskar, "D7 <- D0 - 3", {D, 23, NoMem, Sub, D, 16, C, 100}},
    {"MoveInteger", On::Moskar, "R1 <- R2", {R, 1, NoMem, Add, R, 2, N, 99}},
    {"MoveFloat", On::Moskar, "D1 <- D2", {D, 17, NoMem, Add, D, 18, N, 99}},
    {"MoveTrailingSpaces", On::Moskar, "D1 <- D2   ", {D, 17, NoMem, Add, D, 18, N, 99}},
    {"StoreFloat", On::Moskar, "MEM[R3+8] <- D5", {M, 3, St, Store, D, 21, N, 99}},
};

class ParserAccepts : public testing::TestWithParam<AcceptedCase> {};

TEST_P(ParserAccepts, StoresRecord) {
    const AcceptedCase& c = GetParam();
    for (SimKind sim : BothSims) {
        // A row meant for one machine is skipped for the other, whose result for that line is
        // covered by another row or by the rejected cases.
        if ((c.on == On::Varnel && sim != SimKind::Varnel) ||
            (c.on == On::Moskar && sim != SimKind::Moskar))
            continue;
        SCOPED_TRACE(SimName(sim));
        ProgramStore store;
        const ParseResult result = SyntaxCheck(sim, store, c.line);
        EXPECT_TRUE(result.accepted) << result.message;
        EXPECT_EQ(result.message, "");
        // Fatal on purpose: if nothing was stored, the checks of slot 0 below would compare a
        // blank record and bury the real failure.
        ASSERT_EQ(store.instrCount, 1);
        const InstrRecord& rec = store.slots[0];
        EXPECT_EQ(Of(rec), c.fields);
        EXPECT_EQ(rec.number, 1);
        EXPECT_EQ(rec.column, 0);
        EXPECT_EQ(rec.stage, 0);
        EXPECT_EQ(rec.savedStage, 0);
        EXPECT_TRUE(rec.deps.empty());
        // The text is kept exactly as typed, trailing spaces and ignored words included, although
        // the fields hold none of that.
        EXPECT_EQ(rec.text, c.line);
    }
}

// The lambda turns the `name` member into the last part of the test name. GoogleTest needs these
// to be unique within the suite and made of letters, digits and underscores, so a new row must
// follow that.
INSTANTIATE_TEST_SUITE_P(Shapes, ParserAccepts, testing::ValuesIn(AcceptedCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Every way of writing a memory operand that the reader takes; only the base
// register is kept.
TEST(ParserAccepts, MemoryOperandSpellings) {
    // Spaces are allowed inside the brackets and even between the digits of the offset, and a sign
    // may stand without digits. The second member is the expected base index: "MEM[R15+99]" must
    // give 15 and not something mixed with the offset.
    const std::pair<std::string_view, int16_t> operands[] = {
        {"MEM[R1]", 1},   {"MEM[R1+]", 1},     {"MEM[ R1 ]", 1},       {"MEM[R1 + 1 2]", 1},
        {"MEM[R1-0]", 1}, {"MEM[R15+99]", 15}, {"MEM[  R7 -  0 ]", 7}, {"MEM[R0- 4 4 4]", 0},
    };
    for (SimKind sim : BothSims) {
        for (const auto& [operand, base] : operands) {
            SCOPED_TRACE(SimName(sim) + " " + std::string(operand));
            ProgramStore store;
            // Placing the operand on the right makes the line a load, so the base register arrives
            // in the first source.
            EXPECT_TRUE(SyntaxCheck(sim, store, "R4 <- " + std::string(operand)).accepted);
            ASSERT_EQ(store.instrCount, 1);
            EXPECT_EQ(store.slots[0].src1Kind, M);
            EXPECT_EQ(store.slots[0].src1Index, base);
        }
    }
}

// ---------------------------------------------------------------------------
// Every message at its trigger. An empty expectation means the line is
// accepted by that machine.

struct RejectedCase {
    // Each row carries one expectation per machine because they disagree on float registers and on
    // moves: "D1 <- D2" is a bad register name for Varnel and a valid move for Moskar.
    const char* name;
    std::string_view line;
    std::string_view varnel;
    std::string_view moskar;
};

// The messages exactly as the student reads them.
namespace t {
// EnglishOf looks these texts up in the catalogue by exact comparison, so a changed wording has to
// be changed in both places, accents included.
constexpr std::string_view Format = "Formátum: Cél <- Forrás";
constexpr std::string_view StoreSourceExpression = "ST utasítás forrása nem lehet kifejezés";
constexpr std::string_view TypeErrorOperand1 = "Típushiba:eredmény/operandus 1";
constexpr std::string_view TypeErrorOperand2 = "Típushiba:eredmény/operandus 2";
constexpr std::string_view BadOperation = "Nem megengedett művelet";
constexpr std::string_view BadRegisterName = "Helytelen regiszternév";
constexpr std::string_view BadMemoryRef = "Helytelen memória hivatkozás";
constexpr std::string_view BadSymbol = "Helytelen szimbólum";
constexpr std::string_view LineTooLong = "Az utasítás legfeljebb 59 karakter lehet";
} // namespace t
constexpr std::string_view Ok = {};

// The rows also fix which complaint wins. A line that starts with a digit gets the format message
// even when an arrow follows, as in "5 <- R1 + R2". In "R1 <- 5 / R3" the constant is reported
// before the operator is judged. "MEM[R1] <- D2 + D3" fails on the register name for Varnel, but
// on the expression for Moskar, which knows D2.
const RejectedCase RejectedCases[] = {
    {"EmptyLine", "", t::BadSymbol, t::BadSymbol},
    {"LeadingSpace", " R1 <- R2 + R3", t::BadSymbol, t::BadSymbol},
    {"LeadingTab", "\tR1 <- R2 + R3", t::BadSymbol, t::BadSymbol},
    {"LowerCaseRegister", "r1 <- R2 + R3", t::BadSymbol, t::BadSymbol},
    {"DigitFirst", "5 <- R1 + R2", t::Format, t::Format},
    {"DigitsOnly", "12", t::Format, t::Format},
    {"NoArrow", "R1 = R2 + R3", t::Format, t::Format},
    {"SplitArrow", "R1 < - R2 + R3", t::Format, t::Format},
    {"DestinationOnly", "R1", t::Format, t::Format},
    {"NothingAfterArrow", "R1 <-", t::BadSymbol, t::BadSymbol},
    {"SpacesAfterArrow", "R1 <-   ", t::BadSymbol, t::BadSymbol},
    {"ConstantFirstSource", "R1 <- 5 + R2", t::TypeErrorOperand1, t::TypeErrorOperand1},
    {"ConstantStored", "MEM[R2] <- 5", t::TypeErrorOperand1, t::TypeErrorOperand1},
    {"NegativeConstant", "R1 <- R2 + -5", t::BadSymbol, t::BadSymbol},
    {"MissingSecondSource", "R1 <- R2 +", t::BadSymbol, t::BadSymbol},
    {"SpaceThenEndAfterOperator", "R1 <- R2 *   ", t::BadSymbol, t::BadSymbol},
    {"MemorySecondSource", "R1 <- R2 + MEM[R3]", t::TypeErrorOperand2, t::TypeErrorOperand2},
    {"Division", "R1 <- R2 / R3", t::BadOperation, t::BadOperation},
    {"TabBeforeOperator", "R1 <- R2\t+ R3", t::BadOperation, t::BadOperation},
    {"TwoRegisters", "R1 <- R2 R3", t::BadOperation, t::BadOperation},
    {"NoOperator", "R1 <- R2", t::BadOperation, Ok},
    {"NoOperatorTrailingSpaces", "R1 <- R2   ", t::BadOperation, Ok},
    {"StoreExpression", "MEM[R2+8] <- R1 + R3", t::StoreSourceExpression, t::StoreSourceExpression},
    {"StoreTrailingText", "MEM[R2] <- R1 x", t::StoreSourceExpression, t::StoreSourceExpression},
    {"StoreTrailingTab", "MEM[R2] <- R1\t", t::StoreSourceExpression, t::StoreSourceExpression},
    {"MemToMemExpression", "MEM[R1] <- MEM[R2] + R3", t::StoreSourceExpression,
     t::StoreSourceExpression},
    {"RegisterBeyond15", "R16 <- R1 + R2", t::BadRegisterName, t::BadRegisterName},
    {"LeadingZeroRegister", "R1 <- R01 + R2", t::BadRegisterName, t::BadRegisterName},
    {"BareR", "R <- R1 + R2", t::BadRegisterName, t::BadRegisterName},
    {"BadSecondRegister", "R1 <- R2 + R99", t::BadRegisterName, t::BadRegisterName},
    {"FloatRegisterBeyond7", "D8 <- D1 + D2", t::BadRegisterName, t::BadRegisterName},
    {"BareD", "D <- D1", t::BadRegisterName, t::BadRegisterName},
    {"FloatProgram", "D1 <- D2 + D3", t::BadRegisterName, Ok},
    {"FloatMove", "D1 <- D2", t::BadRegisterName, Ok},
    {"FloatStored", "MEM[R1] <- D2", t::BadRegisterName, Ok},
    {"FloatStoredExpression", "MEM[R1] <- D2 + D3", t::BadRegisterName, t::StoreSourceExpression},
    {"FloatSecondSource", "R1 <- R2 + D3", t::BadRegisterName, t::TypeErrorOperand2},
    {"IntSecondSourceOfFloat", "D1 <- D2 + R3", t::BadRegisterName, t::TypeErrorOperand2},
    {"FloatFromIntegers", "D1 <- R2 + R3", t::BadRegisterName, t::TypeErrorOperand1},
    {"FloatLoad", "D1 <- MEM[R2]", t::BadRegisterName, t::TypeErrorOperand1},
    {"IntFromFloat", "R1 <- D2", t::BadRegisterName, t::TypeErrorOperand1},
    {"SpaceBeforeBracket", "R1 <- MEM [R1]", t::BadMemoryRef, t::BadMemoryRef},
    {"LowerCaseMem", "R1 <- Mem[R1]", t::BadMemoryRef, t::BadMemoryRef},
    {"BareM", "M <- R1", t::BadMemoryRef, t::BadMemoryRef},
    {"FloatBase", "R1 <- MEM[D1]", t::BadMemoryRef, t::BadMemoryRef},
    {"FloatBaseStored", "MEM[D1] <- R2", t::BadMemoryRef, t::BadMemoryRef},
    {"ConstantBase", "R1 <- MEM[4]", t::BadMemoryRef, t::BadMemoryRef},
    {"BaseBeyond15", "R1 <- MEM[R16]", t::BadRegisterName, t::BadRegisterName},
    {"BaseLeadingZero", "R1 <- MEM[R01]", t::BadRegisterName, t::BadRegisterName},
    {"BareBase", "R1 <- MEM[R+4]", t::BadRegisterName, t::BadRegisterName},
    {"NoClosingBracket", "R1 <- MEM[R1", t::BadMemoryRef, t::BadMemoryRef},
    {"NoClosingAfterOffset", "R1 <- MEM[R1+4", t::BadMemoryRef, t::BadMemoryRef},
    {"ScaledOffset", "R1 <- MEM[R1*4]", t::BadMemoryRef, t::BadMemoryRef},
    {"LetterInOffset", "R1 <- MEM[R1+4x]", t::BadMemoryRef, t::BadMemoryRef},
    {"TwoSigns", "R1 <- MEM[R1+-4]", t::BadMemoryRef, t::BadMemoryRef},
    {"UnclosedDestination", "MEM[R1 <- R2", t::BadMemoryRef, t::BadMemoryRef},
    // The first error met wins.
    {"NameBeforeOperator", "R1 <- R99 / R3", t::BadRegisterName, t::BadRegisterName},
    {"KindBeforeOperator", "R1 <- 5 / R3", t::TypeErrorOperand1, t::TypeErrorOperand1},
    {"KindBeforeStoreRest", "MEM[R1] <- 5 + 3", t::TypeErrorOperand1, t::TypeErrorOperand1},
    {"ArrowBeforeSource", "R1 -> R99", t::Format, t::Format},
};

// Two tests share this fixture, so each row runs once with the default language, which gives the
// Hungarian texts, and once in English.
class ParserRejects : public testing::TestWithParam<RejectedCase> {};

// One earlier instruction is in the store: a rejected line must leave it, the
// count exactly as they were.
TEST_P(ParserRejects, ReturnsOneMessageAndChangesNothing) {
    const RejectedCase& c = GetParam();
    for (SimKind sim : BothSims) {
        SCOPED_TRACE(SimName(sim));
        const std::string_view expected = sim == SimKind::Varnel ? c.varnel : c.moskar;
        ProgramStore store;
        // This line is valid on both machines and fills slot 0, which gives the test something a
        // rejected line could damage.
        SyntaxCheck(sim, store, "R5 <- R6 * R7");
        ASSERT_EQ(store.instrCount, 1);
        const Fields before = Of(store.slots[0]);

        const ParseResult result = SyntaxCheck(sim, store, c.line);
        // This machine takes the line, so it must land beside the first one and bring the count to
        // 2. The checks for rejection below do not apply.
        if (expected.empty()) {
            EXPECT_TRUE(result.accepted) << result.message;
            EXPECT_EQ(store.instrCount, 2);
            continue;
        }
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(result.message, expected);
        EXPECT_EQ(result.ignoredTail, "");
        EXPECT_EQ(store.instrCount, 1);
        EXPECT_EQ(Of(store.slots[0]), before);
        // The slot after the last instruction must still equal a default record. A parser that
        // wrote its fields there before finding the error would keep the count right and fail
        // here.
        EXPECT_EQ(Of(store.slots[1]), Of(InstrRecord{}));
        EXPECT_EQ(store.slots[1].number, 0);
        EXPECT_TRUE(store.slots[1].text.empty());
    }
}

/// The English of a Hungarian catalogue text.
std::string_view EnglishOf(std::string_view hungarian) {
    // A linear search by Hungarian text. An unknown text is recorded as a failure without stopping
    // the test, and the empty view returned then fails the caller's comparison with a real message
    // as well.
    for (const TextEntry& entry : Catalogue)
        if (entry.hu == hungarian)
            return entry.en;
    ADD_FAILURE() << "not a catalogue text: " << hungarian;
    return {};
}

// In English the same error is found and reported in English words; the
// store is left alike.
TEST_P(ParserRejects, EnglishNamesTheSameError) {
    const RejectedCase& c = GetParam();
    for (SimKind sim : BothSims) {
        SCOPED_TRACE(SimName(sim));
        const std::string_view expected = sim == SimKind::Varnel ? c.varnel : c.moskar;
        // The store starts empty here, so the count alone tells the outcome: 1 for an accepted
        // line, 0 for a refused one.
        ProgramStore store;
        const ParseResult result = SyntaxCheck(sim, store, c.line, Lang::En);
        EXPECT_EQ(result.accepted, expected.empty());
        EXPECT_EQ(result.message, expected.empty() ? std::string_view() : EnglishOf(expected));
        EXPECT_EQ(store.instrCount, expected.empty() ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, ParserRejects, testing::ValuesIn(RejectedCases),
                         [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------------------
// Length of a line.

TEST(ParserLength, FiftyNineCharactersAcceptedSixtyRefused) {
    // The instruction takes 13 characters and 46 spaces bring it to 59, the longest line allowed.
    // Trailing spaces therefore count towards the length, and one more character makes 60.
    const std::string longest = "R1 <- R2 + R3" + std::string(46, ' ');
    ASSERT_EQ(longest.size(), 59u);
    const std::string tooLong = longest + "x";
    for (SimKind sim : BothSims) {
        SCOPED_TRACE(SimName(sim));
        ProgramStore store;
        EXPECT_TRUE(SyntaxCheck(sim, store, longest).accepted);
        ASSERT_EQ(store.instrCount, 1);
        EXPECT_EQ(store.slots[0].text, longest);

        // Tries both the first length over the limit and one far beyond it. The store already
        // holds the longest valid line, and the count must stay at 1 after each refusal.
        for (const std::string& line : {tooLong, std::string(10'000, 'R')}) {
            const ParseResult result = SyntaxCheck(sim, store, line);
            EXPECT_FALSE(result.accepted);
            EXPECT_EQ(result.message, t::LineTooLong);
            EXPECT_EQ(store.instrCount, 1);
        }
    }
}

// A valid instruction longer than 59 characters is refused for its length,
// before any of its parts is looked at.
TEST(ParserLength, LengthIsCheckedBeforeParsing) {
    // Sixty spaces would give the bad symbol message if they were parsed, since a leading space is
    // refused with it. Getting the length message shows which check runs first.
    ProgramStore store;
    EXPECT_EQ(SyntaxCheck(SimKind::Varnel, store, std::string(60, ' ')).message, t::LineTooLong);
}

// ---------------------------------------------------------------------------
// Narrowing: only Latin-1 characters survive; nothing becomes a register name.

TEST(ParserNarrowing, CharactersBeyondLatin1NeverBecomeInstructionText) {
    // The line is held as UTF-16, the way it is typed, because the characters in question cannot
    // be written in the Latin-1 text that the parser reads.
    struct Case {
        std::u16string_view typed;
        std::string_view message;
    };
    // U+0152 "Œ" has the low byte of "R"; U+015B "ś" that of "[", U+012B "ī" that of "+".
    const Case cases[] = {
        {u"\u01521 <- R2 + R3", t::BadSymbol},    {u"R1 <- R2 + \u01523", t::BadSymbol},
        {u"R1 <- MEM[\u01522]", t::BadMemoryRef}, {u"R1 <- MEM\u015BR2]", t::BadMemoryRef},
        {u"R1 <- R2 \u012B R3", t::BadOperation},
    };
    for (SimKind sim : BothSims) {
        for (const Case& c : cases) {
            SCOPED_TRACE(SimName(sim) + " " + Utf16ToUtf8(c.typed));
            ProgramStore store;
            // Narrowing must come before parsing, as SyntaxCheck takes bytes. If NarrowText simply
            // kept the low byte, U+0152 would turn into 0x52, which is "R", and the first case
            // would be accepted as "R1 <- R2 + R3". The expected message shows that this does not
            // happen.
            EXPECT_EQ(SyntaxCheck(sim, store, NarrowText(c.typed)).message, c.message);
            EXPECT_EQ(store.instrCount, 0);
        }
    }
}

// Latin-1 letters after the second source are kept in the instruction text.
TEST(ParserNarrowing, IgnoredLatin1TextIsKept) {
    ProgramStore store;
    // Narrowing gives one byte per character, so U+00E9 becomes 0xE9. The stored text is thus
    // Latin-1 and not UTF-8, where the same letter would take two bytes.
    const std::string line = NarrowText(u"R1 <- R2 + R3 \u00E9l\u00E9");
    SyntaxCheck(SimKind::Moskar, store, line);
    ASSERT_EQ(store.instrCount, 1);
    EXPECT_EQ(store.slots[0].text, "R1 <- R2 + R3 \xE9l\xE9");
}

// ---------------------------------------------------------------------------
// Numbering.

TEST(ParserNumbering, NumbersColumnsAndTextsFollowTheOrderOfLines) {
    // Covers an addition, a store and a subtraction with a constant, so that the numbering is seen
    // not to depend on the shape of the line.
    const std::string lines[] = {"R1 <- R2 + R3", "R4 <- R1 + R1", "MEM[R4+8] <- R1",
                                 "R6 <- R6 - 1"};
    for (SimKind sim : BothSims) {
        SCOPED_TRACE(SimName(sim));
        ProgramStore store;
        for (const std::string& line : lines)
            SyntaxCheck(sim, store, line);
        ASSERT_EQ(store.instrCount, 4);
        // Numbers count from 1 and columns from 0: the store in the third place has number 3 and
        // column 2.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(store.slots[k].number, k + 1);
            EXPECT_EQ(store.slots[k].column, k);
            EXPECT_EQ(store.slots[k].text, lines[k]);
        }
    }
}

// Equal lines are separate instructions. The parser must not merge them or reuse the first one's
// number.
TEST(ParserNumbering, SameLineTwiceGivesConsecutiveNumbers) {
    ProgramStore store;
    SyntaxCheck(SimKind::Varnel, store, "R1 <- R1 + R1");
    SyntaxCheck(SimKind::Varnel, store, "R1 <- R1 + R1");
    EXPECT_EQ(store.instrCount, 2);
    EXPECT_EQ(store.slots[1].number, 2);
}

// The number stands after an "i" with one space on either side. Both spaces belong to the result,
// so code that joins this part to others must not add its own.
TEST(ParserNumbering, NumberPartFormat) {
    EXPECT_EQ(NumberPart(3), " i3 ");
    EXPECT_EQ(NumberPart(8), " i8 ");
}

// ---------------------------------------------------------------------------
// The work record is reused for every line: nothing of an earlier parse may
// reach a later record.

TEST(ParserWorkRecord, NothingLeaksFromAnEarlierParse) {
    // The first line runs only to leave something in the store's work record; the expectations
    // belong to the second. Each pair is chosen so that a leftover would show: after "R1 <- R2 *
    // R3" a Varnel store must be back to Add, although no operator in its own text sets it.
    struct Case {
        const char* name;
        SimKind sim;
        std::string_view earlier;
        std::string_view line;
        Fields fields;
    };
    const Case cases[] = {
        // Varnel never sets an operation code without an operator.
        {"VarnelStoreAfterMultiply",
         SimKind::Varnel,
         "R1 <- R2 * R3",
         "MEM[R1+4] <- R2",
         {M, 1, Mem, Add, R, 2, N, 99}},
        {"VarnelLoadAfterSubtract",
         SimKind::Varnel,
         "R1 <- R2 - R3",
         "R4 <- MEM[R1]",
         {R, 4, Mem, Add, M, 1, N, 99}},
        {"MoskarMoveAfterMultiply",
         SimKind::Moskar,
         "D1 <- D2 * D3",
         "D4 <- D1",
         {D, 20, NoMem, Add, D, 17, N, 99}},
        {"MoskarAddAfterStore",
         SimKind::Moskar,
         "MEM[R1] <- R2",
         "R3 <- R4 + 5",
         {R, 3, NoMem, Add, R, 4, C, 100}},
        // A rejected line that filled much of the work record.
        {"VarnelStoreAfterRejected",
         SimKind::Varnel,
         "R1 <- R2 * R16",
         "MEM[R1] <- R2",
         {M, 1, Mem, Add, R, 2, N, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramStore store;
        SyntaxCheck(c.sim, store, c.earlier);
        // Whatever the steppers or an earlier parse left in the work record.
        store.parseRecord.stage = 5;
        // Planted by hand, since parsing alone would not put such values there. If the next parse
        // failed to reset them they would be copied into the stored record and fail the zero
        // checks below.
        store.parseRecord.savedStage = 7;
        store.parseRecord.column = 6;
        // Dependencies are a list, so a missing reset would carry this entry over into the new
        // record.
        store.parseRecord.deps.push_back(
            DependencyLink{DepKind::Raw, 0, OperandKind::IntRegister, 1, 1, true});
        SyntaxCheck(c.sim, store, c.line);
        // The last filled slot is used instead of a fixed one because the first line may have been
        // rejected. Then the second line sits in slot 0 with number 1; otherwise it is in slot 1
        // with number 2.
        const InstrRecord& rec = store.slots[store.instrCount - 1];
        EXPECT_EQ(Of(rec), c.fields);
        EXPECT_EQ(rec.stage, 0);
        EXPECT_EQ(rec.savedStage, 0);
        EXPECT_EQ(rec.column, store.instrCount - 1);
        EXPECT_EQ(rec.number, store.instrCount);
        EXPECT_TRUE(rec.deps.empty());
        EXPECT_EQ(rec.text, c.line);
    }
}

// ---------------------------------------------------------------------------
// What follows a complete instruction is not read: the parser says what it
// left, so that a student learns that "R4 <- R1 + R1" run on to the end of
// the line was never stored.

struct TailCase {
    // An empty `tail` means that the parser read everything of interest, not that the line is
    // refused: every row here must be accepted.
    const char* name;
    On on;
    std::string_view line;
    std::string_view tail;
};

using namespace std::string_view_literals;

// A register name ends after its digits, so "R3R4 <- R1 + R1" splits behind R3. A constant goes on
// over digits and spaces, which is why "1 2 " leaves nothing while "4x" leaves the letter. Rows
// with a NUL need the sv suffix, because a plain literal turned into a string_view would already
// stop at the NUL and the case would test nothing.
const TailCase TailCases[] = {
    {"SecondInstructionRunOn", On::Both, "R1 <- R2 + R3R4 <- R1 + R1", "R4 <- R1 + R1"},
    {"WordAfterSecondSource", On::Both, "R1 <- R2 + R3 R4", "R4"},
    {"DigitAfterRegister", On::Both, "R1 <- R2 + R15 7", "7"},
    {"SpacesAroundTail", On::Both, "R1 <- R2 + R3   x  ", "x"},
    {"OnlySpacesFollow", On::Both, "R1 <- R2 + R3   ", ""},
    {"OnlyWhiteSpaceFollows", On::Both, "R1 <- R2 + R3 \t \r", ""},
    {"NothingFollows", On::Both, "R1 <- R2 + R3", ""},
    {"ConstantDigits", On::Both, "R4 <- R1 + 12", ""},
    {"ConstantDigitsApart", On::Both, "R4 <- R1 + 1 2 ", ""},
    {"LetterAfterConstant", On::Both, "R1 <- R2 + 4x", "x"},
    {"InstructionAfterConstant", On::Both, "R4 <- R1 + 12R5 <- R4 + R4", "R5 <- R4 + R4"},
    {"ExpressionAfterLoad", On::Both, "R1 <- MEM[R2+8] + R3", "+ R3"},
    {"BracketAfterLoad", On::Both, "R1 <- MEM[R2+8]]", "]"},
    {"SpacesAfterLoad", On::Both, "R1 <- MEM[R2+8]  ", ""},
    {"SpacesAfterStore", On::Both, "MEM[R3+8] <- R5   ", ""},
    {"SpacesAfterMove", On::Moskar, "D1 <- D2   ", ""},
    {"FloatInstructionRunOn", On::Moskar, "D1 <- D2 * D3D4 <- D1 + D1", "D4 <- D1 + D1"},
    {"Latin1Tail", On::Both, "R1 <- R2 + R3 \xE9t", "\xE9t"},
    // A NUL ends the line: what stands after it is not part of the line.
    {"TextAfterNul", On::Both, "R1 <- R2 + R3\0R4 <- R1 + R1"sv, ""},
    {"TailBeforeNul", On::Both, "R1 <- R2 + R3 x \0y"sv, "x"},
};

class ParserTail : public testing::TestWithParam<TailCase> {};

// The line is stored as typed; the tail is reported without the spaces
// around it, and only once something other than white space follows.
TEST_P(ParserTail, ReportsWhatWasNotRead) {
    const TailCase& c = GetParam();
    for (SimKind sim : BothSims) {
        if ((c.on == On::Varnel && sim != SimKind::Varnel) ||
            (c.on == On::Moskar && sim != SimKind::Moskar))
            continue;
        SCOPED_TRACE(SimName(sim));
        ProgramStore store;
        const ParseResult result = SyntaxCheck(sim, store, c.line);
        ASSERT_TRUE(result.accepted) << result.message;
        EXPECT_EQ(result.ignoredTail, c.tail);
        // Without a NUL, find returns npos and substr gives the whole line. With one, the stored
        // text must end just before it, so "R1 <- R2 + R3" is kept and the instruction behind the
        // NUL is dropped.
        EXPECT_EQ(store.slots[0].text, c.line.substr(0, c.line.find('\0')));
    }
}

INSTANTIATE_TEST_SUITE_P(Tails, ParserTail, testing::ValuesIn(TailCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Over generated instructions of both machines with random text run on: the
// tail is a trimmed piece of the line with only white space after it, and
// the line cut before it is the same instruction with nothing left over.
TEST(ParserTail, CuttingTheTailOffChangesNothing) {
    // Mostly characters from the instruction syntax itself, so the added text often looks like the
    // start of another instruction, operand or offset rather than plain noise.
    constexpr std::string_view alphabet = " RDM0123456789+-*<[]Ex\t";
    constexpr std::string_view space = " \t\r\n\v\f";
    int tails = 0;
    for (SimKind sim : BothSims) {
        SCOPED_TRACE(SimName(sim));
        // Fixed seeds for the program generator and the random engine let a failing line be met
        // again on the next run with the same standard library.
        testing_support::ProgramGenerator programs(sim, 24);
        std::mt19937 rng(7);
        for (int round = 0; round < 300; ++round) {
            for (const std::string& instruction : programs.Program()) {
                std::string line = instruction;
                const int extra = std::uniform_int_distribution<int>(0, 12)(rng);
                for (int k = 0; k < extra; ++k)
                    line += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() -
                                                                                       1)(rng)];
                ProgramStore store;
                const ParseResult result = SyntaxCheck(sim, store, line);
                // Added text can make a line invalid, for instance behind a store's source or by
                // passing 59 characters. Such lines have no tail to judge and are skipped.
                if (!result.accepted)
                    continue;
                SCOPED_TRACE(line);
                const std::string_view tail = result.ignoredTail;
                if (tail.empty())
                    continue;
                ++tails;
                // The tail is taken to be a view into `line`, not a copy, so pointer subtraction
                // gives its position and `line` must stay unchanged while it is used. For "R1 <-
                // R2 + R3 x" the tail starts at 14 with length 1 and ends at 15, the size of the
                // line.
                ASSERT_GE(tail.data(), line.data());
                const auto at = static_cast<std::size_t>(tail.data() - line.data());
                ASSERT_LE(at + tail.size(), line.size());
                EXPECT_EQ(space.find(tail.front()), std::string_view::npos);
                EXPECT_EQ(space.find(tail.back()), std::string_view::npos);
                // Searches from just behind the tail. Anything other than white space found there
                // would be text that the parser neither read nor reported.
                EXPECT_EQ(line.find_first_not_of(space, at + tail.size()), std::string::npos);

                ProgramStore cut;
                // The cut keeps the spaces that stood before the tail, so this also checks that
                // they alone are not reported as left over.
                const ParseResult shorter = SyntaxCheck(sim, cut, line.substr(0, at));
                ASSERT_TRUE(shorter.accepted) << shorter.message;
                EXPECT_EQ(shorter.ignoredTail, "");
                EXPECT_EQ(Of(cut.slots[0]), Of(store.slots[0]));
                // Memory offsets are not part of Fields. They are compared here so that a cut
                // which changed only an offset would still be noticed.
                EXPECT_EQ(cut.slots[0].destOffset, store.slots[0].destOffset);
                EXPECT_EQ(cut.slots[0].src1Offset, store.slots[0].src1Offset);
            }
        }
    }
    // The generator's lines with text run on do leave tails, many of them.
    EXPECT_GT(tails, 100);
}

} // namespace
} // namespace tesmarin
