/*
 * Reads a JSON text into a tree of JsonValue by recursive descent. ParseJson first checks that the
 * text is valid UTF-8, then has a JsonReader read one value and require that nothing but white
 * space follows it. Kind picks the reading method from the value's first byte, and Object and
 * Array come back to Value for what they hold. The methods share one cursor, `m_pos`, which moves
 * only forward. A failure returns false through all the callers and leaves the cursor where the
 * reading stopped, for Position() to report.
 */
#include "JsonReader.h"

#include "model/TextCodec.h"

#include <algorithm>
#include <cstdlib>

namespace tesmarin::support {

JsonValue::JsonValue() = default;

namespace {

class JsonReader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit JsonReader(std::string_view text) : m_text(text) {}

    std::optional<JsonValue> Document() {
        JsonValue value;
        // Value expects the cursor on the first byte of a value, so white space is skipped before
        // it. An empty text ends up in Number, which finds no digit and fails.
        SkipSpace();
        if (!Value(value, 0))
            return std::nullopt;
        SkipSpace();
        // A second value or stray bytes after the first make the whole text invalid.
        if (m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

    /// Where the reading stopped: after a failure, the byte it failed at.
    std::size_t Position() const { return std::min(m_pos, m_text.size()); }

private:
    // Bounds the recursion, and with it the call stack. The outermost value has depth 0 and depth
    // 64 is still read, so 65 nested empty arrays pass and 66 do not.
    static constexpr int MaxDepth = 64;

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The '\0' at the end matches nothing the grammar accepts, so callers can compare the result
    // without testing for the end first.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++m_pos;
    }

    // The cursor moves only on a full match. What follows the word is left to the caller: in
    // "truex" the word is read, then Document() fails at the "x".
    bool Literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    // value = object / array / string / number / "true" / "false" / "null"
    bool Value(JsonValue& value, int depth) {
        // Callers have skipped the white space already, so the span holds the value alone: in " 12
        // " it begins at 1 and ends at 3.
        value.begin = m_pos;
        const bool read = Kind(value, depth);
        value.end = m_pos;
        return read;
    }

    bool Kind(JsonValue& value, int depth) {
        if (depth > MaxDepth)
            return false;
        switch (Peek()) {
        case '{':
            return Object(value, depth);
        case '[':
            return Array(value, depth);
        case '"':
            value.kind = JsonValue::Kind::String;
            return String(value.string);
        case 't':
            value.kind = JsonValue::Kind::Boolean;
            value.boolean = true;
            return Literal("true");
        case 'f':
            // `boolean` keeps its default, false, because each caller passes in a newly made
            // value.
            value.kind = JsonValue::Kind::Boolean;
            return Literal("false");
        case 'n':
            value.kind = JsonValue::Kind::Null;
            return Literal("null");
        default:
            return Number(value);
        }
    }

    // object = "{" [ string ":" value *( "," string ":" value ) ] "}"
    bool Object(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Object;
        ++m_pos;
        SkipSpace();
        if (Peek() == '}') {
            ++m_pos;
            return true;
        }
        while (true) {
            std::string key;
            // After a comma the loop comes back here and needs another key, so {"a":1,} fails at
            // the brace.
            if (Peek() != '"' || !String(key))
                return false;
            SkipSpace();
            if (Peek() != ':')
                return false;
            ++m_pos;
            SkipSpace();
            JsonValue member;
            if (!Value(member, depth + 1))
                return false;
            // Members are appended as written, and a repeated key is kept as a second entry.
            value.members.emplace_back(std::move(key), std::move(member));
            SkipSpace();
            if (Peek() == '}') {
                ++m_pos;
                return true;
            }
            if (Peek() != ',')
                return false;
            ++m_pos;
            SkipSpace();
        }
    }

    // array = "[" [ value *( "," value ) ] "]"
    bool Array(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Array;
        ++m_pos;
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            JsonValue item;
            // After a comma a value must follow: in [1,] the bracket reaches Number and is
            // refused.
            if (!Value(item, depth + 1))
                return false;
            value.items.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ']') {
                ++m_pos;
                return true;
            }
            if (Peek() != ',')
                return false;
            ++m_pos;
            SkipSpace();
        }
    }

