#include "Explain.h"

#include "model/TextFormat.h"
#include "model/Texts.h"
#include "model/TokenTable.h"

#include <algorithm>
#include <string>

namespace tesmarin {

std::string_view RegisterName(SimKind sim, int16_t reg) {
    const auto table = TokenTable(sim);
    if (reg < 0 || static_cast<std::size_t>(reg) >= table.size())
        return "?";
    return table[static_cast<std::size_t>(reg)];
}

namespace {

/// The stage a row is in at `column`: the cell itself, or while it shows a
/// hold, the stage it showed before the hold began.
std::string_view StageHeldIn(const ChartData& chart, int row, int column) {
    while (column >= 0 && IsHoldMark(chart.Code(row, column)))
        --column;
    return column >= 0 ? chart.Cell(row, column) : std::string_view();
}

bool LogHasLine(const ChartData& chart, int producer, int reader, std::string_view via) {
    for (std::size_t k = 0; k < chart.LogSize(); ++k) {
        const ForwardEvent& line = chart.LogEvent(k);
        if (line.producer == producer + 1 && line.reader == reader + 1 &&
            LatchName(line.source) == via)
            return true;
    }
    return false;
}

/// The reader in `row`, held in `column` for a write-back, waits for every
/// writer its dependency list links, one after the other in program order.
/// Each later writer of the register is still short of its write-back when an
/// earlier one's wait ends (the pipe keeps program order), so each has a wait
/// of its own later in the row: the last writer among them is the nearest.
/// -1 when none comes later.
int LaterWriter(const ChartData& chart, int row, int column) {
    const HoldReason& why = chart.Why(row, column);
    int writer = -1;
    for (int c = column + 1; c < chart.RowLength(row); ++c) {
        const HoldReason& later = chart.Why(row, c);
        if (later.kind == HoldKind::Raw && !later.storeBase && later.reg == why.reg &&
            later.by > why.by)
            writer = std::max(writer, static_cast<int>(later.by));
    }
    return writer;
}

} // namespace

HoldSight SightOf(const ChartData& chart, const ChartData* ahead, int row, int column) {
    HoldSight sight;
    const HoldReason& why = chart.Why(row, column);
    switch (why.kind) {
    case HoldKind::Occupied:
        sight.occupantMovesOn = StageHeldIn(chart, why.by, column) != why.stage;
        break;
    case HoldKind::Raw:
        if (why.storeBase)
            break;
        // The run carried on to its end has every line the log will write,
        // and every wait still to come.
        if (!why.via.empty())
            sight.noForwardingLine =
                !LogHasLine(ahead != nullptr ? *ahead : chart, why.by, row, why.via);
        else
            sight.writer = LaterWriter(ahead != nullptr ? *ahead : chart, row, column);
        break;
    case HoldKind::None:
    case HoldKind::War:
    case HoldKind::Waw:
        break;
    }
    return sight;
}

std::string HoldText(SimKind sim, int row, const HoldReason& why, Lang lang,
                     const HoldSight& sight) {
    const std::string held = InstrLabel(row + 1);
    const std::string other = InstrLabel(why.by + 1);
    const std::string_view reg = RegisterName(sim, why.reg);
    switch (why.kind) {
    case HoldKind::None:
        return {};
    case HoldKind::Raw:
        if (why.storeBase)
            return FormatText(Text(TextId::HoldRawStore, lang), {held, reg, other, why.stage});
        if (why.via.empty() && sight.writer >= 0)
            return FormatText(Text(TextId::HoldRawLinked, lang),
                              {held, reg, other, {}, InstrLabel(sight.writer + 1)});
        if (why.via.empty())
            return FormatText(Text(TextId::HoldRawRegisterFile, lang), {held, reg, other});
        if (sight.noForwardingLine)
            return FormatText(Text(TextId::HoldRawAwaited, lang), {held, reg, other, why.via});
        return FormatText(Text(TextId::HoldRawForwarded, lang), {held, reg, other, why.via});
    case HoldKind::War:
        return FormatText(Text(TextId::HoldWar, lang), {held, reg, other});
    case HoldKind::Waw:
        return FormatText(Text(TextId::HoldWaw, lang), {held, reg, other});
    case HoldKind::Occupied:
        return FormatText(
            Text(sight.occupantMovesOn ? TextId::HoldOccupiedLeaving : TextId::HoldOccupied, lang),
            {held, {}, other, why.stage});
    }
    return {};
}

std::string CellHoldText(SimKind sim, const ChartData& chart, const ChartData* ahead, int row,
                         int column, Lang lang) {
    return HoldText(sim, row, chart.Why(row, column), lang, SightOf(chart, ahead, row, column));
}

std::optional<int> HoldUntil(const ChartData& ahead, int row, int column) {
    for (int c = column + 1; c < ahead.RowLength(row); ++c)
        if (!IsHoldMark(ahead.Code(row, c)))
            return c + 1;
    return std::nullopt;
}

std::string UntilText(int cycle, Lang lang) {
    return FormatText(Text(TextId::HoldUntil, lang), {std::to_string(cycle)});
}

std::string ExplainCell(SimKind sim, const ChartData& chart, const ChartData* ahead, int row,
                        int column, Lang lang) {
    const HoldReason& why = chart.Why(row, column);
    if (why.kind == HoldKind::None)
        return {};
    std::string text = CellHoldText(sim, chart, ahead, row, column, lang);
    if (ahead != nullptr)
        if (const std::optional<int> until = HoldUntil(*ahead, row, column))
            text += UntilText(*until, lang);
    return text;
}

std::string FigureText(std::optional<int> value, Lang lang) {
    return value ? std::to_string(*value) : std::string(Text(TextId::NoFigure, lang));
}

std::string CpiText(std::optional<double> cpi, Lang lang) {
    if (!cpi)
        return std::string(Text(TextId::NoFigure, lang));
    switch (lang) {
    case Lang::Hu:
        return TwoDecimals(*cpi, ',');
    case Lang::En:
        return TwoDecimals(*cpi, '.');
    }
    return TwoDecimals(*cpi, ',');
}

RunStats ChartStats(const ChartData& chart) {
    RunStats stats;
    stats.cycles = RunCycles(chart);
    stats.fetched = chart.FetchedCount();
    for (int row = 0; row < MaxInstructions; ++row)
        for (int column = 0; column < chart.RowLength(row); ++column) {
            switch (chart.Why(row, column).kind) {
            case HoldKind::None:
                break;
            case HoldKind::Raw:
                ++stats.raw;
                break;
            case HoldKind::War:
                ++stats.war;
                break;
            case HoldKind::Waw:
                ++stats.waw;
                break;
            case HoldKind::Occupied:
                ++stats.occupied;
                break;
            }
        }
    stats.forwardings = static_cast<int>(chart.LogSize());
    return stats;
}

} // namespace tesmarin
