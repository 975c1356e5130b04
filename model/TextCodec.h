// Conversions between the interface's text (UTF-8 / UTF-16) and the 8-bit
// text the parser works on. Narrowing happens here and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace tesmarin {

/// Interface text to parser input: code units 0..255 are kept as they are,
/// every code unit above 255 becomes "?", so no character turns into another.
std::string NarrowText(std::u16string_view text);

/// UTF-8 text narrowed as its UTF-16 would be: NarrowText(Utf8ToUtf16(text)).
std::string NarrowUtf8(std::string_view text);
/// The same into `out`, whose buffer is used again (a loop over lines
/// allocates once).
void NarrowUtf8(std::string_view text, std::string& out);

/// 8-bit (Latin-1) text back to UTF-8 for showing.
std::string Latin1ToUtf8(std::string_view text);

/// UTF-8 to UTF-16; an ill-formed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

/// Appends code point cp as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

/// The first `characters` code points of UTF-8 text (all of it when shorter).
std::string_view Utf8Prefix(std::string_view text, std::size_t characters);

/// Where the next line break (CR or LF) at or after `from` is; npos when none.
std::size_t LineBreakAt(std::string_view text, std::size_t from);

/// How many CR and LF bytes the text holds.
std::size_t LineBreakCount(std::string_view text);

/// Whether text is strictly valid UTF-8 (no overlongs, surrogates or values above U+10FFFF).
bool IsValidUtf8(std::string_view text);

/// How many bytes at the start of text are valid UTF-8 as IsValidUtf8 reads
/// it: where the first ill-formed sequence begins, or the text's size.
std::size_t ValidUtf8Length(std::string_view text);

} // namespace tesmarin
