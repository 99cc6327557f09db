// How the demand records take one field from a script value and give it back, by kind: text,
// number, integer (truncated, 0 outside 32 bits), flag, choice word (its position in the list,
// the first for an unknown word) and colour ("@" theme names or "#RRGGBB").
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "objects/theme_color.h"
#include "platform/string.h"

namespace demand {

inline void SetText(platform::String& field, const CNValue& value) { field = value.GetText(0); }
inline void SetNumber(double& field, const CNValue& value) { field = value.GetNumber(0); }
void SetInteger(int32_t& field, const CNValue& value);
inline void SetFlag(int32_t& field, const CNValue& value) { field = value.GetBool(0) ? 1 : 0; }
void SetChoice(int32_t& field, std::u16string_view choices, const CNValue& value);
inline void SetColor(CNThemeColor& field, const CNValue& value) { field.ParseText(value.GetText(0)); }

inline void GetText(const platform::String& field, CNValue& value) { value.SetString(field.view()); }
inline void GetNumber(double field, CNValue& value) { value.SetNumber(field); }
inline void GetInteger(int32_t field, CNValue& value) { value.SetNumber(field); }
inline void GetFlag(int32_t field, CNValue& value) { value.SetBool(field); }
void GetChoice(int32_t field, std::u16string_view choices, CNValue& value);
inline void GetColor(const CNThemeColor& field, CNValue& value) { value.SetString(field.GetText().view()); }

// The word at a stored position; empty for a position outside the list.
platform::String ChoiceWord(std::u16string_view choices, int32_t position);
// The position of a word (ASCII case ignored); 0 for an empty or unknown word.
int32_t ChoicePosition(std::u16string_view choices, std::u16string_view word);

}  // namespace demand
