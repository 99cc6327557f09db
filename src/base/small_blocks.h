// Small blocks for the many short records a compiled script keeps (statements, their texts,
// child lists and scope entries): carved from large chunks and kept on a free list per size once
// given back, so a load that makes hundreds of thousands of them pays no heap search per block.
// The chunks stay for the process's life and serve the next load. A sanitizer build hands out
// plain heap blocks instead, so every use after free is still seen. Not for large blocks.
#pragma once

#include <cstddef>
#include <new>

namespace base {

// Larger blocks come from the heap as they are.
inline constexpr size_t kSmallBlockLimit = 256;

// A block of at least size bytes, 16-aligned; throws std::bad_alloc as the heap does.
void* AllocateSmallBlock(size_t size);
// Gives back a block of AllocateSmallBlock with the size it was asked for; null does nothing.
void FreeSmallBlock(void* block, size_t size) noexcept;
// Whether blocks come from the chunks (false in a sanitizer build).
bool SmallBlocksPooled();

// For the node-based containers of those records.
template <typename T>
struct SmallBlockAllocator {
    using value_type = T;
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
