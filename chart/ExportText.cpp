/*
 * Turns the texts and figures of a run into strings an export can embed. Text taken from the
 * program is first made well-formed UTF-8, then loses its control characters; the escapers for
 * XML, Markdown and LaTeX come after that and go byte by byte, which keeps multi-byte characters
 * whole because every byte they look for is ASCII. The range functions build on one another too:
 * WholeChart sets the bounds, ClipRange cuts to them, and CopiedCells falls back to the whole when
 * the cut leaves no cell. No state is kept between calls.
 */
#include "ExportText.h"

#include "chart/ChartText.h"
#include "chart/Explain.h"
#include "model/TextCodec.h"
#include "model/TextFormat.h"

#include <algorithm>
#include <cstdio>

namespace tesmarin {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

} // namespace

std::string ValidUtf8(std::string_view utf8) {
    if (IsValidUtf8(utf8))
        return std::string(utf8);
    // The round trip through UTF-16 is what turns an ill-formed sequence into U+FFFD; well-formed
    // text skips it and is copied as it is.
    return Utf16ToUtf8(Utf8ToUtf16(utf8));
}

std::string PrintableUtf8(std::string_view utf8) {
    const std::string valid = ValidUtf8(utf8);
    std::string out;
    // A starting size only: U+FFFD takes three bytes in UTF-8, so a one-byte control character
    // makes the result longer than the input.
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto byte = static_cast<unsigned char>(valid[i]);
        // The text is valid UTF-8 by now, so a byte below 0x80 is a whole character and can be
        // judged alone.
        if (byte < 0x20 || byte == 0x7F) {
            AppendUtf8(out, ReplacementCharacter);
            continue;
        }
        // U+0080-U+009F are the two bytes C2 80 to C2 9F.
        if (byte == 0xC2 && i + 1 < valid.size()) {
            const auto next = static_cast<unsigned char>(valid[i + 1]);
            // After C2 the second byte equals the code point, so it can be tested directly: C2 85
            // is U+0085 and is replaced, C2 A9 is U+00A9 and is kept.
            if (IsControl(next)) {
                AppendUtf8(out, ReplacementCharacter);
                // Skips the second byte of the pair; copied alone, it would make the output
                // ill-formed.
                ++i;
                continue;
            }
        }
        out += valid[i];
    }
    return out;
}

// Each input byte is looked at once, so the ampersand of an entity just written is not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c".
void AppendXmlEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
}

// The untinted codes are listed instead of covered by a default label, so a compiler that checks
// enum switches can point here when a code is added. The pointer refers to a shared tint that the
// caller does not own.
const DrawColour* HeldTint(CellCode code) {
    switch (code) {
    case CellCode::Stalled:
        return &StalledTint;
    case CellCode::Frozen:
        return &FrozenTint;
    case CellCode::Empty:
    case CellCode::NotStarted:
    case CellCode::Fetch:
    case CellCode::Fetch0:
    case CellCode::Fetch1:
    case CellCode::Decode:
    case CellCode::Execute:
    case CellCode::Memory:
    case CellCode::WriteBack:
    case CellCode::Finished:
    case CellCode::M0:
    case CellCode::M1:
    case CellCode::M2:
    case CellCode::M3:
    case CellCode::M4:
    case CellCode::M5:
    case CellCode::M6:
    case CellCode::A0:
    case CellCode::A1:
    case CellCode::A2:
    case CellCode::A3:
        break;
    }
    return nullptr;
}

std::string HexColour(DrawColour colour) {
    // The "#", six digits and the terminator fill the buffer exactly, so each channel must lie in
    // 0-255: 255, 204, 204 gives "#ffcccc".
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return hex;
}

std::string_view ShownCell(const ChartData& chart, int row, int column) {
    const std::string_view cell = chart.Cell(row, column);
    return cell == " " ? std::string_view() : cell;
}

std::string InstructionText(const RunReport& report, int row) {
    // The stored text is Latin-1 and has to be converted first: a lone byte E9 is "é" there but
    // ill-formed as UTF-8, and would end as U+FFFD. The row is not checked, so it must be an index
    // into the program.
    return PrintableUtf8(Latin1ToUtf8(report.program[static_cast<std::size_t>(row)].text));
}

std::string HeldTitle(const RunReport& report, int row, int column) {
    return PrintableUtf8(
        ExplainCell(report.sim, report.chart, report.ahead, row, column, report.lang));
}

std::string_view MachineName(SimKind sim) {
    switch (sim) {
    case SimKind::Varnel:
        return "Varnel";
    case SimKind::Moskar:
        return "Moskar";
    }
    return {};
}

std::string RunHeading(const RunReport& report) {
    return RunHeading(report.sim, report.pipe, report.forwarding,
                      report.stats.finished == static_cast<int>(report.program.size()),
                      report.stats.cycles, report.lang);
}

