// The text forms of the side menu item properties: how a set reads element 0 of its value and
// how a get writes a field back, shared by the item and the division property tables.
// Internal to the item sources; no other folder includes it.
#pragma once

#include <cstdint>

#include "core/value.h"
#include "objects/theme_color.h"
#include "platform/string.h"

namespace menus::detail {

// Element 0 as a truth value: 1 or 0.
int32_t ReadBool(const CNValue& value);
// Element 0 as a number truncated toward zero; 0 outside the 32-bit range.
int32_t ReadInteger(const CNValue& value);
// Element 0 as a word of the comma list (case ignored); 0 for an empty or unknown word.
int32_t ReadChoice(const CNValue& value, const char16_t* choices);
// Exactly "DEFAULT" gives 0, a true text 1, anything else 2.
int32_t ReadTriState(const CNValue& value);
// "@name" links the theme colour keeping the fixed one; else "#RRGGBB", empty for none.
void ReadColor(const CNValue& value, CNThemeColor& color);

void WriteBool(CNValue& value, int32_t field);
void WriteNumber(CNValue& value, double number);
// The word at the index; empty for an index outside the list.
void WriteChoice(CNValue& value, const char16_t* choices, int32_t index);
// "DEFAULT", "T" or "F".
void WriteTriState(CNValue& value, int32_t field);
void WriteText(CNValue& value, const platform::String& text);
// The "@" name while linked, else "#RRGGBB"; empty for none.
void WriteColor(CNValue& value, const CNThemeColor& color);

}  // namespace menus::detail
