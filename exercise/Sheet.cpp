/*
 * Writes an exercise as a sheet to print, either blank for the student or filled in as the key.
 * Gather first turns the solution into parts that know nothing of the format: title, heading,
 * program lines and one table for each asked kind. One of four renderers then writes those parts
 * as plain text, Markdown, HTML or LaTeX, each with its own escaping and its own way of drawing a
 * blank. They share one convention: an empty string is a place to write in, while a single space
 * in a grid is a cell given as empty.
 */
#include "Sheet.h"

#include "chart/ExportText.h"
#include "model/TextFormat.h"

#include <algorithm>

namespace tesmarin {
namespace {

/// What the sheet holds, before it is written in a format.
struct SheetParts {
    std::string title;
    std::string heading; ///< the machine and its settings
    std::string text;    ///< the teacher's
    // Without it the renderers add a line for the student's name and Gather leaves the asked
    // values empty.
    bool key = false;
    std::vector<std::string> program; ///< "i1  R1 <- …"
    // The renderers index the rows without checking them, so the shape matters: in a grid the
    // first row is the header and each row begins with its label; otherwise a row holds exactly
    // two strings, the label and the value.
    struct Section {
        std::string ask; ///< what to do
        /// chart: a header row then one row per instruction; otherwise lines
        /// of a label and a value ("" where the student writes).
        std::vector<std::vector<std::string>> table;
        // Chooses between the two readings of the table; a section that leaves it false must have
        // a second string in each row.
        bool grid = false;
    };
    std::vector<Section> sections;
};

// Collects everything the renderers need, so that they differ in markup alone. Whether an asked
// value is filled in is decided here by key; the renderers merely draw a blank wherever they meet
// an empty value.
SheetParts Gather(const Solution& solution, bool key, Lang lang) {
    const Exercise& exercise = solution.Problem();
    const Session& session = solution.Run();
    SheetParts parts;
    parts.key = key;
    parts.title = exercise.title.empty() ? std::string(MachineName(exercise.sim)) : exercise.title;
    if (key)
        parts.title += " – " + std::string(Text(TextId::SheetKey, lang));
    parts.heading = RunHeading(exercise.sim, session.PipeName(), session.Forwards(), true,
                               solution.Columns(), lang);
    parts.text = exercise.text;
    const RunReport report = session.Report(0, {});
    for (int row = 0; row < solution.Rows(); ++row)
        parts.program.push_back(InstrLabel(row + 1) + "  " + InstructionText(report, row));

    // The sections follow the order of the exercise's own list. Chart and Step build the same kind
    // of grid and differ only in the instruction above it.
    for (const AskKind kind : exercise.ask) {
        SheetParts::Section section;
        switch (kind) {
        case AskKind::Chart:
        case AskKind::Step: {
            section.ask = std::string(
                Text(kind == AskKind::Chart ? TextId::SheetAskChart : TextId::SheetAskStep, lang));
            section.grid = true;
            std::vector<std::string> header{std::string(Text(TextId::Instruction, lang))};
            for (int column = 0; column < solution.Columns(); ++column)
                header.push_back(std::to_string(column + 1));
            section.table.push_back(std::move(header));
            // Below the header, table row r + 1 belongs to instruction r. An asked cell whose
            // answer is "EX" becomes "" on the student's sheet and "EX" on the key; a cell that is
            // not asked shows its content on both.
            for (int row = 0; row < solution.Rows(); ++row) {
                std::vector<std::string> cells{InstrLabel(row + 1)};
                for (int column = 0; column < solution.Columns(); ++column)
                    // A hint's empty cell is " ", a cell to fill in "".
                    cells.push_back(key || !solution.Asked(row, column)
                                        ? std::string(solution.Cell(row, column))
                                              .append(solution.Cell(row, column).empty() ? " " : "")
                                        : std::string());
                section.table.push_back(std::move(cells));
            }
            break;
        }
        case AskKind::Figures:
            section.ask = std::string(Text(TextId::SheetAskFigures, lang));
            for (const Figure figure : exercise.AskedFigures())
                section.table.push_back({std::string(Text(FigureLabel(figure), lang)),
                                         key ? solution.FigureValue(figure, lang) : ""});
            break;
        case AskKind::Deps:
            section.ask = std::string(Text(TextId::SheetAskDeps, lang));
            for (int row = 0; row < solution.Rows(); ++row) {
                std::string line;
                if (key && static_cast<std::size_t>(row) < solution.DepsLines().size()) {
                    line = solution.DepsLines()[static_cast<std::size_t>(row)];
                    // The memo line starts with the row's label, which the table already has in
                    // its first column: "i3  RAW(i2)" leaves "RAW(i2)" once the spaces are trimmed
                    // too. The min keeps substr within range when the line is shorter than the
                    // label.
                    line = line.substr(std::min(line.size(), InstrLabel(row + 1).size()));
                    // On a line of spaces alone the search finds nothing and returns npos, so this
                    // erase empties the line; the next one then starts at npos + 1, which is 0,
                    // and does no harm.
                    line.erase(0, line.find_first_not_of(' '));
                    line.erase(line.find_last_not_of(' ') + 1);
                    // The dash says that the row has no dependencies. Left empty, the value would
                    // be drawn as a blank to write in, even on the key.
                    if (line.empty())
                        line = "–";
                }
                section.table.push_back({InstrLabel(row + 1), line});
            }
            break;
        case AskKind::Order: {
            section.ask = std::string(Text(TextId::SheetAskOrder, lang));
            std::string value;
            if (key) {
                // The best order is worked out when first asked for, so asking inside this branch
                // spares a student's sheet that work. The slots are 0-based and the labels
                // 1-based: {1, 0, 2} reads "i2, i1, i3", followed by the cycles reached in
                // brackets.
                const BestOrder& best = solution.Best();
                for (const int slot : best.order)
                    value += (value.empty() ? "" : ", ") + InstrLabel(slot + 1);
                value += " (" +
                         FormatText(Text(TextId::BestFound, lang),
                                    {FigureText(best.cyclesAfter, lang)}) +
                         ")";
            }
            section.table.push_back({std::string(Text(TextId::MarkOrderLabel, lang)), value});
            break;
        }
        }
        parts.sections.push_back(std::move(section));
    }
    return parts;
}

std::string Printable(std::string_view text) {
    return PrintableUtf8(text);
}

// ---- Plain text: the grid in columns as wide as their widest cell.

std::size_t Width(std::string_view text) {
    // Counts code points by skipping UTF-8 continuation bytes, those of the form 10xxxxxx. The
    // dash "–" takes three bytes but counts as one, so padding by this width keeps the columns
    // aligned where size() would not.
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string RenderText(const SheetParts& parts, Lang lang) {
    std::string out = parts.title + "\n" + parts.heading + "\n";
    if (!parts.text.empty())
        out += "\n" + parts.text + "\n";
    if (!parts.key)
        out += "\n" + std::string(Text(TextId::SheetName, lang)) + " ______________________\n";
    out += "\n";
    for (const std::string& line : parts.program)
        out += line + "\n";
    for (const SheetParts::Section& section : parts.sections) {
        out += "\n" + section.ask + "\n\n";
        if (section.grid) {
            // Three characters is the least width, so that a grid with nothing filled in still
            // leaves room to write. All cycle columns share one width, while the labels are
            // measured separately.
            std::size_t width = 3;
            std::size_t labels = 0;
            for (const auto& row : section.table) {
                labels = std::max(labels, Width(row[0]));
                for (std::size_t k = 1; k < row.size(); ++k)
                    width = std::max(width, Width(row[k]));
            }
            for (const auto& row : section.table) {
                // labels is the maximum over these same rows, so the unsigned subtraction cannot
                // wrap. With labels at 9, "i1" is followed by 8 spaces, which puts the first bar
                // in the same place on each line.
                std::string line = row[0] + std::string(labels + 1 - Width(row[0]), ' ');
                for (std::size_t k = 1; k < row.size(); ++k) {
                    // A hint's empty cell reads ".", a cell to fill in is blank.
                    const std::string cell = row[k] == " " ? "." : row[k];
                    line += "|" + cell + std::string(width - Width(cell), ' ');
                }
                line += "|";
                out += line + "\n";
            }
        } else {
            for (const auto& row : section.table)
                out += row[0] + ": " + (row[1].empty() ? "______________" : row[1]) + "\n";
        }
    }
    return out;
}

// ---- Markdown: a pipe table for the grid, a list for the rest.

std::string RenderMarkdown(const SheetParts& parts, Lang lang) {
    std::string out = "# ";
    AppendMarkdownEscaped(out, Printable(parts.title));
    out += "\n\n";
    AppendMarkdownEscaped(out, parts.heading);
    out += "\n\n";
    if (!parts.text.empty()) {
        AppendMarkdownEscaped(out, Printable(parts.text));
        out += "\n\n";
    }
    if (!parts.key)
        out += std::string(Text(TextId::SheetName, lang)) + " \\_\\_\\_\\_\\_\\_\\_\\_\\_\\_\n\n";
    // Inside a code fence Markdown takes backslashes literally and keeps runs of spaces, so the
    // program lines go in without escaping.
    out += "```\n";
    for (const std::string& line : parts.program)
        out += Printable(line) + "\n";
    out += "```\n";
    for (const SheetParts::Section& section : parts.sections) {
        out += "\n## ";
        AppendMarkdownEscaped(out, section.ask);
        out += "\n\n";
        if (section.grid) {
            for (std::size_t r = 0; r < section.table.size(); ++r) {
                out += "|";
                for (const std::string& cell : section.table[r]) {
                    out += " ";
                    AppendMarkdownEscaped(out, cell == " " ? "" : cell);
                    out += " |";
                }
                out += "\n";
                // A pipe table is recognised by the delimiter row right after its header, with as
                // many cells as the header has; without it the lines would be read as ordinary
                // text.
                if (r == 0) {
                    out += "|";
                    for (std::size_t k = 0; k < section.table[r].size(); ++k)
                        out += "---|";
                    out += "\n";
                }
            }
        } else {
            for (const auto& row : section.table) {
                out += "- ";
                AppendMarkdownEscaped(out, row[0]);
                out += ": ";
                // The underscores are escaped because a bare run of them can be read as emphasis.
                if (row[1].empty())
                    out += "\\_\\_\\_\\_\\_\\_\\_\\_";
                else
                    AppendMarkdownEscaped(out, row[1]);
                out += "\n";
            }
        }
    }
    return out;
}

// ---- HTML: an A4 page, the grid as wide as the page.

std::string Xml(std::string_view text) {
    std::string out;
    AppendXmlEscaped(out, PrintableUtf8(text));
    return out;
}

std::string RenderHtml(const SheetParts& parts, Lang lang) {
    // The fixed layout gives the cycle columns equal widths however little they hold, and the
    // minimum width gives the otherwise empty blank span a line that can be seen.
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"" + std::string(LangCode(lang)) +
        "\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" + Xml(parts.title) +
        "</title>\n<style>\n"
        "@page { size: A4; margin: 15mm; }\n"
        "body { font-family: 'DejaVu Sans', sans-serif; font-size: 10pt; }\n"
        "table.grid { width: 100%; border-collapse: collapse; table-layout: fixed; }\n"
        "table.grid th, table.grid td { border: 1px solid #555; height: 7mm;"
        " text-align: center; font-size: 8pt; padding: 0; }\n"
        "table.grid th:first-child, table.grid td:first-child { width: 9mm; }\n"
        "pre { font-size: 9pt; }\n"
        ".blank { display: inline-block; min-width: 40mm; border-bottom: 1px solid #555; }\n"
        "</style>\n</head>\n<body>\n";
    out += "<h1>" + Xml(parts.title) + "</h1>\n<p>" + Xml(parts.heading) + "</p>\n";
    if (!parts.text.empty())
        out += "<p>" + Xml(parts.text) + "</p>\n";
    if (!parts.key)
        out += "<p>" + Xml(Text(TextId::SheetName, lang)) + " <span class=\"blank\"></span></p>\n";
    // Preformatted text keeps the line breaks and the two spaces after each label, but markup
    // characters still count in it, so an instruction's "<-" has to be escaped.
    out += "<pre>";
    for (const std::string& line : parts.program)
        out += Xml(line) + "\n";
    out += "</pre>\n";
    for (const SheetParts::Section& section : parts.sections) {
        out += "<h2>" + Xml(section.ask) + "</h2>\n";
        if (section.grid) {
            out += "<table class=\"grid\">\n";
            for (std::size_t r = 0; r < section.table.size(); ++r) {
                out += "<tr>";
                for (const std::string& cell : section.table[r]) {
                    // The first table row is the header; the style sheet draws both kinds of cell
                    // alike.
                    const char* tag = r == 0 ? "th" : "td";
                    out += std::string("<") + tag + ">" + Xml(cell) + "</" + tag + ">";
                }
                out += "</tr>\n";
            }
            out += "</table>\n";
        } else {
            out += "<p>\n";
            for (const auto& row : section.table)
                out +=
                    Xml(row[0]) + ": " +
                    (row[1].empty() ? std::string("<span class=\"blank\"></span>") : Xml(row[1])) +
                    "<br/>\n";
            out += "</p>\n";
        }
    }
    out += "</body>\n</html>\n";
    return out;
}

// ---- LaTeX: an A4 page, the grid scaled to the text width.

std::string Tex(std::string_view text) {
    std::string out;
    AppendLatexEscaped(out, PrintableUtf8(text));
    return out;
}

std::string RenderLatex(const SheetParts& parts, Lang lang) {
    std::string out = "\\documentclass[a4paper,10pt]{article}\n"
                      "\\usepackage[T1]{fontenc}\n\\usepackage[utf8]{inputenc}\n"
                      "\\usepackage[margin=15mm]{geometry}\n\\usepackage{graphicx}\n"
                      "\\pagestyle{empty}\n\\begin{document}\n";
    out += "\\section*{" + Tex(parts.title) + "}\n" + Tex(parts.heading) + "\n\n";
    if (!parts.text.empty())
        out += Tex(parts.text) + "\n\n";
    if (!parts.key)
        out += Tex(Text(TextId::SheetName, lang)) + " \\rule{60mm}{0.4pt}\n\n";
    out += "\\begin{tabular}{l}\n";
    for (const std::string& line : parts.program) {
        // The line is escaped on its own before the command is put around it, so that the
        // command's backslash and braces stay as they are.
        std::string escaped;
        AppendLatexEscaped(escaped, PrintableUtf8(line), true);
        out += "\\texttt{" + escaped + "}\\\\\n";
    }
    out += "\\end{tabular}\n";
    for (const SheetParts::Section& section : parts.sections) {
        out += "\\subsection*{" + Tex(section.ask) + "}\n";
        if (section.grid) {
            // The column specification must cover the cells of each row, since LaTeX reports an
            // error on a surplus "&". It is taken from the header: three entries give one label
            // column and two of 7 mm.
            const std::size_t columns = section.table.empty() ? 1 : section.table[0].size();
            // The exclamation mark scales the height along with the width, so a long run shrinks
            // to fit the page evenly. The percent sign keeps the line break after the brace from
            // adding a space to the box.
            out += "\\noindent\\resizebox{\\textwidth}{!}{%\n\\begin{tabular}{|l|";
            for (std::size_t k = 1; k < columns; ++k)
                out += "p{7mm}|";
            out += "}\n\\hline\n";
            for (const auto& row : section.table) {
                for (std::size_t k = 0; k < row.size(); ++k)
                    out += (k == 0 ? "" : " & ") + Tex(row[k]);
                // A rule of no width and 5 mm height is invisible but holds the row open, so that
                // rows of blank cells are tall enough to write in.
                out += " \\rule{0pt}{5mm}\\\\\n\\hline\n";
            }
            out += "\\end{tabular}}\n";
        } else {
            for (const auto& row : section.table)
                out += Tex(row[0]) + ": " +
                       (row[1].empty() ? std::string("\\rule{60mm}{0.4pt}") : Tex(row[1])) +
                       "\\\\\n";
        }
    }
    out += "\\end{document}\n";
    return out;
}

} // namespace

// The names are matched exactly, in lower case; anything else gives no format, and the caller
// decides what that means.
std::optional<SheetFormat> SheetFormatFromName(std::string_view name) {
    if (name == "text")
        return SheetFormat::Text;
    if (name == "markdown")
        return SheetFormat::Markdown;
    if (name == "html")
        return SheetFormat::Html;
    if (name == "latex")
        return SheetFormat::Latex;
    return std::nullopt;
}

std::string RenderSheet(const Solution& solution, SheetFormat format, bool key, Lang lang) {
    const SheetParts parts = Gather(solution, key, lang);
    switch (format) {
    case SheetFormat::Text:
        return RenderText(parts, lang);
    case SheetFormat::Markdown:
        return RenderMarkdown(parts, lang);
    case SheetFormat::Html:
        return RenderHtml(parts, lang);
    case SheetFormat::Latex:
        return RenderLatex(parts, lang);
    }
    // Reached only by a value that none of the cases names; the result is then an empty sheet.
    return {};
}

} // namespace tesmarin
