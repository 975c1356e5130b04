// The picture of a run that every drawn export shares: the SVG text is written
// from it, and the windows paint PNG, PDF and print from the same shapes, so
// they agree in size, colour and wording. Positions are in pixels of a
// monospace font (DejaVu Sans Mono), measured by character counts, so the
// layout needs no font engine.
#pragma once

#include "chart/RunReport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesmarin {

struct DrawColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const DrawColour&, const DrawColour&) = default;
};

/// A filled box: a chart cell, a header band, the page's background. A held
/// cell's box carries its reason as `title` (empty when there is none).
struct DrawRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    DrawColour fill;
    std::string title;
};

/// A straight line of the grid.
struct DrawLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    DrawColour colour;
    double width = 1;
};

enum class TextAnchor { Start, Middle, End };

/// One line of text; `y` is its baseline, `x` the point `anchor` names.
struct DrawText {
    double x = 0;
    double y = 0;
    std::string text; ///< UTF-8, control characters already replaced
    DrawColour colour;
    bool bold = false;
    TextAnchor anchor = TextAnchor::Start;
};

/// Everything to paint, in painting order: rectangles, then lines, then texts.
struct ChartDrawing {
    double width = 0;
    double height = 0;
    double fontSize = 0; ///< pixels; every text uses the one font
    std::vector<DrawRect> rects;
    std::vector<DrawLine> lines;
    std::vector<DrawText> texts;
};

/// The tints of the held cells, in the chart and in its legend.
inline constexpr DrawColour StalledTint{255, 204, 204}; ///< "A*"
inline constexpr DrawColour FrozenTint{204, 224, 255};  ///< "F*"

/// The font every drawn export names.
inline constexpr const char* DrawingFont = "DejaVu Sans Mono";

/// A block of chart cells: rows and columns counted from 0, ends excluded.
struct CellRange {
    int firstRow = 0;
    int endRow = 0;
    int firstColumn = 0;
    int endColumn = 0;
};

/// The chart of `report` as a picture: the heading (RunHeading) above it, the
/// clock row, each instruction's label and text, the cells with "A*" and "F*"
/// tinted and their reasons, the grid and a legend line; unless `chartOnly`, also the dependency
/// lines, the forwarding log and the statistics below it.
ChartDrawing LayOutChart(const RunReport& report, bool chartOnly);

/// Only the cells of `range` with their clock numbers and instruction labels,
/// as a copy of a selection shows them: no legend, nothing below the chart.
ChartDrawing LayOutCells(const RunReport& report, CellRange range);

} // namespace tesmarin
