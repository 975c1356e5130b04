#include "Chart.h"

#include <algorithm>
#include <charconv>

namespace tesmarin {

std::string InstrLabel(int number) {
    char text[16] = {'i'};
    auto end = std::to_chars(text + 1, text + sizeof text, number).ptr;
    return std::string(text, end);
}

int ChartData::ColumnCount() const {
    std::size_t count = 0;
    for (const auto& row : m_rows)
        count = std::max(count, row.size());
    return static_cast<int>(count);
}

const HoldReason& ChartData::Why(int row, int column) const {
    static const HoldReason none;
    if (row < 0 || row >= MaxInstructions || column < 0)
        return none;
    for (const HeldCell& held : m_why[static_cast<std::size_t>(row)])
        if (held.column == column)
            return held.why;
    return none;
}

const std::string& ChartData::Cell(int row, int column) const {
    static const std::string empty;
    if (row < 0 || row >= MaxInstructions || column < 0)
        return empty;
    const auto& cells = m_rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= cells.size())
        return empty;
    return cells[static_cast<std::size_t>(column)];
}

int ChartData::RowLength(int row) const {
    if (row < 0 || row >= MaxInstructions)
        return 0;
    return static_cast<int>(m_rows[static_cast<std::size_t>(row)].size());
}

void ChartData::Clear() {
    for (auto& row : m_rows)
        row.clear();
    for (auto& row : m_why)
        row.clear();
    for (auto& number : numbers)
        number.clear();
    log.clear();
}

void WriteChartCell(ChartData& chart, InstrRecord& instr, int slot, std::string_view text,
                    const HoldReason* why) {
    auto& row = chart.m_rows.at(static_cast<std::size_t>(slot));
    auto column = static_cast<std::size_t>(std::max<int16_t>(instr.column, 0));
    if (row.size() <= column)
        row.resize(column + 1);
    row[column].assign(text.data(), text.size());
    // A row only grows, so a held cell is always the last one listed.
    if (why != nullptr && why->kind != HoldKind::None && chart.m_keepReasons)
        chart.m_why[static_cast<std::size_t>(slot)].push_back(
            ChartData::HeldCell{static_cast<int>(column), *why});
    ++instr.column;
}

bool IsHoldMark(std::string_view text) {
    return text == "A*" || text == "F*";
}

int RunCycles(const ChartData& chart) {
    int cycles = 0;
    for (int row = 0; row < MaxInstructions; ++row)
        for (int column = chart.RowLength(row) - 1; column >= cycles; --column) {
            const std::string& cell = chart.Cell(row, column);
            if (!cell.empty() && cell != " ") {
                cycles = column + 1;
                break;
            }
        }
    return cycles;
}

StageSnapshot TakeStageSnapshot(const ProgramStore& store) {
    StageSnapshot atStart{};
    for (int k = 0; k < store.instrCount; ++k)
        atStart[static_cast<std::size_t>(k)] = store.Slot(k).stage;
    return atStart;
}

void AppendForwardingLine(std::vector<std::string>& log, int producer, std::string_view source,
                          int reader, std::string_view target) {
    // Built by hand: printf's formatting would cost more than the rest of the step.
    std::string& line = log.emplace_back();
    line.reserve(24);
    line += InstrLabel(producer);
    line += ' ';
    line += source;
    line += " -> ";
    line += InstrLabel(reader);
    line += ' ';
    line += target;
}

void FetchNext(const ProgramStore& store, RunState& run, ChartData& chart) {
    if (run.issuedCount >= store.instrCount)
        return;
    ++run.issuedCount;
    chart.numbers[run.issuedCount - 1] = InstrLabel(run.issuedCount);
}

void PutOffFetch(ProgramStore& store, RunState& run, ChartData& chart, int slot) {
    chart.numbers[run.issuedCount - 1].clear();
    for (int k = slot; k < store.instrCount; ++k)
        ++store.Slot(k).column;
    --run.issuedCount;
}

} // namespace tesmarin
