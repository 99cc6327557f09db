// How the schedule records read and write one field by property name: element 0 of the value as
// text, flag, signed or unsigned number or local date, and back; and the access by index that
// every list offers. Not here: which names a record knows (each record's own switch).
#pragma once

#include <cstdint>

#include "core/value.h"
#include "platform/ole_date.h"
#include "platform/string.h"

namespace schedule {

// Setters: element 0 as text, as the value's bool, truncated to a signed or an unsigned 32-bit
// number (0 outside the range).
inline void SetTextField(platform::String& field, const CNValue& value) { field = value.GetText(0); }
inline void SetFlagField(int32_t& field, const CNValue& value) { field = value.GetBool(0); }
void SetIntField(int32_t& field, const CNValue& value);
void SetUIntField(uint32_t& field, const CNValue& value);

// Getters: the value made one element of that kind; a date as the UTC time of the local date
// (time 0 for one that is not valid).
inline void GetTextField(const platform::String& field, CNValue& value) { value.SetString(field.view()); }
inline void GetFlagField(int32_t field, CNValue& value) { value.SetBool(field); }
inline void GetIntField(int32_t field, CNValue& value) { value.SetNumber(field); }
inline void GetUIntField(uint32_t field, CNValue& value) { value.SetNumber(field); }
void GetDateField(const platform::OleDate& field, CNValue& value);

// SetPropertyAt and GetPropertyAt of a list: false for an index outside 0..count-1 (a negative
// one included); else the record's own answer.
template <typename List, typename... Extra>
bool SetPropertyAt(List& list, int index, std::u16string_view name, const CNValue& value, Extra&... extra) {
    auto* record = list.GetAt(index);
    return record && record->SetPropertyByName(name, value, extra...);
}

template <typename List, typename... Extra>
bool GetPropertyAt(List& list, int index, std::u16string_view name, CNValue& value, Extra&... extra) {
    auto* record = list.GetAt(index);
    return record && record->GetPropertyByName(name, value, extra...);
}

}  // namespace schedule
