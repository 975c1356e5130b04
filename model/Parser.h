// The instruction parser: one typed line becomes an InstrRecord appended to
// the store, or is rejected with the message of its first error.
#pragma once

#include "ProgramStore.h"
#include "SimKind.h"

#include <string_view>

namespace tesmarin {

/// What the parser shows on the screen.
class ParserOutput {
public:
    virtual ~ParserOutput() = default;
    /// A modal box; caption and text are UTF-8.
    virtual void ShowMessage(std::string_view caption, std::string_view text) = 0;
    /// A new last line of the program memo (8-bit text).
    virtual void AddMemoLine(std::string_view line) = 0;
    /// A new last item of both reorder lists (8-bit text).
    virtual void AddListItem(std::string_view item) = 0;
};

/// Longest instruction line the editor takes (the shown line, " i%d " plus the
/// instruction, must fit 64 bytes with its terminating zero).
inline constexpr std::size_t MaxLineLength = 59;

/// Parses one line of 8-bit text. On success appends a record to slot
/// `instrCount`, shows the numbered line (when addToMemo) and the list items;
/// on failure shows exactly one "HIBA" box and changes nothing. The caller
/// keeps instrCount below 8.
void SyntaxCheck(SimKind sim, ProgramStore& store, std::string_view line, bool addToMemo,
                 ParserOutput& out);

/// The four-character number part " i%d " of instruction n.
std::string NumberPart(int n);

} // namespace tesmarin
