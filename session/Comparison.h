// "Összehasonlítás": two complete runs of the present program, one above the
// other, that differ in one thing the student chooses: forwarding off or on,
// the simple or the split fetch (Varnel), the present or the best order. The
// settings not compared are the session's. Every front end shows the same
// sides with the same figures.
#pragma once

#include "Session.h"
#include "model/Texts.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tesmarin {

/// What the two runs differ in.
enum class CompareKind {
    Forwarding, ///< forwarding off above, on below (Varnel)
    Pipe,       ///< the simple pipe above, the split fetch below (Varnel)
    Order,      ///< the present order above, the best order below
};

/// The choices a machine offers, in the order its list shows them: only
/// Varnel has a forwarding switch and two pipe types to compare.
std::vector<CompareKind> CompareKinds(SimKind sim);

/// The choice's caption in the list.
TextId CompareChoiceCaption(CompareKind kind);

/// Each side's caption, above (0) and below (1).
std::array<TextId, 2> CompareSideCaptions(CompareKind kind);

/// The slot order and the mode side 0 (above) or 1 (below) runs in now.
std::pair<SlotOrder, MachineMode> CompareSetup(const Session& session, CompareKind kind, int side);

/// A side's run as the figures under it count it: cycles and held cells of
/// the whole chart, the rows that finished, and once the run is complete its
/// cycles and CPI. The other settings' cycles are not counted.
RunStats CompareStats(const OrderRun& run, int instructions);

/// The labels of a side's rows: each row's label with the instruction it holds
/// in that side's order ("i1 R1 <- MEM[R2+8]"), as printable UTF-8, so that a
/// row of the best order is told from the row of the same label above it.
std::vector<std::string> CompareRowLabels(const OrderRun& run);

/// One side as a front end shows it: its caption, its run (reasons kept),
/// that run's figures and its rows' labels.
struct CompareSide {
    TextId caption;
    OrderRun run;
    RunStats stats;
    std::vector<std::string> labels; ///< CompareRowLabels(run)
};

/// Both sides of that choice, run now; none while there is no program.
std::vector<CompareSide> CompareSides(const Session& session, CompareKind kind);

} // namespace tesmarin
