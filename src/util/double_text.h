// A number's short decimal text written into a buffer the caller holds, for callers that only
// compare or copy it (a bound label's text): no string is made for it.
// Not here: the string forms (CQGlobal::FormatDouble, DoubleToString in text_ops.h).
#pragma once

#include <string_view>

namespace util {

// Room for any such text: the sign, up to 309 integer digits, the point and 8 decimals.
struct DoubleText {
    char16_t units[352];
};

// "%.8f" without trailing zeros and '.' (never "-0"); "inf"/"nan" as the C library writes them.
// The text lives in buffer.
std::u16string_view FormatDoubleText(double value, DoubleText& buffer);

}  // namespace util
