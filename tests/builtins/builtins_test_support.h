// Shared test helpers of the built-in functions: argument lists built in call order, arrays of
// numbers or texts, and a call through the dispatcher by name.
// Not here: any expectation about a particular function.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "../core/value_test_support.h"
#include "builtins/builtin_dispatch.h"
#include "core/value.h"

namespace builtins::test {

// Owns the argument values and the list that points at them (first argument at the back).
// A nullptr in the constructor's list stands for a null entry.
class Args {
public:
    Args() = default;
    Args(std::initializer_list<CNValue> values) {
        for (const CNValue& v : values) Add(v);
    }
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;

    // Appends one argument after the others.
    Args& Add(const CNValue& value) {
        m_values.emplace_back(value);
        m_list.push_front(&m_values.back());
        return *this;
    }
    // Appends a null entry.
    Args& AddNull() {
        m_list.push_front(nullptr);
        return *this;
    }

    CNValue::ArgumentList& List() { return m_list; }
    size_t Size() const { return m_list.size(); }
    // The value of argument i in call order.
    CNValue& At(size_t i) { return m_values[i]; }

private:
    std::deque<CNValue> m_values;  // stable addresses
    CNValue::ArgumentList m_list;
};

// Numbers and counting arrays come from the value tests.
using value_test::Counting;
using value_test::Numbers;

// One dimension of texts.
inline CNValue Texts(std::initializer_list<std::u16string_view> texts) {
    CNValue v;
    v.SetArraySize(static_cast<uint32_t>(texts.size()));
    uint32_t i = 0;
    for (std::u16string_view t : texts) v.SetStringAt(t, i++);
    return v;
}

// A call by name through ExecuteCommonMethod; the result starts as the bool true.
struct CallOutcome {
    int32_t handled = 0;
    CNValue result{true};
};
inline CallOutcome CallCommon(std::u16string_view name, Args& args, const BUILTINCONTEXT* context = nullptr) {
    CallOutcome outcome;
    outcome.handled = ExecuteCommonMethod(name, args.List(), outcome.result, context);
    return outcome;
}

// The display text of element i, as UTF-16.
inline std::u16string TextAt(const CNValue& v, uint32_t i = 0) { return std::u16string(v.GetText(i).view()); }

}  // namespace builtins::test
