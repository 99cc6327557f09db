// Tests of CVector: index bounds and ownership of every insert and removal, the
// virtual dispatch into a derived collection's overrides, copying and taking over,
// and the name and id lookups through the hooks. Element lifetimes are tracked by a
// registry of live objects, so leaks and double deletes fail the test.
#include "base/vector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ole_date.h"
#include "platform/string.h"

namespace {

struct Item {
    static std::set<const Item*>& Live() {
        static std::set<const Item*> live;
        return live;
    }
    Item() { Live().insert(this); }
    explicit Item(int v, platform::String n = {}, int i = 0) : value(v), name(std::move(n)), id(i) {
        Live().insert(this);
    }
    Item(const Item& other) : value(other.value), name(other.name), id(other.id) { Live().insert(this); }
    Item& operator=(const Item&) = default;
    ~Item() { EXPECT_EQ(Live().erase(this), 1u) << "destroyed twice or never made"; }

    static bool IsLive(const Item* p) { return Live().count(p) == 1; }

    int value = -1;
    platform::String name;
    int id = 0;
    platform::OleDate time;
};

using Items = CVector<Item>;

class VectorTest : public ::testing::Test {
protected:
    void SetUp() override { Item::Live().clear(); }
    void TearDown() override { EXPECT_TRUE(Item::Live().empty()) << "leaked elements"; }

