// Lists kept inside the record that owns them, so that copying a program or a
// run's chart and stepping a run allocate nothing: a list with a fixed room,
// and one that moves what does not fit its room to the heap.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesmarin {

/// At most N items, kept in place. The owner knows how many it can ever need;
/// a push_back beyond N is not stored.
template <typename T, std::size_t N> class FixedVector {
    static_assert(N < 256, "the count is kept in one byte");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    static constexpr std::size_t capacity() { return N; }

    T* begin() { return m_items.data(); }
    T* end() { return m_items.data() + m_size; }
    const T* begin() const { return m_items.data(); }
    const T* end() const { return m_items.data() + m_size; }

    T& operator[](std::size_t i) { return m_items[i]; }
    const T& operator[](std::size_t i) const { return m_items[i]; }

    void push_back(const T& item) {
        if (m_size < N)
            m_items[m_size++] = item;
    }
    void clear() { m_size = 0; }

    /// Equal when the stored items are; what lies beyond them is not compared.
    bool operator==(const FixedVector& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::array<T, N> m_items{};
    uint8_t m_size = 0;
};

/// The first N items in place, the rest on the heap. Cleared, it keeps the
/// heap room it had.
template <typename T, std::size_t N> class SpillVector {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    const T& operator[](std::size_t i) const { return i < N ? m_near[i] : m_far[i - N]; }

    void push_back(const T& item) { Set(m_size, item); }

    /// Stores item at i; items between the old end and i become T{}.
    void Set(std::size_t i, const T& item) {
        // Most writes add the next item in place.
        if (i == m_size && i < N) {
            m_near[i] = item;
            ++m_size;
            return;
        }
        if (i >= m_size)
            Grow(i + 1);
        At(i) = item;
    }

    void clear() {
        m_size = 0;
        m_far.clear();
    }

    /// Equal when the stored items are; what lies beyond them is not compared.
    bool operator==(const SpillVector& other) const {
        if (m_size != other.m_size)
            return false;
        const std::size_t near = std::min(m_size, N);
        return std::equal(m_near.begin(), m_near.begin() + static_cast<std::ptrdiff_t>(near),
                          other.m_near.begin()) &&
               m_far == other.m_far;
    }

private:
    T& At(std::size_t i) { return i < N ? m_near[i] : m_far[i - N]; }

    void Grow(std::size_t size) {
        for (std::size_t i = m_size; i < std::min(size, N); ++i)
            m_near[i] = T{};
        if (size > N)
            m_far.resize(size - N);
        m_size = size;
    }

    std::array<T, N> m_near{};
    std::size_t m_size = 0;
    std::vector<T> m_far; ///< items N and on
};

} // namespace tesmarin
