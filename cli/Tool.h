// What `tesmarin` does with its command line: reads a program file as bytes,
// loads it into the chosen machine's session as "Betölt" does, and either
// lists the rejected lines (check) or presses "Meghatároz" once and "Lépés"
// as often as asked and renders the run as text or JSON (run).
#pragma once

#include "ToolOptions.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>

namespace tesmarin::cli {

/// Exit statuses of the tool.
namespace ExitStatus {
inline constexpr int Done = 0;
inline constexpr int LinesRejected = 1; ///< check: at least one line was not stored
inline constexpr int UsageOrFile = 2;   ///< a usage error, or a file that cannot be read
inline constexpr int RunIncomplete = 3; ///< run: not complete after MaxAutoSteps presses
} // namespace ExitStatus

struct ToolResult {
    int status = ExitStatus::Done;
    std::string out;      ///< what goes to standard output, whole
    std::string err;      ///< what goes to standard error
    Lang lang = Lang::Hu; ///< the language the command line chose for its texts
};

/// What `tesmarin --version` prints: the program's name and version, one line.
std::string VersionLine();

/// Reads a whole file, or standard input for "-"; the one-line message of a
/// failure in `lang`, or "".
std::string ReadProgramFile(const std::string& name, std::FILE* standardInput, std::string& bytes,
                            Lang lang);

/// What the tool takes from its environment; main reads it, nothing deeper does.
struct ToolEnvironment {
    std::optional<std::string> lang; ///< TESMARIN_LANG's value, when it is set
};

/// Runs one command line (the arguments after the program name); the file
/// "-" is read from standardInput. Never writes anywhere itself.
ToolResult RunTool(std::span<const std::string> args, std::FILE* standardInput,
                   const ToolEnvironment& environment = {});

} // namespace tesmarin::cli
