// The command line of `tesmarin`: which command, which machine with which
// switches, how many clock steps, which output form and which program file.
#pragma once

#include "model/SimKind.h"
#include "varnel/core/StageTables.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tesmarin::cli {

enum class CommandKind { Run, Check, Best, Help };
enum class OutputKind { Text, Json };

/// An output form and the name --format takes for it.
struct FormatName {
    std::string_view name;
    OutputKind kind;
};
/// Every output form --format knows, in the order the usage text lists them.
inline constexpr std::array FormatNames = {FormatName{"text", OutputKind::Text},
                                           FormatName{"json", OutputKind::Json}};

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
    bool explain = false; ///< run, text output: why each held cell is held, and the run's figures
    std::string file;     ///< the program file; "-" for standard input
};

struct ParsedOptions {
    ToolOptions options;
    std::string error; ///< the usage error (without the "tesmarin: " prefix); empty when valid
};

/// Reads the arguments after the program name. Options and the file may come
/// in any order; "--opt value" and "--opt=value" are alike; "--" ends the
/// options; "--help" or "-h" anywhere asks for the usage text. "--explain"
/// takes no value and belongs to run with text output only.
ParsedOptions ParseToolOptions(std::span<const std::string> args);

} // namespace tesmarin::cli
