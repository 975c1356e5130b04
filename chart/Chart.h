// The chart a run writes: one row per instruction slot with one cell per clock
// cycle, the column of fetched instruction numbers and the forwarding log.
// Both machines' steppers write it; the windows and the command-line tool show it.
#pragma once

#include "model/InlineVector.h"
#include "model/ProgramStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {

/// What a chart cell shows: one of the names the machines write, or nothing.
/// The chart keeps the code; CellName gives its text for display.
enum class CellCode : uint8_t {
    Empty, ///< never written
    NotStarted,
    Fetch,  ///< "IF"
    Fetch0, ///< "IF0"
    Fetch1, ///< "IF1"
    Decode,
    Execute,
    Memory,
    WriteBack,
    Finished, ///< " "
    Stalled,  ///< "A*"
    Frozen,   ///< "F*"
    M0,
    M1,
    M2,
    M3,
    M4,
    M5,
    M6,
    A0,
    A1,
    A2,
    A3,
};

inline constexpr std::array<std::string_view, 23> CellNames = {
    "",   "NS", "IF", "IF0", "IF1", "ID", "EX", "MEM", "WB", " ",  "A*", "F*",
    "M0", "M1", "M2", "M3",  "M4",  "M5", "M6", "A0",  "A1", "A2", "A3"};
static_assert(CellNames.size() == static_cast<std::size_t>(CellCode::A3) + 1);

/// The text a cell with `code` shows.
constexpr std::string_view CellName(CellCode code) {
    return CellNames[static_cast<std::size_t>(code)];
}

/// The cell text a chart's columns are made wide enough for: on screen the
/// widest of every stage name of both machines ("IF0" and the units' "M0",
/// "A3" are narrower in the windows' font).
inline constexpr std::string_view WidestStageName =
    CellNames[static_cast<std::size_t>(CellCode::Memory)];

/// The clock cycles a chart shows at least, written or not; a longer run
/// widens it.
inline constexpr int LeastChartColumns = 20;

/// The pipeline registers a value is forwarded from.
enum class Latch : uint8_t {
    ExMem, ///< "EX/MEM"
    MemWb, ///< "MEM/WB"
    M6Mem, ///< "M6/MEM"
    A3Mem, ///< "A3/MEM"
};

/// How the log and the reasons name a pipeline register.
constexpr std::string_view LatchName(Latch latch) {
    constexpr std::array<std::string_view, 4> names = {"EX/MEM", "MEM/WB", "M6/MEM", "A3/MEM"};
    return names[static_cast<std::size_t>(latch)];
}

/// One line of the forwarding log: the value of row `producer` goes from
/// `source` to row `reader`, which takes it in stage `target`.
struct ForwardEvent {
    int8_t producer = 0; ///< 1-based row
    Latch source = Latch::ExMem;
    int8_t reader = 0; ///< 1-based row
    CellCode target = CellCode::Execute;

    /// "i<producer> <source> -> i<reader> <target>", e.g. "i1 EX/MEM -> i2 EX".
    std::string Text() const;

    bool operator==(const ForwardEvent&) const = default;
};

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

/// The cells are reached only through Cell() and Code(): every cell is written
/// by WriteChartCell, the one place a cell is decided.
class ChartData {
public:
    /// Columns a row keeps in place; a longer row keeps the rest on the heap.
    static constexpr std::size_t RowRoom = 96;
    /// Forwarding log lines kept in place.
    static constexpr std::size_t LogRoom = 32;

    /// 1 + the highest column written in any row; 0 for an empty chart.
    int ColumnCount() const;
    /// 1 + the highest column written in the row; 0 for a row never written.
    int RowLength(int row) const;
    /// What a cell (clock cycle column+1) shows; Empty for one never written.
    CellCode Code(int row, int column) const;
    /// The text of a cell; "" for one never written.
    std::string_view Cell(int row, int column) const { return CellName(Code(row, column)); }
    /// The reason a cell holds "A*" or "F*"; kind None for every other cell,
    /// and for every cell while reasons are not kept.
    const HoldReason& Why(int row, int column) const;
    /// Whether cells keep their reasons (on unless a caller only wants the cells).
    bool KeepsReasons() const { return m_keepReasons; }
    void KeepReasons(bool keep) { m_keepReasons = keep; }

