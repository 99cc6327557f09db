// Small helpers shared by the value's source files: the truncation of doubles to integers
// without undefined behaviour, and the character classes of the literal reader.
// Internal to src/core/: no other folder includes this.
#pragma once

#include <cstdint>

namespace core::detail {

// Toward zero; NaN and values outside the 64-bit range give INT64_MIN, as the processor's own
// truncation does, instead of undefined behaviour.
inline int64_t TruncateToInt64(double value) {
    if (!(value >= -0x1p63 && value < 0x1p63)) return INT64_MIN;
    return static_cast<int64_t>(value);
}

// As TruncateToInt64 for 32 bits.
inline int32_t TruncateToInt32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The low 32 bits of the truncated value: -1 gives 0xFFFFFFFF.
inline uint32_t TruncateToLow32(double value) { return static_cast<uint32_t>(TruncateToInt64(value)); }

inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

}  // namespace core::detail
