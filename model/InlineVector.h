// Lists kept inside the record that owns them, so that copying a program or a
// run's chart and stepping a run allocate nothing: a list with a fixed room,
// and one that moves what does not fit its room to the heap.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace tesmarin {

/// At most N items, kept in place. The owner knows how many it can ever need;
/// a push_back beyond N is not stored. The room is left unwritten until an item
/// is stored, and a copy copies only the items: an empty list costs nothing to
/// make, which matters for the records a program store holds by the dozen.
template <typename T, std::size_t N> class FixedVector {
    static_assert(N < 256, "the count is kept in one byte");
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "items are copied as bytes and never destroyed");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    FixedVector() = default;
    FixedVector(const FixedVector& other) { CopyFrom(other); }
    FixedVector& operator=(const FixedVector& other) {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    ~FixedVector() = default;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    static constexpr std::size_t capacity() { return N; }

    T* begin() { return Items(); }
    T* end() { return Items() + m_size; }
    const T* begin() const { return Items(); }
    const T* end() const { return Items() + m_size; }

    T& operator[](std::size_t i) { return Items()[i]; }
    const T& operator[](std::size_t i) const { return Items()[i]; }

    void push_back(const T& item) {
        if (m_size < N)
            ::new (static_cast<void*>(m_room + m_size++ * sizeof(T))) T(item);
    }
    void clear() { m_size = 0; }

    /// Equal when the stored items are.
    bool operator==(const FixedVector& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    T* Items() { return std::launder(reinterpret_cast<T*>(m_room)); }
    const T* Items() const { return std::launder(reinterpret_cast<const T*>(m_room)); }
    void CopyFrom(const FixedVector& other) {
        // Copying the bytes of trivially copyable items makes the items.
        std::memcpy(m_room, other.m_room, other.m_size * sizeof(T));
        m_size = other.m_size;
    }

    alignas(T) unsigned char m_room[N * sizeof(T)];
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
