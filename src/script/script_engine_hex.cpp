// Handles as hexadecimal texts, written and read back.
#include "script/script_engine_hex.h"

#include <limits>

platform::String FormatHexPointer(uintptr_t value) {
    constexpr int kDigits = 2 * sizeof(uintptr_t);
    char16_t digits[kDigits];
    for (int i = kDigits - 1; i >= 0; --i) {
        digits[i] = u"0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    }
    return platform::String(std::u16string_view(digits, kDigits));
}

namespace {

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

uintptr_t ParseHexNumber(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // As the C library's base-16 conversion: "0x" counts only when a digit follows.
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        HexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    uintptr_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0) break;
        if (value > (std::numeric_limits<uintptr_t>::max() >> 4)) return std::numeric_limits<uintptr_t>::max();
        value = (value << 4) | static_cast<uintptr_t>(d);
    }
    return value;
}
