// What a program computes fixes which instructions must keep their order:
// a reorder may swap two instructions only when neither depends on the other.
// This is the program's meaning, not the pipeline's view of it: the machines'
// own dependency lists (which decide the stalls) differ from it in places.
#pragma once

#include "model/ProgramStore.h"
#include "model/SimKind.h"
#include "model/Texts.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

/// A slot order: order[k] is the slot (the row before the reorder, less one)
/// that comes k-th. A valid one holds every stored slot once.
using SlotOrder = std::vector<int>;

/// Whether `order` holds each of the store's slots exactly once.
bool IsSlotOrder(const ProgramStore& store, std::span<const int> order);

/// Whether `order` holds distinct stored slots, at most every one: the first
/// instructions of some slot order.
bool IsOrderPrefix(const ProgramStore& store, std::span<const int> order);

/// A pair that must keep its order and that a reorder turned round, by its
/// slots before the reorder.
struct ReversedDependence {
    int earlier = 0;
    int later = 0;
    Dependence dependence;

    bool operator==(const ReversedDependence&) const = default;
};

/// Every pair the reorder `order` turns round, ordered by the earlier and then
/// the later instruction's place before it.
std::vector<ReversedDependence> ReversedDependences(const ProgramStore& store,
                                                    std::span<const int> order);

/// What a move, an applied best order or an undo did: the pairs it turned
/// round and the cycles of complete runs before and after it.
struct OrderVerdict {
    enum class Cause : std::uint8_t { Move, Apply, Undo };
    Cause cause = Cause::Move;
    std::vector<ReversedDependence> reversed;
    std::optional<int> cyclesBefore;
    std::optional<int> cyclesAfter;

    bool MeaningKept() const { return reversed.empty(); }
    bool operator==(const OrderVerdict&) const = default;
};

/// The status line's sentence for a verdict: the meaning kept with the
/// cycles, or a warning that names the first pair turned round, in `lang`.
std::string VerdictText(SimKind sim, const OrderVerdict& verdict, Lang lang = Lang::Hu);

} // namespace tesmarin
