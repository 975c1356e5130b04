// The command line of `tesmarin`: which command, which machine with which
// switches, how many clock steps, which output form and which program file.
#pragma once

#include "chart/ChartExport.h"
#include "model/SimKind.h"
#include "varnel/core/StageTables.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin::cli {

enum class CommandKind { Run, Check, Best, Help };
/// The output of run and best: the tool's text, JSON, or one of the chart's
/// other export formats (run only).
enum class OutputKind { Text, Json, Export };

/// Every word --format takes, in the order the usage text lists them: the
/// tool's text and JSON, then the chart's other export formats.
std::vector<std::string_view> OutputFormatNames();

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
    std::string file;       ///< the program file; "-" for standard input
};

struct ParsedOptions {
    ToolOptions options;
    std::string error; ///< the usage error (without the "tesmarin: " prefix); empty when valid
};

/// Reads the arguments after the program name. Options and the file may come
/// in any order; "--opt value" and "--opt=value" are alike; "--" ends the
/// options; "--help" or "-h" anywhere asks for the usage text. "--explain"
/// takes no value and belongs to run with text output only; "--chart-only"
/// takes none either and belongs to run with an export format (csv,
/// markdown, html, latex, svg).
ParsedOptions ParseToolOptions(std::span<const std::string> args);

} // namespace tesmarin::cli