    static void Fill(Items& items, std::initializer_list<int> values) {
        for (int v : values) items.Add(new Item(v));
    }
    static std::vector<int> Values(const Items& items) {
        std::vector<int> values;
        for (const Item* p : items) values.push_back(p ? p->value : -100);
        return values;
    }
};

enum class Op { GetAt, InsertAt, DeleteAt, DetachAt, Move };

// Every case starts from {0, 1, 2}. result is the returned int, or for GetAt and
// DetachAt the value of the returned element (-1 for null). InsertAt inserts a 9.
struct IndexCase {
    const char* name;
    Op op;
    int index;
    int to;  // Move only
    int result;
    std::vector<int> after;
};

const IndexCase kIndexCases[] = {
    {"GetAtMinusOne", Op::GetAt, -1, 0, -1, {0, 1, 2}},
    {"GetAtZero", Op::GetAt, 0, 0, 0, {0, 1, 2}},
    {"GetAtSize", Op::GetAt, 3, 0, -1, {0, 1, 2}},
    {"GetAtSizePlusOne", Op::GetAt, 4, 0, -1, {0, 1, 2}},
    {"InsertAtMinusOne", Op::InsertAt, -1, 0, 0, {0, 1, 2}},
    {"InsertAtZero", Op::InsertAt, 0, 0, 1, {9, 0, 1, 2}},
    {"InsertAtMiddle", Op::InsertAt, 1, 0, 1, {0, 9, 1, 2}},
    {"InsertAtSizeAppends", Op::InsertAt, 3, 0, 1, {0, 1, 2, 9}},
    {"InsertAtSizePlusOne", Op::InsertAt, 4, 0, 0, {0, 1, 2}},
    {"DeleteAtMinusOne", Op::DeleteAt, -1, 0, 0, {0, 1, 2}},
    {"DeleteAtZero", Op::DeleteAt, 0, 0, 1, {1, 2}},
    {"DeleteAtLast", Op::DeleteAt, 2, 0, 1, {0, 1}},
    {"DeleteAtSize", Op::DeleteAt, 3, 0, 0, {0, 1, 2}},
    {"DeleteAtSizePlusOne", Op::DeleteAt, 4, 0, 0, {0, 1, 2}},
    {"DetachAtMinusOne", Op::DetachAt, -1, 0, -1, {0, 1, 2}},
    {"DetachAtZero", Op::DetachAt, 0, 0, 0, {1, 2}},
    {"DetachAtSize", Op::DetachAt, 3, 0, -1, {0, 1, 2}},
    {"DetachAtSizePlusOne", Op::DetachAt, 4, 0, -1, {0, 1, 2}},
    {"MoveFromMinusOne", Op::Move, -1, 0, 0, {0, 1, 2}},
    {"MoveToMinusOne", Op::Move, 0, -1, 0, {0, 1, 2}},
    {"MoveToItself", Op::Move, 0, 0, 1, {0, 1, 2}},
    {"MoveFirstToLast", Op::Move, 0, 2, 1, {1, 2, 0}},
    {"MoveLastToFirst", Op::Move, 2, 0, 1, {2, 0, 1}},
    {"MoveUpByOne", Op::Move, 1, 2, 1, {0, 2, 1}},
    {"MoveFromSize", Op::Move, 3, 0, 0, {0, 1, 2}},
    {"MoveToSize", Op::Move, 0, 3, 0, {0, 1, 2}},
    {"MoveFromSizePlusOne", Op::Move, 4, 0, 0, {0, 1, 2}},
    {"MoveToSizePlusOne", Op::Move, 0, 4, 0, {0, 1, 2}},
};

TEST_F(VectorTest, IndexBoundsAndOwnership) {
    for (const IndexCase& c : kIndexCases) {
        SCOPED_TRACE(c.name);
        Item* callerHolds = nullptr;
        {
            Items items;
            Fill(items, {0, 1, 2});
            int result = 0;
            switch (c.op) {
                case Op::GetAt: {
                    const Item* p = items.GetAt(c.index);
                    result = p ? p->value : -1;
                    break;
                }
                case Op::InsertAt: {
                    auto* item = new Item(9);
                    result = items.InsertAt(c.index, item);
                    if (result == 0) callerHolds = item;  // refused: still ours
                    break;
                }
                case Op::DeleteAt:
                    result = items.DeleteAt(c.index);
                    break;
                case Op::DetachAt:
                    callerHolds = items.DetachAt(c.index);
                    result = callerHolds ? callerHolds->value : -1;
                    break;
                case Op::Move:
                    result = items.Move(c.index, c.to);
                    break;
            }
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(Values(items), c.after);
            // Exactly the held elements and the caller's one are alive: a deleted one is gone.
            EXPECT_EQ(Item::Live().size(), items.size() + (callerHolds ? 1 : 0));
            if (callerHolds) {
                EXPECT_EQ(items.IndexOf(callerHolds), -1);
            }
        }
        if (callerHolds) {
            EXPECT_TRUE(Item::IsLive(callerHolds));  // the collection's end did not take it
            delete callerHolds;
        }
    }
}

TEST_F(VectorTest, StoredNullIsKeptAndSkippedOnDelete) {
    Items items;
    items.Add(nullptr);
    Fill(items, {1});
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(items.GetAt(0), nullptr);
    EXPECT_EQ(items.IndexOf(nullptr), 0);
    EXPECT_EQ(items.DeleteAt(0), 1);
    EXPECT_EQ(Values(items), std::vector<int>{1});
}

// Records which overrides ran, to show that the template dispatches through them.
class TracingItems : public Items {
public:
    int DeleteAt(int index) override {
        deleteAtCalls.push_back(index);
        return Items::DeleteAt(index);
    }
    void DeleteAll() override {
        ++deleteAllCalls;
        Items::DeleteAll();
    }
    void DeleteElement(Item* item) override {
        if (item) deletedValues.push_back(item->value);
        Items::DeleteElement(item);
    }
    ~TracingItems() { TracingItems::DeleteAll(); }

