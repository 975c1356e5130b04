#include "TextCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace tesmarin {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Long text is read eight bytes at a time where the bytes need no more than
// a look: runs of ASCII, text with no line break. A file chosen by mistake
// can be 64 MB, and a byte at a time costs the page seconds.
using Word = uint64_t;
constexpr std::size_t WordBytes = sizeof(Word);
constexpr Word Ones = 0x0101010101010101U;
constexpr Word HighBits = 0x8080808080808080U;

Word LoadWord(const char* at) {
    Word word = 0;
    std::memcpy(&word, at, WordBytes);
    return word;
}

/// How many bytes of the word have their high bit set.
std::size_t HighByteCount(Word word) {
    // Each high bit moved to its byte's low bit; the multiplication sums the
    // eight bytes into the top one.
    return static_cast<std::size_t>((((word & HighBits) >> 7U) * Ones) >> 56U);
}

/// Each Latin-1 byte's UTF-8 bytes; an ASCII byte's second is never kept.
constexpr std::array<std::array<char, 2>, 256> Latin1Utf8Pairs = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    for (unsigned byte = 0; byte < 256; ++byte)
        pairs[byte] = byte < 0x80 ? std::array<char, 2>{static_cast<char>(byte), '\0'}
                                  : std::array<char, 2>{static_cast<char>(0xC0U | (byte >> 6U)),
                                                        static_cast<char>(0x80U | (byte & 0x3FU))};
    return pairs;
}();

/// The word's zero bytes, each marked by its high bit (exact: adding 0x7F
/// to a byte's low seven bits never carries into the next byte).
Word ZeroBytes(Word word) {
    return ~(((word & ~HighBits) + ~HighBits) | word) & HighBits;
}

/// The word's CR and LF bytes, each marked by its high bit.
Word LineBreakBytes(Word word) {
    return ZeroBytes(word ^ (Ones * '\n')) | ZeroBytes(word ^ (Ones * '\r'));
}

