/*
 * Runs the program twice with one difference and gathers what is shown for each run. CompareSides
 * drives the rest: for each side it takes an order and a mode from CompareSetup, runs them, then
 * derives figures and row labels from that run. Side 0 is the upper one and side 1 the lower, and
 * captions and setups must agree on this.
 */
#include "Comparison.h"

#include "chart/Explain.h"
#include "chart/ExportText.h"
#include "model/TextCodec.h"

namespace tesmarin {
namespace {

/// Rows of the chart that end in the finished mark.
int FinishedRows(const ChartData& chart, int rows) {
    int finished = 0;
    for (int r = 0; r < rows; ++r) {
        const int length = chart.RowLength(r);
        // Only the last cell counts, so a row still under way is left out; the length test keeps
        // an empty row from being read at -1.
        if (length > 0 && chart.Cell(r, length - 1) == " ")
            ++finished;
    }
    return finished;
}

} // namespace

std::vector<CompareKind> CompareKinds(SimKind sim) {
    switch (sim) {
    case SimKind::Varnel:
        return {CompareKind::Forwarding, CompareKind::Pipe, CompareKind::Order};
    case SimKind::Moskar:
        return {CompareKind::Order};
    }
    return {};
}

TextId CompareChoiceCaption(CompareKind kind) {
    switch (kind) {
    case CompareKind::Forwarding:
        return TextId::CompareForwarding;
    case CompareKind::Pipe:
        return TextId::ComparePipe;
    case CompareKind::Order:
        return TextId::CompareOrder;
    }
    return TextId::CompareOrder;
}

std::array<TextId, 2> CompareSideCaptions(CompareKind kind) {
    switch (kind) {
    case CompareKind::Forwarding:
        return {TextId::StatWithoutForwarding, TextId::StatWithForwarding};
    case CompareKind::Pipe:
        return {TextId::SimplePipe, TextId::SplitFetchPipe};
    case CompareKind::Order:
        return {TextId::CompareCurrentOrder, TextId::CompareBestOrder};
    }
    return {};
}

// The compared setting is forced by the side, not toggled: side 0 has it off whatever the session
// uses, while the other setting is passed on. For Order both sides keep the session's mode.
std::pair<SlotOrder, MachineMode> CompareSetup(const Session& session, CompareKind kind, int side) {
    const MachineMode mode = session.Mode();
    switch (kind) {
    case CompareKind::Forwarding:
        return {session.PresentOrder(), MachineMode{side == 1, mode.splitFetch}};
    case CompareKind::Pipe:
        return {session.PresentOrder(), MachineMode{mode.forwarding, side == 1}};
    case CompareKind::Order:
        // The search runs for the lower side only, each time its setup is asked for.
        return {side == 0 ? session.PresentOrder() : session.FindBest().order, mode};
    }
    return {};
}

std::vector<std::string> CompareRowLabels(const OrderRun& run) {
    std::vector<std::string> labels;
    const ProgramStore& store = run.state.store;
    // The run's own store is read by row here, with no order list in between.
    for (int k = 0; k < store.instrCount; ++k)
        labels.push_back(InstrLabel(k + 1) + ' ' + PrintableUtf8(Latin1ToUtf8(store.Slot(k).text)));
    return labels;
}

RunStats CompareStats(const OrderRun& run, int instructions) {
    RunStats stats = ChartStats(run.state.chart);
    stats.finished = FinishedRows(run.state.chart, instructions);
    if (run.complete) {
        stats.cyclesTotal = run.cycles;
        // The cast keeps the fraction, so 9 cycles over 4 finished rows give 2.25, not 2. With no
        // finished row the CPI stays unset by this step, which avoids dividing by zero.
        if (stats.finished > 0)
            stats.cpi = static_cast<double>(stats.cycles) / stats.finished;
    }
    return stats;
}

std::vector<CompareSide> CompareSides(const Session& session, CompareKind kind) {
    const int instructions = session.Store().instrCount;
    std::vector<CompareSide> sides;
    if (instructions == 0)
        return sides;
    const std::array<TextId, 2> captions = CompareSideCaptions(kind);
    for (int side = 0; side < 2; ++side) {
        const auto [order, mode] = CompareSetup(session, kind, side);
        OrderRun run = session.RunOrder(order, mode, true);
        // Figures and labels are taken before the run is moved into its side, since both read its
        // state.
        const RunStats stats = CompareStats(run, instructions);
        std::vector<std::string> labels = CompareRowLabels(run);
        sides.push_back(
            {captions[static_cast<std::size_t>(side)], std::move(run), stats, std::move(labels)});
    }
    return sides;
}

} // namespace tesmarin
