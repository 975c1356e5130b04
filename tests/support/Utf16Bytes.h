// A program file's bytes in UTF-16, as an editor that saves in UTF-16 writes
// them: the byte-order mark, then every code unit in the chosen byte order.
#pragma once

#include <string>
#include <string_view>

namespace tesmarin::testing_support {

/// The text as UTF-16 bytes with the byte-order mark in front; every code
/// unit is written as it stands, so a lone surrogate stays lone.
inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        auto hi = static_cast<char>(unit >> 8);
        auto lo = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

} // namespace tesmarin::testing_support
