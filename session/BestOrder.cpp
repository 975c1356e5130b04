#include "BestOrder.h"

#include <array>
#include <limits>

namespace tesmarin {

bool BestOrder::Unchanged() const {
    for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] != static_cast<int>(k))
            return false;
    return true;
}

namespace {

/// The search over every order that keeps the dependences, in the order of
/// their row lists: the first order met with the best figures wins its ties.
class OrderSearch {
public:
    OrderSearch(const ProgramStore& store, const OrderCycles& cyclesOf)
        : m_count(store.instrCount), m_cyclesOf(cyclesOf) {
        for (int j = 0; j < m_count; ++j)
            for (int i = 0; i < j; ++i)
                if (DependenceBetween(store, i, j))
                    m_before[static_cast<std::size_t>(j)] |= 1U << i;
    }

    void Run(BestOrder& best) {
        Place(0, 0U);
        best.orders = m_orders;
        best.order.assign(m_best.begin(), m_best.begin() + m_count);
        if (m_bestCycles != std::numeric_limits<int>::max())
            best.cyclesAfter = m_bestCycles;
    }

private:
    void Place(int place, unsigned placed) {
        if (place == m_count) {
            Judge();
            return;
        }
        for (int slot = 0; slot < m_count; ++slot) {
            const unsigned bit = 1U << slot;
            if ((placed & bit) != 0 || (m_before[static_cast<std::size_t>(slot)] & ~placed) != 0)
                continue;
            m_order[static_cast<std::size_t>(place)] = slot;
            Place(place + 1, placed | bit);
        }
    }

    void Judge() {
        ++m_orders;
        const std::optional<int> cycles =
            m_cyclesOf(std::span<const int>(m_order.data(), static_cast<std::size_t>(m_count)));
        if (!cycles)
            return;
        int moved = 0;
        for (int k = 0; k < m_count; ++k)
            moved += m_order[static_cast<std::size_t>(k)] != k ? 1 : 0;
        // Orders come in increasing row-list order, so an equal one never wins.
        if (*cycles < m_bestCycles || (*cycles == m_bestCycles && moved < m_bestMoved)) {
            m_bestCycles = *cycles;
            m_bestMoved = moved;
            m_best = m_order;
        }
    }

    int m_count;
    const OrderCycles& m_cyclesOf;
    /// m_before[j]: the slots that must come before slot j.
    std::array<unsigned, MaxInstructions> m_before{};
    std::array<int, MaxInstructions> m_order{};
    std::array<int, MaxInstructions> m_best{};
    int m_bestCycles = std::numeric_limits<int>::max();
    int m_bestMoved = std::numeric_limits<int>::max();
    std::int64_t m_orders = 0;
};

} // namespace

BestOrder FindBestOrder(const ProgramStore& store, const OrderCycles& cyclesOf, bool /*prune*/) {
    BestOrder best;
    SlotOrder present(store.instrCount);
    for (int k = 0; k < store.instrCount; ++k)
        present[static_cast<std::size_t>(k)] = k;
    best.cyclesBefore = cyclesOf(present);
    OrderSearch search(store, cyclesOf);
    search.Run(best);
    if (best.order.empty() && store.instrCount > 0)
        best.order = present;
    return best;
}

} // namespace tesmarin
