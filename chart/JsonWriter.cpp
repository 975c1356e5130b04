/*
 * Writes JSON straight into the caller's string, without building a tree first. Every value or key
 * passes through BeforeMember, which picks the comma, line break or space from two bit masks and
 * the depth; Open and Close keep those in step with the brackets. The order of calls is not
 * checked: the caller gives each object member a key and then one value, and closes what it opens.
 */
#include "JsonWriter.h"

#include "chart/ExportText.h"
#include "model/TextCodec.h"

#include <cstdio>

namespace tesmarin {
namespace {

void AppendValidJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (char c : utf8) {
        // Where char is signed, the bytes of multi-byte characters are negative and would pass the
        // test for control characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
    if (IsValidUtf8(utf8)) {
        AppendValidJsonString(out, utf8);
        return;
    }
    AppendValidJsonString(out, ValidUtf8(utf8));
}

void JsonWriter::LineBreak(int depth) {
    m_out += '\n';
    m_out.append(2 * static_cast<std::size_t>(depth), ' ');
}

void JsonWriter::BeforeMember() {
    // The key has already written the separator and marked the container as filled, so its value
    // adds nothing.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // Outside every container there is nothing to separate, and the shift below would be by -1.
    if (m_depth == 0)
        return;
    const std::uint32_t bit = 1u << (m_depth - 1);
    const bool filled = (m_filled & bit) != 0;
    if (filled)
        m_out += ',';
    if ((m_lines & bit) != 0)
        LineBreak(m_depth);
    else if (filled)
        m_out += ' ';
    m_filled |= bit;
}

JsonWriter& JsonWriter::Open(char bracket, Layout layout) {
    // Has to run before the depth grows, since it places the bracket as a member of the parent.
    BeforeMember();
    m_out += bracket;
    const std::uint32_t bit = 1u << m_depth++;
    // A container closed earlier at this depth leaves its bits behind, so both are set afresh.
    m_filled &= ~bit;
    if (layout == Layout::Lines)
        m_lines |= bit;
    else
        m_lines &= ~bit;
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    // After the decrement the depth is the parent's, which is the indent the closing bracket
    // needs, and the bit is still this container's own.
    const std::uint32_t bit = 1u << --m_depth;
    if ((m_lines & bit) != 0 && (m_filled & bit) != 0)
        LineBreak(m_depth);
    m_out += bracket;
    return *this;
}

JsonWriter& JsonWriter::Key(const char* name) {
    BeforeMember();
    m_out += '"';
    m_out += name;
    m_out += "\": ";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::TextKey(std::string_view utf8) {
    BeforeMember();
    AppendJsonString(m_out, utf8);
    m_out += ": ";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
    BeforeMember();
    AppendJsonString(m_out, utf8);
    return *this;
}

JsonWriter& JsonWriter::Number(int value) {
    BeforeMember();
    m_out += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::NumberOrNull(std::optional<int> value) {
    return value ? Number(*value) : Null();
}

JsonWriter& JsonWriter::Strings(std::span<const std::string> items, Layout layout) {
    BeginArray(layout);
    for (const std::string& item : items)
        String(item);
    return EndArray();
}

JsonWriter& JsonWriter::Bool(bool value) {
    return Literal(value ? "true" : "false");
}

JsonWriter& JsonWriter::Null() {
    return Literal("null");
}

JsonWriter& JsonWriter::Literal(std::string_view json) {
    BeforeMember();
    m_out += json;
    return *this;
}

} // namespace tesmarin
