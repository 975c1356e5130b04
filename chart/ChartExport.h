// A run leaving the program: the one table of the kinds of file a run is
// exported as, the formats the core writes, and the copies of a block of
// cells that a paste into a spreadsheet or a word processor takes.
#pragma once

#include "chart/ChartDrawing.h"
#include "chart/RunReport.h"
#include "model/Texts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tesmarin {

/// Every kind of file a run leaves the program as, in the order a save
/// dialog lists them.
enum class ExportFormat : std::uint8_t { Png, Svg, Pdf, Csv, Html, Latex, Markdown, Text, Json };

/// How a kind's bytes are made.
enum class ExportMaking : std::uint8_t {
    Drawn,       ///< painted by a front end from the chart's drawing (LayOutChart)
    Written,     ///< written by the core (RenderExport), as the tool's run --format writes it
    RunDocument, ///< the run's JSON document (RenderRunJson), as the tool's --format json
};

struct ExportFormatInfo {
    ExportFormat format;
    std::string_view name;      ///< the tool's --format value: "text", "csv", ..., or "png", "pdf"
    std::string_view extension; ///< without the dot: "txt", "csv", ...
    TextId caption;             ///< its name in a save dialog: "PNG kép", "Szöveg", ...
    std::string_view mime;      ///< its media type, for a browser's download
    ExportMaking making;
};

/// The one table of export kinds, in ExportFormat order.
inline constexpr std::array<ExportFormatInfo, 9> ExportTable = {{
    {ExportFormat::Png, "png", "png", TextId::ExportPng, "image/png", ExportMaking::Drawn},
    {ExportFormat::Svg, "svg", "svg", TextId::ExportSvg, "image/svg+xml", ExportMaking::Written},
    {ExportFormat::Pdf, "pdf", "pdf", TextId::ExportPdf, "application/pdf", ExportMaking::Drawn},
    {ExportFormat::Csv, "csv", "csv", TextId::ExportCsv, "text/csv;charset=utf-8",
     ExportMaking::Written},
    {ExportFormat::Html, "html", "html", TextId::ExportHtml, "text/html;charset=utf-8",
     ExportMaking::Written},
    {ExportFormat::Latex, "latex", "tex", TextId::ExportLatex, "application/x-tex;charset=utf-8",
     ExportMaking::Written},
    {ExportFormat::Markdown, "markdown", "md", TextId::ExportMarkdown,
     "text/markdown;charset=utf-8", ExportMaking::Written},
    {ExportFormat::Text, "text", "txt", TextId::ExportPlainTextTitle, "text/plain;charset=utf-8",
     ExportMaking::Written},
    {ExportFormat::Json, "json", "json", TextId::ExportJson, "application/json",
     ExportMaking::RunDocument},
}};

/// The entry of `format` in ExportTable.
constexpr const ExportFormatInfo& ExportFormatEntry(ExportFormat format) {
    return ExportTable[static_cast<std::size_t>(format)];
}

/// The formats the core writes as an export (ExportMaking::Written), in
/// ExportTable's order.
std::span<const ExportFormatInfo> ExportFormats();

/// The written format the tool's --format value names; none for any other
/// word (also "json", the run's document rather than an export of the chart).
std::optional<ExportFormat> ParseExportFormat(std::string_view name);

/// A run in the written `format`, as a whole document (nothing for the
/// other kinds, which the core does not write). Every format but the text shows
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
