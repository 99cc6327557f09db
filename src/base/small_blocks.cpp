#include "base/small_blocks.h"

#include <thread>

namespace base::detail {

constinit SmallBlockPool g_smallBlocks;

void LockSmallBlocksSlow() {
    do {
        while (g_smallBlocks.busy.test(std::memory_order_relaxed)) std::this_thread::yield();
    } while (g_smallBlocks.busy.test_and_set(std::memory_order_acquire));
}

std::byte* CarveSmallBlockFromNewChunk(size_t bytes) {
    // Larger than the heap ever serves from its own area: such a block is mapped apart, and its
    // pages are only taken as blocks are carved. Smaller chunks would sit among the heap's other
    // blocks for good and split the room a later load gives back.
    constexpr size_t kChunkBytes = size_t{40} << 20;
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes));
    *reinterpret_cast<void**>(chunk) = g_smallBlocks.chunks;
    g_smallBlocks.chunks = chunk;
    g_smallBlocks.next = chunk + kSmallBlockGrain + bytes;
    g_smallBlocks.end = chunk + kChunkBytes;
    return chunk + kSmallBlockGrain;
}

}  // namespace base::detail
