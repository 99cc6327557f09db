// Type-checked printf-style formatting into platform::String: the format texts of the
// program ("%s,%u,%s\n", "%06X", "%.*g") with arguments that carry their own type.
// Output is the "C" locale's whatever setlocale says; floats never go through printf.
// Not a general formatting library: no positional arguments, no %n, no %a.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/string.h"

namespace platform {

namespace detail {

// One argument as the formatter sees it: a kind tag and the value, nothing owned.
// Strings are views into the caller's objects, which outlive the Format call.
struct FormatArg {
    enum class Kind : uint8_t { Int32, UInt32, Int64, UInt64, Double, Char, Pointer, Utf16, Utf8, NullText };
    Kind m_kind = Kind::Int32;
    union {
        int64_t m_int;    // Int32, Int64 (sign-extended)
        uint64_t m_uint;  // UInt32, UInt64, Char, Pointer
        double m_double;
        const char16_t* m_utf16;
        const char* m_utf8;
    };
    size_t m_length = 0;  // Utf16, Utf8

    FormatArg() : m_int(0) {}
};

template <typename T>
inline constexpr bool kUnsupportedFormatArg = false;

template <typename T>
FormatArg MakeFormatArg(const T& value) {
    using U = std::remove_cv_t<T>;
    FormatArg a;
    if constexpr (std::is_same_v<U, bool>) {
        a.m_kind = FormatArg::Kind::Int32;
        a.m_int = value ? 1 : 0;
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        // Before the text cases: nullptr would convert to a string view.
        a.m_kind = FormatArg::Kind::Pointer;
        a.m_uint = 0;
    } else if constexpr (std::is_same_v<U, char16_t>) {
        a.m_kind = FormatArg::Kind::Char;
        a.m_uint = value;
    } else if constexpr (std::is_enum_v<U>) {
        return MakeFormatArg(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_integral_v<U>) {
        if constexpr (std::is_signed_v<U>) {
            a.m_kind = sizeof(U) <= 4 ? FormatArg::Kind::Int32 : FormatArg::Kind::Int64;
            a.m_int = static_cast<int64_t>(value);
        } else {
            a.m_kind = sizeof(U) <= 4 ? FormatArg::Kind::UInt32 : FormatArg::Kind::UInt64;
            a.m_uint = static_cast<uint64_t>(value);
        }
    } else if constexpr (std::is_floating_point_v<U>) {
        a.m_kind = FormatArg::Kind::Double;
        a.m_double = static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<const U&, std::u16string_view> && !std::is_pointer_v<U> &&
                         !std::is_array_v<U>) {
        // String, std::u16string, std::u16string_view
        const std::u16string_view v = value;
        a.m_kind = FormatArg::Kind::Utf16;
        a.m_utf16 = v.data();
        a.m_length = v.size();
    } else if constexpr (std::is_convertible_v<const U&, std::string_view> && !std::is_pointer_v<U> &&
                         !std::is_array_v<U>) {
        // std::string, std::string_view: UTF-8
        const std::string_view v = value;
        a.m_kind = FormatArg::Kind::Utf8;
        a.m_utf8 = v.data();
        a.m_length = v.size();
    } else if constexpr (std::is_array_v<U> || std::is_pointer_v<U>) {
        using E = std::remove_cv_t<std::remove_pointer_t<std::decay_t<U>>>;
        const auto* p = static_cast<const E*>(value);
        if constexpr (std::is_same_v<E, char16_t>) {
            if (!p) {
                a.m_kind = FormatArg::Kind::NullText;
            } else {
                a.m_kind = FormatArg::Kind::Utf16;
                a.m_utf16 = p;
                a.m_length = std::char_traits<char16_t>::length(p);
            }
        } else if constexpr (std::is_same_v<E, char>) {
            if (!p) {
                a.m_kind = FormatArg::Kind::NullText;
            } else {
                a.m_kind = FormatArg::Kind::Utf8;
                a.m_utf8 = p;
                a.m_length = std::char_traits<char>::length(p);
            }
        } else if constexpr (std::is_array_v<U>) {
            static_assert(kUnsupportedFormatArg<T>, "Format: arrays other than char16_t/char texts are not arguments");
        } else {
            a.m_kind = FormatArg::Kind::Pointer;
            a.m_uint = reinterpret_cast<uintptr_t>(p);
        }
    } else {
        static_assert(kUnsupportedFormatArg<T>, "Format: unsupported argument type");
    }
    return a;
}

// The one out-of-line formatter behind Format and AppendFormat.
void FormatInto(std::u16string& out, std::u16string_view fmt, const FormatArg* args, size_t count);

}  // namespace detail

// Formats as C's snprintf does in the "C" locale, for %s %d %i %u %x %X %o %f %F %e %E %g %G
// %c %p %% with flags "- + space # 0", width, precision and '*'. Length modifiers l ll h hh
// I64 z are read and ignored: each argument formats at its own width (int32/uint32 or 64-bit).
// Rules where C would read garbage:
//  - %d/%i read the argument's bits as signed, %u/%x/%X/%o as unsigned, at the argument's own
//    width (so %u of -1 is 4294967295 and %d of 0xFFFFFFFFu is -1, as on 32-bit Windows);
//    a double under an integer conversion is truncated toward zero (clamped, NaN gives 0);
//    an integer under %f/%e/%g is converted to double; %c takes a char16_t or an integer.
//  - %s of a number prints it as %d, %u, %g, %c or %p would, padded to the %s width.
//  - A text argument under a numeric conversion, and a conversion with no argument left,
//    print nothing (no padding either); a text for '*' counts as no width or precision.
//  - %p prints upper-case hex with at least eight digits (the program's "%p" texts).
//  - Null char16_t/char pointers print "(null)"; an unknown conversion is copied as written.
//  - Widths and precisions above 65536 are taken as 65536.
//  - %#g keeps all its digits when rounding carries into a new place ("1.0e+02" for %#.2g of
//    99.5), as C and the Windows runtime do; glibc alone drops one there.
// Extra arguments are ignored. Empty fmt gives an empty string.
template <typename... Args>
String Format(std::u16string_view fmt, const Args&... args) {
    std::u16string out;
    if constexpr (sizeof...(Args) == 0) {
        detail::FormatInto(out, fmt, nullptr, 0);
    } else {
        const detail::FormatArg packed[] = {detail::MakeFormatArg(args)...};
        detail::FormatInto(out, fmt, packed, sizeof...(Args));
    }
    return String(std::move(out));
}

// What Format gives for "%f" of value with these flags, width and precision (taken as 65536
// above it, a negative precision as 0), without a format text to make and read.
struct FixedForm {
    int width = 0;
    int precision = 0;
    bool zeroPadded = false;  // the "0" flag
    bool plusSign = false;    // the "+" flag
};
String FormatFixed(double value, const FixedForm& form);
// The digits FormatFixed writes for a magnitude (at least 0) at that precision, as one integer
// (magnitude times 10^precision, the exact binary value rounded half to even): false where the
// magnitude (NaN, infinite, 2^53 or more) or the precision (20 or more) is too large for that.
inline bool FixedDigitsOf(double magnitude, int precision, uint64_t& digits) {
    static constexpr uint64_t kPowersOfTen[] = {1ull,
                                                10ull,
                                                100ull,
                                                1'000ull,
                                                10'000ull,
                                                100'000ull,
                                                1'000'000ull,
                                                10'000'000ull,
                                                100'000'000ull,
                                                1'000'000'000ull,
                                                10'000'000'000ull,
                                                100'000'000'000ull,
                                                1'000'000'000'000ull,
                                                10'000'000'000'000ull,
                                                100'000'000'000'000ull,
                                                1'000'000'000'000'000ull,
                                                10'000'000'000'000'000ull,
                                                100'000'000'000'000'000ull,
                                                1'000'000'000'000'000'000ull,
                                                10'000'000'000'000'000'000ull};
    if (precision < 0 || precision >= static_cast<int>(std::size(kPowersOfTen)) || !(magnitude < 9007199254740992.0))
        return false;
    uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    uint64_t significand = bits & ((uint64_t{1} << 52) - 1);
    if (biased != 0) significand |= uint64_t{1} << 52;
    // magnitude = significand * 2^-shift, shift at least 0 below 2^53.
    const int shift = biased == 0 ? 1074 : 1075 - biased;
    using Wide = unsigned __int128;
    const Wide scaled = static_cast<Wide>(significand) * kPowersOfTen[precision];
    Wide quotient = 0;
    if (shift == 0) {
        quotient = scaled;
    } else if (shift < 128) {
        quotient = scaled >> shift;
        const Wide rest = scaled & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
    }  // else scaled < 2^117 is below half of 2^shift: the value rounds to zero
    if (quotient >> 64 != 0) return false;
    digits = static_cast<uint64_t>(quotient);
    return true;
}

// Appends the formatted text to out; same rules as Format. Empty fmt appends nothing.
template <typename... Args>
void AppendFormat(String& out, std::u16string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        detail::FormatInto(out.str(), fmt, nullptr, 0);
    } else {
        const detail::FormatArg packed[] = {detail::MakeFormatArg(args)...};
        detail::FormatInto(out.str(), fmt, packed, sizeof...(Args));
    }
}

}  // namespace platform
