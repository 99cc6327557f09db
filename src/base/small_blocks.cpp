#include "base/small_blocks.h"

#include <iterator>
#include <mutex>

namespace base::detail {

constinit thread_local SmallBlockCache t_smallBlocks = {};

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
        return block;
    }
    if (static_cast<size_t>(shared.restEnd - shared.restNext) >= bytes) {
        std::byte* block = shared.restNext;
        cache.next = block + bytes;
        cache.end = shared.restEnd;
        shared.restNext = shared.restEnd = nullptr;
        return block;
    }
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes));
    *reinterpret_cast<void**>(chunk) = shared.chunks;
    shared.chunks = chunk;
    cache.next = chunk + kSmallBlockGrain + bytes;
    cache.end = chunk + kChunkBytes;
    return chunk + kSmallBlockGrain;
}

}  // namespace base::detail
