// Tests of the small blocks: every size gets an aligned block of its own that may be written
// whole, a block given back serves the next block of its size (also one given back by a thread
// that has ended), containers work on them, threads taking and giving back blocks at once never
// share one, and the count of bytes in use follows every block across threads.
#include "base/small_blocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

namespace {

struct Taken {
    unsigned char* block;
    size_t size;
    unsigned char fill;
};

// Fills the block whole with its own byte.
Taken Take(size_t size, unsigned char fill) {
    auto* block = static_cast<unsigned char*>(base::AllocateSmallBlock(size));
    std::memset(block, fill, size);
    return {block, size, fill};
}

bool Intact(const Taken& t) {
    for (size_t i = 0; i < t.size; ++i) {
        if (t.block[i] != t.fill) return false;
    }
    return true;
}

TEST(SmallBlocks, EverySizeGetsAnAlignedBlockOfItsOwn) {
    // Sizes across every class edge and past the limit, several of each at once.
    std::vector<Taken> taken;
    for (size_t size = 1; size <= base::kSmallBlockLimit + 40; ++size) {
        for (int copy = 0; copy < 3; ++copy) taken.push_back(Take(size, static_cast<unsigned char>(size * 3 + copy)));
    }
    for (const Taken& t : taken) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(t.block) % 8, 0u) << t.size;
        EXPECT_TRUE(Intact(t)) << "block of " << t.size << " overwritten";
    }
    for (const Taken& t : taken) base::FreeSmallBlock(t.block, t.size);
    base::FreeSmallBlock(nullptr, 8);
}

TEST(SmallBlocks, ABlockGivenBackServesTheNextOfItsSizeOnly) {
    if (!base::SmallBlocksPooled()) GTEST_SKIP() << "plain heap blocks in this build";
    for (size_t size = 1; size <= base::kSmallBlockLimit; ++size) {
        void* first = base::AllocateSmallBlock(size);
        base::FreeSmallBlock(first, size);
        // A size of another class does not get it; its own size does.
        const size_t other = size > 8 ? size - 8 : size + 8;
        void* elsewhere = base::AllocateSmallBlock(other);
        EXPECT_NE(elsewhere, first) << size;
        void* again = base::AllocateSmallBlock(size);
        EXPECT_EQ(again, first) << size;
        base::FreeSmallBlock(again, size);
        base::FreeSmallBlock(elsewhere, other);
    }
}

TEST(SmallBlocks, TheBlocksOfAThreadThatEndedServeALaterThread) {
    if (!base::SmallBlocksPooled()) GTEST_SKIP() << "plain heap blocks in this build";
    // A size no other test of this program gives back, so the spare holds only this block.
    constexpr size_t kSize = 250;
    void* given = nullptr;
    std::thread([&] {
        given = base::AllocateSmallBlock(kSize);
        base::FreeSmallBlock(given, kSize);
    }).join();
    void* taken = nullptr;
    std::thread([&] {
        taken = base::AllocateSmallBlock(kSize);
        base::FreeSmallBlock(taken, kSize);
    }).join();
    EXPECT_EQ(taken, given);

    // Also from a thread that only gave a block back.
    void* made = base::AllocateSmallBlock(kSize);
    std::thread([&] { base::FreeSmallBlock(made, kSize); }).join();
    std::thread([&] {
        taken = base::AllocateSmallBlock(kSize);
        base::FreeSmallBlock(taken, kSize);
    }).join();
    EXPECT_EQ(taken, made);
}

TEST(SmallBlocks, ThreadsThatCarveAFewBlocksShareAChunk) {
    if (!base::SmallBlocksPooled()) GTEST_SKIP() << "plain heap blocks in this build";
    // Short threads, one after another, each carving one block that it keeps: each carries on
    // where the one before it stopped, instead of taking a chunk of its own. A size no other test
    // of this program gives back on a thread that ends.
    constexpr size_t kSize = 240;
    constexpr int kThreads = 40;
    std::vector<std::byte*> blocks;
    for (int i = 0; i < kThreads; ++i) {
        std::thread([&] { blocks.push_back(static_cast<std::byte*>(base::AllocateSmallBlock(kSize))); }).join();
    }
    int carriedOn = 0;
    for (size_t i = 1; i < blocks.size(); ++i) carriedOn += blocks[i] == blocks[i - 1] + kSize;
    // A larger rest left by an earlier test's thread may be taken once.
    EXPECT_GE(carriedOn, kThreads - 3);
    for (std::byte* block : blocks) base::FreeSmallBlock(block, kSize);
}

