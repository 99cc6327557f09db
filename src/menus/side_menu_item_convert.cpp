// The text forms of the side menu item properties (element 0 in, one element out).
// Not here: which property uses which form (the item and division tables).
#include "menus/side_menu_item_convert.h"

#include "util/global.h"

namespace menus::detail {

int32_t ReadBool(const CNValue& value) { return value.GetBool(0) != 0 ? 1 : 0; }

int32_t ReadInteger(const CNValue& value) { return CQGlobal::DoubleToLong(value.GetNumber(0)); }

int32_t ReadChoice(const CNValue& value, const char16_t* choices) {
    const platform::String word = value.GetText(0);
    return CQGlobal::FindInCommaList(std::u16string_view(choices), word.view(), 0);
}

int32_t ReadTriState(const CNValue& value) {
    const platform::String text = value.GetText(0);
    return CQGlobal::ChooseByText(text.view(), u"DEFAULT", 0, 1, 2);
}

void ReadColor(const CNValue& value, CNThemeColor& color) { color.ParseText(value.GetText(0)); }

void WriteBool(CNValue& value, int32_t field) { value = CNValue(field != 0); }

void WriteNumber(CNValue& value, double number) { value = CNValue(number); }

void WriteChoice(CNValue& value, const char16_t* choices, int32_t index) {
    value = CNValue(CQGlobal::GetCommaListItem(std::u16string_view(choices), index).view());
}

void WriteTriState(CNValue& value, int32_t field) {
    value = CNValue(CQGlobal::FormatTriState(field, u"DEFAULT", 0, 1).view());
}

void WriteText(CNValue& value, const platform::String& text) { value = CNValue(text.view()); }

void WriteColor(CNValue& value, const CNThemeColor& color) { value = CNValue(color.GetText().view()); }

}  // namespace menus::detail
