// The line map: entries sorted by line whatever order they come in, the entries of one line in the
// order they were added, and the look-ups the breakpoints use.
#include <gtest/gtest.h>

#include <vector>

#include "script/line_map.h"

namespace {

// Distinct addresses standing for statements; the map never reads through them.
CSCStatement* At(int index) {
    static char slots[16];
    return reinterpret_cast<CSCStatement*>(&slots[index]);
}

std::vector<std::pair<int32_t, int>> Entries(const script::LineMap& map) {
    std::vector<std::pair<int32_t, int>> out;
    for (const auto& [line, s] : map)
        out.emplace_back(line, static_cast<int>(reinterpret_cast<char*>(s) - reinterpret_cast<char*>(At(0))));
    return out;
}

TEST(LineMapTest, KeepsLinesSortedAndEqualLinesInTheirOrder) {
    script::LineMap map;
    const std::pair<int32_t, int> added[] = {{3, 0}, {5, 1}, {1, 2}, {3, 3}, {5, 4}, {0, 5}, {3, 6}, {9, 7}, {1, 8}};
    for (const auto& [line, s] : added) map.emplace(line, At(s));
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int32_t, int>>{
                                {0, 5}, {1, 2}, {1, 8}, {3, 0}, {3, 3}, {3, 6}, {5, 1}, {5, 4}, {9, 7}}));
    EXPECT_EQ(map.size(), 9u);
}

TEST(LineMapTest, LooksUpTheFirstLineAtOrAfterAndTheEntriesOfALine) {
    script::LineMap map;
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.lower_bound(0), map.end());
    for (const auto& [line, s] : {std::pair{2, 0}, std::pair{4, 1}, std::pair{4, 2}, std::pair{7, 3}})
        map.emplace(line, At(s));
    struct Case {
        int32_t line;
        int32_t firstFrom;  // -1: none
        size_t onLine;
    };
    const Case cases[] = {{-1, 2, 0}, {2, 2, 1}, {3, 4, 0}, {4, 4, 2}, {5, 7, 0}, {7, 7, 1}, {8, -1, 0}};
    for (const Case& c : cases) {
        const auto from = map.lower_bound(c.line);
        EXPECT_EQ(from == map.end() ? -1 : from->first, c.firstFrom) << c.line;
        const auto range = map.equal_range(c.line);
        EXPECT_EQ(static_cast<size_t>(range.second - range.first), c.onLine) << c.line;
        for (auto it = range.first; it != range.second; ++it) EXPECT_EQ(it->first, c.line);
    }
    const auto four = map.equal_range(4);
    EXPECT_EQ(four.first->second, At(1));
    EXPECT_EQ((four.first + 1)->second, At(2));
}

}  // namespace
