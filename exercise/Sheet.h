// The exercise sheet a teacher prints: the title and instructions, the
// program, and for each asked kind a place to answer (an empty grid of the
// right size for the chart, the asked figures, one line per instruction for
// the dependencies, a line for the order); or, as the key, everything filled in.
#pragma once

#include "Mark.h"
#include "model/Texts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tesmarin {

enum class SheetFormat : std::uint8_t { Text, Markdown, Html, Latex };

/// The format a word names ("text", "markdown", "html", "latex"); none otherwise.
std::optional<SheetFormat> SheetFormatFromName(std::string_view name);

/// The whole sheet as a document of `format`. The grid has a row per stored
/// instruction and a column per clock cycle of the complete run; cells not
/// asked show their value as a hint. With `key`, every asked item holds its
/// right value. HTML and LaTeX lay out an A4 page, the grid scaled to its
/// width, so that a program of up to 8 instructions fits on one page.
std::string RenderSheet(const Solution& solution, SheetFormat format, bool key,
                        Lang lang = Lang::Hu);

} // namespace tesmarin
