// Small blocks for the many short records a compiled script keeps (statements, their texts,
// child lists and scope entries): carved from large chunks and kept on a free list per size once
// given back, so a load that makes hundreds of thousands of them pays no heap search per block.
// The chunks stay for the process's life and serve the next load. A sanitizer build hands out
// plain heap blocks instead, so every use after free is still seen. Not for large blocks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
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

// Each thread carves and reuses blocks of its own, without a lock: a block given back on another
// thread than it came from joins that thread's lists. A thread's lists outlive it: at its end
// they go to a common spare, which the next thread to run out of its chunk takes.
struct SmallBlockCache {
    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* free[kSmallBlockLimit / kSmallBlockGrain];
    std::byte* next;
    std::byte* end;
    // The bytes of the blocks this thread handed out less those it was given back (negative for
    // a thread that gives back others' blocks). Written by its thread only; read by any.
    std::atomic<int64_t> bytesInUse;
    bool endSeen;  // the thread's end hands its lists on
};
extern constinit thread_local SmallBlockCache t_smallBlocks;

// The block size class a size is served from.
inline constexpr size_t SmallBlockBytes(size_t size) {
    return size == 0 ? kSmallBlockGrain : (size + kSmallBlockGrain - 1) / kSmallBlockGrain * kSmallBlockGrain;
}

#ifdef TRELLANE_PLAIN_SMALL_BLOCKS
// Heap blocks come from any thread: one shared count.
extern std::atomic<int64_t> g_plainSmallBlockBytes;
#endif

inline void CountSmallBlock(int64_t bytes) {
#ifdef TRELLANE_PLAIN_SMALL_BLOCKS
    g_plainSmallBlockBytes.fetch_add(bytes, std::memory_order_relaxed);
#else
    // Only this thread writes it: a plain add, no locked instruction.
    std::atomic<int64_t>& count = t_smallBlocks.bytesInUse;
    count.store(count.load(std::memory_order_relaxed) + bytes, std::memory_order_relaxed);
#endif
}

// Out of line: the spare lists or a new chunk, then the block.
void* AllocateSmallBlockSlow(size_t bytes);
// Out of line, once a thread: a thread that only gives blocks back hands them on at its end too.
void SeeThreadEnd();

}  // namespace detail

// A block of at least size bytes, 8-aligned (records of pointers and integers); throws
// std::bad_alloc as the heap does.
inline void* AllocateSmallBlock(size_t size) {
    using namespace detail;
    if (size > kSmallBlockLimit) return ::operator new(size);
#ifdef TRELLANE_PLAIN_SMALL_BLOCKS
    void* plain = ::operator new(size);
    CountSmallBlock(static_cast<int64_t>(SmallBlockBytes(size)));
    return plain;
#else
    const size_t index = size == 0 ? 0 : (size - 1) / kSmallBlockGrain;
    const size_t bytes = (index + 1) * kSmallBlockGrain;
    SmallBlockCache& cache = t_smallBlocks;
    if (SmallBlockCache::FreeBlock* block = cache.free[index]) {
        cache.free[index] = block->next;
        CountSmallBlock(static_cast<int64_t>(bytes));
        return block;
    }
    if (static_cast<size_t>(cache.end - cache.next) < bytes) return AllocateSmallBlockSlow(bytes);
    std::byte* block = cache.next;
    cache.next += bytes;
    CountSmallBlock(static_cast<int64_t>(bytes));
    return block;
#endif
}

// Gives back a block of AllocateSmallBlock with the size it was asked for; null does nothing.
inline void FreeSmallBlock(void* block, size_t size) noexcept {
    using namespace detail;
    if (!block) return;
    if (size > kSmallBlockLimit) return ::operator delete(block);
#ifdef TRELLANE_PLAIN_SMALL_BLOCKS
    ::operator delete(block);
    CountSmallBlock(-static_cast<int64_t>(SmallBlockBytes(size)));
#else
    const size_t index = size == 0 ? 0 : (size - 1) / kSmallBlockGrain;
    auto* freed = static_cast<SmallBlockCache::FreeBlock*>(block);
    SmallBlockCache& cache = t_smallBlocks;
    if (!cache.endSeen) SeeThreadEnd();
    freed->next = cache.free[index];
    cache.free[index] = freed;
    CountSmallBlock(-static_cast<int64_t>((index + 1) * kSmallBlockGrain));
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

// What the blocks hold at a moment, for a measure of what a load keeps: the bytes of the blocks
// handed out and not given back, on every thread (a block counts with its size class), and the
// heap room the chunks took, all of which the heap counts as in use whether carved or not (none
// in a sanitizer build, where each block is a heap block of its own). Blocks above the limit are
// plain heap blocks and count in neither.
struct SmallBlockUse {
    size_t blockBytes;
    size_t chunkBytes;
};
SmallBlockUse SmallBlockUsage();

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
