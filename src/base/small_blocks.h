// Small blocks for the many short records a compiled script keeps (statements, their texts,
// child lists and scope entries): carved from large chunks and kept on a free list per size once
// given back, so a load that makes hundreds of thousands of them pays no heap search per block.
// The chunks stay for the process's life and serve the next load. A sanitizer build hands out
// plain heap blocks instead, so every use after free is still seen. Not for large blocks.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TRELLANE_PLAIN_SMALL_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRELLANE_PLAIN_SMALL_BLOCKS 1
#endif
#endif

namespace base {

// Larger blocks come from the heap as they are.
inline constexpr size_t kSmallBlockLimit = 256;

namespace detail {

inline constexpr size_t kSmallBlockGrain = 8;

// One pool for every thread: a block may be given back on another thread than it came from, and
// the lock is held for a few instructions only.
struct SmallBlockPool {
    struct FreeBlock {
        FreeBlock* next;
    };
    std::atomic_flag busy;
    FreeBlock* free[kSmallBlockLimit / kSmallBlockGrain] = {};
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    // The chunks, each beginning with the one before it, so that they stay reachable.
    void* chunks = nullptr;
};
extern SmallBlockPool g_smallBlocks;

// Out of line: waits for the lock while another thread holds it.
void LockSmallBlocksSlow();
inline void LockSmallBlocks() {
    if (g_smallBlocks.busy.test_and_set(std::memory_order_acquire)) LockSmallBlocksSlow();
}
inline void UnlockSmallBlocks() { g_smallBlocks.busy.clear(std::memory_order_release); }
// Out of line, under the lock: a new chunk, then the block from it.
std::byte* CarveSmallBlockFromNewChunk(size_t bytes);

}  // namespace detail

// A block of at least size bytes, 8-aligned (records of pointers and integers); throws
// std::bad_alloc as the heap does.
inline void* AllocateSmallBlock(size_t size) {
#ifdef TRELLANE_PLAIN_SMALL_BLOCKS
    return ::operator new(size);
#else
    using namespace detail;
    if (size > kSmallBlockLimit) return ::operator new(size);
    const size_t index = size == 0 ? 0 : (size - 1) / kSmallBlockGrain;
    LockSmallBlocks();
    SmallBlockPool& pool = g_smallBlocks;
    void* block = pool.free[index];
    if (block) {
        pool.free[index] = pool.free[index]->next;
    } else {
        const size_t bytes = (index + 1) * kSmallBlockGrain;
        if (static_cast<size_t>(pool.end - pool.next) >= bytes) {
            block = pool.next;
            pool.next += bytes;
        } else {
            try {
                block = CarveSmallBlockFromNewChunk(bytes);
            } catch (...) {
                UnlockSmallBlocks();
                throw;
            }
        }
    }
    UnlockSmallBlocks();
    return block;
#endif
}

// Gives back a block of AllocateSmallBlock with the size it was asked for; null does nothing.
inline void FreeSmallBlock(void* block, [[maybe_unused]] size_t size) noexcept {
#ifdef TRELLANE_PLAIN_SMALL_BLOCKS
    ::operator delete(block);
#else
    using namespace detail;
    if (!block) return;
    if (size > kSmallBlockLimit) return ::operator delete(block);
    const size_t index = size == 0 ? 0 : (size - 1) / kSmallBlockGrain;
    auto* freed = static_cast<SmallBlockPool::FreeBlock*>(block);
    LockSmallBlocks();
    freed->next = g_smallBlocks.free[index];
    g_smallBlocks.free[index] = freed;
    UnlockSmallBlocks();
#endif
}

// Whether blocks come from the chunks (false in a sanitizer build).
constexpr bool SmallBlocksPooled() {
#ifdef TRELLANE_PLAIN_SMALL_BLOCKS
    return false;
#else
    return true;
#endif
}

// For the node-based containers of those records.
template <typename T>
struct SmallBlockAllocator {
    using value_type = T;
    static_assert(alignof(T) <= detail::kSmallBlockGrain, "the blocks are only 8-aligned");
    SmallBlockAllocator() = default;
    template <typename U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n > kSmallBlockLimit / sizeof(T)) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(AllocateSmallBlock(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n > kSmallBlockLimit / sizeof(T)) return ::operator delete(p);
        FreeSmallBlock(p, n * sizeof(T));
    }
    template <typename U>
    bool operator==(const SmallBlockAllocator<U>&) const {
        return true;
    }
};

}  // namespace base