    std::vector<int> deleteAtCalls;
    int deleteAllCalls = 0;
    std::vector<int> deletedValues;
};

TEST_F(VectorTest, DeleteGoesThroughTheDerivedDeleteAt) {
    TracingItems items;
    Fill(items, {0, 1, 2});
    Item* second = items.GetAt(1);
    Item stranger(7);

    EXPECT_EQ(items.Delete(&stranger), 0);
    EXPECT_TRUE(items.deleteAtCalls.empty());
    EXPECT_EQ(items.Delete(second), 1);
    EXPECT_EQ(items.deleteAtCalls, std::vector<int>{1});
    EXPECT_EQ(items.deletedValues, std::vector<int>{1});
    EXPECT_EQ(Values(items), (std::vector<int>{0, 2}));
    EXPECT_EQ(items.Delete(second), 0);  // no longer held

    items.DeleteAll();
    EXPECT_EQ(items.deletedValues, (std::vector<int>{1, 0, 2}));  // index order
    EXPECT_EQ(items.Delete(&stranger), 0);                        // empty
    EXPECT_TRUE(items.empty());
}

TEST_F(VectorTest, CopyFromMakesIndependentElements) {
    TracingItems source;
    source.Add(new Item(1, "one", 11));
    source.Add(nullptr);
    source.Add(new Item(3, "three", 33));
    TracingItems copy;
    Fill(copy, {7, 8});

    EXPECT_EQ(&copy.CopyFrom(source), &copy);
    EXPECT_EQ(copy.deleteAllCalls, 1);
    EXPECT_EQ(copy.deletedValues, (std::vector<int>{7, 8}));
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[1], nullptr);
    for (size_t i : {0u, 2u}) {
        EXPECT_NE(copy[i], source[i]);
        EXPECT_EQ(copy[i]->value, source[i]->value);
        EXPECT_EQ(copy[i]->name, source[i]->name);
        EXPECT_EQ(copy[i]->id, source[i]->id);
    }
    copy[0]->name += u"!";
    copy[0]->value = 100;
    EXPECT_EQ(source[0]->name, platform::String("one"));
    EXPECT_EQ(source[0]->value, 1);
    EXPECT_EQ(Item::Live().size(), 4u);  // two in each, nothing shared
}

TEST_F(VectorTest, CopyFromEmptyEmpties) {
    Items source, copy;
    Fill(copy, {1, 2});
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.empty());
}

TEST_F(VectorTest, TakeOverMovesThePointers) {
    TracingItems source, target;
    Fill(source, {1, 2, 3});
    Fill(target, {8, 9});
    const std::vector<Item*> pointers(source.begin(), source.end());

    target.TakeOver(source);
    EXPECT_EQ(target.deleteAllCalls, 1);
    EXPECT_EQ(target.deletedValues, (std::vector<int>{8, 9}));
    EXPECT_EQ(std::vector<Item*>(target.begin(), target.end()), pointers);
    EXPECT_TRUE(source.empty());
    EXPECT_TRUE(source.deletedValues.empty());
}

TEST_F(VectorTest, CopyFromAndTakeOverFromItselfChangeNothing) {
    TracingItems items;
    Fill(items, {1, 2});
    const std::vector<Item*> pointers(items.begin(), items.end());

    EXPECT_EQ(&items.CopyFrom(items), &items);
    items.TakeOver(items);
    EXPECT_EQ(std::vector<Item*>(items.begin(), items.end()), pointers);
    EXPECT_EQ(items.deleteAllCalls, 0);
    EXPECT_TRUE(items.deletedValues.empty());
}

// Name and id hooks that count how often they are asked.
class NamedItems : public Items {
public:
    const char16_t* GetName(int index) const override {
        ++hookCalls;
        const Item* item = (*this)[static_cast<size_t>(index)];
        return item->name.IsEmpty() ? nullptr : item->name.c_str();
    }
    int GetId(int index) const override {
        ++hookCalls;
        return (*this)[static_cast<size_t>(index)]->id;
    }
    mutable int hookCalls = 0;
};

struct NameCase {
    const char* name;
    const char16_t* wanted;
    int exact;   // index found by IndexOfName / FindByName, -1 none
    int noCase;  // index found by FindByNameNoCase, -1 none
};

