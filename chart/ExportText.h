// The pieces every export of a run takes its text from: how a cell, an
// instruction and a held cell's reason read outside the window, and the
// cleaning that makes text taken from a program safe for any format.
#pragma once

#include "chart/ChartDrawing.h"
#include "chart/RunReport.h"
#include "model/Texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesmarin {

/// The text as well-formed UTF-8: an ill-formed sequence becomes U+FFFD.
std::string ValidUtf8(std::string_view utf8);

/// ValidUtf8, and every control character (U+0000-U+001F, U+007F-U+009F,
/// tab and line breaks included) becomes U+FFFD too: what every format but
/// the plain text shows of text taken from a program.
std::string PrintableUtf8(std::string_view utf8);

/// Appends text escaped for XML character data and attribute values alike
/// (&, <, >, " and '); the text must already be printable UTF-8.
void AppendXmlEscaped(std::string& out, std::string_view text);

/// The tint of a held cell ("A*" or "F*"); null for every other cell.
const DrawColour* HeldTint(CellCode code);

/// A colour as HTML and SVG write it: "#ffcccc".
std::string HexColour(DrawColour colour);

/// A cell as an export shows it: the finished mark " " and a cell never
/// written are both blank.
std::string_view ShownCell(const ChartData& chart, int row, int column);

/// The stored text of the instruction in `row`, as printable UTF-8.
std::string InstructionText(const RunReport& report, int row);

/// Why the cell is held, with the cycle its hold ends in when known; empty for
/// a cell without a reason.
std::string HeldTitle(const RunReport& report, int row, int column);

/// The dependency memo's lines as printable UTF-8, without the spaces they end in.
std::vector<std::string> DependencyLines(const RunReport& report);

/// A heading of the text output without its closing colon ("Adatfüggések").
std::string_view HeadingText(TextId heading, Lang lang = Lang::Hu);

/// The machine's name as the windows' titles write it: "Varnel", "Moskar".
std::string_view MachineName(SimKind sim);

/// What every export and print names at its top, so that one printed key is
/// told from another: the machine, its pipe type and forwarding where it has
/// them to choose, and how far the run is, in the report's language:
/// "Varnel, Egyszerű pipe, forwarding nélkül – teljes futás",
/// "Moskar – 3. ciklusig". A run is complete once every stored instruction has
/// finished (an empty program's at once); before that the heading names the
/// cycles so far, or that no step has been made.
std::string RunHeading(const RunReport& report);

/// The same from the settings alone: whether every stored instruction has
/// finished, and the cycles so far (RunCycles), without the run's other figures.
std::string RunHeading(SimKind sim, std::string_view pipe, bool forwarding, bool complete,
                       int cycles, Lang lang);

/// Every cell an export shows: one row per stored instruction, one column
/// per press (RunColumnCount).
CellRange WholeChart(const RunReport& report);

/// `range` cut to WholeChart; an end before its start becomes the start.
CellRange ClipRange(const RunReport& report, CellRange range);

/// The cells "Másolás" takes: the chosen block within WholeChart, or the
/// whole chart when nothing of it is chosen (an empty `chosen` included).
CellRange CopiedCells(const RunReport& report, CellRange chosen);

/// Appends text with a backslash before every character that could start
/// Markdown markup inside a table cell.
void AppendMarkdownEscaped(std::string& out, std::string_view text);

/// Appends text for LaTeX: every character that means something to TeX
/// written as the character it stands for. With `keepSpaces` a run of spaces
/// keeps its width, as in the dependency lines.
void AppendLatexEscaped(std::string& out, std::string_view text, bool keepSpaces = false);

} // namespace tesmarin
