// The one JSON writer of the core: objects, arrays, strings, numbers, true,
// false and null, written into a string as the caller goes. A container is
// laid out on one line ("[1, 2]") or one member a line, indented two spaces
// a level ("[\n    1,\n    2\n  ]"); an empty one is "[]" or "{}" either way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tesmarin {

/// Appends text as a JSON string. Quotes and backslashes are escaped, every
/// control character (below U+0020) as \u00XX; an ill-formed UTF-8 sequence
/// becomes U+FFFD, so the result is always valid UTF-8.
void AppendJsonString(std::string& out, std::string_view utf8);

class JsonWriter {
public:
    enum class Layout : std::uint8_t {
        Inline, ///< members on one line, ", " between them
        Lines,  ///< each member on a line of its own
    };

    explicit JsonWriter(std::string& out) : m_out(out) {}

    JsonWriter& BeginObject(Layout layout = Layout::Inline) { return Open('{', layout); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray(Layout layout = Layout::Inline) { return Open('[', layout); }
    JsonWriter& EndArray() { return Close(']'); }
    /// An object's member name, plain ASCII that needs no escape ("cycles");
    /// its value is the next thing written.
    JsonWriter& Key(const char* name);
    /// A member name of any text, escaped as a string is (a name read from a
    /// file and written back).
    JsonWriter& TextKey(std::string_view utf8);

    JsonWriter& String(std::string_view utf8);
    JsonWriter& Number(int value);
    /// A number, or null when there is none.
    JsonWriter& NumberOrNull(std::optional<int> value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    /// A value already written as JSON, such as a number with fixed decimals.
    JsonWriter& Literal(std::string_view json);

    /// An array of strings, in the layout given.
    JsonWriter& Strings(std::span<const std::string> items, Layout layout = Layout::Inline);

private:
    JsonWriter& Open(char bracket, Layout layout);
    JsonWriter& Close(char bracket);
    /// What goes before a value or a key: the separator from the member before
    /// it and, in a Lines container, the line break and indent. Nothing right
    /// after a key.
    void BeforeMember();
    void LineBreak(int depth);

    std::string& m_out;
    // The open containers, a bit each, the outermost the lowest: whether it is
    // laid out a member a line, and whether it has a member yet. 32 at most.
    std::uint32_t m_lines = 0;
    std::uint32_t m_filled = 0;
    int m_depth = 0;
    bool m_afterKey = false;
};

} // namespace tesmarin
