/*
 * Writes the reasons for a run's held cells, then its figures, as lines of text. RenderExplainText
 * sets the headings, lets AppendHeldCells walk the chart and prints the list RunFigures returns.
 * Each sentence comes from ExplainCell, which also gets the report's look-ahead chart. The figures
 * are read from report.stats and not counted here, so the report must have them filled in
 * beforehand.
 */
#include "ExplainText.h"

#include "chart/Explain.h"
#include "model/TextFormat.h"
#include "model/Texts.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace tesmarin {
namespace {

/// "12 ciklus", or "–" for a run whose end is not known.
std::string CyclesText(std::optional<int> cycles, Lang lang) {
    // The unit follows only a known number; an unknown one is the placeholder alone.
    if (!cycles)
        return std::string(Text(TextId::NoFigure, lang));
    return std::to_string(*cycles) + " " + std::string(Text(TextId::CycleUnit, lang));
}

void AppendHeldCells(std::string& out, const RunReport& report) {
    const ChartData& chart = report.chart;
    const int rowCount = static_cast<int>(report.program.size());
    int columns = 0;
    // Rows can differ in length, so the longest one bounds the scan. The loop below therefore asks
    // Why about columns past the end of shorter rows and relies on getting HoldKind::None there.
    for (int r = 0; r < rowCount; ++r)
        columns = std::max(columns, chart.RowLength(r));
    // Column by column, so the lines come in cycle order and, within a cycle,
    // in row order.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rowCount; ++r) {
            const HoldReason& why = chart.Why(r, c);
            if (why.kind == HoldKind::None)
                continue;
            // Rows and columns count from 0 in the chart and from 1 in the text: r = 1, c = 3
            // starts the line "i2  4".
            out += InstrLabel(r + 1) + "  " + std::to_string(c + 1) + "  ";
            out += chart.Cell(r, c);
            out += "  " + ExplainCell(report.sim, chart, report.ahead, r, c, report.lang) + '\n';
        }
}

} // namespace

std::string RenderExplainText(const RunReport& report) {
    std::string out = "\n";
    out += Text(TextId::ExplainHeading, report.lang);
    out += '\n';
    AppendHeldCells(out, report);
    out += '\n';
    out += Text(TextId::StatsHeading, report.lang);
    out += '\n';
    // The loop keeps the returned vector alive until it ends, so the references into it stay
    // valid.
    for (const RunFigure& figure : RunFigures(report)) {
        out += Text(figure.label, report.lang);
        out += ": ";
        out += figure.value;
        out += '\n';
    }
    return out;
}

std::vector<RunFigure> RunFigures(const RunReport& report) {
    const RunStats& stats = report.stats;
    const Lang lang = report.lang;
    const auto count = [](int value) { return std::to_string(value); };
    // The order here is the order of printing. Plain counts show "0" when nothing occurred, while
    // the optional figures show the placeholder until they are known.
    std::vector<RunFigure> figures = {
        {TextId::StatCycles, count(stats.cycles)},
        {TextId::StatCyclesTotal, CyclesText(stats.cyclesTotal, lang)},
        {TextId::StatFetched, count(stats.fetched)},
        {TextId::StatFinished, count(stats.finished)},
        {TextId::StatCpi, CpiText(stats.cpi, lang)},
        {TextId::StatRaw, count(stats.raw)},
        {TextId::StatWar, count(stats.war)},
        {TextId::StatWaw, count(stats.waw)},
        {TextId::StatOccupied, count(stats.occupied)},
        {TextId::StatForwardings, count(stats.forwardings)},
    };
    // The comparisons go after the ten common figures. The label names the setting opposite to the
    // run's own: a run with forwarding gets StatWithoutForwarding.
    switch (report.sim) {
    case SimKind::Varnel:
        // What the run would cost with forwarding switched the other way.
        figures.push_back(
            {report.forwarding ? TextId::StatWithoutForwarding : TextId::StatWithForwarding,
             CyclesText(stats.cyclesOtherForwarding, lang)});
        figures.push_back({TextId::StatOtherPipe, CyclesText(stats.cyclesOtherPipe, lang)});
        break;
    // No comparison applies here, so the list ends with the forwardings.
    case SimKind::Moskar:
        break;
    }
    return figures;
}

} // namespace tesmarin
