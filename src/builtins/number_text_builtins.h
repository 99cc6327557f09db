// The built-ins of number texts and base conversions: "CNumStr" (and "NS"), "CNumToExp", the
// hexadecimal, octal and binary texts and their reverse, "CInt" and "GetRemainder".
// Numbers are written in the "C" locale whatever the process locale is. Not here: the project's
// named number formats (the locale conversions) or "Format", which has no function.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "builtins/builtin_dispatch.h"
#include "platform/string.h"
#include "platform/string_format.h"

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetNumberTextFunctions();

// The fixed form of "CNumStr", as the printf conversion "%+08.2f" or "%.3f" gives it: zeros pad
// only a width above 0; a negative decimals count counts as 0.
platform::FixedForm FixedFormOf(int32_t decimals, int32_t width, bool blankPadding, bool plusSign);

// The value as "%.<digits>e" writes it with at least three exponent digits (1.500000e+003);
// digits below 0 count as 0; upper case turns every 'e' into 'E'. Infinite and not-a-number
// values give "inf", "-inf" and "nan" ("INF" ... in upper case).
platform::String FormatExponentText(double value, int32_t digits, bool upperCase);

// The value in base 2 without leading zeros ("0" for zero), padded on the left to width with '0'
// or, with blankPadding, blanks; a width at or below the digit count adds nothing, and a width
// above 65536 counts as 65536 (the cap of the printf conversions).
platform::String FormatBinaryText(uint32_t value, int32_t width, bool blankPadding);

}  // namespace builtins
