// The integer, choice and colour conversions of the demand record fields.
#include "demand/field_values.h"

#include "util/global.h"

namespace demand {

void SetInteger(int32_t& field, const CNValue& value) { field = CQGlobal::DoubleToLong(value.GetNumber(0)); }

platform::String ChoiceWord(std::u16string_view choices, int32_t position) {
    return CQGlobal::GetCommaListItem(choices, position);
}

int32_t ChoicePosition(std::u16string_view choices, std::u16string_view word) {
    return CQGlobal::FindInCommaList(choices, word, 0);
}

void SetChoice(int32_t& field, std::u16string_view choices, const CNValue& value) {
    field = ChoicePosition(choices, value.GetText(0).view());
}

void GetChoice(int32_t field, std::u16string_view choices, CNValue& value) {
    value.SetString(ChoiceWord(choices, field).view());
}

}  // namespace demand
