// BUILTINCONTEXT: the format tables a caller hands to the built-in functions with a call.
// Only the locale conversions read it; callers without tables pass null.
// Not here: the tables themselves (util's number, date-time and blink format tables).
#pragma once

#include "util/blink_ops.h"
#include "util/datetime_table_ops.h"
#include "util/number_format_ops.h"

// Borrowed pointers; the caller keeps the tables alive for the call. Any of them may be null.
struct BUILTINCONTEXT {
    util::NumberFormatOps::NUMBERFORMATTABLE* NumberFormats = nullptr;
    util::DateTimeTableOps::DATETIMEFORMATTABLE* DateTimeFormats = nullptr;
    util::BlinkOps::BLINKFORMATTABLE* BlinkFormats = nullptr;  // no built-in reads it
};
