#include "Explain.h"

#include "model/TextFormat.h"
#include "model/Texts.h"
#include "model/TokenTable.h"

#include <string>

namespace tesmarin {

std::string_view RegisterName(SimKind sim, int16_t reg) {
    const auto table = TokenTable(sim);
    if (reg < 0 || static_cast<std::size_t>(reg) >= table.size())
        return "?";
    return table[static_cast<std::size_t>(reg)];
}

std::string HoldText(SimKind sim, int row, const HoldReason& why, Lang lang) {
    const std::string held = InstrLabel(row + 1);
    const std::string other = InstrLabel(why.by + 1);
    const std::string_view reg = RegisterName(sim, why.reg);
    switch (why.kind) {
    case HoldKind::None:
        return {};
    case HoldKind::Raw:
        if (why.storeBase)
            return FormatText(Text(TextId::HoldRawStore, lang), {held, reg, other, why.stage});
        if (why.via.empty())
            return FormatText(Text(TextId::HoldRawRegisterFile, lang), {held, reg, other});
        return FormatText(Text(TextId::HoldRawForwarded, lang), {held, reg, other, why.via});
    case HoldKind::War:
        return FormatText(Text(TextId::HoldWar, lang), {held, reg, other});
    case HoldKind::Waw:
        return FormatText(Text(TextId::HoldWaw, lang), {held, reg, other});
    case HoldKind::Occupied:
        return FormatText(Text(TextId::HoldOccupied, lang), {held, {}, other, why.stage});
    }
    return {};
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
    std::string text = HoldText(sim, row, why, lang);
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
