// The one text rendering of a run: how a chart cell reads as text, a row in
// compact form (what the tests compare), and the aligned table with the
// dependency lines and the log that the command-line tool prints.
#pragma once

#include "model/Chart.h"

#include <string>
#include <vector>

namespace tesmarin {

class Session;

/// A cell as text: "." for a cell never written, "_" for the finished cell " ".
std::string CellText(const std::string& cell);

/// Row `row` in compact form: its first `columns` cells as CellText, joined by
/// single spaces, e.g. ". IF ID A* EX MEM WB _".
std::string RenderChartRow(const ChartData& chart, int row, int columns);

/// Compact rows of the first `rowCount` rows over the chart's written columns.
std::vector<std::string> RenderChartRows(const ChartData& chart, int rowCount);

} // namespace tesmarin
