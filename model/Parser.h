// The instruction parser: one typed line becomes an InstrRecord appended to
// the store, or is rejected with the message of its first error.
#pragma once

#include "ProgramStore.h"
#include "SimKind.h"
#include "Texts.h"

#include <string_view>

namespace tesmarin {

/// Longest instruction line the editor takes (the shown line, " i%d " plus the
/// instruction, must fit 64 bytes with its terminating zero).
inline constexpr std::size_t MaxLineLength = 59;

/// What became of a line: stored, or rejected with the one "HIBA" message.
struct ParseResult {
    bool accepted = false;
    std::string_view message; ///< UTF-8; empty when accepted
};

/// Parses one line of 8-bit text. On success appends a record to slot
/// `instrCount`; on failure returns the message of the first error and
/// changes nothing. A line longer than MaxLineLength is too long whatever it
/// holds: that is checked before anything else. Shows nothing: the caller
/// decides how the message, in `lang`, reaches the student.
ParseResult SyntaxCheck(SimKind sim, ProgramStore& store, std::string_view line,
                        Lang lang = Lang::Hu);

/// The four-character number part " i%d " of instruction n.
std::string NumberPart(int n);

} // namespace tesmarin
