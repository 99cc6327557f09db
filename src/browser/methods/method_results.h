// How script methods of the browser write their answers into the result value beyond the
// plain setters: unsigned counts, and tables addressed by row and column.
// Not here: the plain setters (SetBool, SetString, SetArraySize ... on CNValue itself).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"

namespace browser {

// One number element holding the count read as unsigned (a negative 32-bit pattern becomes
// itself plus 4294967296).
inline void SetUnsignedNumber(CNValue& value, uint32_t count) { value.SetNumber(static_cast<double>(count)); }

// The number of columns of a value seen as a table: 0 without dimensions, 1 for one dimension,
// the size of the second dimension for two, else the element count divided by the size of the
// first dimension (0 when that size is 0).
uint32_t GetColumnCount(const CNValue& value);

// Makes the value two-dimensional (first size x second size), every element none; either size 0
// empties it. False, and empty, when the elements cannot be made.
bool SetArraySize2D(CNValue& value, uint32_t firstSize, uint32_t secondSize);

// Element first x (size of the second dimension) + second; an index at or past the element count
// is ignored.
void SetStringAt2D(CNValue& value, std::u16string_view text, uint32_t first, uint32_t second);
void SetNumberAt2D(CNValue& value, double number, uint32_t first, uint32_t second);
void SetBoolAt2D(CNValue& value, int32_t flag, uint32_t first, uint32_t second);

}  // namespace browser
