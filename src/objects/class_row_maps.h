// FindClassRow: the row of a class's property table that carries a name, through a name-to-row
// map made the first time the table is asked and read without a lock ever after. Class tables are
// constant for the life of the program, so a map never changes once it is published.
// Not here: the common vocabulary or the custom properties (panel_object_properties.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/object.h"

namespace objects {

// The first row of the table named name; null for a null table, no rows or no such row.
const CNObject::PROPERTYINFO* FindClassRow(const CNObject::PROPERTYINFO* table, int32_t size, std::u16string_view name);

// True when no two named rows of the table share a name, so that a name stands for one row; true
// for a null table or no rows, false when the table's map could not be made.
bool ClassRowNamesUnique(const CNObject::PROPERTYINFO* table, int32_t size);

}  // namespace objects
