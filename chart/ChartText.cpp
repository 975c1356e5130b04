/*
 * Renders a run as plain text, either as compact rows or as an aligned table followed by the
 * dependency and log lines. The table is made in two passes: one finds a single width that fits
 * every cell, the next pads each line to it in a reused buffer. AppendLine then trims the padding
 * at the line's end. Widths are counted in bytes, so columns line up only while each character
 * takes one byte.
 */
#include "ChartText.h"

#include "model/Texts.h"

#include <algorithm>
#include <string_view>

namespace tesmarin {
namespace {

/// The narrowest column: every stage name of both machines fits.
constexpr std::size_t MinColumnWidth = 3;

/// Appends text as one line of output, without its trailing spaces.
void AppendLine(std::string& out, std::string_view text) {
    // A text that is empty or all spaces finds no last character and becomes a bare newline; "ab
    // " finds index 1 and keeps two characters.
    const std::size_t end = text.find_last_not_of(' ');
    out += text.substr(0, end == std::string_view::npos ? 0 : end + 1);
    out += '\n';
}

/// A cell of the aligned table: both the untouched and the finished cell are blank.
std::string_view TableCellText(std::string_view cell) {
    return cell == " " ? std::string_view() : cell;
}

/// "i1".."i8": the number of the instruction in row `row`.
std::string RowLabel(int row) {
    std::string label = "i";
    label += std::to_string(row + 1);
    return label;
}

void AppendPadded(std::string& line, std::string_view text, std::size_t width) {
    line += text;
    // The min keeps the unsigned subtraction from wrapping round when the text is longer than the
    // width; such a text is neither padded nor cut.
    line.append(width - std::min(width, text.size()), ' ');
}

} // namespace

std::string CellText(std::string_view cell) {
    if (cell.empty())
        return ".";
    if (cell == " ")
        return "_";
    return std::string(cell);
}

std::string RenderChartRow(const ChartData& chart, int row, int columns) {
    std::string text;
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            text += ' ';
        // CellText gives blank cells a visible mark, so positions stay readable: an unwritten
        // cell, "IF" and a finished cell read ". IF _".
        text += CellText(chart.Cell(row, c));
    }
    return text;
}

std::vector<std::string> RenderChartRows(const ChartData& chart, int rowCount) {
    std::vector<std::string> rows;
    const int columns = chart.ColumnCount();
    for (int r = 0; r < rowCount; ++r)
        rows.push_back(RenderChartRow(chart, r, columns));
    return rows;
}

int RunColumnCount(const ChartData& chart, int steps) {
    // With 9 steps and 7 written columns the run shows 9, the last two blank; with 5 steps and 7
    // written columns it still shows all 7.
    return std::max(steps, chart.ColumnCount());
}

std::string RenderChartTable(const ChartData& chart, int rowCount, int columns) {
    std::string out;
    if (rowCount <= 0)
        return out;
    // Both bounds are settled before any cell is read. A negative column count would also turn
    // into a huge size in the cast for reserve below.
    rowCount = std::min(rowCount, MaxInstructions);
    columns = std::max(columns, 0);

    // The last cycle number is the longest in the header, so its digits stand for all of them: 12
    // columns need 2 and the minimum of 3 wins, 1000 columns need 4.
    std::size_t width = std::max(MinColumnWidth, std::to_string(columns).size());
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columns; ++c)
            width = std::max(width, chart.Cell(r, c).size());
    // The last row has the longest label.
    const std::size_t labelWidth = RowLabel(rowCount - 1).size();

    std::string line;
    line.reserve(labelWidth + static_cast<std::size_t>(columns) * (width + 1));
    // An empty label pads the header's start, so its numbers stand over the cells rather than over
    // the row labels.
    AppendPadded(line, "", labelWidth);
    for (int c = 0; c < columns; ++c) {
        line += ' ';
        AppendPadded(line, std::to_string(c + 1), width);
    }
    AppendLine(out, line);

    for (int r = 0; r < rowCount; ++r) {
        line.clear();
        AppendPadded(line, RowLabel(r), labelWidth);
        for (int c = 0; c < columns; ++c) {
            line += ' ';
            AppendPadded(line, TableCellText(chart.Cell(r, c)), width);
        }
        AppendLine(out, line);
    }
    return out;
}

std::string RenderRunText(const RunReport& report) {
    const ChartData& chart = report.chart;
    std::string out = RenderChartTable(chart, static_cast<int>(report.program.size()),
                                       RunColumnCount(chart, report.steps));
    // A run without rows has no table, and its text then begins directly with the dependency
    // heading.
    if (!out.empty())
        out += '\n';
    AppendLine(out, Text(TextId::RunDepsHeading, report.lang));
    for (const std::string& line : report.depsLines)
        AppendLine(out, line);
    out += '\n';
    AppendLine(out, Text(TextId::RunLogHeading, report.lang));
    for (std::size_t i = 0; i < chart.LogSize(); ++i)
        AppendLine(out, chart.LogLine(i));
    return out;
}

} // namespace tesmarin
