// The class table look-up: the first row of a name, misses, a table asked with a shorter size,
// many tables made at once from several threads, and more tables than the published maps hold.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "objects/class_row_maps.h"

namespace {

using Row = CNObject::PROPERTYINFO;
using objects::FindClassRow;

constexpr Row kRows[] = {
    {u"Basic", u"Text", 0, nullptr, 1, 1, 0},  {u"Basic", nullptr, 0, nullptr, 1, 1, 0},
    {u"Basic", u"Color", 0, nullptr, 1, 1, 0}, {u"Basic", u"Text", 0, nullptr, 1, 1, 0},
    {u"Basic", u"Width", 0, nullptr, 1, 1, 0},
};

TEST(ClassRowLookup, FindsTheFirstRowOfANameAndNothingElse) {
    struct Case {
        std::u16string_view name;
        int32_t size;
        const Row* expect;
    };
    const Case cases[] = {
        {u"Text", 5, &kRows[0]},   // the first of two rows of one name
        {u"Color", 5, &kRows[2]},  //
        {u"Width", 5, &kRows[4]},  //
        {u"text", 5, nullptr},     // exact case
        {u"", 5, nullptr},         // the nameless row is not found by an empty name
        {u"Widths", 5, nullptr},   //
        {u"Width", 4, nullptr},    // the same address asked with fewer rows
        {u"Color", 4, &kRows[2]},  //
        {u"Text", 0, nullptr},     // no rows
    };
    // Twice: the first pass makes the maps, the second reads them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            EXPECT_EQ(FindClassRow(kRows, c.size, c.name), c.expect)
                << std::string(c.name.begin(), c.name.end()) << " size " << c.size << " pass " << pass;
        }
    }
    EXPECT_EQ(FindClassRow(nullptr, 5, u"Text"), nullptr);
}

// Tables of three rows whose names are the table's number and the row's; kept for the process,
// since a map stays bound to the address of its table.
struct NumberedTables {
    explicit NumberedTables(size_t count) : names(count * 3), tables(count) {
        for (size_t t = 0; t < count; ++t) {
            for (size_t r = 0; r < 3; ++r) {
                const std::string text = "T" + std::to_string(t) + "R" + std::to_string(r);
                names[t * 3 + r].assign(text.begin(), text.end());
                tables[t][r] = {u"Basic", names[t * 3 + r].c_str(), 0, nullptr, 1, 1, 0};
            }
        }
    }
    // True when every row of every table is found, and a neighbour's name in none.
    bool AllFound() const {
        for (size_t t = 0; t < tables.size(); ++t) {
            for (size_t r = 0; r < 3; ++r) {
                if (FindClassRow(tables[t].data(), 3, names[t * 3 + r]) != &tables[t][r]) return false;
            }
            if (FindClassRow(tables[t].data(), 3, names[((t + 1) % tables.size()) * 3]) != nullptr) return false;
        }
        return true;
    }
    std::deque<std::u16string> names;
    std::vector<std::array<Row, 3>> tables;
};

TEST(ClassRowLookup, TablesFirstAskedFromManyThreadsAtOnceAnswerRight) {
    static const NumberedTables tables(200);
    std::vector<std::thread> threads;
    std::array<bool, 8> right{};
    for (size_t i = 0; i < right.size(); ++i) threads.emplace_back([&, i] { right[i] = tables.AllFound(); });
    for (std::thread& thread : threads) thread.join();
    for (size_t i = 0; i < right.size(); ++i) EXPECT_TRUE(right[i]) << "thread " << i;
}

TEST(ClassRowLookup, MoreTablesThanMapsStillAnswerRight) {
    static const NumberedTables tables(1500);
    EXPECT_TRUE(tables.AllFound());
    EXPECT_TRUE(tables.AllFound());
}

}  // namespace
