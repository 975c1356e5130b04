#include "ChartExport.h"

#include "chart/ChartText.h"
#include "chart/ExportText.h"
#include "model/Texts.h"

#include <array>

namespace tesmarin {
namespace {

constexpr std::array<ExportFormatInfo, 6> FormatTable = {{
    {ExportFormat::Text, "text", "txt", Text(TextId::ExportPlainTextTitle)},
    {ExportFormat::Csv, "csv", "csv", "CSV"},
    {ExportFormat::Markdown, "markdown", "md", "Markdown"},
    {ExportFormat::Html, "html", "html", "HTML"},
    {ExportFormat::Latex, "latex", "tex", "LaTeX"},
    {ExportFormat::Svg, "svg", "svg", "SVG"},
}};

constexpr bool FormatTableInOrder() {
    for (std::size_t k = 0; k < FormatTable.size(); ++k)
        if (static_cast<std::size_t>(FormatTable[k].format) != k)
            return false;
    return FormatTable.back().format == ExportFormat::Svg;
}
static_assert(FormatTableInOrder(), "one entry per format, in the order of ExportFormat");

/// Opens a table cell, with the reason of a held cell as its title.
void OpenHtmlCell(std::string& out, std::string_view tag, std::string_view title) {
    out += '<';
    out += tag;
    if (!title.empty()) {
        out += " title=\"";
        AppendXmlEscaped(out, title);
        out += '"';
    }
    out += '>';
}

void AppendHtmlCell(std::string& out, std::string_view tag, std::string_view text,
                    std::string_view title = {}) {
    OpenHtmlCell(out, tag, title);
    AppendXmlEscaped(out, text);
    out += "</";
    out += tag;
    out += '>';
}

/// The chart's cells of `range` as an HTML table, the instructions' texts
/// beside their labels when `withText`.
void AppendHtmlChartTable(std::string& out, const RunReport& report, CellRange range,
                          bool withText) {
    out += "<table>\n<thead>\n<tr>";
    AppendHtmlCell(out, "th", Text(TextId::Instruction));
    if (withText)
        AppendHtmlCell(out, "th", Text(TextId::ExportTextColumn));
    for (int c = range.firstColumn; c < range.endColumn; ++c)
        AppendHtmlCell(out, "th", std::to_string(c + 1));
    out += "</tr>\n</thead>\n<tbody>\n";
    for (int r = range.firstRow; r < range.endRow; ++r) {
        out += "<tr>";
        AppendHtmlCell(out, "th", InstrLabel(r + 1));
        if (withText)
            AppendHtmlCell(out, "td", InstructionText(report, r));
        for (int c = range.firstColumn; c < range.endColumn; ++c)
            AppendHtmlCell(out, "td", ShownCell(report.chart, r, c), HeldTitle(report, r, c));
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

} // namespace

std::span<const ExportFormatInfo> ExportFormats() {
    return FormatTable;
}

const ExportFormatInfo& ExportFormatEntry(ExportFormat format) {
    return FormatTable[static_cast<std::size_t>(format)];
}

std::optional<ExportFormat> ParseExportFormat(std::string_view name) {
    for (const ExportFormatInfo& entry : FormatTable)
        if (entry.name == name)
            return entry.format;
    return std::nullopt;
}

std::string CellsAsTabText(const RunReport& report, CellRange range) {
    range = ClipRange(report, range);
    std::string out(Text(TextId::Instruction));
    for (int c = range.firstColumn; c < range.endColumn; ++c)
        out += '\t' + std::to_string(c + 1);
    out += '\n';
    for (int r = range.firstRow; r < range.endRow; ++r) {
        out += InstrLabel(r + 1);
        for (int c = range.firstColumn; c < range.endColumn; ++c) {
            out += '\t';
            out += ShownCell(report.chart, r, c);
        }
        out += '\n';
    }
    return out;
}

std::string CellsAsHtmlTable(const RunReport& report, CellRange range) {
    std::string out;
    AppendHtmlChartTable(out, report, ClipRange(report, range), false);
    return out;
}

} // namespace tesmarin
