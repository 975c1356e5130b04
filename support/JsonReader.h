// A strict JSON reader for the exercise files, the tests and the fuzz targets: it accepts exactly
// the documents of RFC 8259 in valid UTF-8 and keeps object members in their written order, so a
// test can check both the syntax and the key order of the tool's output.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmarin::support {

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string; ///< a string's value, escapes decoded, as UTF-8
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;
    /// Where the value stands in the text it was read from: its first byte
    /// and one past its last, so that a reader can keep a value as written.
    std::size_t begin = 0;
    std::size_t end = 0;

    /// Made in JsonValue.cpp, where the type is complete: clang with libstdc++
    /// would otherwise make it while the member pairs' type is still incomplete.
    JsonValue();

    /// The member named key; nullptr when there is none.
    const JsonValue* Find(std::string_view key) const;
};

/// The one value the whole text holds, or nothing when the text is not valid JSON.
std::optional<JsonValue> ParseJson(std::string_view text);

/// The same; when the text is not valid JSON, `failedAt` is the byte the
/// reading stopped at (the first ill-formed UTF-8 byte, the first byte a
/// document cannot have there, or the text's size when it ends too soon).
std::optional<JsonValue> ParseJson(std::string_view text, std::size_t& failedAt);

} // namespace tesmarin::support
