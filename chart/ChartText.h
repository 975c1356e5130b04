// The one text rendering of a run: how a chart cell reads as text, a row in
// compact form (what the tests compare), and the aligned table with the
// dependency lines and the log that the command-line tool prints.
#pragma once

#include "chart/Chart.h"
#include "chart/RunReport.h"

#include <string>
#include <vector>

namespace tesmarin {

/// A cell as text: "." for a cell never written, "_" for the finished cell " ".
std::string CellText(std::string_view cell);

/// Row `row` in compact form: its first `columns` cells as CellText, joined by
/// single spaces, e.g. ". IF ID A* EX MEM WB _".
std::string RenderChartRow(const ChartData& chart, int row, int columns);

/// Compact rows of the first `rowCount` rows over the chart's written columns.
std::vector<std::string> RenderChartRows(const ChartData& chart, int rowCount);

/// Columns a run of `steps` presses shows: one per press, and every column
/// written (a put-off fetch never writes past the press count, but the
/// chart data allows it).
int RunColumnCount(const ChartData& chart, int steps);

/// The first `rowCount` rows over `columns` columns as an aligned table: a
/// header of cycle numbers 1..columns, then one line per row labelled "i1",
/// "i2", ... Every column is as wide as the widest cycle number or cell of the
/// whole table (at least 3), columns are set off by one space, a cell never
/// written and the finished cell " " read as blanks, and no line ends in a
/// space. No text at all when rowCount is 0.
std::string RenderChartTable(const ChartData& chart, int rowCount, int columns);

/// A whole run as the command-line tool prints it: the chart table over
/// RunColumnCount(chart, report.steps) columns, a blank line, "Adatfüggések:" with
/// the dependency lines, a blank line, "Forwarding napló:" with the log
/// lines, the headings in the report's language. Trailing spaces of every line are dropped; each
/// line ends in "\n".
std::string RenderRunText(const RunReport& report);

} // namespace tesmarin
