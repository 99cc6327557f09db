// The node free list behind the memory server's due set: blocks given back are handed out again,
// and a set that draws on it keeps its order and contents as entries come and go.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tags/node_free_list.h"

namespace {

TEST(NodeFreeList, GivenBackBlocksOfTheKeptSizeAreHandedOutAgain) {
    tags::NodeFreeList list;
    void* first = list.Take(48);
    void* second = list.Take(48);
    void* other = list.Take(16);  // not the kept size: straight from the heap and back
    list.Give(other, 16);
    list.Give(first, 48);
    list.Give(second, 48);
    EXPECT_EQ(list.Take(48), second);
    EXPECT_EQ(list.Take(48), first);
    void* fresh = list.Take(48);
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);
    list.Give(fresh, 48);
    list.Give(first, 48);
    list.Give(second, 48);
}

TEST(NodeFreeList, ASetDrawingOnItKeepsItsEntriesAcrossRounds) {
    tags::NodeFreeList nodes;
    std::set<int, std::less<>, tags::NodeAllocator<int>> set{std::less<>{}, tags::NodeAllocator<int>(&nodes)};
    for (int round = 0; round < 3; ++round) {
        for (int i = 9; i >= 0; --i) set.insert(i * 10 + round);
        std::erase_if(set, [round](int value) { return (value - round) % 20 != 0; });
        const std::vector<int> kept = {round, 20 + round, 40 + round, 60 + round, 80 + round};
        EXPECT_EQ(std::vector<int>(set.begin(), set.end()), kept) << round;
        set.clear();
    }
}

}  // namespace