std::string RunHeading(SimKind sim, std::string_view pipe, bool forwarding, bool complete,
                       int cycles, Lang lang) {
    std::string out(MachineName(sim));
    if (!pipe.empty()) {
        // Any other non-empty pipe name reads as the simple pipe; an empty one leaves this part
        // out together with its comma.
        const TextId kind = pipe == "split" ? TextId::SplitFetchPipe : TextId::SimplePipe;
        out += ", ";
        out += FormatText(Text(TextId::ExportHeadingPipe, lang), {Text(kind, lang)});
    }
    // Moskar always forwards: there is no setting to name.
    if (sim != SimKind::Moskar) {
        out += ", ";
        out += Text(
            forwarding ? TextId::ExportHeadingForwarding : TextId::ExportHeadingNoForwarding, lang);
    }
    out += " – ";
    // Completeness is tested before the cycle count because an empty program is complete with no
    // cycles made, and must not read as a run without a step.
    if (complete)
        out += Text(TextId::ExportHeadingComplete, lang);
    else if (cycles == 0)
        out += Text(TextId::ExportHeadingNoStep, lang);
    else
        out += FormatText(Text(TextId::ExportHeadingUntil, lang), {std::to_string(cycles)});
    return out;
}

// The ends are exclusive: three instructions and seven columns give rows 0 to 3 and columns 0 to
// 7.
CellRange WholeChart(const RunReport& report) {
    return {0, static_cast<int>(report.program.size()), 0,
            RunColumnCount(report.chart, report.steps)};
}

CellRange ClipRange(const RunReport& report, CellRange range) {
    const CellRange all = WholeChart(report);
    // Each start is clamped before its end, because the clamped start is the lower bound for the
    // end; this also keeps the bounds of std::clamp in order, as it requires. With five rows, rows
    // 7 to 9 become 5 to 5, which is empty, and rows 3 to 1 become 3 to 3.
    range.firstRow = std::clamp(range.firstRow, 0, all.endRow);
    range.endRow = std::clamp(range.endRow, range.firstRow, all.endRow);
    range.firstColumn = std::clamp(range.firstColumn, 0, all.endColumn);
    range.endColumn = std::clamp(range.endColumn, range.firstColumn, all.endColumn);
    return range;
}

CellRange CopiedCells(const RunReport& report, CellRange chosen) {
    const CellRange block = ClipRange(report, chosen);
    // A block needs both a row and a column to hold a cell; rows 2 to 4 with no column left count
    // as nothing chosen. For an empty program the fallback has no rows either.
    if (block.firstRow < block.endRow && block.firstColumn < block.endColumn)
        return block;
    return WholeChart(report);
}

std::vector<std::string> DependencyLines(const RunReport& report) {
    std::vector<std::string> lines;
    for (std::string_view line : report.depsLines) {
        const std::size_t end = line.find_last_not_of(' ');
        // For "ab  " the last other character is at 1, so two characters are kept. A line that is
        // empty or all spaces finds none and stays in the list as an empty string, so the number
        // of lines does not change.
        lines.push_back(PrintableUtf8(line.substr(0, end == std::string_view::npos ? 0 : end + 1)));
    }
    return lines;
}

std::string_view HeadingText(TextId heading, Lang lang) {
    std::string_view text = Text(heading, lang);
    // Only the view is narrowed, by one colon at most; the text it refers to is untouched.
    if (text.ends_with(':'))
        text.remove_suffix(1);
    return text;
}

/// Backslashes every character that could start markup inside a table cell.
void AppendMarkdownEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        // The bar is in the set because a bare one would end the table cell, and the backslash
        // because one from the text would otherwise escape the character after it.
        if (std::string_view("\\`*_[]<>|&~#!").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
}

/// Text in LaTeX: every character that means something to TeX written as
/// the character it stands for. With `keepSpaces` a run of spaces keeps
/// its width, as in the dependency lines.
void AppendLatexEscaped(std::string& out, std::string_view text, bool keepSpaces) {
    // The "{}" after a command name ends it; without it TeX would take following letters into the
    // name or swallow a following space. "a<b" becomes "a\textless{}b".
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
            out += "\\textbackslash{}";
            break;
        case '{':
        case '}':
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
            out += '\\';
            out += c;
            break;
        case '^':
            out += "\\textasciicircum{}";
            break;
        case '~':
            out += "\\textasciitilde{}";
            break;
        case '<':
            out += "\\textless{}";
            break;
        case '>':
            out += "\\textgreater{}";
            break;
        case '|':
            out += "\\textbar{}";
            break;
        case '"':
            // LaTeX defines this command in the T1 font encoding but not in its default OT1, so
            // the document that receives the text has to use T1.
            out += "\\textquotedbl{}";
            break;
        case '`':
            out += "\\textasciigrave{}";
            break;
        case '\'':
            out += "\\textquotesingle{}";
            break;
        // Each hyphen looks only at the one after it, so "---" becomes "-{}-{}-" and the last one
        // stays bare.
        case '-':
            // "--" would join into a dash.
            out += i + 1 < text.size() && text[i + 1] == '-' ? "-{}" : "-";
            break;
        case ' ':
            // TeX collapses a run of plain spaces into one, while each "~" keeps its own width and
            // also forbids a line break there.
            out += keepSpaces ? "~" : " ";
            break;
        default:
            out += c;
        }
    }
}

} // namespace tesmarin
