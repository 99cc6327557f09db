// Shared piece of the number and date-time format references: the option list in angle brackets
// ("<TZ=UTC><DTSep=T>" and "<TZ=UTC;DTSep=T>" mean the same). Not here: the reference grammar
// of either table, which differ in what comes before the options.
#pragma once

#include <string_view>

#include "platform/string.h"

namespace util {

// The options after a reference's '<': trailing spaces dropped, the final '>' removed and every
// "><" joined to ';'. False, out unspecified, when the text does not end with '>'.
bool JoinReferenceOptions(std::u16string_view afterOpeningBracket, platform::String& out);

}  // namespace util
