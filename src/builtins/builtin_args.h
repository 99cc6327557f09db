// The argument accessors of the built-in functions: each takes the argument at the back of the
// list (the first one not yet read), removes it and converts element 0 of it. They read an
// argument list or the arguments by position alike (the library's objects get lists).
// The caller owns the values; nothing here frees or keeps them. Not here: argument counts, which
// the dispatcher checks before a function runs (builtin_dispatch.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/argument_stack.h"
#include "core/value.h"
#include "platform/string.h"
#include "util/text_ops.h"

namespace builtins {

// The arguments by position (core/argument_stack.h): the dispatcher hands the caller's own array
// over, so no list is built for a call.
using ArgumentList = CNArgumentStack;

// The value form: the value itself. Null for a null entry, and (rather than reading past the
// end) for an empty list.
template <typename Arguments>
inline CNValue* PopArgValue(Arguments& args) {
    if (args.empty()) return nullptr;
    CNValue* value = args.back();
    args.pop_back();
    return value;
}

// The optional form: the value itself; null when no argument is left (nothing removed then).
template <typename Arguments>
inline CNValue* PopArg(Arguments& args) {
    return PopArgValue(args);
}

// The number form: element 0 as a number; 0 for a null entry, a value without elements or an
// empty list.
template <typename Arguments>
inline double PopArgNumber(Arguments& args) {
    const CNValue* value = PopArgValue(args);
    return value ? value->GetNumber(0) : 0.0;
}

// The integer form: the number truncated toward zero; 0 outside the signed 32-bit range and
// wherever the number form gives 0.
template <typename Arguments>
inline int32_t PopArgAsInt(Arguments& args) {
    return util::TextOps::DoubleToLong(PopArgNumber(args));
}

// The unsigned form: the number truncated; 0 outside 0..4294967295 and wherever the number form
// gives 0.
template <typename Arguments>
inline uint32_t PopArgAsUInt(Arguments& args) {
    return util::TextOps::DoubleToULong(PopArgNumber(args));
}

// The flag form: element 0 as a bool; false for a null entry, a value without elements or an
// empty list.
template <typename Arguments>
inline bool PopArgBool(Arguments& args) {
    const CNValue* value = PopArgValue(args);
    return value && value->GetBool(0) != 0;
}

// The text form: the display text of element 0 ("N/A" for a none element); empty for a null
// entry, a value without elements or an empty list.
template <typename Arguments>
inline platform::String PopArgText(Arguments& args) {
    const CNValue* value = PopArgValue(args);
    return value ? value->GetText(0) : platform::String();
}

// The text-or-empty form: as the text form, but a none element gives "" too.
template <typename Arguments>
inline platform::String PopArgTextOrEmpty(Arguments& args) {
    const CNValue* value = PopArgValue(args);
    return value ? value->GetTextOrEmpty(0) : platform::String();
}

// The display text of element 0, or defaultText when no argument is left, the entry is null,
// the value has no elements, element 0 is none, or (without allowEmpty) the text is empty.
template <typename Arguments>
inline platform::String PopArgAsString(Arguments& args, std::u16string_view defaultText, bool allowEmpty) {
    const CNValue* value = PopArgValue(args);
    if (!value || value->IsEmpty() || value->IsNoneAt(0)) return platform::String(defaultText);
    platform::String text = value->GetText(0);
    if (!allowEmpty && text.IsEmpty()) return platform::String(defaultText);
    return text;
}

// Element 0 as a bool; defaultValue when no argument is left, the entry is null, the value has
// no elements or element 0 is none.
template <typename Arguments>
inline bool PopArgAsBool(Arguments& args, bool defaultValue) {
    const CNValue* value = PopArgValue(args);
    if (!value || value->IsEmpty() || value->IsNoneAt(0)) return defaultValue;
    return value->GetBool(0) != 0;
}

// Element 0 as an integer (as PopArgAsInt); defaultValue when no argument is left, the entry is
// null, the value has no elements or element 0 is none.
template <typename Arguments>
inline int32_t PopArgAsIntOr(Arguments& args, int32_t defaultValue) {
    const CNValue* value = PopArgValue(args);
    if (!value || value->IsEmpty() || value->IsNoneAt(0)) return defaultValue;
    return util::TextOps::DoubleToLong(value->GetNumber(0));
}

// The value without elements that ValueOrEmpty gives, made before main at namespace scope (in
// builtin_dispatch_helpers.cpp): a local static's guard would be read on every call.
extern const CNValue kNoArgumentValue;

// A null entry read as a value without elements, so functions need not test for it.
inline const CNValue& ValueOrEmpty(const CNValue* value) { return value ? *value : kNoArgumentValue; }

}  // namespace builtins
