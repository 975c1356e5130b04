// The JSON form of a run that `tesmarin run --format json` prints: the
// settings, the accepted program, the rejected lines, the dependency lines,
// the number column, the chart and the forwarding log, why each held cell is
// held and the run's figures, in one document.
#pragma once

#include "chart/RunReport.h"

#include <span>
#include <string>
#include <string_view>

namespace tesmarin {

/// Appends text as a JSON string. Quotes and backslashes are escaped, every
/// control character (below U+0020) as \u00XX; an ill-formed UTF-8 sequence
/// becomes U+FFFD, so the result is always valid UTF-8.
void AppendJsonString(std::string& out, std::string_view utf8);

/// Opens the document with its first keys: sim, pipe (null when empty) and
/// forwarding.
void AppendSettings(std::string& out, SimKind sim, std::string_view pipe, bool forwarding);

/// Appends the rejected lines as `[{"line": 3, "message": "…"}, …]`, one an
/// indented line, or `[]`.
void AppendErrorList(std::string& out, std::span<const LineError> errors);

/// Appends a run's figures as the document's "stats" object: cycles,
/// cycles_total, fetched, finished, cpi, raw, war, waw, occupied, forwardings,
/// cycles_other_forwarding, cycles_other_pipe (null for what is not known).
void AppendStats(std::string& out, const RunStats& stats);

/// The whole document, keys in the order sim, pipe, forwarding, steps, program,
/// errors, deps, numbers, chart, log, why, stats; ends with a line break.
std::string RenderRunJson(const RunReport& report);

} // namespace tesmarin