/// Where in the text the first marked byte of a word loaded by LoadWord is.
std::size_t FirstMarkedByte(Word marks) {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

// The conversions read and write through pointers, into strings sized
// beforehand: a file chosen by mistake can be 64 MB, and the WebAssembly
// build, made for size, pays a call for every character a std::string or a
// string view is asked for or given one at a time.

/// Decodes one code point at text[pos]; returns how many bytes it took, 0 when
/// the sequence there is ill-formed.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t lead = bytes[pos];
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const uint8_t b = bytes[pos + i];
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string NarrowText(std::u16string_view text) {
    std::string out(text.size(), '\0');
    char* to = out.data();
    for (const char16_t* at = text.data(); at != text.data() + text.size(); ++at)
        *to++ = *at <= 0xFF ? static_cast<char>(*at) : '?';
    return out;
}

std::string NarrowUtf8(std::string_view text) {
    std::string out;
    NarrowUtf8(text, out);
    return out;
}

void NarrowUtf8(std::string_view text, std::string& out) {
    // A narrowed character for every UTF-16 code unit, so never more than bytes.
    out.resize(text.size());
    char* to = out.data();
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t pos = 0; pos < size;) {
        if (bytes[pos] < 0x80) {
            if (pos + WordBytes <= size && (LoadWord(text.data() + pos) & HighBits) == 0) {
                std::memcpy(to, text.data() + pos, WordBytes);
                to += WordBytes;
                pos += WordBytes;
                continue;
            }
            *to++ = static_cast<char>(bytes[pos++]);
            continue;
        }
        // The two bytes of a Latin-1 letter, the commonest case by far.
        if ((bytes[pos] == 0xC2 || bytes[pos] == 0xC3) && pos + 1 < size &&
            (bytes[pos + 1] & 0xC0U) == 0x80U) {
            *to++ = static_cast<char>(((bytes[pos] & 0x03U) << 6U) | (bytes[pos + 1] & 0x3FU));
            pos += 2;
            continue;
        }
        char32_t cp = 0;
        const std::size_t used = DecodeUtf8(text, pos, cp);
        pos += used == 0 ? 1 : used;
        if (used != 0 && cp <= 0xFF) {
            *to++ = static_cast<char>(cp);
            continue;
        }
        *to++ = '?';
        // Beyond the 16-bit plane a character is two code units.
        if (used != 0 && cp >= 0x10000)
            *to++ = '?';
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string Latin1ToUtf8(std::string_view text) {
    const char* const end = text.data() + text.size();
    // Every byte from 0x80 up takes two.
    std::size_t high = 0;
    const char* at = text.data();
    for (; end - at >= static_cast<std::ptrdiff_t>(WordBytes); at += WordBytes)
        high += HighByteCount(LoadWord(at));
    for (; at != end; ++at)
        high += static_cast<uint8_t>(*at) >> 7U;
    // One byte more than the text takes: every byte writes two, and the
    // second is kept only for a high one.
    std::string out(text.size() + high + 1, '\0');
    char* to = out.data();
    const auto put = [&to](char c) {
        const auto byte = static_cast<uint8_t>(c);
        std::memcpy(to, Latin1Utf8Pairs[byte].data(), 2);
        to += 1 + (byte >> 7U);
    };
    for (at = text.data(); end - at >= static_cast<std::ptrdiff_t>(WordBytes); at += WordBytes) {
        if ((LoadWord(at) & HighBits) == 0) {
            std::memcpy(to, at, WordBytes);
            to += WordBytes;
            continue;
        }
        // All eight written out: a loop's count costs as much as a byte.
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            (put(at[K]), ...);
        }
        (std::make_index_sequence<WordBytes>{});
    }
    for (; at != end; ++at)
        put(*at);
    out.pop_back();
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    // Never more code units than bytes.
    std::u16string out(text.size(), u'\0');
    char16_t* to = out.data();
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t pos = 0; pos < size;) {
        if (bytes[pos] < 0x80) {
            *to++ = bytes[pos++];
            continue;
        }
        char32_t cp = 0;
        const std::size_t used = DecodeUtf8(text, pos, cp);
        if (used == 0) {
            cp = Replacement;
            ++pos;
        } else {
            pos += used;
        }
        if (cp < 0x10000) {
            *to++ = static_cast<char16_t>(cp);
        } else {
            cp -= 0x10000;
            *to++ = static_cast<char16_t>(0xD800 + (cp >> 10U));
            *to++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FFU));
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    // At most three bytes for each code unit (a pair of them takes four).
    std::string out(text.size() * 3, '\0');
    char* to = out.data();
    const auto put = [&to](unsigned value) { *to++ = static_cast<char>(value); };
    const char16_t* const units = text.data();
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        char32_t cp = units[i];
        if (cp < 0x80) {
            put(cp);
            continue;
        }
        const char16_t next = i + 1 < size ? units[i + 1] : u'\0';
        if (cp >= 0xD800 && cp <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10U) + (next - 0xDC00U);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = Replacement;
        }
        if (cp < 0x800) {
            put(0xC0U | (cp >> 6U));
        } else if (cp < 0x10000) {
            put(0xE0U | (cp >> 12U));
            put(0x80U | ((cp >> 6U) & 0x3FU));
        } else {
            put(0xF0U | (cp >> 18U));
            put(0x80U | ((cp >> 12U) & 0x3FU));
            put(0x80U | ((cp >> 6U) & 0x3FU));
        }
        put(0x80U | (cp & 0x3FU));
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    const char* const end = text.data() + text.size();
    const char* at = text.data();
    // Whole words while the prefix surely ends beyond them: a word starts at
    // most eight code points.
    for (; end - at >= static_cast<std::ptrdiff_t>(WordBytes) && seen + WordBytes <= characters;
         at += WordBytes) {
        const Word word = LoadWord(at);
        // A continuation byte is 10xxxxxx: its high bit set, the next clear.
        const Word continuations = word & ~(word << 1U) & HighBits;
        seen += WordBytes - HighByteCount(continuations);
    }
    for (; at != end; ++at) {
        // Every byte but a continuation byte starts a code point.
        if ((static_cast<uint8_t>(*at) & 0xC0U) != 0x80U && seen++ == characters)
            return text.substr(0, static_cast<std::size_t>(at - text.data()));
    }
    return text;
}

bool IsValidUtf8(std::string_view text) {
    return ValidUtf8Length(text) == text.size();
}

std::size_t LineBreakCount(std::string_view text) {
    std::size_t count = 0;
    const char* const end = text.data() + text.size();
    const char* at = text.data();
    for (; end - at >= static_cast<std::ptrdiff_t>(WordBytes); at += WordBytes)
        count += HighByteCount(LineBreakBytes(LoadWord(at)));
    for (; at != end; ++at)
        count += static_cast<std::size_t>(*at == '\n' || *at == '\r');
    return count;
}

std::size_t LineBreakAt(std::string_view text, std::size_t from) {
    const char* const end = text.data() + text.size();
    const char* at = text.data() + std::min(from, text.size());
    for (; end - at >= static_cast<std::ptrdiff_t>(WordBytes); at += WordBytes)
        if (const Word breaks = LineBreakBytes(LoadWord(at)); breaks != 0)
            return static_cast<std::size_t>(at - text.data()) + FirstMarkedByte(breaks);
    for (; at != end; ++at)
        if (*at == '\n' || *at == '\r')
            return static_cast<std::size_t>(at - text.data());
    return std::string_view::npos;
}

std::size_t ValidUtf8Length(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size) {
        if (pos + WordBytes <= size && (LoadWord(text.data() + pos) & HighBits) == 0) {
            pos += WordBytes;
            continue;
        }
        if (bytes[pos] < 0x80) {
            ++pos;
            continue;
        }
        char32_t cp = 0;
        const std::size_t used = DecodeUtf8(text, pos, cp);
        if (used == 0)
            break;
        pos += used;
    }
    return pos;
}

} // namespace tesmarin
