// The character classes of the script language, on single UTF-16 units: letters and digits by
// the Unicode character database (not by the C library's locale), number digits ASCII only.
// Not here: blanks and operator characters, which the tokenizer lists itself.
#pragma once

#include "platform/char_properties.h"

namespace script {

// A letter of any script; a surrogate half is no letter.
inline bool IsLetter(char16_t c) {
    if (c < 0x80) return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
    return platform::IsUnicodeLetter(c);
}

// What may follow the first character of a name: a letter or a decimal digit of any script.
inline bool IsLetterOrDigit(char16_t c) {
    if (c < 0x80) return ((c | 0x20) >= u'a' && (c | 0x20) <= u'z') || (c >= u'0' && c <= u'9');
    return platform::IsUnicodeLetter(c) || platform::IsUnicodeDigit(c);
}

// The digits of number constants: 0-9 only, so that every number text reads back as a number.
inline bool IsDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool IsHexDigit(char16_t c) { return IsDecimalDigit(c) || ((c | 0x20) >= u'a' && (c | 0x20) <= u'f'); }

}  // namespace script
