// Program files (.mmp): the program memo's lines as text, CR LF after each.
// Reading accepts UTF-8 and UTF-16 with a byte-order mark, UTF-8 without one,
// and any other bytes as Latin-1. Writing keeps a file's mark and encoding;
// Latin-1 stays Latin-1 only while its bytes would be read as Latin-1 again,
// and everything else is UTF-8 without a mark, so a written file always reads
// back as the same lines.
#pragma once

#include "MemoText.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {

enum class TextEncodingKind { Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom, Latin1 };

struct ProgramFileText {
    MemoText lines; ///< without line ends
    TextEncodingKind encoding = TextEncodingKind::Utf8;
};

/// Splits a file's bytes into lines: CR LF, lone CR and lone LF all end a
/// line, and a break after the last line adds no empty line. The bytes are
/// taken over, not copied, when the file has no byte-order mark.
ProgramFileText DecodeProgramFile(std::string bytes);

/// The bytes of a file holding lines (UTF-8, no line breaks), CR LF after
/// each, in the given encoding with its byte-order mark. Latin-1 falls back to
/// UTF-8 without a mark when a character does not fit, when its bytes are
/// valid UTF-8 (pure ASCII is the same in both) or begin as a mark does.
/// Decoding the bytes gives the lines back.
std::string EncodeProgramFile(const std::vector<std::string>& lines, TextEncodingKind encoding);

/// How reading a whole file ended.
struct FileReadResult {
    int error = 0;       ///< 0 when read, otherwise the errno value of the call that failed
    bool opened = false; ///< the file was opened: a failure came while reading it
};

/// Appends everything left in an open stream to `bytes`; returns 0, or the
/// errno value of the failed read.
int ReadStream(std::FILE* stream, std::string& bytes);

/// Reads the whole file at `path` (the system's own name of it) into `bytes`
/// with the C library's calls, which keep the system's error code for the
/// reason a student or a teacher reads.
FileReadResult ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace tesmarin
