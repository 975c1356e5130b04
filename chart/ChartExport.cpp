/*
 * Turns a run report into CSV, Markdown, HTML or LaTeX text, and hands plain text and SVG on to
 * their own renderers. RenderExport chooses the format; CSV, Markdown and LaTeX take their rows
 * from ChartTable, while the HTML page and the HTML copy of a selection share
 * AppendHtmlChartTable. Those four formats keep one order: the run's heading, the chart and,
 * unless chartOnly is set, the dependency lines, the forwarding log and the figures. Each renderer
 * appends to one string and escapes report text where its format needs it. Nothing is kept between
 * calls, and the tables of formats are built at compile time.
 */
#include "ChartExport.h"

#include "chart/ChartText.h"
#include "chart/ExplainText.h"
#include "chart/ExportText.h"
#include "model/Texts.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace tesmarin {
namespace {

// Evaluated at compile time by the static_assert below: the entry at index k must be the one whose
// enumerator has the value k, so an entry out of place, doubled or left out in the middle stops
// the build.
constexpr bool ExportTableInOrder() {
    for (std::size_t k = 0; k < ExportTable.size(); ++k)
        if (static_cast<std::size_t>(ExportTable[k].format) != k)
            return false;
    // The loop sees only the entries that exist, so a table cut short at its end would pass it;
    // asking for Json as the last entry catches that.
    return ExportTable.back().format == ExportFormat::Json;
}
static_assert(ExportTableInOrder(), "one entry per kind, in the order of ExportFormat");

// Counted separately because the array below needs its size as a constant before it can be filled.
constexpr std::size_t WrittenCount = [] {
    std::size_t count = 0;
    for (const ExportFormatInfo& entry : ExportTable)
        count += entry.making == ExportMaking::Written ? 1 : 0;
    return count;
}();

/// ExportTable's written formats.
constexpr std::array<ExportFormatInfo, WrittenCount> WrittenTable = [] {
    std::array<ExportFormatInfo, WrittenCount> written{};
    std::size_t n = 0;
    // The test is the same as in WrittenCount, so n ends exactly at the array's size and the
    // entries keep ExportTable's order. The two tests must change together.
    for (const ExportFormatInfo& entry : ExportTable)
        if (entry.making == ExportMaking::Written)
            written[n++] = entry;
    return written;
}();

/// The background of a held cell, for a page or a paste without a style sheet.
std::string HtmlTint(CellCode code) {
    // HeldTint gives a null pointer for a cell that has no tint; the empty string returned then
    // makes OpenHtmlCell leave out the style attribute.
    const DrawColour* tint = HeldTint(code);
    return tint != nullptr ? "background:" + HexColour(*tint) : std::string();
}

/// Opens a table cell, with the reason of a held cell as its title.
void OpenHtmlCell(std::string& out, std::string_view tag, std::string_view title,
                  std::string_view style = {}) {
    out += '<';
    out += tag;
    // The style goes out as it is, unlike the title, so callers may pass only CSS without quotes
    // or markup characters: here fixed strings and HtmlTint's result.
    if (!style.empty()) {
        out += " style=\"";
        out += style;
        out += '"';
    }
    if (!title.empty()) {
        out += " title=\"";
        // A title is text from the report, so it is escaped; a bare quote or angle bracket would
        // end the attribute or break the XML.
        AppendXmlEscaped(out, title);
        out += '"';
    }
    out += '>';
}

void AppendHtmlCell(std::string& out, std::string_view tag, std::string_view text,
                    std::string_view title = {}, std::string_view style = {}) {
    OpenHtmlCell(out, tag, title, style);
    AppendXmlEscaped(out, text);
    out += "</";
    out += tag;
    out += '>';
}

/// The chart's cells of `range` as an HTML table, the instructions' texts
/// beside their labels when `withText`.
void AppendHtmlChartTable(std::string& out, const RunReport& report, CellRange range,
                          bool withText) {
    // The border is set on the table itself, since a pasted selection brings no style sheet along.
    out += "<table border=\"1\" style=\"border-collapse:collapse\">\n<thead>\n<tr>";
    AppendHtmlCell(out, "th", Text(TextId::Instruction, report.lang));
    if (withText)
        AppendHtmlCell(out, "th", Text(TextId::ExportTextColumn, report.lang));
    // Columns count from 0 but clock numbers from 1: a range with firstColumn 4 and endColumn 7
    // gets the headings 5, 6 and 7. Rows are shifted in the same way for their labels.
    for (int c = range.firstColumn; c < range.endColumn; ++c)
        AppendHtmlCell(out, "th", std::to_string(c + 1));
    out += "</tr>\n</thead>\n<tbody>\n";
    for (int r = range.firstRow; r < range.endRow; ++r) {
        out += "<tr>";
        AppendHtmlCell(out, "th", InstrLabel(r + 1));
        if (withText)
            AppendHtmlCell(out, "td", InstructionText(report, r), {}, "text-align:left");
        for (int c = range.firstColumn; c < range.endColumn; ++c)
            AppendHtmlCell(out, "td", ShownCell(report.chart, r, c), HeldTitle(report, r, c),
                           HtmlTint(report.chart.Code(r, c)));
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

/// The chart as the table formats show it: the header row, then one row per
/// instruction (label, text, cells), every text printable UTF-8.
std::vector<std::vector<std::string>> ChartTable(const RunReport& report) {
    const CellRange all = WholeChart(report);
    // Starts with one empty row, the header, so front() below is valid even for a chart without
    // instructions.
    std::vector<std::vector<std::string>> table(1);
    // This reference holds only until the table grows: the first emplace_back on the table below
    // may move the rows, so the header has to be complete before the row loop starts.
    std::vector<std::string>& header = table.front();
    header.emplace_back(Text(TextId::Instruction, report.lang));
    header.emplace_back(Text(TextId::ExportTextColumn, report.lang));
    for (int c = all.firstColumn; c < all.endColumn; ++c)
        header.push_back(std::to_string(c + 1));
    for (int r = all.firstRow; r < all.endRow; ++r) {
        std::vector<std::string>& row = table.emplace_back();
        row.push_back(InstrLabel(r + 1));
        row.push_back(InstructionText(report, r));
        for (int c = all.firstColumn; c < all.endColumn; ++c)
            row.emplace_back(ShownCell(report.chart, r, c));
    }
    return table;
}

/// A heading and its lines below the chart.
struct LineSection {
    // Only a view, so the text behind it has to outlive the section; the lines are owned.
    std::string_view heading;
    std::vector<std::string> lines;
};

/// The dependency lines and the forwarding log.
std::array<LineSection, 2> LineSections(const RunReport& report) {
    return {{{HeadingText(TextId::RunDepsHeading, report.lang), DependencyLines(report)},
             {HeadingText(TextId::RunLogHeading, report.lang), report.chart.LogLines()}}};
}

// ---- CSV: RFC 4180 records, CR LF, a byte-order mark for the spreadsheets.

void AppendCsvField(std::string& out, std::string_view field) {
    // Only a comma, a quote or a line break forces quoting. Inside quotes each quote is doubled,
    // so a"b,c is written as "a""b,c", while plain text passes unchanged.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The fields are views. Temporary strings in a caller's braced list live until the call returns,
// which is long enough because each field is copied into out here.
void AppendCsvRecord(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)
            out += ',';
        first = false;
        AppendCsvField(out, field);
    }
    out += "\r\n";
}

std::string RenderCsv(const RunReport& report, bool chartOnly) {
    // The mark counts as a byte-order mark only as the very first bytes, so nothing may be put
    // before it.
    std::string out = "\xEF\xBB\xBF";
    AppendCsvRecord(out, {RunHeading(report)});
    out += "\r\n";
    for (const std::vector<std::string>& row : ChartTable(report)) {
        // The number of cycles is known only at run time, so these records are joined by hand
        // instead of through AppendCsvRecord's fixed list. Empty cells still get their comma,
        // which keeps each cell under its clock number.
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (k > 0)
                out += ',';
            AppendCsvField(out, row[k]);
        }
        out += "\r\n";
    }
    if (chartOnly)
        return out;
    for (const LineSection& section : LineSections(report)) {
        out += "\r\n";
        AppendCsvRecord(out, {section.heading});
        // Each line is a single field: one that holds commas is quoted and not split over several
        // columns.
        for (const std::string& line : section.lines)
            AppendCsvRecord(out, {line});
    }
    out += "\r\n";
    AppendCsvRecord(out, {HeadingText(TextId::StatsHeading, report.lang)});
    for (const RunFigure& figure : RunFigures(report))
        AppendCsvRecord(out, {Text(figure.label, report.lang), figure.value});
    return out;
}

// ---- Markdown: a pipe table, and the lines below it as code blocks.

std::string RenderMarkdown(const RunReport& report, bool chartOnly) {
    std::string out = "# ";
    AppendMarkdownEscaped(out, RunHeading(report));
    out += "\n\n";
    const std::vector<std::vector<std::string>> table = ChartTable(report);
    for (std::size_t r = 0; r < table.size(); ++r) {
        out += '|';
        for (const std::string& cell : table[r]) {
            out += ' ';
            AppendMarkdownEscaped(out, cell);
            out += " |";
        }
        out += '\n';
        // Only the header row goes on to write the delimiter line, which a pipe table needs
        // directly below its header.
        if (r > 0)
            continue;
        // The line under the header: the label and the text to the left,
        // the cells centred.
        out += '|';
        // With three cycles the table has five columns, and the line becomes | --- | --- | :-: |
        // :-: | :-: |.
        for (std::size_t k = 0; k < table[r].size(); ++k)
            out += k < 2 ? " --- |" : " :-: |";
        out += '\n';
    }
    if (chartOnly)
        return out;
    for (const LineSection& section : LineSections(report)) {
        out += "\n## ";
        AppendMarkdownEscaped(out, section.heading);
        out += "\n\n```\n";
        // Not escaped, unlike the text around it: a fenced block shows its content literally, so
        // escaping backslashes would appear in the output.
        for (const std::string& line : section.lines)
            out += line + '\n';
        out += "```\n";
    }
    out += "\n## ";
    AppendMarkdownEscaped(out, HeadingText(TextId::StatsHeading, report.lang));
    out += "\n\n";
    for (const RunFigure& figure : RunFigures(report)) {
        out += "- ";
        AppendMarkdownEscaped(out, Text(figure.label, report.lang));
        out += ": ";
        AppendMarkdownEscaped(out, figure.value);
        out += '\n';
    }
    return out;
}

// ---- HTML: a page that is well-formed XML as well.

std::string RenderHtml(const RunReport& report, bool chartOnly) {
    const std::string code(LangCode(report.lang));
    std::string out = "<!DOCTYPE html>\n"
                      "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"" +
                      code + "\" xml:lang=\"" + code +
                      "\">\n"
                      "<head>\n<meta charset=\"utf-8\"/>\n<title>";
    const std::string heading = RunHeading(report);
    AppendXmlEscaped(out, Text(TextId::AppCaption, report.lang));
    out += " – ";
    AppendXmlEscaped(out, heading);
    out += "</title>\n"
           "<style>\n"
           "body { font-family: \"DejaVu Sans\", sans-serif; }\n"
           "table, pre { font-family: \"DejaVu Sans Mono\", monospace; }\n"
           "th, td { padding: 2px 6px; text-align: center; }\n"
           "</style>\n</head>\n<body>\n<h1>";
    AppendXmlEscaped(out, heading);
    out += "</h1>\n";
    AppendHtmlChartTable(out, report, WholeChart(report), true);
    out += "<p>";
    for (const auto& [tint, legend] : {std::pair{CellCode::Stalled, TextId::ExportLegendStalled},
                                       std::pair{CellCode::Frozen, TextId::ExportLegendFrozen}}) {
        // The break goes before the second sentence only, and is self-closed because the page has
        // to stay well-formed XML.
        if (tint == CellCode::Frozen)
            out += "<br/>";
        out += "<span style=\"";
        // Uses the same function as the table's cells, so the legend's colours can't drift away
        // from the chart's.
        out += HtmlTint(tint);
        out += "\">";
        AppendXmlEscaped(out, Text(legend, report.lang));
        out += "</span>";
    }
    out += "</p>\n";
    if (!chartOnly) {
        for (const LineSection& section : LineSections(report)) {
            out += "<h2>";
            AppendXmlEscaped(out, section.heading);
            out += "</h2>\n<pre>";
            for (const std::string& line : section.lines) {
                AppendXmlEscaped(out, line);
                // Inside pre the line feed is kept, so each line of the section shows on a line of
                // its own without further tags.
                out += '\n';
            }
            out += "</pre>\n";
        }
        out += "<h2>";
        AppendXmlEscaped(out, HeadingText(TextId::StatsHeading, report.lang));
        out += "</h2>\n<table>\n<tbody>\n";
        for (const RunFigure& figure : RunFigures(report)) {
            out += "<tr>";
            // The inline style is needed to override the page's rule that centres every th and td.
            AppendHtmlCell(out, "th", Text(figure.label, report.lang), {}, "text-align:left");
            AppendHtmlCell(out, "td", figure.value, {}, "text-align:right");
            out += "</tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

// ---- LaTeX: a whole document, the chart scaled to the text width.

std::string RenderLatex(const RunReport& report, bool chartOnly) {
    // A landscape page holds a long run; a chart wider still is scaled down
    // to the text width, a narrow one keeps its size.
    std::string out = "\\documentclass{article}\n"
                      "\\usepackage[a4paper,landscape,margin=15mm]{geometry}\n"
                      "\\usepackage[T1]{fontenc}\n"
                      "\\usepackage[utf8]{inputenc}\n"
                      "\\usepackage{textcomp}\n"
                      "\\usepackage{graphicx}\n"
                      "\\DeclareUnicodeCharacter{FFFD}{\\textbf{?}}\n"
                      "\\begin{document}\n"
                      "\\section*{";
    AppendLatexEscaped(out, RunHeading(report));
    // The percent sign at the end of the resizebox line swallows the line break, which would
    // otherwise add a space to the box being measured.
    out += "}\n"
           "\\noindent\\resizebox{\\ifdim\\width>\\textwidth\\textwidth\\else\\width\\fi}{!}{%\n"
           "\\begin{tabular}{|l|l|";
    const std::vector<std::vector<std::string>> table = ChartTable(report);
    // The label and text columns are already in the column specification, so counting starts at 2:
    // three cycles give |l|l|c|c|c|. The header row decides the number, and the other rows have
    // the same length.
    for (std::size_t k = 2; k < table.front().size(); ++k)
        out += "c|";
    out += "}\n\\hline\n";
    for (std::size_t r = 0; r < table.size(); ++r) {
        for (std::size_t k = 0; k < table[r].size(); ++k) {
            if (k > 0)
                out += " & ";
            const bool bold = r == 0 || k == 0;
            out += bold ? "\\textbf{" : "";
            AppendLatexEscaped(out, table[r][k]);
            out += bold ? "}" : "";
        }
        // The header gets a second rule below it; the remaining rows are closed by the single rule
        // after the loop.
        out += r == 0 ? " \\\\\n\\hline\n" : " \\\\\n";
    }
    // The first closing brace ends the environment's name, the second the resizebox argument
    // opened before the table.
    out += "\\hline\n\\end{tabular}}\n";
    // The blank line ends the chart's paragraph, so the space and the legend come below the chart
    // and not beside it.
    out += "\n\\medskip\\noindent\n";
    AppendLatexEscaped(out, Text(TextId::ExportLegendStalled, report.lang));
    out += "\\\\\n";
    AppendLatexEscaped(out, Text(TextId::ExportLegendFrozen, report.lang));
    out += "\n";
    if (!chartOnly) {
        for (const LineSection& section : LineSections(report)) {
            out += "\n\\section*{";
            AppendLatexEscaped(out, section.heading);
            out += "}\n\\begin{flushleft}\\ttfamily\n";
            for (const std::string& line : section.lines) {
                AppendLatexEscaped(out, line, true);
                out += "\\\\\n";
            }
            out += "\\end{flushleft}\n";
        }
        out += "\n\\section*{";
        AppendLatexEscaped(out, HeadingText(TextId::StatsHeading, report.lang));
        out += "}\n\\begin{tabular}{lr}\n";
        for (const RunFigure& figure : RunFigures(report)) {
            AppendLatexEscaped(out, Text(figure.label, report.lang));
            out += " & ";
            AppendLatexEscaped(out, figure.value);
            out += " \\\\\n";
        }
        out += "\\end{tabular}\n";
    }
    out += "\\end{document}\n";
    return out;
}

} // namespace

std::span<const ExportFormatInfo> ExportFormats() {
    // The span points into a constant with static storage, so callers may keep it for as long as
    // the program runs.
    return WrittenTable;
}

// Names are compared exactly, case included. A table entry that is not of the Written kind gives
// no result, just like an unknown name, so a parsed format is one that ExportFormats lists.
std::optional<ExportFormat> ParseExportFormat(std::string_view name) {
    for (const ExportFormatInfo& entry : ExportTable)
        if (entry.making == ExportMaking::Written && entry.name == name)
            return entry.format;
    return std::nullopt;
}

std::string RenderExport(ExportFormat format, const RunReport& report, bool chartOnly) {
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when a format is added.
    switch (format) {
    case ExportFormat::Text:
        // The text renderer is not given chartOnly, so the flag makes no difference for this
        // format.
        return RenderRunText(report);
    case ExportFormat::Csv:
        return RenderCsv(report, chartOnly);
    case ExportFormat::Markdown:
        return RenderMarkdown(report, chartOnly);
    case ExportFormat::Html:
        return RenderHtml(report, chartOnly);
    case ExportFormat::Latex:
        return RenderLatex(report, chartOnly);
    case ExportFormat::Svg:
        return DrawingAsSvg(LayOutChart(report, chartOnly));
    case ExportFormat::Png:
    case ExportFormat::Pdf:
    case ExportFormat::Json:
        break; // made elsewhere (ExportMaking)
    }
    // Reached for the formats that are not written as text here; callers get an empty string and
    // no error.
    return {};
}

std::string CellsAsTabText(const RunReport& report, CellRange range) {
    // Clipped before anything is written, so the header and the rows run over the same columns.
    range = ClipRange(report, range);
    std::string out(Text(TextId::Instruction, report.lang));
    for (int c = range.firstColumn; c < range.endColumn; ++c)
        out += '\t' + std::to_string(c + 1);
    out += '\n';
    for (int r = range.firstRow; r < range.endRow; ++r) {
        out += InstrLabel(r + 1);
        for (int c = range.firstColumn; c < range.endColumn; ++c) {
            // The tab is written even before an empty cell; without it, later cells would slide
            // left into the wrong cycle when pasted.
            out += '\t';
            out += ShownCell(report.chart, r, c);
        }
        out += '\n';
    }
    return out;
}

std::string CellsAsHtmlTable(const RunReport& report, CellRange range) {
    std::string out;
    // Without the instructions' texts, so the pasted table has the same columns as CellsAsTabText:
    // the label, then one for each cycle.
    AppendHtmlChartTable(out, report, ClipRange(report, range), false);
    return out;
}

} // namespace tesmarin
