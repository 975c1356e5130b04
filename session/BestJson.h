// The JSON form of the best order that `tesmarin best --format json` prints
// and the page shows in its "Legjobb sorrend" box.
#pragma once

#include "BestOrder.h"
#include "chart/RunReport.h"
#include "model/ProgramStore.h"
#include "model/SimKind.h"

#include <span>
#include <string>
#include <string_view>

namespace tesmarin {

/// Everything the best order's document shows, gathered by the session that
/// searched (Session::BestReport).
struct BestOrderReport {
    SimKind sim = SimKind::Varnel;
    std::string_view pipe; ///< empty for a machine with one pipe type
    bool forwarding = true;
    const ProgramStore* store = nullptr; ///< the program as loaded, in today's order
    std::span<const LineError> errors;   ///< the rejected lines
    const BestOrder* best = nullptr;
};

/// The whole document, keys in the order sim, pipe, forwarding, program,
/// errors, best, moved, cycles_before, cycles_after, orders, as `run` writes
/// its own: lists of texts one item a line, a key that does not apply null.
/// Ends with a line break.
std::string RenderBestJson(const BestOrderReport& report);

} // namespace tesmarin
