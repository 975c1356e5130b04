/*
 * Answers questions about a recorded run and turns its compact codes into text only when asked.
 * WriteChartCell fills the rows and passes hold reasons to KeepReason, while fetching moves a
 * separate count that Number reads. Lookups by row accept positions outside the chart and give an
 * empty result.
 */
#include "Chart.h"

#include <algorithm>
#include <charconv>

namespace tesmarin {

std::string InstrLabel(int number) {
    char text[16] = {'i'};
    // An int needs at most 11 characters, sign included, so the buffer always suffices and the
    // conversion's error code can be ignored.
    auto end = std::to_chars(text + 1, text + sizeof text, number).ptr;
    return std::string(text, end);
}

std::string ForwardEvent::Text() const {
    // Built by hand: printf's formatting would cost more than the line is worth.
    std::string line;
    // A line such as "i1 EX/MEM -> i2 EX" has 18 characters, so the text is built without growing
    // the string.
    line.reserve(24);
    line += InstrLabel(producer);
    line += ' ';
    line += LatchName(source);
    line += " -> ";
    line += InstrLabel(reader);
    line += ' ';
    line += CellName(target);
    return line;
}

int ChartData::ColumnCount() const {
    std::size_t count = 0;
    for (const auto& row : m_rows)
        count = std::max(count, row.size());
    return static_cast<int>(count);
}

const HoldReason& ChartData::Why(int row, int column) const {
    // Static, because the function returns a reference that must outlive the call. A reference to
    // a listed reason lasts only until its row's list changes.
    static const HoldReason none;
    if (row < 0 || row >= MaxInstructions || column < 0)
        return none;
    for (const HeldCell& held : m_why[static_cast<std::size_t>(row)])
        if (held.column == column)
            return held.why;
    return none;
}

CellCode ChartData::Code(int row, int column) const {
    if (row < 0 || row >= MaxInstructions || column < 0)
        return CellCode::Empty;
    const auto& cells = m_rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= cells.size())
        return CellCode::Empty;
    return cells[static_cast<std::size_t>(column)];
}

int ChartData::RowLength(int row) const {
    if (row < 0 || row >= MaxInstructions)
        return 0;
    return static_cast<int>(m_rows[static_cast<std::size_t>(row)].size());
}

std::string ChartData::Number(int row) const {
    return row >= 0 && row < m_fetched ? InstrLabel(row + 1) : std::string();
}

std::vector<std::string> ChartData::LogLines() const {
    std::vector<std::string> lines;
    lines.reserve(m_log.size());
    for (std::size_t i = 0; i < m_log.size(); ++i)
        lines.push_back(m_log[i].Text());
    return lines;
}

void ChartData::Clear() {
    for (auto& row : m_rows)
        row.clear();
    for (auto& row : m_why)
        row.clear();
    m_fetched = 0;
    m_log.clear();
}

void ChartData::KeepReason(int slot, int column, const HoldReason& why) {
    // A row only grows, so a held cell is always the last one listed.
    if (why.kind != HoldKind::None)
        m_why[static_cast<std::size_t>(slot)].push_back(HeldCell{column, why});
}

int RunCycles(const ChartData& chart) {
    int cycles = 0;
    for (int row = 0; row < MaxInstructions; ++row)
        for (int column = chart.RowLength(row) - 1; column >= cycles; --column) {
            // Scanning backwards stops at the best count so far, since earlier columns cannot
            // raise it. A row of 8 cells ending in WB and a finished mark gives 7; a later row of
            // 7 cells is then not read at all.
            const CellCode cell = chart.Code(row, column);
            if (cell != CellCode::Empty && cell != CellCode::Finished) {
                cycles = column + 1;
                break;
            }
        }
    return cycles;
}

// Reverses FetchNext, so it may be called only after a fetch in the same step. With 4 instructions
// and slot 2, slots 2 and 3 move right.
void PutOffFetch(ProgramStore& store, RunState& run, ChartData& chart, int slot) {
    chart.TakeBackNumber();
    for (int k = slot; k < store.instrCount; ++k)
        ++store.Slot(k).column;
    --run.issuedCount;
}

} // namespace tesmarin
