// What the chart's script methods share: reading value elements as numbers or date-times,
// property lists of "Name:value" texts, and the per-point properties of a series.
// Not here: the methods themselves (chart2_methods.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "chart2/chart2_series.h"
#include "core/value.h"

namespace chart2 {

// Element i of the values for a dimension whose reading is kind: none for a missing or none
// element; an undecided kind becomes date-time for a text holding ":", else number.
double ReadValueAt(const CNValue* values, uint32_t i, int8_t& kind);
// Whether element i exists and is not none.
bool HasElement(const CNValue* value, uint32_t i);
// The variable as n none elements (n 0 clears it); true for a null variable.
bool SetArray(CNValue* variable, uint32_t n);
// Each element split at its first ":" into a name and a one-text value; elements without ":"
// or with an empty name are skipped.
void ForEachProperty(const CNValue& list, const std::function<void(std::u16string_view, const CNValue&)>& apply);
// "Color", "X", "Y", "Z" and "DisplayValue" of the points from p on; false for another name.
bool SetPointProperty(Data& series, int32_t p, std::u16string_view name, const CNValue& value);
// The property of point p, or of every point for -1, as a one-dimensional value.
bool GetPointProperty(const Data& series, int32_t p, std::u16string_view name, CNValue& variable);
// Backslash-n and line feeds, one into the other.
platform::String UnescapeLineBreaks(std::u16string_view text);
platform::String EscapeLineBreaks(std::u16string_view text);

}  // namespace chart2
