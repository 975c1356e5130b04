#include "Parser.h"

#include "Texts.h"
#include "TokenTable.h"

#include <cstdio>
#include <optional>

namespace tesmarin {

// The message states the limit it enforces, in both languages.
static_assert(StatesNumber(Text(TextId::LineTooLong, Lang::Hu), MaxLineLength) &&
              StatesNumber(Text(TextId::LineTooLong, Lang::En), MaxLineLength));

namespace {

struct Operand {
    OperandKind kind = OperandKind::None;
    int16_t index = 0;
    std::size_t end = 0; ///< where the caller goes on reading
    int32_t offset = 0;  ///< a memory operand's offset, or UnknownOffset
};

/// The most digits an offset may have and still be known.
constexpr int MaxOffsetDigits = 9;

/// Either an operand or the error met while reading it.
struct ReadResult {
    std::optional<Operand> operand;
    TextId error = TextId::BadSymbol;
};

ReadResult Fail(TextId error) {
    return {std::nullopt, error};
}

/// The line as the parser sees it: reading past the end gives a zero, the
/// end of the text.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}
    char At(std::size_t pos) const { return pos < m_text.size() ? m_text[pos] : '\0'; }
    std::size_t SkipSpaces(std::size_t pos) const {
        while (At(pos) == ' ')
            ++pos;
        return pos;
    }
    std::size_t SkipDigits(std::size_t pos) const {
        while (IsDigit(At(pos)))
            ++pos;
        return pos;
    }
    std::string_view Slice(std::size_t from, std::size_t to) const {
        return m_text.substr(from, to - from);
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

private:
    std::string_view m_text;
};

/// register := ("R" | "D") digit*
ReadResult ReadRegister(SimKind sim, const Cursor& line, std::size_t pos) {
    std::size_t end = line.SkipDigits(pos + 1);
    int16_t index = FindToken(sim, line.Slice(pos, end));
    if (index < 0)
        return Fail(TextId::BadRegisterName);
    OperandKind kind = line.At(pos) == 'R' ? OperandKind::IntRegister : OperandKind::FloatRegister;
    return {Operand{kind, index, end}};
}

/// memory := "MEM[" " "* "R" digit* " "* ( "]" | ("+" | "-") (" " | digit)* "]" )
ReadResult ReadMemoryRef(SimKind sim, const Cursor& line, std::size_t pos) {
    if (line.At(pos + 1) != 'E' || line.At(pos + 2) != 'M' || line.At(pos + 3) != '[')
        return Fail(TextId::BadMemoryRef);
    pos = line.SkipSpaces(pos + 4);
    if (line.At(pos) != 'R')
        return Fail(TextId::BadMemoryRef);
    std::size_t nameEnd = line.SkipDigits(pos + 1);
    // Only R0..R15 begin with "R" in either table, so a name found is one of them.
    int16_t base = FindToken(sim, line.Slice(pos, nameEnd));
    if (base < 0)
        return Fail(TextId::BadRegisterName);
    pos = line.SkipSpaces(nameEnd);
    char c = line.At(pos);
    // The offset's digits may stand apart: "MEM[R1 + 1 2]" is 12 on from R1.
    int64_t offset = 0;
    int digits = 0;
    if (c == '+' || c == '-') {
        const bool negative = c == '-';
        ++pos;
        for (; line.At(pos) == ' ' || Cursor::IsDigit(line.At(pos)); ++pos) {
            if (line.At(pos) == ' ')
                continue;
            if (++digits <= MaxOffsetDigits)
                offset = offset * 10 + (line.At(pos) - '0');
        }
        if (negative)
            offset = -offset;
        c = line.At(pos);
    }
    if (c != ']')
        return Fail(TextId::BadMemoryRef);
    Operand memory{OperandKind::MemoryRef, base, pos + 1};
    memory.offset = digits > MaxOffsetDigits ? UnknownOffset : static_cast<int32_t>(offset);
    return {memory};
}

/// operand := register | memory | constant
/// A constant's digits are passed over but reported as consumed nothing.
ReadResult ReadOperand(SimKind sim, const Cursor& line, std::size_t pos) {
    char c = line.At(pos);
    if (c == 'R' || c == 'D')
        return ReadRegister(sim, line, pos);
    if (c == 'M')
        return ReadMemoryRef(sim, line, pos);
    if (Cursor::IsDigit(c))
        return {Operand{OperandKind::Constant, ConstantIndex, pos}};
    return Fail(TextId::BadSymbol);
}

bool FirstSourceFits(SimKind sim, OperandKind dest, OperandKind src) {
    using enum OperandKind;
    if (src == dest)
        return true;
    if ((dest == IntRegister && src == MemoryRef) || (dest == MemoryRef && src == IntRegister))
        return true;
    return sim == SimKind::Moskar && dest == MemoryRef && src == FloatRegister;
}

bool SecondSourceFits(OperandKind dest, OperandKind src) {
    return src == dest || src == OperandKind::Constant;
}

/// line := dest " "* "<-" " "* src1 " "* [ ("+" | "-" | "*") " "* src2 any* ]
/// Returns the first error, or none when the line is assembled in rec; then
/// `end` is where the text the instruction was read from ends.
std::optional<TextId> ParseLine(SimKind sim, std::string_view text, InstrRecord& rec,
                                std::size_t& end) {
    const Cursor line(text);
    end = text.size();
    const bool moskar = sim == SimKind::Moskar;

    ReadResult dest = ReadOperand(sim, line, 0);
    if (!dest.operand)
        return dest.error;
    rec.destKind = dest.operand->kind;
    rec.destIndex = dest.operand->index;
    rec.destOffset = dest.operand->offset;
    const bool storeDest = rec.destKind == OperandKind::MemoryRef;
    if (moskar && storeDest) {
        rec.kind = MemAccessKind::Store;
        rec.operation = InstrKind::Store;
    } else {
        rec.kind = storeDest ? MemAccessKind::Memory : MemAccessKind::None;
    }

    std::size_t pos = line.SkipSpaces(dest.operand->end);
    if (line.At(pos) != '<' || line.At(pos + 1) != '-')
        return TextId::Format;

    ReadResult src1 = ReadOperand(sim, line, line.SkipSpaces(pos + 2));
    if (!src1.operand)
        return src1.error;
    rec.src1Kind = src1.operand->kind;
    rec.src1Index = src1.operand->index;
    rec.src1Offset = src1.operand->offset;
    const bool loadSource = rec.src1Kind == OperandKind::MemoryRef;
    if (loadSource) {
        rec.kind = MemAccessKind::Memory;
        if (moskar)
            rec.operation = InstrKind::Load;
    }
    if (!FirstSourceFits(sim, rec.destKind, rec.src1Kind))
        return TextId::TypeErrorOperand1;

    pos = line.SkipSpaces(src1.operand->end);
    if (storeDest && line.At(pos) != '\0')
        return TextId::StoreSourceExpression;

    rec.src2Kind = OperandKind::NoOperand;
    rec.src2Index = NoOperandIndex;
    // A load reads nothing after its memory operand.
    if (loadSource) {
        end = pos;
        return {};
    }

    switch (line.At(pos)) {
    case '+':
        rec.operation = InstrKind::Add;
        break;
    case '-':
        rec.operation = InstrKind::Sub;
        break;
    case '*':
        rec.operation = InstrKind::Mul;
        break;
    case '\0':
        // No operator: a store, or in Moskar also a move, which goes through
        // the adder or the integer unit as an addition would.
        if (storeDest)
            return {};
        if (!moskar)
            return TextId::BadOperation;
        rec.operation = InstrKind::Add;
        return {};
    default:
        return TextId::BadOperation;
    }

    ReadResult src2 = ReadOperand(sim, line, line.SkipSpaces(pos + 1));
    if (!src2.operand)
        return src2.error;
    rec.src2Kind = src2.operand->kind;
    rec.src2Index = src2.operand->index;
    if (!SecondSourceFits(rec.destKind, rec.src2Kind))
        return TextId::TypeErrorOperand2;
    // A constant's value is not kept, but its digits are part of it; they may
    // stand apart, as an offset's do.
    end = src2.operand->end;
    if (rec.src2Kind == OperandKind::Constant)
        while (line.At(end) == ' ' || Cursor::IsDigit(line.At(end)))
            ++end;
    return {};
}

/// The text without the white space at either end.
std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

std::string NumberPart(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, " i%d ", n);
    return buffer;
}

ParseResult SyntaxCheck(SimKind sim, ProgramStore& store, std::string_view line, Lang lang) {
    if (line.size() > MaxLineLength)
        return {false, Text(TextId::LineTooLong, lang), {}};
    // The line is zero-terminated text: a NUL ends it.
    line = line.substr(0, line.find('\0'));

    InstrRecord& rec = store.parseRecord;
    rec = InstrRecord{};
    std::size_t end = 0;
    if (const std::optional<TextId> error = ParseLine(sim, line, rec, end))
        return {false, Text(*error, lang), {}};

    // The record is fresh: before its fetch and without links.
    rec.number = static_cast<int16_t>(store.instrCount + 1);
    rec.column = static_cast<int16_t>(store.instrCount);
    rec.text = std::string(line);
    store.Slot(store.instrCount) = rec;
    ++store.instrCount;
    return {true, {}, TrimSpace(line.substr(end))};
}

} // namespace tesmarin
