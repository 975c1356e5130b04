#include "ProgramFile.h"

#include "model/TextCodec.h"

#include <array>
#include <cerrno>
#include <cstdint>

namespace tesmarin {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto hi = static_cast<uint8_t>(bytes[bigEndian ? i : i + 1]);
        auto lo = static_cast<uint8_t>(bytes[bigEndian ? i + 1 : i]);
        units += static_cast<char16_t>((hi << 8) | lo);
    }
    if (bytes.size() % 2 != 0)
        units += u'\uFFFD'; // a dangling half of a code unit
    return units;
}

std::string EncodeUtf16(std::string_view utf8, bool bigEndian) {
    std::string bytes;
    for (char16_t unit : Utf8ToUtf16(utf8)) {
        auto hi = static_cast<char>(unit >> 8);
        auto lo = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

/// The whole text as UTF-8, and the encoding it was found in.
std::string DecodeText(std::string_view bytes, TextEncodingKind& encoding) {
    if (bytes.starts_with(Utf8Mark)) {
        encoding = TextEncodingKind::Utf8Bom;
        return Utf16ToUtf8(Utf8ToUtf16(bytes.substr(Utf8Mark.size())));
    }
    if (bytes.starts_with(Utf16LeMark)) {
        encoding = TextEncodingKind::Utf16LeBom;
        return Utf16ToUtf8(DecodeUtf16(bytes.substr(2), false));
    }
    if (bytes.starts_with(Utf16BeMark)) {
        encoding = TextEncodingKind::Utf16BeBom;
        return Utf16ToUtf8(DecodeUtf16(bytes.substr(2), true));
    }
    if (IsValidUtf8(bytes)) {
        encoding = TextEncodingKind::Utf8;
        return std::string(bytes);
    }
    encoding = TextEncodingKind::Latin1;
    return Latin1ToUtf8(bytes);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

bool StartsWithMark(std::string_view bytes) {
    return bytes.starts_with(Utf8Mark) || bytes.starts_with(Utf16LeMark) ||
           bytes.starts_with(Utf16BeMark);
}

/// UTF-8 text as a file without a mark; a text that begins with U+FEFF itself
/// gets a mark in front, which reading takes off, so the character stays.
std::string Utf8WithoutMark(const std::string& text) {
    return text.starts_with(Utf8Mark) ? std::string(Utf8Mark) + text : text;
}

bool FitsLatin1(std::u16string_view text) {
    for (char16_t unit : text)
        if (unit > 0xFF)
            return false;
    return true;
}

} // namespace

ProgramFileText DecodeProgramFile(std::string_view bytes) {
    ProgramFileText file;
    file.lines = SplitLines(DecodeText(bytes, file.encoding));
    return file;
}

std::string EncodeProgramFile(const std::vector<std::string>& lines, TextEncodingKind encoding) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    switch (encoding) {
    case TextEncodingKind::Utf8:
        return Utf8WithoutMark(text);
    case TextEncodingKind::Utf8Bom:
        return std::string(Utf8Mark) + text;
    case TextEncodingKind::Utf16LeBom:
        return std::string(Utf16LeMark) + EncodeUtf16(text, false);
    case TextEncodingKind::Utf16BeBom:
        return std::string(Utf16BeMark) + EncodeUtf16(text, true);
    case TextEncodingKind::Latin1: {
        // Latin-1 only when reading the bytes again takes them for Latin-1:
        // bytes that are valid UTF-8, or begin as a byte-order mark does,
        // would come back as other text.
        const std::u16string units = Utf8ToUtf16(text);
        if (!FitsLatin1(units))
            return Utf8WithoutMark(text);
        std::string bytes = NarrowText(units);
        if (IsValidUtf8(bytes) || StartsWithMark(bytes))
            return Utf8WithoutMark(text);
        return bytes;
    }
    }
    return text;
}

int ReadStream(std::FILE* stream, std::string& bytes) {
    errno = 0;
    std::array<char, 1 << 16> buffer{};
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0)
        bytes.append(buffer.data(), count);
    if (std::ferror(stream) == 0)
        return 0;
    return errno != 0 ? errno : EIO;
}

FileReadResult ReadWholeFile(const std::string& path, std::string& bytes) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return {errno != 0 ? errno : EIO, false};
    const int error = ReadStream(file, bytes);
    std::fclose(file);
    return {error, true};
}

} // namespace tesmarin
