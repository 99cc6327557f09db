// "StringFormat": one text built from a printf-style format and up to twenty value texts.
// The format is a script's text, so it never reaches a C formatter: our own formatter reads the
// text conversion and the percent sign only. Not here: number texts ("CNumStr" and its kin).
#pragma once

#include <span>
#include <string_view>

#include "builtins/builtin_dispatch.h"
#include "platform/string.h"

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetStringFormatFunctions();

// The format with each "%s" replaced by the next text: the flag '-' left-justifies, a width pads
// with blanks (widths above 65536 count as 65536), a precision keeps at most that many units, an
// 'l' or 'w' before the 's' changes nothing; "%%" gives '%'. A "%s" with no text left gives
// nothing; every other conversion ("%d", "%n", "%5.2f", a lone '%') is written as it stands.
// Texts without a conversion are ignored. An empty format gives an empty text.
platform::String FormatTexts(std::u16string_view format, std::span<const platform::String> texts);

}  // namespace builtins
