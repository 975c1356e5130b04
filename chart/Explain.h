// What the chart explains beyond its cells: the sentence behind every held
// cell, the cycle its hold ends in, and the run's statistics.
#pragma once

#include "chart/Chart.h"
#include "model/SimKind.h"
#include "model/Texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace tesmarin {

/// A register's name ("R1", "D3") by its index in the machine's token table.
std::string_view RegisterName(SimKind sim, int16_t reg);

/// What the chart shows around a held cell beyond its reason, and that picks
/// the sentence telling it.
struct HoldSight {
    /// occupied: the occupant held the stage when the cycle began and leaves it
    /// in the same cycle. The step moves the oldest first, so a younger
    /// occupant has not moved yet when an older instruction asks.
    bool occupantMovesOn = false;
    /// raw through a pipeline register: the forwarding log writes no line for
    /// it (a multiplier reader, or a reader two or more places behind), so the
    /// reader only waits until the value reaches that register.
    bool noForwardingLine = false;
    /// raw read from the register file: the nearest earlier writer of the
    /// register, when it comes after the one the reader waits for. The reader
    /// takes its value, and waits for the earlier one too because the
    /// dependency list links every earlier writer. -1 when there is none.
    int writer = -1;
};

/// What the chart shows around the held cell in `row` and `column`. `ahead`,
/// the run carried on to its end (may be null), holds the forwarding lines
/// still to come.
HoldSight SightOf(const ChartData& chart, const ChartData* ahead, int row, int column);

/// The sentence that explains why the instruction in `row` is held, naming
/// instructions as the chart labels them; empty for a cell without a reason.
std::string HoldText(SimKind sim, int row, const HoldReason& why, Lang lang = Lang::Hu,
                     const HoldSight& sight = {});

/// The sentence of the held cell in `row` and `column` as the chart shows it
/// (see SightOf); empty for a cell without a reason.
std::string CellHoldText(SimKind sim, const ChartData& chart, const ChartData* ahead, int row,
                         int column, Lang lang = Lang::Hu);

/// The 1-based cycle in which the instruction in `row`, held in `column`, is
/// first no longer held, read from a chart run on to its end; none when the
/// row ends still held.
std::optional<int> HoldUntil(const ChartData& ahead, int row, int column);

/// " (a 7. ciklusig)", " (until cycle 7)": what the windows show after the sentence.
std::string UntilText(int cycle, Lang lang = Lang::Hu);

/// A held cell's sentence followed by the cycle its hold ends in, when the run
/// carried on to its end (`ahead`, may be null) knows it; empty for a cell
/// without a reason.
std::string ExplainCell(SimKind sim, const ChartData& chart, const ChartData* ahead, int row,
                        int column, Lang lang = Lang::Hu);

/// A figure as the text shows it, "–" while it is not known.
std::string FigureText(std::optional<int> value, Lang lang = Lang::Hu);
/// The CPI with two decimals, Hungarian writing a decimal comma ("3,25") and
/// English a point ("3.25"); "–" while it is not known.
std::string CpiText(std::optional<double> cpi, Lang lang = Lang::Hu);

struct RunStats {
    int cycles = 0;                 ///< cycles so far
    std::optional<int> cyclesTotal; ///< the complete run's cycles, from the look-ahead
    int fetched = 0;
    int finished = 0;
    std::optional<double> cpi; ///< once the run is complete and something finished
    int raw = 0;               ///< cells held for each kind of reason
    int war = 0;
    int waw = 0;
    int occupied = 0;
    int forwardings = 0;                      ///< lines of the forwarding log
    std::optional<int> cyclesOtherForwarding; ///< Varnel: the complete run, forwarding switched
    std::optional<int> cyclesOtherPipe;       ///< Varnel: the complete run, the other pipe type
};

/// The figures the chart shows by itself: cycles, fetched instructions, held
/// cells by kind and forwardings.
RunStats ChartStats(const ChartData& chart);

} // namespace tesmarin
