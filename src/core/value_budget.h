// The memory the element arrays of values may take while a budget is in force on a thread: a
// script engine holds one for every value its scripts make, so that many arrays together cannot
// take more than one could. An array charged to a budget gives its bytes back when it is freed,
// on any thread and also after its engine is gone (each charged array keeps the budget alive).
// Single elements are never charged: only the separate element arrays of larger values.
#pragma once

#include <atomic>
#include <cstdint>

namespace core {

class ValueBudget {
public:
    // A new budget of limit bytes, holding one reference for its creator.
    static ValueBudget* Create(uint64_t limit);
    ValueBudget(const ValueBudget&) = delete;
    ValueBudget& operator=(const ValueBudget&) = delete;

    void AddRef() { m_references.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    // Takes bytes from the budget (and a reference for the array they are for); false, with
    // nothing taken, when the bytes in use would pass the limit.
    [[nodiscard]] bool TryCharge(uint64_t bytes);
    // Gives back what TryCharge took, with its reference.
    void Refund(uint64_t bytes);

    uint64_t Used() const { return m_used.load(std::memory_order_relaxed); }
    uint64_t Limit() const { return m_limit; }

    // The budget in force on this thread; null when none is (nothing is charged then).
    static ValueBudget* Current();

private:
    explicit ValueBudget(uint64_t limit) : m_limit(limit) {}
    ~ValueBudget() = default;

    const uint64_t m_limit;
    std::atomic<uint64_t> m_used{0};
    std::atomic<uint32_t> m_references{1};

    friend class ValueBudgetScope;
};

// Puts a budget in force on this thread for its lifetime (null: none), then the one before.
class ValueBudgetScope {
public:
    explicit ValueBudgetScope(ValueBudget* budget);
    ~ValueBudgetScope();
    ValueBudgetScope(const ValueBudgetScope&) = delete;
    ValueBudgetScope& operator=(const ValueBudgetScope&) = delete;

private:
    ValueBudget* m_previous;
};

}  // namespace core
