// Where the base library writes its trace lines. The trace log itself lives
// in a higher folder, which sets the sink at start-up; until then, and in
// tests that set none, a line goes nowhere. This is not a logger: no levels,
// no formatting, no file.
#pragma once

#include "platform/string.h"

namespace base {

using TraceSink = void (*)(const platform::String& text);

// Sets the function that receives every trace line; nullptr (the start value) drops them.
void SetTraceSink(TraceSink sink);

// Hands one line to the sink; does nothing when no sink is set.
void Trace(const platform::String& text);

}  // namespace base
