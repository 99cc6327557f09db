// The built-ins of colours, selection and time texts: "RGB", the colour part getters,
// "SelectVal", "GradientColor", "CTimeStr" and "CTimeSpanStr" (with their short aliases).
// Not here: the project's named date-time formats (the locale conversions).
#pragma once

#include <span>

#include "builtins/builtin_dispatch.h"

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetColourTimeFunctions();

}  // namespace builtins
