// The value budget: arrays made while a budget is in force are charged to it and give their
// share back when freed, wherever that happens; without one nothing is charged.
#include "core/value_budget.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/value.h"

namespace {

constexpr uint64_t kElement = sizeof(CNValue::ELEMENT);

TEST(ValueBudget, ArraysAreChargedWhileInForceAndRefundedWhenFreed) {
    core::ValueBudget* budget = core::ValueBudget::Create(100 * kElement);
    CNValue outside;
    ASSERT_TRUE(outside.SetArraySize(1000));  // no budget in force
    CNValue a;
    CNValue b;
    CNValue copy;
    {
        core::ValueBudgetScope scope(budget);
        EXPECT_EQ(core::ValueBudget::Current(), budget);
        ASSERT_TRUE(a.SetArraySize(60));
        EXPECT_EQ(budget->Used(), 60 * kElement);
        EXPECT_FALSE(b.SetArraySize(41));  // would pass the limit: the value stays empty
        EXPECT_TRUE(b.IsEmpty());
        ASSERT_TRUE(b.SetArraySize(40));
        EXPECT_EQ(budget->Used(), 100 * kElement);
        copy = a;  // a copy is a new array: no room
        EXPECT_TRUE(copy.IsEmpty());
        CNValue single;
        single.SetNumber(1);  // one element is never charged
        EXPECT_EQ(budget->Used(), 100 * kElement);
        b.TakeValue(a);  // moved, not copied: b's old array goes back, a's comes along
        EXPECT_EQ(budget->Used(), 60 * kElement);
    }
    EXPECT_EQ(core::ValueBudget::Current(), nullptr);
    // Freed on another thread, outside any scope.
    std::thread([&b] { b.Clear(); }).join();
    EXPECT_EQ(budget->Used(), 0u);
    budget->Release();
}

TEST(ValueBudget, ScopesNestAndArraysOutliveTheirBudget) {
    core::ValueBudget* outer = core::ValueBudget::Create(1 << 20);
    core::ValueBudget* inner = core::ValueBudget::Create(1 << 20);
    CNValue kept;
    {
        core::ValueBudgetScope first(outer);
        {
            core::ValueBudgetScope second(inner);
            EXPECT_EQ(core::ValueBudget::Current(), inner);
            ASSERT_TRUE(kept.SetArraySize(10));
        }
        EXPECT_EQ(core::ValueBudget::Current(), outer);
    }
    EXPECT_EQ(inner->Used(), 10 * kElement);
    EXPECT_EQ(outer->Used(), 0u);
    inner->Release();  // the array still holds the budget
    outer->Release();
    kept.Clear();  // gives back to a budget no one else holds: it goes with the array
}

}  // namespace
