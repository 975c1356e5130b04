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
    std::u16string units(bytes.size() / 2 + bytes.size() % 2, u'\0');
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto hi = static_cast<uint8_t>(bytes[bigEndian ? i : i + 1]);
        auto lo = static_cast<uint8_t>(bytes[bigEndian ? i + 1 : i]);
        units[i / 2] = static_cast<char16_t>((hi << 8) | lo);
    }
    if (bytes.size() % 2 != 0)
        units.back() = u'\uFFFD'; // a dangling half of a code unit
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

/// The text after a byte-order mark as UTF-8, and the encoding the mark
/// names; false without a mark.
bool DecodeMarkedText(std::string_view bytes, std::string& text, TextEncodingKind& encoding) {
    if (bytes.starts_with(Utf8Mark)) {
        encoding = TextEncodingKind::Utf8Bom;
        // Only an ill-formed sequence changes on the way through UTF-16.
        const std::string_view rest = bytes.substr(Utf8Mark.size());
        text = IsValidUtf8(rest) ? std::string(rest) : Utf16ToUtf8(Utf8ToUtf16(rest));
        return true;
    }
    if (bytes.starts_with(Utf16LeMark) || bytes.starts_with(Utf16BeMark)) {
        const bool bigEndian = bytes.starts_with(Utf16BeMark);
        encoding = bigEndian ? TextEncodingKind::Utf16BeBom : TextEncodingKind::Utf16LeBom;
        text = Utf16ToUtf8(DecodeUtf16(bytes.substr(2), bigEndian));
        return true;
    }
    return false;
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

ProgramFileText DecodeProgramFile(std::string bytes) {
    ProgramFileText file;
    std::string text;
    if (DecodeMarkedText(bytes, text, file.encoding)) {
        file.lines = MemoText::Split(std::move(text), false);
        return file;
    }
    // Without a mark the line breaks are the same bytes in UTF-8 and Latin-1:
    // the file is kept as it is, and a Latin-1 line converted when it is read
    // (a file chosen by mistake can be 64 MB).
    const bool utf8 = IsValidUtf8(bytes);
    file.encoding = utf8 ? TextEncodingKind::Utf8 : TextEncodingKind::Latin1;
    file.lines = MemoText::Split(std::move(bytes), !utf8);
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
