// A list of pointers that keeps its first few entries inside itself, so that a tag's subscriber
// and waiting lists, and an object's bind parsers, sit in their owner's cache lines instead of a
// heap block each: a tag has one or two subscribers as a rule, an object one bind. Past that the
// entries move to the heap and stay there.
// Not here: what the entries mean (the tag's subscriptions, the object's binds).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace base {

template <typename T, size_t Inline>
class SmallPointerList {
    static_assert(Inline >= 1, "the inline room shares its bytes with the heap pointer");

public:
    SmallPointerList() = default;
    SmallPointerList(const SmallPointerList&) = delete;
    SmallPointerList& operator=(const SmallPointerList&) = delete;
    ~SmallPointerList() {
        if (OnHeap()) delete[] m_heap;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* const* data() const { return OnHeap() ? m_heap : m_inline; }
    T* const* begin() const { return data(); }
    T* const* end() const { return data() + m_size; }
    T* front() const { return data()[0]; }
    T* operator[](size_t index) const { return data()[index]; }
    std::span<T* const> view() const { return {data(), m_size}; }
    // True when the entries live on the heap (more than ever fitted inside).
    bool OnHeap() const { return m_capacity > Inline; }

    void push_back(T* entry) {
        if (m_size == m_capacity) Grow();
        Data()[m_size++] = entry;
    }
    // Removes the first entry equal to entry; false when there is none.
    bool EraseFirst(T* entry) {
        T** start = Data();
        T** found = std::find(start, start + m_size, entry);
        if (found == start + m_size) return false;
        std::copy(found + 1, start + m_size, found);
        --m_size;
        return true;
    }
    // Removes every entry equal to entry.
    void EraseAll(T* entry) {
        T** start = Data();
        m_size = static_cast<uint32_t>(std::remove(start, start + m_size, entry) - start);
    }
    bool Contains(const T* entry) const { return std::find(begin(), end(), entry) != end(); }
    // Keeps the room it has.
    void clear() { m_size = 0; }

private:
    T** Data() { return OnHeap() ? m_heap : m_inline; }
    void Grow() {
        const uint32_t capacity = m_capacity * 2;
        T** grown = new T*[capacity];
        std::copy(data(), data() + m_size, grown);
        if (OnHeap()) delete[] m_heap;
        m_heap = grown;
        m_capacity = capacity;
    }

    uint32_t m_size = 0;
    uint32_t m_capacity = Inline;
    union {
        T* m_inline[Inline] = {};
        T** m_heap;
    };
};

}  // namespace base
