// A strict JSON reader for the tests and the fuzz targets: it accepts exactly the documents of
// RFC 8259 in valid UTF-8 and keeps object members in their written order,
// so a test can check both the syntax and the key order of the tool's output.
#pragma once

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

    /// Made in JsonValue.cpp, where the type is complete: clang with libstdc++
    /// would otherwise make it while the member pairs' type is still incomplete.
    JsonValue();

    /// The member named key; nullptr when there is none.
    const JsonValue* Find(std::string_view key) const;
};

/// The one value the whole text holds, or nothing when the text is not valid JSON.
std::optional<JsonValue> ParseJson(std::string_view text);

} // namespace tesmarin::support
