#include "ExplainText.h"

#include "chart/Explain.h"
#include "model/TextFormat.h"
#include "model/Texts.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace tesmarin {
namespace {

void AppendFigure(std::string& out, TextId label, std::string_view value) {
    out += Text(label);
    out += ": ";
    out += value;
    out += '\n';
}

void AppendCount(std::string& out, TextId label, int count) {
    AppendFigure(out, label, std::to_string(count));
}

/// "12 ciklus", or "–" for a run whose end is not known.
void AppendCycles(std::string& out, TextId label, std::optional<int> cycles) {
    if (!cycles) {
        AppendFigure(out, label, Text(TextId::NoFigure));
        return;
    }
    AppendFigure(out, label, std::to_string(*cycles) + " " + std::string(Text(TextId::CycleUnit)));
}

void AppendHeldCells(std::string& out, const RunReport& report) {
    const ChartData& chart = report.chart;
    const int rowCount = static_cast<int>(report.program.size());
    int columns = 0;
    for (int r = 0; r < rowCount; ++r)
        columns = std::max(columns, chart.RowLength(r));
    // Column by column, so the lines come in cycle order and, within a cycle,
    // in row order.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rowCount; ++r) {
            const HoldReason& why = chart.Why(r, c);
            if (why.kind == HoldKind::None)
                continue;
            out += InstrLabel(r + 1) + "  " + std::to_string(c + 1) + "  ";
            out += chart.Cell(r, c);
            out += "  " + ExplainCell(report.sim, chart, report.ahead, r, c) + '\n';
        }
}

void AppendStats(std::string& out, const RunReport& report) {
    const RunStats& stats = report.stats;
    AppendCount(out, TextId::StatCycles, stats.cycles);
    AppendCycles(out, TextId::StatCyclesTotal, stats.cyclesTotal);
    AppendCount(out, TextId::StatFetched, stats.fetched);
    AppendCount(out, TextId::StatFinished, stats.finished);
    AppendFigure(out, TextId::StatCpi, CpiText(stats.cpi));
    AppendCount(out, TextId::StatRaw, stats.raw);
    AppendCount(out, TextId::StatWar, stats.war);
    AppendCount(out, TextId::StatWaw, stats.waw);
    AppendCount(out, TextId::StatOccupied, stats.occupied);
    AppendCount(out, TextId::StatForwardings, stats.forwardings);
    switch (report.sim) {
    case SimKind::Varnel:
        // What the run would cost with forwarding switched the other way.
        AppendCycles(out,
                     report.forwarding ? TextId::StatWithoutForwarding : TextId::StatWithForwarding,
                     stats.cyclesOtherForwarding);
        AppendCycles(out, TextId::StatOtherPipe, stats.cyclesOtherPipe);
        break;
    case SimKind::Moskar:
        break;
    }
}

} // namespace

std::string RenderExplainText(const RunReport& report) {
    std::string out = "\n";
    out += Text(TextId::ExplainHeading);
    out += '\n';
    AppendHeldCells(out, report);
    out += '\n';
    out += Text(TextId::StatsHeading);
    out += '\n';
    AppendStats(out, report);
    return out;
}

} // namespace tesmarin
