/*
 * Renders chart cells as text with visible marks for empty and blank ones, so the cells "", "IF"
 * and " " make the row ". IF _".
 */
#include "ChartText.h"

namespace tesmarin {

std::string CellText(const std::string& cell) {
    if (cell.empty())
        return ".";
    if (cell == " ")
        return "_";
    return cell;
}

std::string RenderChartRow(const ChartData& chart, int row, int columns) {
    std::string text;
    for (int c = 0; c < columns; ++c) {
        // The space goes before each cell but the first, so none trails.
        if (c > 0)
            text += ' ';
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

} // namespace tesmarin
