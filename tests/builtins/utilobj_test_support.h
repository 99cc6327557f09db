// Shared helpers of the utility object tests: an object held for one test, calls by name as a
// script makes them (the result starts as true), property reads and writes, and the one-none
// argument that empty parentheses hand over. Not here: expectations about any object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "builtins_test_support.h"
#include "core/value.h"
#include "objects/panel_object.h"
#include "platform/clock.h"
#include "platform/file_time.h"

namespace utilobj_test {

using builtins::test::Args;
using builtins::test::CallOutcome;
using builtins::test::TextAt;
using builtins::test::Texts;
// A UTC file time from calendar fields.
using value_test::Utc;

// Holds the creator's reference of a new T and releases it at the end of the test.
template <typename T>
class Held {
public:
    Held() : m_object(new T()) {}
    ~Held() { m_object->Release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    T* get() const { return m_object; }

private:
    T* m_object;
};

// One argument of kind none: what "Name()" hands over.
inline CNValue NoneArg() {
    CNValue v;
    v.SetElement(CNValue::ELEMENT());
    return v;
}

inline CallOutcome Call(CNObject& object, std::u16string_view method, Args& args) {
    CallOutcome outcome;
    outcome.handled = object.CallMethod(method, args.List(), outcome.result) ? 1 : 0;
    return outcome;
}
inline CallOutcome Call(CNObject& object, std::u16string_view method) {
    Args args{NoneArg()};
    return Call(object, method, args);
}

// The current value through the class chain; handled false leaves value empty.
struct Read {
    bool handled = false;
    CNValue value;
};
inline Read Get(CNPObject& object, std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
    Read read;
    read.handled = object.GetPropertyByName(mode, name, read.value);
    return read;
}
inline double Number(CNPObject& object, std::u16string_view name) { return Get(object, name).value.GetNumber(0); }
inline std::u16string Text(CNPObject& object, std::u16string_view name) { return TextAt(Get(object, name).value); }
inline bool Set(CNPObject& object, std::u16string_view name, const CNValue& value) {
    return object.SetPropertyByName(name, value);
}

// The texts of a value, element by element.
inline std::vector<std::u16string> TextsOf(const CNValue& v) {
    std::vector<std::u16string> out;
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) out.push_back(TextAt(v, i));
    return out;
}

}  // namespace utilobj_test
