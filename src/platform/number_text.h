// Reading numbers from UTF-16 text by the C library's rules (wcstol, wcstoul, _wtoi64,
// wcstod, _wtol, _wtof) at 32-bit Windows widths, always in the "C" locale: the decimal
// point is '.', whatever setlocale says. Writing numbers is Format's job (string_format.h).
// White space is the ASCII set: blank, tab, LF, VT, FF, CR.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The outcome of one read: the value, the index just past the last character used
// (0 when no number was read, even after white space), and whether the value was out of
// range (integers: clamped to the type's limit; doubles: +-HUGE_VAL, or 0 on underflow).
template <typename T>
struct ParsedNumber {
    T m_value{};
    int m_end = 0;
    bool m_outOfRange = false;
};

// wcstol at 32 bits: white space, optional sign, digits of `base` (2..36, or 0: "0x" hex,
// leading "0" octal, else decimal; base 16 also takes "0x"). Bad base or no digits: 0, end 0.
ParsedNumber<int32_t> ParseLong(std::u16string_view text, int base = 10);
// wcstoul at 32 bits: as ParseLong, a '-' negates in unsigned arithmetic; beyond 32 bits
// (either sign) gives UINT32_MAX. No digits: 0, end 0.
ParsedNumber<uint32_t> ParseULong(std::u16string_view text, int base = 10);
// _wtoi64 / wcstoll: as ParseLong at 64 bits. No digits: 0, end 0.
ParsedNumber<int64_t> ParseInt64(std::u16string_view text, int base = 10);
// wcstod in the "C" locale: white space, sign, decimal digits with '.' and exponent,
// "inf"/"infinity"/"nan"/"nan(chars)" in any case, hex floats ("0x1.8p3"). No number: 0, end 0.
ParsedNumber<double> ParseDouble(std::u16string_view text);

// _wtol: decimal, rest of the text ignored; no number gives 0, overflow the clamped limit.
inline int32_t Atol(std::u16string_view text) { return ParseLong(text, 10).m_value; }
// _wtoi64: decimal at 64 bits; no number gives 0, overflow the clamped limit.
inline int64_t Atoi64(std::u16string_view text) { return ParseInt64(text, 10).m_value; }
// _wtof: the rest of the text ignored; no number gives 0.0.
inline double Atof(std::u16string_view text) { return ParseDouble(text).m_value; }

}  // namespace platform
