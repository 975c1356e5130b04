#include "TextCodec.h"

#include <cstdint>

namespace tesmarin {
namespace {

constexpr char32_t Replacement = 0xFFFD;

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
            *to++ = static_cast<char>(bytes[pos++]);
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
    std::size_t high = 0;
    for (const char* at = text.data(); at != end; ++at)
        high += static_cast<uint8_t>(*at) >> 7U;
    std::string out(text.size() + high, '\0');
    char* to = out.data();
    for (const char* at = text.data(); at != end; ++at) {
        const auto byte = static_cast<uint8_t>(*at);
        if (byte < 0x80) {
            *to++ = *at;
            continue;
        }
        *to++ = static_cast<char>(0xC0U | (byte >> 6U));
        *to++ = static_cast<char>(0x80U | (byte & 0x3FU));
    }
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
    for (const char* at = text.data(); at != text.data() + text.size(); ++at) {
        // Every byte but a continuation byte starts a code point.
        if ((static_cast<uint8_t>(*at) & 0xC0U) != 0x80U && seen++ == characters)
            return text.substr(0, static_cast<std::size_t>(at - text.data()));
    }
    return text;
}

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t pos = 0; pos < size;) {
        if (bytes[pos] < 0x80) {
            ++pos;
            continue;
        }
        char32_t cp = 0;
        std::size_t used = DecodeUtf8(text, pos, cp);
        if (used == 0)
            return false;
        pos += used;
    }
    return true;
}

std::size_t ValidUtf8Length(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    std::size_t pos = 0;
    while (pos < text.size()) {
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
