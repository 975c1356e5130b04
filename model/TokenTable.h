// The names of the instruction language. A register's index is its place in
// the table: R0..R15 are 0..15 in both machines, D0..D7 are 16..23 in Moskar.
#pragma once

#include "SimKind.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tesmarin {

/// The token table of a machine, up to and including its "#" end entry.
std::span<const std::string_view> TokenTable(SimKind sim);

/// Index of the first entry equal to name (exact, case-sensitive), or -1 once
/// the "#" end entry is reached; "#" itself is never found.
int16_t FindToken(SimKind sim, std::string_view name);

} // namespace tesmarin
