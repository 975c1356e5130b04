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

/// What the machine's rules let a search conclude from runs of single
/// instructions or of an order's first instructions alone.
enum class SearchBound : std::uint8_t {
    /// Nothing: every order is run.
    None,
    /// Instructions are fetched in their order, one a cycle at most, and each
    /// passes through every stage of its path, a cycle in each at the least.
    /// Run alone it takes just its path, so in any order it finishes no
    /// sooner than its place plus that. A later instruction may still take a
    /// stage an earlier one waits for (Moskar's units meeting in MEM), so the
    /// first instructions of an order tell nothing by themselves.
    PathLengths,
    /// Besides, instructions go through one pipe in their order and finish
    /// one a cycle at most, and none is ever held by one behind it (Varnel):
    /// the first p instructions run exactly as they do alone, and each of the
    /// others finishes at least a cycle after them.
    FirstInstructions,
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
/// `prune` lets the search skip orders that cannot win by what `bound` says
/// of the machine; the answer and the count of orders are the same.
BestOrder FindBestOrder(const ProgramStore& store, const OrderCycles& cyclesOf, bool prune = true,
                        SearchBound bound = SearchBound::None);

} // namespace tesmarin
