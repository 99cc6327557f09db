// How an element property's value is read from and written to a CNValue, by kind: bool, int,
// number, text, choice, colour, font and three-state. Internal to the chart library.
// Not here: which field a name reaches (element_properties.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "chart2/chart2_text.h"
#include "core/value.h"
#include "util/global.h"

namespace chart2::detail {

inline int32_t ReadBool(const CNValue& v) { return v.GetBool(0) != 0 ? 1 : 0; }
inline int32_t ReadInt(const CNValue& v) { return CQGlobal::DoubleToLong(v.GetNumber(0)); }
// A word outside the list stores 0, so a stored index always lies within it.
inline int32_t ReadChoice(const char16_t* list, const CNValue& v) {
    return CQGlobal::FindInCommaList(std::u16string_view(list), v.GetText(0).view(), 0);
}
inline void ReadColor(CNThemeColor& field, const CNValue& v) { field = CNThemeColor(v.GetText(0)); }
inline void ReadFont(CNFont& field, const CNValue& v) {
    platform::FontRecord font;
    CQGlobal::ParseFontSpec(font, v.GetText(0));
    field.SetLogFont(font);
}
// The state word gives 0, a true text 1, anything else 2.
inline int32_t ReadTriState(std::u16string_view word, const CNValue& v) {
    return CQGlobal::ChooseByText(v.GetText(0).view(), word, 0, 1, 2);
}

inline void WriteInt(CNValue& v, int32_t n) { v.SetNumber(static_cast<double>(n)); }
inline void WriteChoice(CNValue& v, const char16_t* list, int32_t index) {
    v.SetString(CQGlobal::GetCommaListItem(std::u16string_view(list), index).view());
}
inline void WriteColor(CNValue& v, const CNThemeColor& c) { v.SetString(c.GetText().view()); }
inline void WriteFont(CNValue& v, const CNFont& f) { v.SetString(CQGlobal::FormatFontSpec(f.logFont).view()); }
inline void WriteTriState(CNValue& v, std::u16string_view word, int32_t state) {
    v.SetString(CQGlobal::FormatTriState(state, word, 0, 1).view());
}

}  // namespace chart2::detail
