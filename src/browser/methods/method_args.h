// The argument readers of the browser's script method dispatchers (root, dialogs, view
// controls, bind functions): each takes the next argument in script order off the list (the
// engine keeps the first argument at the back), removes it and converts element 0 of it.
// The forms the built-in functions already have are used under their names here; the rest are
// added. Not here: argument counts, which each dispatcher tests before it takes arguments.
#pragma once

#include <cstdint>

#include "builtins/builtin_args.h"
#include "core/value.h"

namespace browser {

using ArgumentList = CNValue::ArgumentList;

// The value itself; null for a null entry or (nothing removed) for an empty list.
using builtins::PopArg;
// The display text of element 0, or the default for no argument, a null entry, no elements, a
// none element, or (without allowEmpty) an empty text.
using builtins::PopArgAsString;
// Element 0 as a bool; the default for no argument, a null entry, no elements or a none element.
using builtins::PopArgAsBool;
// Element 0 truncated toward zero; 0 outside the signed 32-bit range and for a missing value.
using builtins::PopArgAsInt;
// As PopArgAsInt; the default for no argument, a null entry, no elements or a none element.
using builtins::PopArgAsIntOr;
// Element 0 truncated; 0 outside 0..4294967295 and for a missing value.
using builtins::PopArgAsUInt;

// The value itself, for a caller that has tested the count; an empty list still gives null
// rather than a read past the end.
inline CNValue* PopArgUnchecked(ArgumentList& args) { return builtins::PopArgValue(args); }

// The display text of element 0 ("N/A" for a none element); empty for a null entry, a value
// without elements or an empty list.
inline platform::String PopArgAsText(ArgumentList& args) { return builtins::PopArgText(args); }

// As PopArgAsText, but a none element gives the empty text too.
inline platform::String PopArgAsTextOrEmpty(ArgumentList& args) { return builtins::PopArgTextOrEmpty(args); }

// Element 0 as a number; 0.0 for a null entry, a value without elements or an empty list.
inline double PopArgAsNumber(ArgumentList& args) { return builtins::PopArgNumber(args); }

// Element 0 as the value's own bool word (any non-zero word is true); 0 for a null entry, a
// value without elements or an empty list.
int32_t PopArgAsFlag(ArgumentList& args);

// As PopArgAsUInt; the default for no argument, a null entry, no elements or a none element.
uint32_t PopArgAsUIntOr(ArgumentList& args, uint32_t defaultValue);

// Element 0 as a 64-bit integer: a number truncated toward zero, a time its FILETIME count, a
// text read as a date-time literal (0 when it does not read); 0 for other kinds and for a null
// entry, a value without elements or an empty list.
int64_t PopArgAsInt64(ArgumentList& args);

// Element 0 as a 32-bit word without range check (the low 32 bits of the truncated number, a
// text read as a number); an object element gives the object's id in the live-object registry.
// 0 for a null entry, a value without elements or an empty list.
int32_t PopArgAsIntOrObject(ArgumentList& args);

}  // namespace browser
