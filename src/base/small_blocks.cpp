#include "base/small_blocks.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <vector>

namespace base::detail {

constinit thread_local SmallBlockCache t_smallBlocks = {};
#ifdef TRELLANE_PLAIN_SMALL_BLOCKS
constinit std::atomic<int64_t> g_plainSmallBlockBytes{0};
#endif

namespace {

// What the threads share: the lists of threads that ended, the largest uncarved rest of their
// chunks, and every chunk.
struct Shared {
    std::mutex mutex;
    SmallBlockCache::FreeBlock* spare[kSmallBlockLimit / kSmallBlockGrain] = {};
    std::byte* restNext = nullptr;
    std::byte* restEnd = nullptr;
    // Each chunk begins with the one before it, so that they stay reachable.
    void* chunks = nullptr;
    size_t chunkBytes = 0;
    // The caches of the threads that run, for the count of blocks in use, and what the threads
    // that ended left counted.
    std::vector<SmallBlockCache*> running;
    int64_t endedBytesInUse = 0;
};

Shared& TheShared() {
    static Shared* shared = new Shared;  // never destroyed: threads may end after static exit
    return *shared;
}

// Hands the thread's lists to the spare at its end, and the rest of its chunk when that is
// larger than the rest kept, so that threads which carve a few blocks each do not take a chunk
// each.
struct ThreadEnd {
    ~ThreadEnd() {
        Shared& shared = TheShared();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        SmallBlockCache& cache = t_smallBlocks;
        if (cache.end - cache.next > shared.restEnd - shared.restNext) {
            shared.restNext = cache.next;
            shared.restEnd = cache.end;
        }
        cache.next = cache.end = nullptr;
        shared.endedBytesInUse += cache.bytesInUse.load(std::memory_order_relaxed);
        cache.bytesInUse.store(0, std::memory_order_relaxed);
        std::erase(shared.running, &cache);
        for (size_t i = 0; i < std::size(t_smallBlocks.free); ++i) {
            SmallBlockCache::FreeBlock*& mine = t_smallBlocks.free[i];
            while (mine) {
                SmallBlockCache::FreeBlock* block = mine;
                mine = block->next;
                block->next = shared.spare[i];
                shared.spare[i] = block;
            }
        }
    }
};
thread_local ThreadEnd t_threadEnd;

}  // namespace

void SeeThreadEnd() {
    static_cast<void>(&t_threadEnd);  // made at the first call, so that the thread's end is seen
    t_smallBlocks.endSeen = true;
    Shared& shared = TheShared();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    shared.running.push_back(&t_smallBlocks);
}

void* AllocateSmallBlockSlow(size_t bytes) {
    // Larger than the heap ever serves from its own area: such a block is mapped apart, and its
    // pages are only taken as blocks are carved. Smaller chunks would sit among the heap's other
    // blocks for good and split the room a later load gives back.
    constexpr size_t kChunkBytes = size_t{40} << 20;
    if (!t_smallBlocks.endSeen) SeeThreadEnd();
    SmallBlockCache& cache = t_smallBlocks;
    const size_t index = bytes / kSmallBlockGrain - 1;
    Shared& shared = TheShared();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    // The lists of ended threads first, those of the sizes this thread has none of.
    for (size_t i = 0; i < std::size(shared.spare); ++i) {
        if (!cache.free[i] && shared.spare[i]) {
            cache.free[i] = shared.spare[i];
            shared.spare[i] = nullptr;
        }
    }
    if (SmallBlockCache::FreeBlock* block = cache.free[index]) {
        cache.free[index] = block->next;
        CountSmallBlock(static_cast<int64_t>(bytes));
        return block;
    }
    if (static_cast<size_t>(shared.restEnd - shared.restNext) >= bytes) {
        std::byte* block = shared.restNext;
        cache.next = block + bytes;
        cache.end = shared.restEnd;
        shared.restNext = shared.restEnd = nullptr;
        CountSmallBlock(static_cast<int64_t>(bytes));
        return block;
    }
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes));
    *reinterpret_cast<void**>(chunk) = shared.chunks;
    shared.chunks = chunk;
    shared.chunkBytes += kChunkBytes;
    cache.next = chunk + kSmallBlockGrain + bytes;
    cache.end = chunk + kChunkBytes;
    CountSmallBlock(static_cast<int64_t>(bytes));
    return chunk + kSmallBlockGrain;
}

}  // namespace base::detail

namespace base {

SmallBlockUse SmallBlockUsage() {
#ifdef TRELLANE_PLAIN_SMALL_BLOCKS
    const int64_t blocks = detail::g_plainSmallBlockBytes.load(std::memory_order_relaxed);
    return {static_cast<size_t>(std::max<int64_t>(blocks, 0)), 0};
#else
    detail::Shared& shared = detail::TheShared();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    int64_t blocks = shared.endedBytesInUse;
    for (const detail::SmallBlockCache* cache : shared.running)
        blocks += cache->bytesInUse.load(std::memory_order_relaxed);
    return {static_cast<size_t>(std::max<int64_t>(blocks, 0)), shared.chunkBytes};
#endif
}

}  // namespace base
