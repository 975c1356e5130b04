// A run leaving the program: the formats a chart is exported in, each with
// its name and file extension, and the copies of a block of cells that a
// paste into a spreadsheet or a word processor takes.
#pragma once

#include "chart/ChartDrawing.h"
#include "chart/RunReport.h"
#include "model/Texts.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tesmarin {

enum class ExportFormat { Text, Csv, Markdown, Html, Latex, Svg };

struct ExportFormatInfo {
    ExportFormat format;
    std::string_view name;      ///< the tool's --format value: "text", "csv", ...
    std::string_view extension; ///< without the dot: "txt", "csv", ...
    std::string_view title;     ///< a file dialog's name for it in Hungarian: "CSV", "Szöveg", ...
};

/// Every export format, in ExportFormat order.
std::span<const ExportFormatInfo> ExportFormats();

/// The entry of `format` in ExportFormats().
const ExportFormatInfo& ExportFormatEntry(ExportFormat format);

/// The format the tool's --format value names; none for any other word
/// (also "json", which is not an export of the chart).
std::optional<ExportFormat> ParseExportFormat(std::string_view name);

/// A run in `format`, as a whole document. Every format but the text shows
/// the same columns as the text (one per press): the label "Utasítás", the
/// instruction's text beside it, then the cells; and, unless `chartOnly`, the
/// dependency lines, the forwarding log and the run's figures below. Text
/// taken from the program is escaped for the format, and its control
/// characters read U+FFFD. The text format is RenderRunText's, whatever
/// `chartOnly` says.
std::string RenderExport(ExportFormat format, const RunReport& report, bool chartOnly);

/// A drawing as an SVG document, its texts in DrawingFont.
std::string DrawingAsSvg(const ChartDrawing& drawing);

/// The cells of `range` as tab-separated text, one line per row, each line
/// ending in "\n": a header line of "Utasítás" and the clock numbers, then
/// each row's label and its cells as the window shows them (a finished or
/// never written cell is blank). The range is clipped to the run's rows and
/// columns.
std::string CellsAsTabText(const RunReport& report, CellRange range);

/// The same cells as an HTML fragment: one <table> with the header row in
/// <thead>, each held cell's reason as its `title`, everything escaped.
std::string CellsAsHtmlTable(const RunReport& report, CellRange range);

} // namespace tesmarin
