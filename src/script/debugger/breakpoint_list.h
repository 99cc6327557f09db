// The saved breakpoint list at the start of an event script: "[BREAKPOINTS:" then 1-based line
// numbers separated by blanks, then "]" and the script proper. Reading the list, stripping it
// from the text and turning it into 0-based lines. Not here: applying the lines to statements
// (the script object does that after a compile); nothing writes the list back.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/string.h"

// The list part (from position 13 up to the first "]" after it; the rest of the text when no
// "]" follows); empty when the text does not begin with "[BREAKPOINTS" or the list is empty.
platform::String ExtractBreakpointList(const platform::String& script);
// Removes the prefix up to and including the first "]" from position 13 on; a text without the
// prefix, or without such "]", is left whole.
void StripBreakpointList(platform::String& script);
// The text without the prefix, for the dialog's view of the script; the text itself when it has
// none.
platform::String StripBreakpointListText(const platform::String& script);

namespace script {

// The 0-based lines of a list: each blank-separated part read as a number, truncated, minus 1;
// empty for an empty list.
std::vector<int32_t> BreakpointLines(const platform::String& list);

}  // namespace script
