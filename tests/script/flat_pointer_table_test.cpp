// The flat set of records by key that the engine's entries and a script's children are found in:
// records come and go in any order, collide on their home slots and wrap around the array.
#include "script/flat_pointer_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

struct Record {
    int key;
};

// Every key of a few homes only, so that runs are long and wrap past the array's end.
struct FewHomes {
    static int KeyOf(const Record* record) { return record->key; }
    static uint64_t Hash(int key) { return static_cast<uint64_t>(key % 3); }
    static bool Same(int a, int b) { return a == b; }
};
struct Spread {
    static int KeyOf(const Record* record) { return record->key; }
    static uint64_t Hash(int key) { return static_cast<uint64_t>(key); }
    static bool Same(int a, int b) { return a == b; }
};

template <typename Traits>
void ComeAndGoAgainstAMap(unsigned seed, int keys) {
    std::vector<Record> records(static_cast<size_t>(keys));
    for (int i = 0; i < keys; ++i) records[static_cast<size_t>(i)].key = i;
    script::FlatPointerTable<Record, Traits> table;
    std::map<int, Record*> expected;
    std::mt19937 random(seed);
    for (int step = 0; step < 20 * keys; ++step) {
        Record* record = &records[random() % records.size()];
        // Grows in the first half, shrinks in the second: the array is resized both ways.
        const bool add = step < 10 * keys ? random() % 3 != 0 : random() % 3 == 0;
        if (add) {
            EXPECT_EQ(expected.emplace(record->key, record).second, table.Insert(record));
        } else {
            EXPECT_EQ(expected.erase(record->key) == 1, table.Erase(record));
        }
        ASSERT_EQ(expected.size(), table.Size()) << "seed " << seed << " step " << step;
        for (const Record& each : records) {
            const auto it = expected.find(each.key);
            ASSERT_EQ(it == expected.end() ? nullptr : it->second, table.Find(each.key))
                << "seed " << seed << " step " << step << " key " << each.key;
        }
    }
    std::vector<int> visited;
    table.ForEach([&visited](Record* record) { visited.push_back(record->key); });
    std::sort(visited.begin(), visited.end());
    std::vector<int> kept;
    for (const auto& [key, record] : expected) kept.push_back(key);
    EXPECT_EQ(kept, visited);
}

TEST(FlatPointerTable, RecordsComeAndGoInAnyOrderAndAreFoundByTheirKeyAlone) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        ComeAndGoAgainstAMap<FewHomes>(seed, 40);
        ComeAndGoAgainstAMap<Spread>(seed, 300);
    }
}

TEST(FlatPointerTable, TheFirstRecordOfAKeyStaysAndAnotherOfTheKeyIsNotErasedInItsPlace) {
    Record first{7};
    Record second{7};
    script::FlatPointerTable<Record, Spread> table;
    EXPECT_TRUE(table.Insert(&first));
    EXPECT_FALSE(table.Insert(&second));
    EXPECT_EQ(&first, table.Find(7));
    EXPECT_FALSE(table.Erase(&second));
    EXPECT_EQ(&first, table.Find(7));
    EXPECT_TRUE(table.Erase(&first));
    EXPECT_EQ(nullptr, table.Find(7));
    EXPECT_EQ(0u, table.Size());
    EXPECT_TRUE(table.Insert(&second));
    EXPECT_EQ(&second, table.Find(7));
}

}  // namespace
