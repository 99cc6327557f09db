// The argument reader of the grid's script methods and table-data operations: takes the call's
// arguments one at a time, first argument first, from a copy of the engine's list (the engine's
// own list is never changed), with the grid's reading rules and defaults.
// Internal to src/grids; not a general argument library (builtins have their own).
#pragma once

#include <cstdint>

#include "core/value.h"
#include "platform/string.h"
#include "util/text_ops.h"

class CNPGridObject;

namespace grids::detail {

// Ends every filter of the grid, the column filter first, then the row filter (the grid has no
// such operation of its own yet).
void ClearRowAndColFilters(CNPGridObject& grid);

class MethodArgs {
public:
    explicit MethodArgs(const CNValue::ArgumentList& arguments) : m_list(arguments) {}

    // Arguments not read yet.
    size_t Left() const { return m_list.size(); }
    // The next argument; null when none is left (or the entry is null).
    CNValue* Next() {
        if (m_list.empty()) return nullptr;
        CNValue* value = m_list.back();  // the engine keeps the first argument at the back
        m_list.pop_back();
        return value;
    }
    // int: element 0 truncated; 0 outside the 32-bit range; fallback when missing.
    int32_t Int(int32_t fallback = 0) {
        const CNValue* value = Next();
        return value ? util::TextOps::DoubleToLong(value->GetNumber(0)) : fallback;
    }
    // byte: element 0 truncated; 0 outside 0..255; fallback when missing.
    uint8_t Byte(uint8_t fallback = 0) {
        const CNValue* value = Next();
        return value ? util::TextOps::DoubleToByte(value->GetNumber(0)) : fallback;
    }
    // Unsigned 32-bit: 0 outside 0..4294967295; fallback when missing.
    uint32_t UInt(uint32_t fallback = 0) {
        const CNValue* value = Next();
        return value ? util::TextOps::DoubleToULong(value->GetNumber(0)) : fallback;
    }
    bool Bool(bool fallback = false) {
        const CNValue* value = Next();
        return value ? value->GetBool(0) != 0 : fallback;
    }
    // text: element 0's text; fallback when missing.
    platform::String Text(std::u16string_view fallback = {}) {
        const CNValue* value = Next();
        return value ? value->GetText(0) : platform::String(fallback);
    }
    // A text where a missing argument, one without elements or of kind none is the empty text.
    platform::String TextOrEmpty() {
        const CNValue* value = Next();
        if (!value || value->IsEmpty() || value->IsNoneAt(0)) return platform::String();
        return value->GetText(0);
    }
    // The filter word: the fallback also for a missing argument, kind none and an empty text.
    platform::String Which(std::u16string_view fallback) {
        platform::String text = TextOrEmpty();
        return text.IsEmpty() ? platform::String(fallback) : text;
    }

    CNValue::ArgumentList& Rest() { return m_list; }

private:
    CNValue::ArgumentList m_list;
};

}  // namespace grids::detail
