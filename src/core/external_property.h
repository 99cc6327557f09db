// Hooks through which an embedding could handle members of object elements that the script
// executer and property values do not know. Nothing handles them yet: every hook answers 0,
// and the callers then go on with their own handling.
#pragma once

#include <string_view>

#include "core/value.h"

// Reading member name of an object element into result; 0: not handled.
int GetExternalProperty(CQRefCnt* object, std::u16string_view name, CNValue& result);
// Writing a property value that has no owner object; 0: not handled.
int SetExternalProperty(CNValue& value);
// Writing value into the elements of member name of an object element at the index values;
// 0: not handled.
int SetExternalPropertyElement(CQRefCnt* object, std::u16string_view name, const CNValue::IndexArray& indexes,
                               const CNValue& value);
