// Tests of CQObjs (growth, ranged delete and remove, name hook) and of the name
// orders' renumbering. Element lifetimes are tracked by a registry of live objects,
// so a leak, a double delete or a lost pointer shows up as a failed expectation.
#include "base/object_arrays.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Tracked {
    static std::set<const Tracked*>& Live() {
        static std::set<const Tracked*> live;
        return live;
    }
    Tracked() { Live().insert(this); }
    explicit Tracked(int v) : value(v) { Live().insert(this); }
    ~Tracked() { EXPECT_EQ(Live().erase(this), 1u) << "destroyed twice or never made"; }
    int value = -7;
};

class ObjectArrayTest : public ::testing::Test {
protected:
    void SetUp() override { Tracked::Live().clear(); }
    void TearDown() override { EXPECT_TRUE(Tracked::Live().empty()) << "leaked elements"; }

    static void Fill(CQObjs<Tracked>& objs, int n) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(objs.Add(new Tracked(i)), 1);
    }
    static std::vector<int> Values(const CQObjs<Tracked>& objs) {
        std::vector<int> values;
        for (int i = 0; i < objs.GetCount(); ++i) values.push_back(objs[i]->value);
        return values;
    }
};

TEST_F(ObjectArrayTest, GrowsByStepPlusOneOnTopOfTheCount) {
    CQObjs<Tracked> objs;
    EXPECT_EQ(objs.GetCapacity(), 0);
    EXPECT_EQ(objs.GetGrowBy(), 10);
    std::vector<int> capacities;
    for (int i = 0; i < 23; ++i) {
        ASSERT_EQ(objs.Add(new Tracked(i)), 1);
        capacities.push_back(objs.GetCapacity());
    }
    EXPECT_EQ(capacities[0], 11);
    EXPECT_EQ(capacities[10], 11);
    EXPECT_EQ(capacities[11], 22);
    EXPECT_EQ(capacities[21], 22);
    EXPECT_EQ(capacities[22], 33);
    std::vector<int> expected;
    for (int i = 0; i < 23; ++i) expected.push_back(i);
    EXPECT_EQ(Values(objs), expected);  // growth keeps order and pointers
}

TEST_F(ObjectArrayTest, GrowStepIsTakenAsGivenAndNegativeGrowsByOne) {
    CQObjs<Tracked> objs;
    EXPECT_EQ(objs.SetGrowBy(0), 0);
    Fill(objs, 2);
    EXPECT_EQ(objs.GetCapacity(), 2);
    EXPECT_EQ(objs.SetGrowBy(-5), -5);
    EXPECT_EQ(objs.GetGrowBy(), -5);
    Fill(objs, 3);
    EXPECT_EQ(objs.GetCount(), 5);
    EXPECT_EQ(objs.GetCapacity(), 5);
}

TEST_F(ObjectArrayTest, AddNullAppendsADefaultElement) {
    CQObjs<Tracked> objs;
    EXPECT_EQ(objs.Add(nullptr), 1);
    ASSERT_EQ(objs.GetCount(), 1);
    ASSERT_NE(objs[0], nullptr);
    EXPECT_EQ(objs[0]->value, -7);
    EXPECT_EQ(objs[1], nullptr);
    EXPECT_EQ(objs[-1], nullptr);
}

// Each case runs on an array holding 0..4, once through DeleteAt and once through RemoveAt.
struct RangeCase {
    const char* name;
    int start;
    int count;
    int result;
    std::vector<int> left;
};

const RangeCase kRangeCases[] = {
    {"ToTheEnd", 2, -1, 1, {0, 1}},
    {"Middle", 1, 2, 1, {0, 3, 4}},
    {"All", 0, 5, 1, {}},
    {"AllByMinusOne", 0, -1, 1, {}},
    {"CountZero", 3, 0, 1, {0, 1, 2, 3, 4}},
    {"StartAtEndToTheEnd", 5, -1, 1, {0, 1, 2, 3, 4}},
    {"PastTheEnd", 4, 2, 0, {0, 1, 2, 3, 4}},
    {"NegativeStart", -1, 2, 0, {0, 1, 2, 3, 4}},
    {"NegativeStartCountZero", -1, 0, 0, {0, 1, 2, 3, 4}},
    {"CountBelowMinusOne", 0, -2, 0, {0, 1, 2, 3, 4}},
    {"StartBeyondEndToTheEnd", 6, -1, 0, {0, 1, 2, 3, 4}},
    {"HugeRangeDoesNotWrap", 1, 0x7fffffff, 0, {0, 1, 2, 3, 4}},
};

TEST_F(ObjectArrayTest, DeleteAtAndRemoveAtRanges) {
    for (const RangeCase& c : kRangeCases) {
        for (bool remove : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (remove ? " RemoveAt" : " DeleteAt"));
            std::vector<Tracked*> handedBack;
            {
                CQObjs<Tracked> objs;
                Fill(objs, 5);
                std::vector<Tracked*> before;
                for (int i = 0; i < 5; ++i) before.push_back(objs[i]);
                const int capacity = objs.GetCapacity();

                EXPECT_EQ(remove ? objs.RemoveAt(c.start, c.count) : objs.DeleteAt(c.start, c.count), c.result);
                EXPECT_EQ(Values(objs), c.left);
                EXPECT_EQ(objs.GetCapacity(), capacity);

                for (Tracked* p : before) {
                    bool held = false;
                    for (int i = 0; i < objs.GetCount(); ++i) held = held || objs[i] == p;
                    if (held) continue;
                    if (remove) {
                        EXPECT_EQ(Tracked::Live().count(p), 1u) << "removed element must stay alive";
                        handedBack.push_back(p);
                    } else {
                        EXPECT_EQ(Tracked::Live().count(p), 0u) << "deleted element still alive";
                    }
                }
            }
            for (Tracked* p : handedBack) EXPECT_GE(p->value, 0);  // still readable after the array is gone
            for (Tracked* p : handedBack) delete p;
        }
    }
}

