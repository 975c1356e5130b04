// Reading a file the student chose and writing one atomically, with the box
// that says why it could not be done. "Betölt", "Ment" and every export go
// through here, so they fail the same way.
#pragma once

#include "model/MessageSink.h"
#include "model/Texts.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace tesmarin::ui {

/// The largest file "Betölt" reads: 64 MB (64 × 2^20 bytes) is read, a byte
/// more is refused. No program file comes near it; the limit keeps a wrong
/// choice (a disk image, a log that grows) from filling the memory.
inline constexpr std::int64_t LargestReadFile = std::int64_t{64} << 20;

/// Shows "failure" (for example "Nem sikerült megnyitni: ") with the file's
/// name, and on the next line the reason in the words the command-line tool
/// uses for the same system error; the limits a save meets (a full disk, the
/// file-size limit, a name too long, a read-only disk) in the windows' own;
/// all in `lang`, as are the boxes of the two functions below.
void ShowFileFailure(MessageSink& messages, std::string_view failure, const QString& name,
                     int error, Lang lang = Lang::Hu);

/// Reads the whole file into `bytes`. A file that is not a regular one (a
/// folder, a FIFO, a device) or is larger than LargestReadFile is refused
/// before a byte is read, and a FIFO never makes it wait. On failure shows
/// the "Nem sikerült megnyitni: " box and returns false; `bytes` is then
/// unspecified.
bool ReadFileOrSay(MessageSink& messages, const QString& name, std::string& bytes,
                   Lang lang = Lang::Hu);

/// Writes `bytes` to a temporary file beside `name` (its name with a dot and
/// six characters added), flushes it to the disk and renames it over the old
/// file only when complete, so a failed write never touches the file that was
/// there. A name that is a symbolic link saves into the file it points to. On
/// failure the temporary file is removed, the "Nem sikerült menteni: " box is
/// shown and the result is false.
bool SaveFileOrSay(MessageSink& messages, const QString& name, std::string_view bytes,
                   Lang lang = Lang::Hu);

} // namespace tesmarin::ui
