// The chart a run writes: one row per instruction slot with one cell per clock
// cycle, the column of fetched instruction numbers and the forwarding log.
// Both machines' steppers write it; the windows and the command-line tool show it.
#pragma once

#include "model/ProgramStore.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {

/// Why an instruction is held in a cycle: "A*" or "F*" is written only by a
/// rule that refuses to let it move on, and the rule says why.
enum class HoldKind : std::uint8_t {
    None,     ///< a stage name, the finished mark or nothing: not held
    Raw,      ///< waits for a register value an earlier instruction provides
    War,      ///< may not write a register an earlier instruction has yet to read
    Waw,      ///< may not write a register before an earlier writer of it
    Occupied, ///< the stage it needs next is held by another instruction
};

struct HoldReason {
    HoldKind kind = HoldKind::None;
    int8_t by = -1;         ///< slot of the other instruction (its row is by + 1)
    int16_t reg = -1;       ///< raw, war, waw: the register's index in the token table
    bool storeBase = false; ///< raw: `by` is a store whose base register this one reads
    /// raw: the pipeline register the value is forwarded from; empty when it is
    /// read from the register file after the write-back.
    std::string_view via;
    /// occupied: the stage needed next; raw with storeBase: the stage the store
    /// has to get past first.
    std::string_view stage;

    /// A hold of `kind` against the instruction in slot `other`.
    static HoldReason Against(HoldKind kind, int other) {
        HoldReason why;
        why.kind = kind;
        why.by = static_cast<int8_t>(other);
        return why;
    }

    bool operator==(const HoldReason&) const = default;
};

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
    /// The reason a cell holds "A*" or "F*"; kind None for every other cell,
    /// and for every cell while reasons are not kept.
    const HoldReason& Why(int row, int column) const;
    /// Whether cells keep their reasons (on unless a caller only wants the cells).
    bool KeepsReasons() const { return m_keepReasons; }
    void KeepReasons(bool keep) { m_keepReasons = keep; }
    /// Empties the chart; whether reasons are kept stays as it is.
    void Clear();

    bool operator==(const ChartData&) const = default;

private:
    friend void WriteChartCell(ChartData& chart, InstrRecord& instr, int slot,
                               std::string_view text, const HoldReason* why);

    /// m_rows[r][c]: the text written last into row r, column c. A row is as
    /// long as its last written cell.
    std::array<std::vector<std::string>, MaxInstructions> m_rows;
    /// A held cell's reason and its column.
    struct HeldCell {
        int column;
        HoldReason why;
        bool operator==(const HeldCell&) const = default;
    };
    /// m_why[r]: the held cells of row r in column order, while reasons are
    /// kept. Most cells hold a stage, so only held ones are listed.
    std::array<std::vector<HeldCell>, MaxInstructions> m_why;
    bool m_keepReasons = true;
};

/// "i%d": how the chart and the logs name instruction `number`.
std::string InstrLabel(int number);

/// Writes text, and the reason a hold mark is written for, into row slot at
/// the instruction's `column`, then advances the column.
void WriteChartCell(ChartData& chart, InstrRecord& instr, int slot, std::string_view text,
                    const HoldReason* why = nullptr);

/// Whether a cell's text is a hold mark, "A*" or "F*".
bool IsHoldMark(std::string_view text);

/// The clock cycles of a run so far: the highest cycle whose column shows a
/// stage or a hold in some row. The finished mark does not count.
int RunCycles(const ChartData& chart);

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
