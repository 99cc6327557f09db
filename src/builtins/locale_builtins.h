// The locale conversions: numbers to text and back through the project's named number
// formats ("NL", "LN"), times to text and back through its named date-time formats ("TL",
// "LT"), and the daylight-saving test ("DST"). The only built-ins that need the call's context.
// Not here: the formats themselves (util's number and date-time format tables).
#pragma once

#include <span>

#include "builtins/builtin_dispatch.h"

namespace builtins {

// The family's entries for the dispatcher; never empty. Every entry requires a context, and a
// function declines (touching nothing) when the table it reads is null in it.
std::span<const CommonFunctionEntry> GetLocaleFunctions();

}  // namespace builtins
