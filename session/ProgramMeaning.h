// What a program computes fixes which instructions must keep their order:
// a reorder may swap two instructions only when neither depends on the other.
// This is the program's meaning, not the pipeline's view of it: the machines'
// own dependency lists (which decide the stalls) differ from it in places.
#pragma once

#include "model/ProgramStore.h"

#include <cstdint>
#include <optional>

namespace tesmarin {

enum class DependenceKind : std::uint8_t {
    Raw,    ///< the later one reads a register the earlier one writes
    War,    ///< the later one writes a register the earlier one reads
    Waw,    ///< both write the same register
    Memory, ///< both reach memory, at least one writes, and the addresses may meet
};

struct Dependence {
    DependenceKind kind;
    int16_t reg = -1; ///< the register's index in the token table; -1 for memory

    bool operator==(const Dependence&) const = default;
};

/// Whether the instruction in slot `later` must stay behind the one in slot
/// `earlier` (earlier < later) in the store's present order, and why: the
/// first of RAW, WAR, WAW with its register, then memory. A base
/// register of a memory operand is read. Two memory accesses provably differ
/// only with the same base register, written by no instruction between them,
/// and different known offsets.
std::optional<Dependence> DependenceBetween(const ProgramStore& store, int earlier, int later);

} // namespace tesmarin
