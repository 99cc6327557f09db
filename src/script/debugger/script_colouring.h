// The colouring of a script for the debugger's source view, taken from the script tokenizer
// itself: every token by its kind, and whatever the tokenizer passes over between tokens that is
// not blank (its comments) as comment. Not here: drawing the colours (the platform's view).
#pragma once

#include <vector>

#include "platform/debugger_form.h"
#include "platform/string.h"

namespace script {

// Spans in text order, not overlapping, covering every coloured stretch; plain stretches are
// left out. An empty text gives none.
std::vector<platform::ScriptStyleSpan> ColourScript(const platform::String& text);

}  // namespace script
