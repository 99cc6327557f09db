// The non-ASCII half of the script character classes, answered by ICU's character properties.
// Not here: the ASCII fast paths, which stay inline in the header.
#include "script/char_class.h"

#include <unicode/uchar.h>

namespace script::detail {

bool IsUnicodeLetter(char16_t c) { return u_isalpha(static_cast<UChar32>(c)) != 0; }

bool IsUnicodeDigit(char16_t c) { return u_isdigit(static_cast<UChar32>(c)) != 0; }

}  // namespace script::detail
