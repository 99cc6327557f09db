// The string built-ins: lengths and widths, cutting and searching, joining, trimming and case,
// splitting into arrays, tokenizing and merging values ("StrLen" to "TokenizeStr").
// Lengths and positions count UTF-16 units. Not here: "StringFormat" (string_format.h) or
// number texts (number_text_builtins.h).
#pragma once

#include <span>

#include "builtins/builtin_dispatch.h"

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetStringFunctions();

}  // namespace builtins