    /// How many instructions the run has fetched: rows 0 to FetchedCount()-1
    /// show their numbers.
    int FetchedCount() const { return m_fetched; }
    /// The fetched-number column of a row: "i<row+1>" once the instruction is
    /// fetched, "" otherwise.
    std::string Number(int row) const;
    /// Fetch shows the next row's number; a put-off fetch takes it back.
    void ShowNextNumber() { ++m_fetched; }
    void TakeBackNumber() { --m_fetched; }

    /// The forwarding log: its events in the order written, and their lines.
    std::size_t LogSize() const { return m_log.size(); }
    const ForwardEvent& LogEvent(std::size_t i) const { return m_log[i]; }
    std::string LogLine(std::size_t i) const { return m_log[i].Text(); }
    /// Every line of the log, for display.
    std::vector<std::string> LogLines() const;
    void AddForwarding(const ForwardEvent& event) { m_log.push_back(event); }

    /// Empties the chart; whether reasons are kept stays as it is.
    void Clear();

    bool operator==(const ChartData&) const = default;

private:
    friend void WriteChartCell(ChartData& chart, InstrRecord& instr, int slot, CellCode code,
                               const HoldReason* why);
    /// Lists a held cell's reason; a stage cell's (kind None) is not kept.
    void KeepReason(int slot, int column, const HoldReason& why);

    /// m_rows[r][c]: what was written last into row r, column c. A row is as
    /// long as its last written cell.
    std::array<SpillVector<CellCode, RowRoom>, MaxInstructions> m_rows;
    /// A held cell's reason and its column.
    struct HeldCell {
        int column;
        HoldReason why;
        bool operator==(const HeldCell&) const = default;
    };
    /// m_why[r]: the held cells of row r in column order, while reasons are
    /// kept. Most cells hold a stage, so only held ones are listed.
    std::array<std::vector<HeldCell>, MaxInstructions> m_why;
    SpillVector<ForwardEvent, LogRoom> m_log;
    int m_fetched = 0;
    bool m_keepReasons = true;
};

/// "i%d": how the chart and the logs name instruction `number`.
std::string InstrLabel(int number);

/// Writes a cell, and the reason a hold mark is written for, into row slot at
/// the instruction's `column`, then advances the column. Every step writes a
/// cell per moving instruction, so it is defined here, inline.
inline void WriteChartCell(ChartData& chart, InstrRecord& instr, int slot, CellCode code,
                           const HoldReason* why = nullptr) {
    const auto column = static_cast<std::size_t>(std::max<int16_t>(instr.column, 0));
    chart.m_rows[static_cast<std::size_t>(slot)].Set(column, code);
    if (why != nullptr && chart.m_keepReasons)
        chart.KeepReason(slot, static_cast<int>(column), *why);
    ++instr.column;
}

/// Whether a cell is a hold mark, "A*" or "F*".
constexpr bool IsHoldMark(CellCode code) {
    return code == CellCode::Stalled || code == CellCode::Frozen;
}

/// The clock cycles of a run so far: the highest cycle whose column shows a
/// stage or a hold in some row. The finished mark does not count.
int RunCycles(const ChartData& chart);

/// Every slot's `stage` as it was when a clock step began: the hazard rules
/// compare against the producers' stages of the previous cycle.
using StageSnapshot = std::array<int16_t, MaxInstructions>;

/// The first thing a clock step does, before anything moves.
/// Every slot is copied, stored or not: no rule reads a slot past the
/// program's end, and a fixed count makes the copy a few moves.
inline StageSnapshot TakeStageSnapshot(const ProgramStore& store) {
    StageSnapshot atStart;
    for (std::size_t k = 0; k < atStart.size(); ++k)
        atStart[k] = store.slots[k].stage;
    return atStart;
}

/// Fetch of a clock step: if an instruction is left, counts it as issued and
/// shows its number.
inline void FetchNext(const ProgramStore& store, RunState& run, ChartData& chart) {
    if (run.issuedCount >= store.instrCount)
        return;
    ++run.issuedCount;
    chart.ShowNextNumber();
}

/// Undoes this step's fetch of slot `slot` because the instruction ahead is
/// frozen in the first fetch stage: its number is removed again and it and
/// every later instruction write one column further right.
void PutOffFetch(ProgramStore& store, RunState& run, ChartData& chart, int slot);

} // namespace tesmarin