TEST(SmallBlocks, MapsKeepTheirEntriesOverInsertsAndErases) {
    std::map<int, int, std::less<int>, base::SmallBlockAllocator<std::pair<const int, int>>> pooled;
    std::map<int, int> plain;
    for (int i = 0; i < 5000; ++i) {
        const int key = (i * 7919) % 1009;
        if (i % 3 == 2) {
            EXPECT_EQ(pooled.erase(key), plain.erase(key));
        } else {
            pooled[key] = i;
            plain[key] = i;
        }
    }
    EXPECT_TRUE(std::equal(pooled.begin(), pooled.end(), plain.begin(), plain.end()));
}

TEST(SmallBlocks, ThreadsNeverShareABlock) {
    // Each thread keeps blocks filled with its own byte, gives some back (also ones another
    // thread made, handed over at the end) and checks that nothing it holds was written.
    constexpr int kThreads = 4;
    std::vector<std::vector<Taken>> kept(kThreads);
    std::vector<int> broken(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &kept, &broken] {
            std::vector<Taken>& mine = kept[static_cast<size_t>(t)];
            for (int i = 0; i < 20000; ++i) {
                const size_t size = 1 + static_cast<size_t>((i * 37 + t * 11) % 200);
                mine.push_back(Take(size, static_cast<unsigned char>(t * 50 + i % 50)));
                if (i % 3 == 0) {
                    const Taken gone = mine[mine.size() / 2];
                    mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(mine.size() / 2));
                    if (!Intact(gone)) ++broken[static_cast<size_t>(t)];
                    base::FreeSmallBlock(gone.block, gone.size);
                }
            }
            for (const Taken& held : mine) {
                if (!Intact(held)) ++broken[static_cast<size_t>(t)];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(broken[static_cast<size_t>(t)], 0) << "thread " << t;
        // Given back on this thread, made on another.
        for (const Taken& held : kept[static_cast<size_t>(t)]) base::FreeSmallBlock(held.block, held.size);
    }
}

size_t BlockBytesInUse() { return base::SmallBlockUsage().blockBytes; }

TEST(SmallBlocks, TheBytesInUseCountEveryBlockByItsSizeClassUntilItIsGivenBack) {
    struct Case {
        size_t size;
        size_t counted;
    };
    // Class edges; above the limit a block is a heap block and not counted here.
    const Case cases[] = {{0, 8}, {1, 8}, {8, 8}, {9, 16}, {100, 104}, {255, 256}, {256, 256}, {257, 0}, {4000, 0}};
    for (const Case& c : cases) {
        const size_t before = BlockBytesInUse();
        std::vector<void*> blocks;
        for (int i = 0; i < 50; ++i) blocks.push_back(base::AllocateSmallBlock(c.size));
        EXPECT_EQ(BlockBytesInUse() - before, 50 * c.counted) << c.size;
        // Given back, then taken again from the free lists: counted again.
        for (void* block : blocks) base::FreeSmallBlock(block, c.size);
        EXPECT_EQ(BlockBytesInUse(), before) << c.size;
        for (void*& block : blocks) block = base::AllocateSmallBlock(c.size);
        EXPECT_EQ(BlockBytesInUse() - before, 50 * c.counted) << c.size;
        for (void* block : blocks) base::FreeSmallBlock(block, c.size);
        EXPECT_EQ(BlockBytesInUse(), before) << c.size;
    }
}

TEST(SmallBlocks, BlocksMadeOnAThreadThatEndedCountUntilAnotherThreadGivesThemBack) {
    const size_t before = BlockBytesInUse();
    std::vector<void*> made;
    std::thread([&] {
        for (int i = 0; i < 1000; ++i) made.push_back(base::AllocateSmallBlock(24));
        // Counted while the thread runs, read from another.
        EXPECT_EQ(BlockBytesInUse() - before, 1000u * 24);
    }).join();
    EXPECT_EQ(BlockBytesInUse() - before, 1000u * 24);
    // Half given back here, half on a third thread.
    for (size_t i = 0; i < made.size() / 2; ++i) base::FreeSmallBlock(made[i], 24);
    EXPECT_EQ(BlockBytesInUse() - before, 500u * 24);
    std::thread([&] {
        for (size_t i = made.size() / 2; i < made.size(); ++i) base::FreeSmallBlock(made[i], 24);
    }).join();
    EXPECT_EQ(BlockBytesInUse(), before);
}

TEST(SmallBlocks, ChunkRoomIsCountedApartFromTheBlocksCarvedFromIt) {
    // A pooled build takes its blocks from chunks the heap counts whole; a plain one takes none.
    void* block = base::AllocateSmallBlock(64);
    const base::SmallBlockUse use = base::SmallBlockUsage();
    if (base::SmallBlocksPooled()) {
        EXPECT_GT(use.chunkBytes, 0u);
        EXPECT_GE(use.chunkBytes, use.blockBytes);
    } else {
        EXPECT_EQ(use.chunkBytes, 0u);
    }
    EXPECT_GE(use.blockBytes, 64u);
    base::FreeSmallBlock(block, 64);
}

}  // namespace