TEST_F(ObjectArrayTest, EmptyArrayRefusesEveryRange) {
    CQObjs<Tracked> objs;
    EXPECT_EQ(objs.DeleteAt(0, 0), 0);
    EXPECT_EQ(objs.DeleteAt(0, -1), 0);
    EXPECT_EQ(objs.RemoveAt(0, 0), 0);
}

TEST_F(ObjectArrayTest, ArrayStaysUsableAfterRemoval) {
    CQObjs<Tracked> objs;
    Fill(objs, 12);
    ASSERT_EQ(objs.DeleteAt(0, -1), 1);
    EXPECT_EQ(objs.GetCount(), 0);
    EXPECT_EQ(objs.GetCapacity(), 22);
    Fill(objs, 3);
    EXPECT_EQ(Values(objs), (std::vector<int>{0, 1, 2}));
}

struct Named {
    const char16_t* name = nullptr;
};

class NamedObjs : public CQObjs<Named> {
public:
    const char16_t* GetName(int index) const override { return (*this)[index]->name; }
};

TEST_F(ObjectArrayTest, IndexOfNameThroughTheHook) {
    NamedObjs objs;
    EXPECT_EQ(objs.IndexOfName(u"a"), -1);  // empty
    for (const char16_t* n : {u"a", u"B", u"b", u"a"}) {
        auto* item = new Named;
        item->name = n;
        objs.Add(item);
    }
    EXPECT_EQ(objs.IndexOfName(u"a"), 0);
    EXPECT_EQ(objs.IndexOfName(u"b"), 2);  // case-sensitive
    EXPECT_EQ(objs.IndexOfName(u"c"), -1);
    EXPECT_EQ(objs.IndexOfName(nullptr), -1);

    objs[1]->name = nullptr;  // a nameless element ends the search
    EXPECT_EQ(objs.IndexOfName(u"b"), -1);
    EXPECT_EQ(objs.IndexOfName(u"a"), 0);
}

TEST_F(ObjectArrayTest, PlainArraysNeverFindAName) {
    CQObjs<CQONameOrder> plain;
    plain.Add(nullptr);
    EXPECT_EQ(plain.IndexOfName(u""), -1);
    CQONameOrders orders;
    orders.AddNew();
    EXPECT_EQ(orders.IndexOfName(u"x"), -1);
}

std::vector<int> Orders(const CQONameOrders& orders) {
    std::vector<int> values;
    for (int i = 0; i < orders.GetCount(); ++i) values.push_back(orders[i]->m_order);
    return values;
}

void SetOrders(CQONameOrders& orders, const std::vector<int>& values) {
    for (int v : values) {
        ASSERT_EQ(orders.AddNew(), 1);
        orders[orders.GetCount() - 1]->m_order = v;
    }
}

TEST(NameOrders, AddNewHoldsMinusOne) {
    CQONameOrders orders;
    EXPECT_EQ(orders.AddNew(), 1);
    EXPECT_EQ(orders.AddNew(), 1);
    EXPECT_EQ(Orders(orders), (std::vector<int>{-1, -1}));
}

struct RenumberCase {
    const char* name;
    std::vector<int> before;
    int start;
    int count;
    int result;
    std::vector<int> after;
};

const RenumberCase kRenumberCases[] = {
    {"RemovesAndLowers", {0, 3, 1, 4, 2}, 1, 2, 1, {0, 1, 2}},
    {"RemoveLast", {2, 0, 1}, 2, 1, 1, {0, 1}},
    {"RemoveFirst", {2, 0, 1}, 0, 1, 1, {1, 0}},
    {"AllByMinusOne", {0, 3, 1, 4, 2}, 0, -1, 1, {}},
    {"AllByCount", {1, 0}, 0, 2, 1, {}},
    {"CountZero", {1, 0}, 1, 0, 1, {1, 0}},
    {"MinusOneWithStartIsPastTheEnd", {1, 0}, 1, -1, 0, {1, 0}},
    {"PastTheEnd", {1, 0}, 1, 2, 0, {1, 0}},
    {"NegativeStart", {1, 0, 2}, -1, 2, 0, {1, 0, 2}},
    {"CountBelowMinusOne", {1, 0, 2}, 0, -3, 0, {1, 0, 2}},
    {"Empty", {}, 0, -1, 0, {}},
};

TEST(NameOrders, RemoveRangeRenumbers) {
    for (const RenumberCase& c : kRenumberCases) {
        SCOPED_TRACE(c.name);
        CQONameOrders orders;
        SetOrders(orders, c.before);
        EXPECT_EQ(orders.RemoveRange(c.start, c.count), c.result);
        EXPECT_EQ(Orders(orders), c.after);
    }
}

}  // namespace
