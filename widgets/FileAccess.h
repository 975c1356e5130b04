// Reading a file the student chose and writing one atomically, with the box
// that says why it could not be done. "Betölt", "Ment" and every export go
// through here, so they fail the same way.
#pragma once

#include "model/MessageSink.h"

#include <QString>
#include <string>
#include <string_view>

namespace tesmarin::ui {

/// Shows "failure" (for example "Nem sikerült megnyitni: ") with the file's
/// name, and on the next line the reason in the words the command-line tool
/// uses for the same system error.
void ShowFileFailure(MessageSink& messages, std::string_view failure, const QString& name,
                     int error);

/// Reads the whole file into `bytes`. On failure shows the "Nem sikerült
/// megnyitni: " box and returns false; `bytes` is then unspecified.
bool ReadFileOrSay(MessageSink& messages, const QString& name, std::string& bytes);

/// Writes `bytes` to a temporary file beside `name` and renames it over the
/// old file only when complete, so a failed write never destroys the file
/// that was there. On failure shows the "Nem sikerült menteni: " box and
/// returns false.
bool SaveFileOrSay(MessageSink& messages, const QString& name, std::string_view bytes);

} // namespace tesmarin::ui