// Elements: 0 has no name, 1 "ABC", 2 "\u00c4x", 3 "ABC" again.
const NameCase kNameCases[] = {
    {"LowerFindsUpperOnlyWithoutCase", u"abc", -1, 1},
    {"ExactFindsTheFirst", u"ABC", 1, 1},
    {"MixedCase", u"aBc", -1, 1},
    {"NonAsciiLetterNotFolded", u"\u00e4x", -1, -1},
    {"AsciiPartFoldedNextToNonAscii", u"\u00c4X", -1, 2},
    {"FullwidthIsNotAscii", u"\uff41bc", -1, -1},
    {"PrefixIsNoMatch", u"AB", -1, -1},
    {"Empty", u"", -1, -1},
    {"Null", nullptr, -1, -1},
};

TEST_F(VectorTest, NameLookups) {
    NamedItems items;
    items.Add(new Item(0));
    items.Add(new Item(1, "ABC"));
    items.Add(new Item(2, u"\u00c4x"));
    items.Add(new Item(3, "ABC"));
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(items.IndexOfName(c.wanted), c.exact);
        EXPECT_EQ(items.FindByName(c.wanted), items.GetAt(c.exact));
        EXPECT_EQ(items.FindByNameNoCase(c.wanted), items.GetAt(c.noCase));
    }
}

TEST_F(VectorTest, IdLookupsStopAtTheFirstMatch) {
    NamedItems items;
    EXPECT_EQ(items.IndexOfId(0), -1);
    EXPECT_EQ(items.hookCalls, 0);  // empty: no hook asked

    items.Add(new Item(0, {}, 7));
    items.Add(new Item(1, {}, INT32_MIN));
    items.Add(new Item(2, {}, INT32_MAX));
    items.Add(new Item(3, {}, INT32_MIN));
    items.hookCalls = 0;
    EXPECT_EQ(items.IndexOfId(INT32_MIN), 1);
    EXPECT_EQ(items.hookCalls, 2);
    EXPECT_EQ(items.FindById(INT32_MAX), items.GetAt(2));
    EXPECT_EQ(items.IndexOfId(-7), -1);
    EXPECT_EQ(items.FindById(8), nullptr);
}

TEST_F(VectorTest, DefaultHooksHaveNoNameAndIdZero) {
    Items items;
    Fill(items, {1, 2});
    EXPECT_EQ(items.IndexOfId(0), 0);
    EXPECT_EQ(items.IndexOfId(5), -1);
    EXPECT_EQ(items.FindById(0), items.GetAt(0));
    EXPECT_EQ(items.IndexOfName(u""), -1);
    EXPECT_EQ(items.FindByName(u"a"), nullptr);
    EXPECT_EQ(items.FindByNameNoCase(u"a"), nullptr);
}

class DatedItems : public Items {
public:
    platform::OleDate GetTime(int index) const override {
        ++hookCalls;
        return (*this)[static_cast<size_t>(index)]->time;
    }
    mutable int hookCalls = 0;
};

using Status = platform::OleDate::Status;

constexpr double kDay = 45417.5;  // a valid day number, 2024-05-05 12:00
constexpr double kSecond = 1.0 / 86400.0;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TimeCase {
    const char* name;
    std::vector<platform::OleDate> times;
    double wanted;
    int status;
    int index;  // -1: no match
};

