// The children of an object in one pointer: most objects of a project are leaves, and an empty
// std::vector still takes three words in every one. A parent's list is one heap block, its count
// and room followed by the entries; it grows by doubling and keeps its room when entries go.
// Not here: what the tree does with its children (object.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

class CNObject;

namespace core {

class ChildList {
public:
    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList() { ::operator delete(m_block); }

    size_t size() const { return m_block ? m_block->size : 0; }
    bool empty() const { return size() == 0; }
    CNObject* const* begin() const { return m_block ? Entries(m_block) : nullptr; }
    CNObject* const* end() const { return begin() + size(); }
    CNObject* operator[](size_t index) const { return Entries(m_block)[index]; }

    // index at most size().
    void insert(size_t index, CNObject* child) {
        if (size() == Capacity()) Grow();
        CNObject** entries = Entries(m_block);
        std::copy_backward(entries + index, entries + m_block->size, entries + m_block->size + 1);
        entries[index] = child;
        ++m_block->size;
    }
    // index below size().
    void erase(size_t index) {
        CNObject** entries = Entries(m_block);
        std::copy(entries + index + 1, entries + m_block->size, entries + index);
        --m_block->size;
    }

private:
    struct Block {
        size_t size;
        size_t capacity;
    };
    static_assert(sizeof(Block) % alignof(CNObject*) == 0);
    static CNObject** Entries(Block* block) { return reinterpret_cast<CNObject**>(block + 1); }
    size_t Capacity() const { return m_block ? m_block->capacity : 0; }
    void Grow() {
        const size_t capacity = m_block ? m_block->capacity * 2 : 4;
        auto* grown = static_cast<Block*>(::operator new(sizeof(Block) + capacity * sizeof(CNObject*)));
        grown->size = size();
        grown->capacity = capacity;
        if (m_block) std::copy(Entries(m_block), Entries(m_block) + m_block->size, Entries(grown));
        ::operator delete(m_block);
        m_block = grown;
    }

    Block* m_block = nullptr;
};

}  // namespace core
