// The system and value built-ins: literal texts, Base64, line feed, repetition, qualities, the
// tick counter, computer name, addresses, printers, screen size, program and current folders,
// sleeping, and the drive queries ("Beep" to "GetDisplaySize" without the file functions).
// Not here: files and folders (file_builtins.h).
#pragma once

#include <span>
#include <vector>

#include "builtins/builtin_dispatch.h"

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetSystemFunctions();

// value repeated count times (count kept to 16 bits by the caller): one element gives one
// dimension of count elements; otherwise a new first dimension of count before the value's own.
// An empty value gives count none elements; count 0 an empty result.
void RepeatValueInto(CNValue& result, const CNValue& value, uint32_t count);

// value = one dimension of the texts (one text gives one element, none the empty value).
void SetTextArray(CNValue& value, const std::vector<platform::String>& texts);

}  // namespace builtins