const TimeCase kTimeCases[] = {
    {"JustUnderHalfSecondLater", {platform::OleDate(kDay + 0.49 * kSecond)}, kDay, 0, 0},
    {"JustUnderHalfSecondEarlier", {platform::OleDate(kDay - 0.49 * kSecond)}, kDay, 0, 0},
    {"ExactlyHalfSecondLater", {platform::OleDate(kDay + 0.5 / 86400.0)}, kDay, 0, -1},
    {"ExactlyHalfSecondEarlier", {platform::OleDate(kDay - 0.5 / 86400.0)}, kDay, 0, -1},
    {"FirstOfTwoMatches",
     {platform::OleDate(kDay - 2.0), platform::OleDate(kDay), platform::OleDate(kDay)},
     kDay,
     0,
     1},
    {"NaNWantedNeverMatches", {platform::OleDate(kDay)}, kNaN, 0, -1},
    {"NaNTimeIsNotValid", {platform::OleDate(kNaN)}, kNaN, 0, -1},
    {"NullMatchesWhateverTheDay",
     {platform::OleDate(kDay), platform::OleDate::Null(), platform::OleDate::Null()},
     12345.0,
     2,
     1},
    {"NullWantedSkipsValidEvenWithTheSameDay", {platform::OleDate(0.0)}, 0.0, 2, -1},
    {"ValidWantedSkipsNullWithTheSameDay", {platform::OleDate::Null(), platform::OleDate(0.0)}, 0.0, 0, 1},
    {"InvalidNeverMatches", {platform::OleDate::Invalid(), platform::OleDate(kDay)}, 0.0, 1, -1},
    {"UnknownStatusNeverMatches", {platform::OleDate(kDay)}, kDay, 7, -1},
};

TEST_F(VectorTest, TimeLookups) {
    for (const TimeCase& c : kTimeCases) {
        SCOPED_TRACE(c.name);
        DatedItems items;
        for (const platform::OleDate& t : c.times) {
            items.Add(new Item(static_cast<int>(items.size())));
            items.back()->time = t;
        }
        EXPECT_EQ(items.IndexOfTime(c.wanted, c.status), c.index);
        // The walk stops at the match and asks nothing after it.
        EXPECT_EQ(items.hookCalls, c.index < 0 ? static_cast<int>(c.times.size()) : c.index + 1);
        EXPECT_EQ(items.FindByTime(c.wanted, c.status), items.GetAt(c.index));
    }
}

TEST_F(VectorTest, EmptyCollectionAsksNoTimeHook) {
    DatedItems items;
    EXPECT_EQ(items.IndexOfTime(kDay, 2), -1);
    EXPECT_EQ(items.FindByTime(kDay, 2), nullptr);
    EXPECT_EQ(items.hookCalls, 0);
}

TEST_F(VectorTest, DefaultTimeHookIsLocalNow) {
    const platform::FileTime utc = *platform::FileTimeFromSystemTime({2024, 5, 0, 6, 10, 20, 30, 0});
    platform::FixedClock clock(utc, 0, platform::TimeZone::FixedOffset(3600));
    platform::ScopedClockOverride useClock(clock);
    Items items;
    Fill(items, {1, 2});

    const platform::OleDate now = items.GetTime(1);
    ASSERT_EQ(now.GetStatus(), Status::Valid);
    EXPECT_DOUBLE_EQ(now.GetDays(), platform::OleDate::FromParts(2024, 5, 6, 11, 20, 30).GetDays());
    EXPECT_EQ(items.IndexOfTime(now.GetDays(), 0), 0);
    EXPECT_EQ(items.IndexOfTime(now.GetDays() + 1.0, 0), -1);
}

TEST_F(VectorTest, DefaultTimeHookIsInvalidWhenNowHasNoOleForm) {
    // Beyond the last OLE day (9999-12-31) but within what the clock can hold.
    const platform::FileTime utc = *platform::FileTimeFromSystemTime({12000, 1, 0, 1, 0, 0, 0, 0});
    platform::FixedClock clock(utc, 0, platform::TimeZone::FixedOffset(0));
    platform::ScopedClockOverride useClock(clock);
    Items items;
    Fill(items, {1});
    EXPECT_EQ(items.GetTime(0).GetStatus(), Status::Invalid);
    EXPECT_EQ(items.IndexOfTime(0.0, 1), -1);

    // The local conversion itself fails at the clock's last moment plus an hour.
    platform::FixedClock ahead(platform::FileTime{platform::kMaxFileTimeTicks}, 0,
                               platform::TimeZone::FixedOffset(3600));
    platform::ScopedClockOverride useAhead(ahead);
    EXPECT_EQ(items.GetTime(0).GetStatus(), Status::Invalid);
}

}  // namespace
