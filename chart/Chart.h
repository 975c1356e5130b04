// The chart a run writes: one row per instruction slot with one cell per clock
// cycle, the column of fetched instruction numbers and the forwarding log.
// Both machines' steppers write it; the windows and the command-line tool show it.
#pragma once

#include "model/ProgramStore.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {

/// The cells are reached only through Cell(): every cell is written by
/// WriteChartCell, the one place a cell's text is decided.
class ChartData {
public:
    /// numbers[r]: "i%d" once instruction r is fetched, "" otherwise.
    std::array<std::string, MaxInstructions> numbers;
    /// Forwarding log, one event per line.
    std::vector<std::string> log;

    /// 1 + the highest column written in any row; 0 for an empty chart.
    int ColumnCount() const;
    /// 1 + the highest column written in the row; 0 for a row never written.
    int RowLength(int row) const;
    /// The text of a cell (clock cycle column+1); "" for one never written.
    const std::string& Cell(int row, int column) const;
    void Clear();

    bool operator==(const ChartData&) const = default;

private:
    friend void WriteChartCell(ChartData& chart, InstrRecord& instr, int slot,
                               std::string_view text);

    /// m_rows[r][c]: the text written last into row r, column c. A row is as
    /// long as its last written cell.
    std::array<std::vector<std::string>, MaxInstructions> m_rows;
};

/// "i%d": how the chart and the logs name instruction `number`.
std::string InstrLabel(int number);

/// Writes text into row slot at the instruction's `column`, then advances the column.
void WriteChartCell(ChartData& chart, InstrRecord& instr, int slot, std::string_view text);

/// Every slot's `stage` as it was when a clock step began: the hazard rules
/// compare against the producers' stages of the previous cycle.
using StageSnapshot = std::array<int16_t, MaxInstructions>;

/// The first thing a clock step does, before anything moves.
StageSnapshot TakeStageSnapshot(const ProgramStore& store);

/// Appends the forwarding log line "i<producer> <source> -> i<reader> <target>",
/// e.g. "i1 EX/MEM -> i2 EX".
void AppendForwardingLine(std::vector<std::string>& log, int producer, std::string_view source,
                          int reader, std::string_view target);

/// Fetch of a clock step: if an instruction is left, counts it as issued and
/// shows its number.
void FetchNext(const ProgramStore& store, RunState& run, ChartData& chart);

/// Undoes this step's fetch of slot `slot` because the instruction ahead is
/// frozen in the first fetch stage: its number is removed again and it and
/// every later instruction write one column further right.
void PutOffFetch(ProgramStore& store, RunState& run, ChartData& chart, int slot);

} // namespace tesmarin
