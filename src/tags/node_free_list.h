// A free list for the nodes of one node-based container and the allocator that draws on it, so
// that a set whose entries come and go at every tick does not go to the heap for each of them.
// The list keeps what it was given until it goes. One owner, one thread.
// Not here: which containers use it (the due queue's tags without a rank).
#pragma once

#include <cstddef>
#include <new>

namespace tags {

class NodeFreeList {
public:
    NodeFreeList() = default;
    NodeFreeList(const NodeFreeList&) = delete;
    NodeFreeList& operator=(const NodeFreeList&) = delete;
    ~NodeFreeList() {
        while (m_head) {
            Link* next = m_head->next;
            ::operator delete(m_head);
            m_head = next;
        }
    }

    // A block of size bytes; the first size asked for is the one the list keeps.
    void* Take(size_t size) {
        if (m_size == 0) m_size = size;
        if (size != m_size || !m_head) return ::operator new(size < sizeof(Link) ? sizeof(Link) : size);
        Link* block = m_head;
        m_head = block->next;
        return block;
    }
    // Gives back a block that Take gave for size bytes.
    void Give(void* block, size_t size) {
        if (size != m_size) {
            ::operator delete(block);
            return;
        }
        m_head = new (block) Link{m_head};
    }

private:
    struct Link {
        Link* next;
    };
    Link* m_head = nullptr;
    size_t m_size = 0;
};

// Single nodes come from the free list; anything else from the heap.
template <typename T>
class NodeAllocator {
public:
    using value_type = T;

    explicit NodeAllocator(NodeFreeList* list) : m_list(list) {}
    template <typename U>
    NodeAllocator(const NodeAllocator<U>& other) : m_list(other.List()) {}

    T* allocate(size_t n) { return static_cast<T*>(n == 1 ? m_list->Take(sizeof(T)) : ::operator new(n * sizeof(T))); }
    void deallocate(T* block, size_t n) {
        if (n == 1) {
            m_list->Give(block, sizeof(T));
        } else {
            ::operator delete(block);
        }
    }
    NodeFreeList* List() const { return m_list; }

    friend bool operator==(const NodeAllocator& a, const NodeAllocator& b) { return a.m_list == b.m_list; }

private:
    NodeFreeList* m_list;
};

}  // namespace tags
