// The JSON form of a run that `tesmarin run --format json` prints: the
// settings, the accepted program, the rejected lines, the dependency lines,
// the number column, the chart and the forwarding log, why each held cell is
// held and the run's figures, in one document.
#pragma once

#include "chart/JsonWriter.h"
#include "chart/RunReport.h"

#include <span>
#include <string>
#include <string_view>

namespace tesmarin {

/// A document's first members: sim, pipe (null when empty) and forwarding.
void WriteSettings(JsonWriter& json, SimKind sim, std::string_view pipe, bool forwarding);

/// The rejected lines as `[{"line": 3, "message": "…"}, …]`, one a line.
void WriteErrors(JsonWriter& json, std::span<const LineError> errors);

/// A run's figures as the document's "stats" object, one a line: cycles,
/// cycles_total, fetched, finished, cpi, raw, war, waw, occupied,
/// forwardings, cycles_other_forwarding, cycles_other_pipe (null for what is
/// not known).
void WriteStats(JsonWriter& json, const RunStats& stats);

/// The whole document, keys in the order sim, pipe, forwarding, steps, program,
/// errors, deps, numbers, chart, log, why, stats; ends with a line break.
std::string RenderRunJson(const RunReport& report);

} // namespace tesmarin
