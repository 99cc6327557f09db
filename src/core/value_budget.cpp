// The value budget's counters and the thread's budget in force.
#include "core/value_budget.h"

namespace core {

namespace {

thread_local ValueBudget* t_current = nullptr;

}  // namespace

ValueBudget* ValueBudget::Create(uint64_t limit) { return new ValueBudget(limit); }

void ValueBudget::Release() {
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

bool ValueBudget::TryCharge(uint64_t bytes) {
    uint64_t used = m_used.load(std::memory_order_relaxed);
    do {
        if (bytes > m_limit || used > m_limit - bytes) return false;
    } while (!m_used.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
    AddRef();
    return true;
}

void ValueBudget::Refund(uint64_t bytes) {
    m_used.fetch_sub(bytes, std::memory_order_relaxed);
    Release();
}

ValueBudget* ValueBudget::Current() { return t_current; }

ValueBudgetScope::ValueBudgetScope(ValueBudget* budget) : m_previous(t_current) { t_current = budget; }

ValueBudgetScope::~ValueBudgetScope() { t_current = m_previous; }

}  // namespace core
