// The command line of `tesmarin`: which command, which machine with which
// switches, how many clock steps, which output form and which program file.
#pragma once

#include "chart/ChartExport.h"
#include "model/SimKind.h"
#include "model/Texts.h"
#include "varnel/core/StageTables.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin::cli {

/// Exercise: `tesmarin exercise …`, whose own options ExerciseTool reads.
enum class CommandKind { Run, Check, Best, Help, Version, Exercise };
/// The output of run and best: the tool's text, JSON, or one of the chart's
/// other export formats (run only).
enum class OutputKind { Text, Json, Export };

/// Every word --format takes, in the order the usage text lists them: the
/// tool's text and JSON, then the chart's other export formats.
std::vector<std::string_view> OutputFormatNames();

/// Every word --lang and TESMARIN_LANG take, in the order the usage text lists them.
std::vector<std::string_view> LangNames();

/// Presses of "Lépés" a run without --steps makes at most.
inline constexpr int MaxAutoSteps = 300;
/// The largest --steps value.
inline constexpr int MaxSteps = 10000;

struct ToolOptions {
    CommandKind command = CommandKind::Run;
    SimKind sim = SimKind::Varnel;
    varnel::PipeKind pipe = varnel::PipeKind::SimplePipe;
    bool forwarding = true; ///< the "Forwarding" box is ticked at start
    int steps = 0;          ///< presses of "Lépés"; 0 runs until every instruction has finished
    OutputKind format = OutputKind::Text;
    ExportFormat exportFormat = ExportFormat::Text; ///< which export, when format is Export
    bool chartOnly = false; ///< run, an export: the chart without the lines and figures below it
    bool explain = false;   ///< run, text output: why each held cell is held, and the run's figures
    bool warnings = false;  ///< check: also the stored lines whose end was not read
    std::string file;       ///< the program file; "-" for standard input
    /// The language of every text the tool writes: --lang, then TESMARIN_LANG,
    /// then Hungarian.
    Lang lang = Lang::Hu;
};

struct ParsedOptions {
    ToolOptions options; ///< after an error, only its language is set
    std::string error;   ///< the usage error (without the "tesmarin: " prefix); empty when valid
};

/// Reads the arguments after the program name. Options and the file may come
/// in any order; "--opt value" and "--opt=value" are alike; "--" ends the
/// options; "--help" or "-h" anywhere asks for the usage text, "--version"
/// for the version line. "--explain" takes no value and belongs to run with
/// text output only; "--chart-only" takes none either and belongs to run with
/// an export format (csv, markdown, html, latex, svg); "--warnings" takes
/// none and belongs to check. The language is
/// "--lang"'s wherever it stands, else `environmentLang` (TESMARIN_LANG's
/// value, none when unset or empty), else Hungarian; a usage error is written
/// in it (in the next of them, when the bad value is the language's own).
ParsedOptions ParseToolOptions(std::span<const std::string> args,
                               std::optional<std::string_view> environmentLang = std::nullopt);

} // namespace tesmarin::cli
