// The outer syntax of one property's bind text: the options ";WATCH" and ";ONLYFIRSTIN", the
// direction markers "IN:", "OUT:", "INOUT:", and the direction prefix that tag-typed custom
// properties get. Not here: the expression language inside each direction (the tags folder).
#pragma once

#include <cstdint>

#include "platform/string.h"

// Splits a bind text. The options are cut out of text; watch becomes 0 (no ";WATCH"), -1
// (";WATCH" without a colon) or the number after the colon; input and output are assigned only
// when found (callers pass empty texts). Searches skip single-quoted parts. Never fails.
void ParseBindText(platform::String& text, platform::String& input, platform::String& output, int32_t& watch,
                   bool& onlyFirst, bool& autoColor);

namespace objects {

// The bind text of a tag-typed custom property (type 25 tag_in, 26 tag_out, 27 tag_inout): the
// missing direction prefix put before the tag text. False for type 0 or an empty text (bind
// text untouched); other types answer true and leave the bind text untouched.
bool MakeTagBindText(uint32_t type, const platform::String& text, platform::String& bindText);

}  // namespace objects
