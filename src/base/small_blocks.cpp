#include "base/small_blocks.h"

#include <atomic>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define TRELLANE_PLAIN_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRELLANE_PLAIN_BLOCKS 1
#endif
#endif

namespace base {

#ifdef TRELLANE_PLAIN_BLOCKS

void* AllocateSmallBlock(size_t size) { return ::operator new(size); }
void FreeSmallBlock(void* block, size_t) noexcept { ::operator delete(block); }
bool SmallBlocksPooled() { return false; }

#else

namespace {

constexpr size_t kGrain = 16;
constexpr size_t kClasses = kSmallBlockLimit / kGrain;
constexpr size_t kChunkBytes = size_t{64} << 10;

struct FreeBlock {
    FreeBlock* next;
};

// One pool for every thread: a block may be given back on another thread than it came from,
// and the lock is held for a few instructions only.
struct Pool {
    std::atomic_flag busy;
    FreeBlock* free[kClasses] = {};
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    // The chunks, each beginning with the one before it, so that they stay reachable.
    void* chunks = nullptr;
};

constinit Pool g_pool;

class PoolLock {
public:
    PoolLock() {
        while (g_pool.busy.test_and_set(std::memory_order_acquire)) {
            while (g_pool.busy.test(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    ~PoolLock() { g_pool.busy.clear(std::memory_order_release); }
    PoolLock(const PoolLock&) = delete;
    PoolLock& operator=(const PoolLock&) = delete;
};

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

// Out of line: once a chunk.
[[gnu::noinline]] void NewChunk() {
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes));
    *reinterpret_cast<void**>(chunk) = g_pool.chunks;
    g_pool.chunks = chunk;
    g_pool.next = chunk + kGrain;
    g_pool.end = chunk + kChunkBytes;
}

}  // namespace

void* AllocateSmallBlock(size_t size) {
    if (size > kSmallBlockLimit) return ::operator new(size);
    const size_t index = ClassOf(size);
    const PoolLock lock;
    if (FreeBlock* block = g_pool.free[index]) {
        g_pool.free[index] = block->next;
        return block;
    }
    const size_t bytes = (index + 1) * kGrain;
    if (static_cast<size_t>(g_pool.end - g_pool.next) < bytes) NewChunk();
    std::byte* block = g_pool.next;
    g_pool.next += bytes;
    return block;
}

void FreeSmallBlock(void* block, size_t size) noexcept {
    if (!block) return;
    if (size > kSmallBlockLimit) return ::operator delete(block);
    const size_t index = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    const PoolLock lock;
    freed->next = g_pool.free[index];
    g_pool.free[index] = freed;
}

bool SmallBlocksPooled() { return true; }

#endif

}  // namespace base
