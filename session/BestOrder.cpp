#include "BestOrder.h"

#include <array>
#include <bitset>
#include <limits>
#include <vector>

namespace tesmarin {

bool BestOrder::Unchanged() const {
    for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] != static_cast<int>(k))
            return false;
    return true;
}

bool IsOrderPrefix(const ProgramStore& store, std::span<const int> order) {
    if (order.size() > store.instrCount)
        return false;
    std::bitset<MaxInstructions> seen;
    for (int slot : order) {
        if (slot < 0 || slot >= store.instrCount || seen.test(static_cast<std::size_t>(slot)))
            return false;
        seen.set(static_cast<std::size_t>(slot));
    }
    return true;
}

namespace {

constexpr int NoCycles = std::numeric_limits<int>::max();

/// The search over every order that keeps the dependences, in the order of
/// their row lists: the first order met with the best figures wins its ties.
///
/// Pruned with a PrefixBound::InOrder machine, an order's first p instructions
/// are run alone before any order beginning with them is: their cycles plus
/// one for each instruction still to come is at most what any such order
/// takes. A branch is left when that bound is above the best order's cycles,
/// or equal to them while the rows it has moved already, with the rows that
/// must move because their slot is taken, are no fewer than the best order
/// moved: an order met later with equal figures loses on its row list.
class OrderSearch {
public:
    OrderSearch(const ProgramStore& store, const OrderCycles& cyclesOf, bool useBound)
        : m_count(store.instrCount), m_cyclesOf(cyclesOf), m_useBound(useBound) {
        for (int j = 0; j < m_count; ++j)
            for (int i = 0; i < j; ++i)
                if (DependenceBetween(store, i, j))
                    m_before[static_cast<std::size_t>(j)] |= 1U << i;
    }

    /// The present order, whose cycles are known, is the best of all orders
    /// as fast as it: it alone moves nothing. A pruned search starts from it.
    void StartFrom(int cycles) {
        m_bestCycles = cycles;
        m_bestMoved = 0;
        for (int k = 0; k < m_count; ++k)
            m_best[static_cast<std::size_t>(k)] = k;
    }

    void Run(BestOrder& best) {
        Place(0, 0U, 0, 0);
        best.orders = CountOrders();
        if (m_bestCycles == NoCycles)
            return;
        best.order.assign(m_best.begin(), m_best.begin() + m_count);
        best.cyclesAfter = m_bestCycles;
    }

private:
    bool CanPlace(int slot, unsigned placed) const {
        const unsigned bit = 1U << slot;
        return (placed & bit) == 0 && (m_before[static_cast<std::size_t>(slot)] & ~placed) == 0;
    }

    /// `bound`: at most the cycles of any order beginning with the first
    /// `place` slots of m_order (0 when nothing is known).
    void Place(int place, unsigned placed, int moved, int bound) {
        if (place == m_count) {
            Judge(moved);
            return;
        }
        for (int slot = 0; slot < m_count; ++slot) {
            if (!CanPlace(slot, placed))
                continue;
            m_order[static_cast<std::size_t>(place)] = slot;
            const unsigned nowPlaced = placed | (1U << slot);
            const int nowMoved = moved + (slot != place ? 1 : 0);
            int nowBound = bound;
            if (m_useBound && place + 1 < m_count && m_bestCycles != NoCycles) {
                const int leastMoved = nowMoved + MustMove(place + 1, nowPlaced);
                // One more instruction finishes a cycle later at the least, so
                // the bound cannot fall: its own run is wanted only if the
                // present bound does not already rule the branch out.
                if (Hopeless(bound, leastMoved))
                    continue;
                const std::optional<int> first = m_cyclesOf(
                    std::span<const int>(m_order.data(), static_cast<std::size_t>(place + 1)));
                // First instructions that never finish alone never finish
                // with more behind them.
                if (!first)
                    continue;
                nowBound = *first + (m_count - place - 1);
                if (Hopeless(nowBound, leastMoved))
                    continue;
            }
            Place(place + 1, nowPlaced, nowMoved, nowBound);
        }
    }

    /// Whether no order with at least `cycles` cycles and `moved` moved rows,
    /// met after the best so far, can take its place.
    bool Hopeless(int cycles, int moved) const {
        return cycles > m_bestCycles || (cycles == m_bestCycles && moved >= m_bestMoved);
    }

    /// Rows from `place` on that must hold another slot than now: theirs is
    /// among the first `place` already.
    int MustMove(int place, unsigned placed) const {
        int count = 0;
        for (int k = place; k < m_count; ++k)
            count += (placed >> k) & 1U;
        return count;
    }

    void Judge(int moved) {
        const std::optional<int> cycles =
            m_cyclesOf(std::span<const int>(m_order.data(), static_cast<std::size_t>(m_count)));
        if (!cycles)
            return;
        // Orders come in increasing row-list order, so an equal one never wins.
        if (*cycles < m_bestCycles || (*cycles == m_bestCycles && moved < m_bestMoved)) {
            m_bestCycles = *cycles;
            m_bestMoved = moved;
            m_best = m_order;
        }
    }

    /// The orders that keep every dependence, counted over the sets of slots
    /// an order can begin with: ways[set] orders of the set can come first.
    std::int64_t CountOrders() const {
        const unsigned all = (1U << m_count) - 1U;
        std::vector<std::int64_t> ways(std::size_t{all} + 1U, 0);
        ways[0] = 1;
        for (unsigned set = 0; set < all; ++set) {
            if (ways[set] == 0)
                continue;
            for (int slot = 0; slot < m_count; ++slot)
                if (CanPlace(slot, set))
                    ways[set | (1U << slot)] += ways[set];
        }
        return ways[all];
    }

    int m_count;
    const OrderCycles& m_cyclesOf;
    bool m_useBound;
    /// m_before[j]: the slots that must come before slot j.
    std::array<unsigned, MaxInstructions> m_before{};
    std::array<int, MaxInstructions> m_order{};
    std::array<int, MaxInstructions> m_best{};
    int m_bestCycles = NoCycles;
    int m_bestMoved = std::numeric_limits<int>::max();
};

} // namespace

BestOrder FindBestOrder(const ProgramStore& store, const OrderCycles& cyclesOf, bool prune,
                        PrefixBound bound) {
    BestOrder best;
    SlotOrder present(store.instrCount);
    for (int k = 0; k < store.instrCount; ++k)
        present[static_cast<std::size_t>(k)] = k;
    best.cyclesBefore = cyclesOf(present);
    bool useBound = false;
    if (prune)
        switch (bound) {
        case PrefixBound::None:
            break;
        case PrefixBound::InOrder:
            useBound = true;
            break;
        }
    OrderSearch search(store, cyclesOf, useBound);
    if (prune && best.cyclesBefore)
        search.StartFrom(*best.cyclesBefore);
    search.Run(best);
    if (best.order.empty() && store.instrCount > 0)
        best.order = present;
    return best;
}

} // namespace tesmarin
