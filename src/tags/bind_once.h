// Two services on top of the compiled bind expression: whether a bind text is one plain tag
// name, and the value of a bind text evaluated once. Not here: binds that live on (the owners
// keep their own parsers).
#pragma once

#include <string_view>

#include "objects/bind_script_parser.h"

// True when the text is exactly one name (blanks around it allowed) and then the end of the
// text; false for an empty text, a written ";", operators, literals, calls or braces.
bool IsSingleTagReference(std::u16string_view text);

// The value of the text compiled, started, evaluated and stopped once through the owner's
// connection point (count 1, the caller releases it); null for an empty text, a null owner, or a
// text that does not compile, start or give a value.
CNValue* EvaluateBindTextOnce(CNBindScriptParser::ConnectionPoint* owner, std::u16string_view text);
