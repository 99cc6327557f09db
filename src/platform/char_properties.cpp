// The character properties of char_properties.h from ICU's character database.
#include "platform/char_properties.h"

#include <unicode/uchar.h>

namespace platform {

bool IsUnicodeLetter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)) != 0; }

bool IsUnicodeDigit(char32_t c) { return u_isdigit(static_cast<UChar32>(c)) != 0; }

uint32_t GetCharacterWidth(char32_t c) {
    const int width = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
    return (width == U_EA_FULLWIDTH || width == U_EA_WIDE) ? 2 : 1;
}

}  // namespace platform
