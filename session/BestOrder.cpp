#include "BestOrder.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <functional>
#include <limits>
#include <vector>

namespace tesmarin {

bool BestOrder::Unchanged() const {
    for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] != static_cast<int>(k))
            return false;
    return true;
}

namespace {

constexpr int NoCycles = std::numeric_limits<int>::max();

/// The search over every order that keeps the dependences, in the order of
/// their row lists: the first order met with the best figures wins its ties.
///
/// Pruned, it starts from the present order and leaves a branch (the orders
/// that begin with the slots placed so far) when a lower bound of their
/// cycles is above the best order's, or equal to them while the rows moved
/// already, with the rows that must move because their slot is taken, are no
/// fewer than the best order moved: an order met later with equal figures
/// loses on its row list. The bounds:
///  - path lengths: the instruction in place k (from 0) is fetched in cycle
///    k + 1 at the soonest and takes its path's length from there, so no order
///    ends sooner than the latest of these. The slots still to place are put
///    longest first, which makes the latest of them the least it can be.
///  - first instructions: the slots placed so far run alone, plus a cycle for
///    each slot still to place.
class OrderSearch {
public:
    OrderSearch(const ProgramStore& store, const OrderCycles& cyclesOf, SearchBound bound)
        : m_count(store.instrCount), m_cyclesOf(cyclesOf), m_bound(bound) {
        for (int j = 0; j < m_count; ++j)
            for (int i = 0; i < j; ++i)
                if (DependenceBetween(store, i, j))
                    m_before[static_cast<std::size_t>(j)] |= 1U << i;
    }

    /// The present order, whose cycles are known, is the best of all orders
    /// as fast as it: it alone moves nothing. A pruned search starts from it
    /// and runs every instruction alone for its path's length.
    void StartFrom(int cycles) {
        m_bestCycles = cycles;
        m_bestMoved = 0;
        for (int k = 0; k < m_count; ++k)
            m_best[static_cast<std::size_t>(k)] = k;
        switch (m_bound) {
        case SearchBound::None:
            return;
        case SearchBound::PathLengths:
        case SearchBound::FirstInstructions:
            break;
        }
        m_prune = true;
        for (int slot = 0; slot < m_count; ++slot) {
            const int alone[] = {slot};
            // One that never finishes alone tells nothing: its length stays 0.
            m_length[static_cast<std::size_t>(slot)] = m_cyclesOf(alone).value_or(0);
        }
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

    /// `ends`: the latest place-plus-length of the first `place` slots of
    /// m_order; `ran`: their run alone plus a cycle for each slot still to
    /// place (0 when not run).
    void Place(int place, unsigned placed, int moved, int ran) {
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
            const int ends = std::max(m_ends[static_cast<std::size_t>(place)],
                                      place + m_length[static_cast<std::size_t>(slot)]);
            m_ends[static_cast<std::size_t>(place) + 1] = ends;
            int nowRan = ran;
            if (m_prune) {
                const int leastMoved = nowMoved + MustMove(place + 1, nowPlaced);
                // One more instruction run alone ends a cycle later at the
                // least, so `ran` cannot fall: the run is wanted only if the
                // bounds had so far leave the branch open.
                if (Hopeless(std::max({ran, ends, RestEnds(place + 1, nowPlaced)}), leastMoved))
                    continue;
                if (m_bound == SearchBound::FirstInstructions && place + 1 < m_count) {
                    const std::optional<int> first = m_cyclesOf(
                        std::span<const int>(m_order.data(), static_cast<std::size_t>(place + 1)));
                    // First instructions that never finish alone never finish
                    // with more behind them.
                    if (!first)
                        continue;
                    nowRan = *first + (m_count - place - 1);
                    if (Hopeless(nowRan, leastMoved))
                        continue;
                }
            }
            Place(place + 1, nowPlaced, nowMoved, nowRan);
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
            count += ((placed >> k) & 1U) != 0 ? 1 : 0;
        return count;
    }

    /// The least latest place-plus-length the slots not yet placed can have
    /// in places `place` on: longest first.
    int RestEnds(int place, unsigned placed) const {
        std::array<int, MaxInstructions> lengths{};
        int rest = 0;
        for (int slot = 0; slot < m_count; ++slot)
            if ((placed & (1U << slot)) == 0)
                lengths[static_cast<std::size_t>(rest++)] =
                    m_length[static_cast<std::size_t>(slot)];
        // The unused entries are 0, no longer than any length: they sort last.
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
        int ends = 0;
        for (int k = 0; k < rest; ++k)
            ends = std::max(ends, place + k + lengths[static_cast<std::size_t>(k)]);
        return ends;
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
    SearchBound m_bound;
    bool m_prune = false;
    /// m_before[j]: the slots that must come before slot j.
    std::array<unsigned, MaxInstructions> m_before{};
    /// m_length[slot]: the cycles of a run of that instruction alone.
    std::array<int, MaxInstructions> m_length{};
    /// m_ends[p]: the latest place-plus-length of the first p slots of m_order.
    std::array<int, MaxInstructions + 1> m_ends{};
    std::array<int, MaxInstructions> m_order{};
    std::array<int, MaxInstructions> m_best{};
    int m_bestCycles = NoCycles;
    int m_bestMoved = std::numeric_limits<int>::max();
};

} // namespace

BestOrder FindBestOrder(const ProgramStore& store, const OrderCycles& cyclesOf, bool prune,
                        SearchBound bound) {
    BestOrder best;
    SlotOrder present(store.instrCount);
    for (int k = 0; k < store.instrCount; ++k)
        present[static_cast<std::size_t>(k)] = k;
    best.cyclesBefore = cyclesOf(present);
    OrderSearch search(store, cyclesOf, bound);
    if (prune && best.cyclesBefore)
        search.StartFrom(*best.cyclesBefore);
    search.Run(best);
    if (best.order.empty() && store.instrCount > 0)
        best.order = present;
    return best;
}

} // namespace tesmarin
