// Everything a run's renderers show, gathered by the session that ran it: the
// machine and its switches, the accepted program, the lines a load rejected,
// the dependency lines and the chart with its forwarding log, and the
// language its renderers write in.
#pragma once

#include "chart/Chart.h"
#include "chart/Explain.h"
#include "model/ProgramStore.h"
#include "model/SimKind.h"
#include "model/Texts.h"

#include <span>
#include <string>
#include <string_view>

namespace tesmarin {

struct LineError {
    int line = 0; ///< 1-based line of the file
    /// The exact "HIBA" text, a text of the catalogue. Not a string of its
    /// own: a file chosen by mistake has hundreds of thousands of these.
    std::string_view message;
};

struct RunReport {
    SimKind sim;
    std::string_view pipe; ///< "simple" or "split"; empty for a machine with one pipe type
    bool forwarding;       ///< whether operands are forwarded (always, in Moskar)
    int steps;             ///< presses of "Lépés" made
    std::span<const InstrRecord> program;   ///< the stored instructions in order
    std::span<const LineError> errors;      ///< rejected lines, in file order
    std::span<const std::string> depsLines; ///< the dependency memo's lines
    const ChartData& chart;
    const ChartData* ahead; ///< the run carried on to its end; null before the analysis
    RunStats stats;
    Lang lang = Lang::Hu; ///< the language of every text the renderers write
};

} // namespace tesmarin
