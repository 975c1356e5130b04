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
/// run does not end.
using OrderCycles = std::function<std::optional<int>(std::span<const int> order)>;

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
/// `prune` lets the search skip orders that cannot win; the answer is the same.
BestOrder FindBestOrder(const ProgramStore& store, const OrderCycles& cyclesOf, bool prune = true);

} // namespace tesmarin
