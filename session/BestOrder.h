// The best order of a program: among every order that keeps the program's
// meaning, the one whose complete run takes the fewest cycles.
#pragma once

#include "ProgramMeaning.h"
#include "model/ProgramStore.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace tesmarin {

/// The cycles of a complete run of the program in a slot order; none when the
/// run does not end. Given the first instructions of an order only (distinct
/// slots, fewer than the store holds), the run of those alone.
using OrderCycles = std::function<std::optional<int>(std::span<const int> order)>;

/// What a run of an order's first instructions alone tells about the orders
/// that begin with them.
enum class PrefixBound : std::uint8_t {
    /// Nothing: a later instruction may take a stage or unit an earlier one
    /// waits for, so the first instructions' timing depends on what follows.
    None,
    /// Instructions go through one pipe in their order and finish one a cycle
    /// at most, and none is ever held by one behind it: the first p
    /// instructions run exactly as they do alone, and each of the others
    /// finishes at least a cycle after them.
    InOrder,
};

struct BestOrder {
    SlotOrder order;                 ///< today's slots in the best order
    std::optional<int> cyclesBefore; ///< the present order's complete run
    std::optional<int> cyclesAfter;  ///< the best order's complete run
    std::int64_t orders = 0;         ///< how many orders keep every dependence

    /// Whether the best order is the present one.
    bool Unchanged() const;
};

/// Finds the order with the fewest cycles among those that keep every pair
/// DependenceBetween names in its order; among equals, the one that moves the
/// fewest rows, and among those the smallest as a list of today's rows.
/// `prune` lets the search skip orders that cannot win (with `bound`, by runs
/// of first instructions alone); the answer and the count of orders are the
/// same.
BestOrder FindBestOrder(const ProgramStore& store, const OrderCycles& cyclesOf, bool prune = true,
                        PrefixBound bound = PrefixBound::None);

/// Whether `order` holds distinct stored slots, at most every one: the first
/// instructions of some slot order.
bool IsOrderPrefix(const ProgramStore& store, std::span<const int> order);

} // namespace tesmarin