    bool Hex4(char32_t& unit) {
        // Checked once for all four digits, since the loop below reads without testing for the
        // end.
        if (m_pos + 4 > m_text.size())
            return false;
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = m_text[m_pos++];
            // The first digit is the highest: 00E9 builds up 0, 0, 0xE, 0xE9.
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= static_cast<char32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= static_cast<char32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= static_cast<char32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    /// After "\\u": one code point, a surrogate pair taking two escapes.
    /// A lone surrogate is no character and is refused.
    bool UnicodeEscape(std::string& out) {
        char32_t unit = 0;
        if (!Hex4(unit))
            return false;
        // A low surrogate can only be the second half of a pair, so it is refused as the first.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            char32_t low = 0;
            if (!Literal("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, unit);
        return true;
    }

    // string = '"' *( unescaped / "\" escape ) '"'; no raw control characters.
    // The whole document is known to be valid UTF-8, so raw bytes are copied.
    bool String(std::string& out) {
        // Steps over the opening quote, which the caller has already seen. The value is decoded
        // straight into `out`, so a failure leaves a partial string there.
        ++m_pos;
        while (!AtEnd()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            // The cast matters where char is signed: bytes from 0x80 up would be negative and be
            // refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd())
                return false;
            switch (const char e = m_text[m_pos++]) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!UnicodeEscape(out))
                    return false;
                break;
            default:
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    // number = [ "-" ] int [ frac ] [ exp ]
    bool Number(JsonValue& value) {
        const std::size_t start = m_pos;
        if (Peek() == '-')
            ++m_pos;
        // A leading zero stands alone: in "012" the number ends after the 0 and the caller refuses
        // the 1.
        if (Peek() == '0') {
            ++m_pos;
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9')
                ++m_pos;
        } else {
            return false;
        }
        if (Peek() == '.') {
            ++m_pos;
            // At least one digit must follow the point, so "1." is no number; the exponent has the
            // same rule.
            if (!(Peek() >= '0' && Peek() <= '9'))
                return false;
            while (Peek() >= '0' && Peek() <= '9')
                ++m_pos;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_pos;
            if (Peek() == '+' || Peek() == '-')
                ++m_pos;
            if (!(Peek() >= '0' && Peek() <= '9'))
                return false;
            while (Peek() >= '0' && Peek() <= '9')
                ++m_pos;
        }
        value.kind = JsonValue::Kind::Number;
        // strtod needs a terminated string, which a view into a longer text is not, hence the
        // copy. A number too large for a double, such as 1e999, is read as infinity.
        value.number =
            std::strtod(std::string(m_text.substr(start, m_pos - start)).c_str(), nullptr);
        return true;
    }

    std::string_view m_text;
    // Never passes m_text.size(), which is what lets Literal call substr without a range error.
    std::size_t m_pos = 0;
};

} // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    // With a repeated key the first one written wins. The pointer leads into `members`, so it
    // holds only as long as that vector stays unchanged.
    for (const auto& [name, value] : members)
        if (name == key)
            return &value;
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text) {
    std::size_t failedAt = 0;
    return ParseJson(text, failedAt);
}

std::optional<JsonValue> ParseJson(std::string_view text, std::size_t& failedAt) {
    // Must come before the reading, because String copies raw bytes without checking them.
    // `failedAt` is written on failure only.
    if (const std::size_t valid = ValidUtf8Length(text); valid != text.size()) {
        failedAt = valid;
        return std::nullopt;
    }
    JsonReader reader(text);
    std::optional<JsonValue> value = reader.Document();
    if (!value)
        failedAt = reader.Position();
    return value;
}

} // namespace tesmarin::support
