#include "ChartDrawing.h"

#include "chart/ChartText.h"
#include "chart/ExplainText.h"
#include "chart/ExportText.h"
#include "model/Texts.h"

#include <algorithm>
#include <cmath>

namespace tesmarin {
namespace {

constexpr double FontSize = 14;
/// DejaVu Sans Mono advances every character by 1233/2048 of the font size.
constexpr double CharWidth = FontSize * 1233.0 / 2048.0;
constexpr double RowHeight = 24;
/// From a row's top to the baseline of its text: the digits sit in the middle.
constexpr double Baseline = 17;
/// Room between a cell's text and its grid lines, on each side.
constexpr double CellPad = 6;
constexpr double Margin = 12;
/// Lines of the texts below the chart.
constexpr double LineHeight = 20;

constexpr DrawColour Paper{255, 255, 255};
constexpr DrawColour HeaderBand{235, 235, 235};
constexpr DrawColour Grid{150, 150, 150};
constexpr DrawColour Ink{0, 0, 0};
constexpr DrawColour LegendInk{64, 64, 64};

/// Characters of UTF-8 text: every byte but a continuation byte starts one.
std::size_t CharCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

double TextWidth(std::size_t chars) {
    return std::ceil(static_cast<double>(chars) * CharWidth);
}

/// A column as wide as its widest text and its padding.
double ColumnWidth(std::size_t chars) {
    return TextWidth(chars) + 2 * CellPad;
}

void AddText(ChartDrawing& drawing, double x, double y, std::string text, bool bold = false,
             TextAnchor anchor = TextAnchor::Start, DrawColour colour = Ink) {
    drawing.texts.push_back(DrawText{x, y, std::move(text), colour, bold, anchor});
}

/// A point of the drawing: where a part of it ends, right and below.
struct Corner {
    double x;
    double y;
};

/// The table of cells of rows [firstRow, endRow) and columns [firstColumn,
/// endColumn), its top left corner at (left, top): a header band with the
/// clock numbers, the label column, the instructions' texts when `withText`,
/// the cells with the held ones tinted, and the grid over all of it.
/// Returns the table's bottom right corner.
Corner LayOutTable(ChartDrawing& drawing, const RunReport& report, CellRange range, bool withText,
                   double left, double top) {
    const ChartData& chart = report.chart;
    const int rows = range.endRow - range.firstRow;
    const int columns = range.endColumn - range.firstColumn;

    // Widths: the label column, the text column, then one width for every cycle.
    const std::string labelHeading(Text(TextId::Instruction, report.lang));
    std::size_t labelChars = CharCount(labelHeading);
    std::size_t textChars = CharCount(Text(TextId::ExportTextColumn, report.lang));
    std::vector<std::string> texts;
    for (int r = range.firstRow; r < range.endRow; ++r) {
        labelChars = std::max(labelChars, CharCount(InstrLabel(r + 1)));
        if (withText) {
            texts.push_back(InstructionText(report, r));
            textChars = std::max(textChars, CharCount(texts.back()));
        }
    }
    std::size_t cellChars = std::max<std::size_t>(3, std::to_string(range.endColumn).size());
    for (int r = range.firstRow; r < range.endRow; ++r)
        for (int c = range.firstColumn; c < range.endColumn; ++c)
            cellChars = std::max(cellChars, ShownCell(chart, r, c).size());

    std::vector<double> edges = {left, left + ColumnWidth(labelChars)};
    if (withText)
        edges.push_back(edges.back() + ColumnWidth(textChars));
    const std::size_t firstCell = edges.size() - 1;
    for (int c = 0; c < columns; ++c)
        edges.push_back(edges.back() + ColumnWidth(cellChars));
    const double right = edges.back();
    const double bottom = top + (rows + 1) * RowHeight;

    drawing.rects.push_back(DrawRect{left, top, right - left, RowHeight, HeaderBand, {}});
    AddText(drawing, edges[0] + CellPad, top + Baseline, labelHeading, true);
    if (withText)
        AddText(drawing, edges[1] + CellPad, top + Baseline,
                std::string(Text(TextId::ExportTextColumn, report.lang)), true);
    const auto centre = [&edges, firstCell](int k) {
        return (edges[firstCell + static_cast<std::size_t>(k)] +
                edges[firstCell + static_cast<std::size_t>(k) + 1]) /
               2;
    };
    for (int k = 0; k < columns; ++k)
        AddText(drawing, centre(k), top + Baseline, std::to_string(range.firstColumn + k + 1), true,
                TextAnchor::Middle);

    for (int k = 0; k < rows; ++k) {
        const int r = range.firstRow + k;
        const double y = top + (k + 1) * RowHeight;
        AddText(drawing, edges[0] + CellPad, y + Baseline, InstrLabel(r + 1), true);
        if (withText)
            AddText(drawing, edges[1] + CellPad, y + Baseline,
                    std::move(texts[static_cast<std::size_t>(k)]));
        for (int j = 0; j < columns; ++j) {
            const int c = range.firstColumn + j;
            const std::size_t at = firstCell + static_cast<std::size_t>(j);
            if (const DrawColour* tint = HeldTint(chart.Code(r, c)))
                drawing.rects.push_back(DrawRect{edges[at], y, edges[at + 1] - edges[at], RowHeight,
                                                 *tint, HeldTitle(report, r, c)});
            const std::string_view cell = ShownCell(chart, r, c);
            if (!cell.empty())
                AddText(drawing, centre(j), y + Baseline, std::string(cell), false,
                        TextAnchor::Middle);
        }
    }

    for (int k = 0; k <= rows + 1; ++k)
        drawing.lines.push_back(
            DrawLine{left, top + k * RowHeight, right, top + k * RowHeight, Grid, 1});
    for (double x : edges)
        drawing.lines.push_back(DrawLine{x, top, x, bottom, Grid, 1});
    return {right, bottom};
}

/// The legend below the chart: each mark's sentence on a line of its own,
/// after a tinted swatch.
Corner LayOutLegend(ChartDrawing& drawing, Lang lang, double left, double top) {
    const double swatch = FontSize;
    double right = left;
    double y = top;
    for (const auto& [tint, text] : {std::pair{StalledTint, TextId::ExportLegendStalled},
                                     std::pair{FrozenTint, TextId::ExportLegendFrozen}}) {
        const double baseline = y + Baseline;
        drawing.rects.push_back(
            DrawRect{left, baseline - swatch + 2, swatch, swatch, tint, std::string()});
        const double x = left + swatch + CharWidth;
        const std::string_view sentence = Text(text, lang);
        AddText(drawing, x, baseline, std::string(sentence), false, TextAnchor::Start, LegendInk);
        right = std::max(right, x + TextWidth(CharCount(sentence)));
        y += RowHeight;
    }
    return {right, y};
}

/// A heading and its lines, one below the other, from (left, top).
Corner LayOutBlock(ChartDrawing& drawing, std::string_view heading,
                   const std::vector<std::string>& lines, double left, double top) {
    double y = top + Baseline;
    AddText(drawing, left, y, std::string(heading), true);
    std::size_t chars = CharCount(heading);
    for (const std::string& line : lines) {
        y += LineHeight;
        AddText(drawing, left, y, line);
        chars = std::max(chars, CharCount(line));
    }
    return {left + TextWidth(chars), y + LineHeight - Baseline};
}

void Finish(ChartDrawing& drawing, Corner extent) {
    drawing.width = std::ceil(extent.x + Margin);
    drawing.height = std::ceil(extent.y + Margin);
    drawing.fontSize = FontSize;
    drawing.rects.front().width = drawing.width;
    drawing.rects.front().height = drawing.height;
}

} // namespace

ChartDrawing LayOutChart(const RunReport& report, bool chartOnly) {
    ChartDrawing drawing;
    // The paper first, so that everything else is painted on it; Finish sizes it.
    drawing.rects.push_back(DrawRect{0, 0, 0, 0, Paper, {}});
    // The heading names the machine, its settings and how far the run is.
    const std::string title = RunHeading(report);
    const double titleRight = Margin + TextWidth(CharCount(title));
    AddText(drawing, Margin, Margin + Baseline, title, true);
    const Corner table =
        LayOutTable(drawing, report, WholeChart(report), true, Margin, Margin + RowHeight * 1.5);
    const Corner legend = LayOutLegend(drawing, report.lang, Margin, table.y + RowHeight / 2);
    Corner extent{std::max({titleRight, table.x, legend.x}), legend.y};
    if (chartOnly) {
        Finish(drawing, extent);
        return drawing;
    }

    // The dependency lines, the log and the figures side by side below the legend.
    std::vector<std::string> figures;
    for (const RunFigure& figure : RunFigures(report))
        figures.push_back(std::string(Text(figure.label, report.lang)) + ": " + figure.value);
    const std::vector<std::pair<TextId, std::vector<std::string>>> blocks = {
        {TextId::RunDepsHeading, DependencyLines(report)},
        {TextId::RunLogHeading, report.chart.LogLines()},
        {TextId::StatsHeading, std::move(figures)},
    };
    const double top = extent.y + RowHeight / 2;
    double x = Margin;
    for (const auto& [heading, lines] : blocks) {
        const Corner block = LayOutBlock(drawing, Text(heading, report.lang), lines, x, top);
        extent.x = std::max(extent.x, block.x);
        extent.y = std::max(extent.y, block.y);
        x = block.x + 4 * CharWidth;
    }
    Finish(drawing, extent);
    return drawing;
}

ChartDrawing LayOutCells(const RunReport& report, CellRange range) {
    ChartDrawing drawing;
    drawing.rects.push_back(DrawRect{0, 0, 0, 0, Paper, {}});
    const Corner table =
        LayOutTable(drawing, report, ClipRange(report, range), false, Margin, Margin);
    Finish(drawing, table);
    return drawing;
}

} // namespace tesmarin
