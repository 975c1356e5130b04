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
    /// What follows a stored instruction and is not read, without the
    /// white space around it: a view into the parsed line (cut at a NUL);
    /// empty when nothing but white space follows, and for a rejected line.
    /// "R1 <- R2 + R3R4 <- R1 + R1" stores "R1 <- R2 + R3" and leaves
    /// "R4 <- R1 + R1".
    std::string_view ignoredTail;
};

/// Parses one line of 8-bit text into a store with room for it (callers
/// refuse a ninth instruction before parsing, with TextId::ProgramFull). On
/// success appends a record to slot `instrCount` and tells what part of the
/// line was not read; on failure
/// returns the message of the first error and changes nothing. A line longer
/// than MaxLineLength is too long whatever it holds: that is checked before
/// anything else. Shows nothing: the caller decides how the message, in
/// `lang`, reaches the student.
ParseResult SyntaxCheck(SimKind sim, ProgramStore& store, std::string_view line,
                        Lang lang = Lang::Hu);

/// The four-character number part " i%d " of instruction n.
std::string NumberPart(int n);

} // namespace tesmarin
