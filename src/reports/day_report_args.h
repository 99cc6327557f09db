// The script arguments of the day report objects read in call order from a copy of the engine's
// list (a call handed on to a base still sees every argument), and the time argument rule.
// Not here: the methods themselves.
#pragma once

#include <cstdint>

#include "builtins/builtin_args.h"
#include "core/value.h"

namespace reports {

// Element 0 as a UTC FILETIME: a time as it is, a text read as a date-time literal; 0 for a null
// value, anything else or a text that does not read.
uint64_t TimeFromValue(const CNValue* value);

// Takes the next argument as a time; 0 when none is left.
inline uint64_t PopArgAsTime(CNValue::ArgumentList& args) { return TimeFromValue(builtins::PopArg(args)); }

}  // namespace reports
