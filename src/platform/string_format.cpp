// The printf-style formatter behind platform::Format: parses the format text once, left
// to right, and writes each conversion straight into the output string.
// Integers are converted here and floats through std::to_chars, so no locale is consulted.
// Not a printf replacement: the conversions outside the documented subset are copied as text.
#include "platform/string_format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <system_error>

namespace platform::detail {

namespace {

constexpr int kMaxWidth = 65536;  // keeps "%999999999d" from asking for a gigabyte

struct Directive {
    bool m_left = false;
    bool m_plus = false;
    bool m_space = false;
    bool m_alt = false;
    bool m_zero = false;
    int m_width = 0;
    int m_precision = -1;  // -1: not given
    char16_t m_conv = 0;
};

bool IsText(const FormatArg& a) {
    return a.m_kind == FormatArg::Kind::Utf16 || a.m_kind == FormatArg::Kind::Utf8 ||
           a.m_kind == FormatArg::Kind::NullText;
}

// An argument as integer bits plus the width they were passed with.
struct IntBits {
    uint64_t m_bits = 0;
    bool m_wide = false;  // 64-bit argument
};

int64_t TruncateToInt64(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

IntBits ToIntBits(const FormatArg& a) {
    switch (a.m_kind) {
        case FormatArg::Kind::Int32:
            return {static_cast<uint64_t>(a.m_int), false};
        case FormatArg::Kind::Int64:
            return {static_cast<uint64_t>(a.m_int), true};
        case FormatArg::Kind::UInt32:
        case FormatArg::Kind::Char:
            return {a.m_uint, false};
        case FormatArg::Kind::UInt64:
        case FormatArg::Kind::Pointer:
            return {a.m_uint, true};
        case FormatArg::Kind::Double:
            return {static_cast<uint64_t>(TruncateToInt64(a.m_double)), true};
        default:
            return {0, false};
    }
}

int64_t SignedValue(IntBits v) {
    return v.m_wide ? static_cast<int64_t>(v.m_bits) : static_cast<int32_t>(static_cast<uint32_t>(v.m_bits));
}

uint64_t UnsignedValue(IntBits v) { return v.m_wide ? v.m_bits : static_cast<uint32_t>(v.m_bits); }

double ToDouble(const FormatArg& a) {
    switch (a.m_kind) {
        case FormatArg::Kind::Double:
            return a.m_double;
        case FormatArg::Kind::Int32:
        case FormatArg::Kind::Int64:
            return static_cast<double>(a.m_int);
        default:
            return static_cast<double>(a.m_uint);
    }
}

void AppendAscii(std::u16string& out, const char* p, size_t n) {
    const size_t at = out.size();
    out.resize(at + n);
    for (size_t i = 0; i < n; ++i) out[at + i] = static_cast<unsigned char>(p[i]);
}

void AppendFill(std::u16string& out, char16_t c, size_t n) {
    if (n > 0) out.append(n, c);
}

// prefix (sign, "0x"), then `zeros` zeros, then the digits; padded out to the width.
void AppendNumber(std::u16string& out, const Directive& directive, std::string_view prefix, size_t zeros,
                  std::string_view body, bool padWithZeros) {
    const size_t length = prefix.size() + zeros + body.size();
    const size_t pad =
        static_cast<size_t>(directive.m_width) > length ? static_cast<size_t>(directive.m_width) - length : 0;
    if (directive.m_left) {
        AppendAscii(out, prefix.data(), prefix.size());
        AppendFill(out, u'0', zeros);
        AppendAscii(out, body.data(), body.size());
        AppendFill(out, u' ', pad);
    } else if (padWithZeros) {
        AppendAscii(out, prefix.data(), prefix.size());
        AppendFill(out, u'0', zeros + pad);
        AppendAscii(out, body.data(), body.size());
    } else {
        AppendFill(out, u' ', pad);
        AppendAscii(out, prefix.data(), prefix.size());
        AppendFill(out, u'0', zeros);
        AppendAscii(out, body.data(), body.size());
    }
}

void AppendPaddedText(std::u16string& out, const Directive& directive, std::u16string_view text) {
    const size_t pad = static_cast<size_t>(directive.m_width) > text.size() ? directive.m_width - text.size() : 0;
    if (!directive.m_left) AppendFill(out, u' ', pad);
    out.append(text);
    if (directive.m_left) AppendFill(out, u' ', pad);
}

void FormatInteger(std::u16string& out, const Directive& directive, const FormatArg& a) {
    const IntBits bits = ToIntBits(a);
    const char16_t conv = directive.m_conv;
    bool negative = false;
    uint64_t magnitude;
    if (conv == u'd' || conv == u'i') {
        const int64_t s = SignedValue(bits);
        negative = s < 0;
        magnitude = negative ? 0 - static_cast<uint64_t>(s) : static_cast<uint64_t>(s);
    } else {
        magnitude = UnsignedValue(bits);
    }
    const unsigned base = (conv == u'x' || conv == u'X') ? 16 : conv == u'o' ? 8 : 10;
    const char* digitSet = conv == u'X' ? "0123456789ABCDEF" : "0123456789abcdef";

    char digits[24];  // 22 octal digits of 64 bits
    char* const end = digits + sizeof digits;
    char* p = end;
    if (!(magnitude == 0 && directive.m_precision == 0)) {  // "%.0d" of 0 prints no digit
        uint64_t m = magnitude;
        do {
            *--p = digitSet[m % base];
            m /= base;
        } while (m != 0);
    }
    const size_t count = static_cast<size_t>(end - p);
    size_t zeros = directive.m_precision > 0 && static_cast<size_t>(directive.m_precision) > count
                       ? directive.m_precision - count
                       : 0;

    char prefix[2];
    size_t prefixLength = 0;
    if (conv == u'd' || conv == u'i') {
        if (negative) {
            prefix[prefixLength++] = '-';
        } else if (directive.m_plus) {
            prefix[prefixLength++] = '+';
        } else if (directive.m_space) {
            prefix[prefixLength++] = ' ';
        }
    } else if (directive.m_alt && base == 16 && magnitude != 0) {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = conv == u'X' ? 'X' : 'x';
    } else if (directive.m_alt && base == 8 && zeros == 0 && (count == 0 || *p != '0')) {
        zeros = 1;  // '#' makes an octal number start with 0
    }
    AppendNumber(out, directive, std::string_view(prefix, prefixLength), zeros, std::string_view(p, count),
                 directive.m_zero && !directive.m_left && directive.m_precision < 0);
}

int ExponentOf(const char* begin, const char* end) {
    const char* e = begin;
    while (e < end && *e != 'e') ++e;
    if (e == end) return 0;
    int value = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, value);
    return value;
}

// Inserts '.' before the exponent (or at the end) when the text has none: the '#' flag.
char* EnsurePoint(char* begin, char* end) {
    char* e = begin;
    while (e < end && *e != '.' && *e != 'e') ++e;
    if (e < end && *e == '.') return end;
    for (char* q = end; q > e; --q) *q = q[-1];
    *e = '.';
    return end + 1;
}

// Fixed notation of a finite magnitude below 2^53 by integer arithmetic (FixedDigitsOf), as
// to_chars rounds it. Null when the value or the precision is too large for that; to_chars then
// writes it. About a fifth of to_chars' work on the usual precisions.
char* FixedByIntegers(char* buffer, double magnitude, int precision) {
    uint64_t quotient = 0;
    if (!FixedDigitsOf(magnitude, precision, quotient)) return nullptr;
    char digits[24];
    char* const digitsEnd = std::to_chars(digits, digits + sizeof digits, quotient).ptr;
    const size_t count = static_cast<size_t>(digitsEnd - digits);
    const size_t fraction = static_cast<size_t>(precision);
    // At least one integer digit: the missing leading ones are zeros; then the point goes in.
    char* end = buffer;
    for (size_t zeros = count > fraction ? 0 : fraction + 1 - count; zeros != 0; --zeros) *end++ = '0';
    std::memcpy(end, digits, count);
    end += count;
    if (fraction != 0) {
        char* const point = end - fraction;
        std::memmove(point + 1, point, fraction);
        *point = '.';
        ++end;
    }
    return end;
}

void FormatFloat(std::u16string& out, const Directive& directive, double value) {
    const char16_t conv = directive.m_conv;
    const bool upper = conv == u'F' || conv == u'E' || conv == u'G';
    const char16_t lower = static_cast<char16_t>(conv | 0x20);

    char sign[1];
    size_t signLength = 0;
    if (std::signbit(value)) {
        sign[signLength++] = '-';
    } else if (directive.m_plus) {
        sign[signLength++] = '+';
    } else if (directive.m_space) {
        sign[signLength++] = ' ';
    }
    const std::string_view signText(sign, signLength);

    if (!std::isfinite(value)) {
        const char* body = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        AppendNumber(out, directive, signText, 0, std::string_view(body, 3), false);
        return;
    }

    const double magnitude = std::fabs(value);
    const int precision = directive.m_precision < 0 ? 6 : directive.m_precision;
    // Fixed form: up to 309 integer digits, the point and the fraction; the rest fits in that.
    const size_t need = static_cast<size_t>(precision) + 330;
    char stackBuffer[512];
    std::unique_ptr<char[]> heapBuffer;
    char* buffer = stackBuffer;
    if (need > sizeof stackBuffer) {
        heapBuffer.reset(new char[need]);
        buffer = heapBuffer.get();
    }
    char* const limit = buffer + need - 2;  // room for EnsurePoint
    char* end = buffer;

    if (lower == u'f') {
        end = FixedByIntegers(buffer, magnitude, precision);
        if (!end) end = std::to_chars(buffer, limit, magnitude, std::chars_format::fixed, precision).ptr;
        if (directive.m_alt) end = EnsurePoint(buffer, end);
    } else if (lower == u'e') {
        end = std::to_chars(buffer, limit, magnitude, std::chars_format::scientific, precision).ptr;
        if (directive.m_alt) end = EnsurePoint(buffer, end);
    } else {
        const int p = precision == 0 ? 1 : precision;
        if (!directive.m_alt) {
            end = std::to_chars(buffer, limit, magnitude, std::chars_format::general, p).ptr;
        } else {
            // %#g keeps its trailing zeros, so choose the style as C does: by the exponent
            // the value has once rounded to p significant digits.
            end = std::to_chars(buffer, limit, magnitude, std::chars_format::scientific, p - 1).ptr;
            const int x = ExponentOf(buffer, end);
            if (p > x && x >= -4) {
                end = std::to_chars(buffer, limit, magnitude, std::chars_format::fixed, p - 1 - x).ptr;
            }
            end = EnsurePoint(buffer, end);
        }
    }
    if (upper) {
        for (char* q = buffer; q < end; ++q) {
            if (*q == 'e') *q = 'E';
        }
    }
    AppendNumber(out, directive, signText, 0, std::string_view(buffer, static_cast<size_t>(end - buffer)),
                 directive.m_zero && !directive.m_left);
}

void FormatChar(std::u16string& out, const Directive& directive, const FormatArg& a) {
    const char16_t ch = static_cast<char16_t>(ToIntBits(a).m_bits);
    AppendPaddedText(out, directive, std::u16string_view(&ch, 1));
}

void FormatPointer(std::u16string& out, const Directive& directive, const FormatArg& a) {
    const uint64_t value = UnsignedValue(ToIntBits(a));
    char digits[16];
    char* const end = digits + sizeof digits;
    char* p = end;
    uint64_t m = value;
    do {
        *--p = "0123456789ABCDEF"[m & 15];
        m >>= 4;
    } while (m != 0);
    while (end - p < 8) *--p = '0';
    Directive plain;
    plain.m_left = directive.m_left;
    plain.m_width = directive.m_width;
    AppendNumber(out, plain, {}, 0, std::string_view(p, static_cast<size_t>(end - p)), false);
}

void FormatText(std::u16string& out, const Directive& directive, const FormatArg& a) {
    const size_t most =
        directive.m_precision < 0 ? std::u16string_view::npos : static_cast<size_t>(directive.m_precision);
    if (a.m_kind == FormatArg::Kind::NullText) {
        // As glibc: a precision too short for the whole "(null)" prints nothing.
        AppendPaddedText(out, directive, most < 6 ? std::u16string_view() : std::u16string_view(u"(null)"));
    } else if (a.m_kind == FormatArg::Kind::Utf16) {
        AppendPaddedText(out, directive, std::u16string_view(a.m_utf16, a.m_length).substr(0, most));
    } else if (a.m_kind == FormatArg::Kind::Utf8) {
        const std::string_view utf8(a.m_utf8, a.m_length);
        bool ascii = true;
        for (const char c : utf8) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii) {
            const std::string_view cut = utf8.substr(0, most);
            const size_t pad = static_cast<size_t>(directive.m_width) > cut.size() ? directive.m_width - cut.size() : 0;
            if (!directive.m_left) AppendFill(out, u' ', pad);
            AppendAscii(out, cut.data(), cut.size());
            if (directive.m_left) AppendFill(out, u' ', pad);
        } else {
            // Rare: non-ASCII narrow text is decoded once, with the string type's own rules.
            const std::u16string wide = Utf8ToUtf16(utf8);
            AppendPaddedText(out, directive, std::u16string_view(wide).substr(0, most));
        }
    } else {
        // A number under %s prints as its own conversion would, padded to the %s width.
        Directive natural;
        natural.m_left = directive.m_left;
        natural.m_width = directive.m_width;
        switch (a.m_kind) {
            case FormatArg::Kind::Int32:
            case FormatArg::Kind::Int64:
                natural.m_conv = u'd';
                return FormatInteger(out, natural, a);
            case FormatArg::Kind::UInt32:
            case FormatArg::Kind::UInt64:
                natural.m_conv = u'u';
                return FormatInteger(out, natural, a);
            case FormatArg::Kind::Double:
                natural.m_conv = u'g';
                return FormatFloat(out, natural, a.m_double);
            case FormatArg::Kind::Char:
                return FormatChar(out, natural, a);
            default:
                return FormatPointer(out, natural, a);
        }
    }
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int ReadNumber(std::u16string_view fmt, size_t& j) {
    int value = 0;
    while (j < fmt.size() && IsDigit(fmt[j])) {
        value = std::min(kMaxWidth, value * 10 + (fmt[j] - u'0'));
        ++j;
    }
    return value;
}

}  // namespace

}  // namespace platform::detail

namespace platform {

String FormatFixed(double value, const FixedForm& form) {
    detail::Directive directive;
    directive.m_plus = form.plusSign;
    directive.m_zero = form.zeroPadded;
    directive.m_width = std::clamp(form.width, 0, detail::kMaxWidth);
    directive.m_precision = std::clamp(form.precision, 0, detail::kMaxWidth);
    directive.m_conv = u'f';
    std::u16string out;
    detail::FormatFloat(out, directive, value);
    return String(std::move(out));
}

}  // namespace platform

namespace platform::detail {

void FormatInto(std::u16string& out, std::u16string_view fmt, const FormatArg* args, size_t count) {
    size_t estimate = fmt.size();
    for (size_t k = 0; k < count; ++k) estimate += IsText(args[k]) ? args[k].m_length : 12;
    out.reserve(out.size() + estimate);
    size_t next = 0;
    auto nextArg = [&]() -> const FormatArg* { return next < count ? &args[next++] : nullptr; };
    // '*' takes an integer argument; a text or a missing one counts as not given.
    auto starArg = [&](int64_t& value) -> bool {
        const FormatArg* a = nextArg();
        if (!a || IsText(*a)) return false;
        value = SignedValue(ToIntBits(*a));
        return true;
    };

    const size_t n = fmt.size();
    size_t i = 0;
    while (i < n) {
        const size_t percent = fmt.find(u'%', i);
        if (percent == std::u16string_view::npos) {
            out.append(fmt.substr(i));
            break;
        }
        out.append(fmt.substr(i, percent - i));
        size_t j = percent + 1;

        Directive directive;
        for (; j < n; ++j) {
            const char16_t c = fmt[j];
            if (c == u'-') {
                directive.m_left = true;
            } else if (c == u'+') {
                directive.m_plus = true;
            } else if (c == u' ') {
                directive.m_space = true;
            } else if (c == u'#') {
                directive.m_alt = true;
            } else if (c == u'0') {
                directive.m_zero = true;
            } else {
                break;
            }
        }
        if (j < n && fmt[j] == u'*') {
            ++j;
            int64_t w = 0;
            if (starArg(w)) {
                if (w < 0) {
                    directive.m_left = true;
                    w = -w;
                }
                directive.m_width = static_cast<int>(std::min<int64_t>(w, kMaxWidth));
            }
        } else {
            directive.m_width = ReadNumber(fmt, j);
        }
        if (j < n && fmt[j] == u'.') {
            ++j;
            if (j < n && fmt[j] == u'*') {
                ++j;
                int64_t p = -1;
                starArg(p);
                directive.m_precision = p < 0 ? -1 : static_cast<int>(std::min<int64_t>(p, kMaxWidth));
            } else {
                directive.m_precision = ReadNumber(fmt, j);
            }
        }
        // Length modifiers: each argument already carries its width.
        if (j < n && (fmt[j] == u'h' || fmt[j] == u'l')) {
            const char16_t m = fmt[j++];
            if (j < n && fmt[j] == m) ++j;
        } else if (j < n && fmt[j] == u'z') {
            ++j;
        } else if (j + 2 < n && fmt[j] == u'I' && fmt[j + 1] == u'6' && fmt[j + 2] == u'4') {
            j += 3;
        }
        if (j >= n) {
            out.append(fmt.substr(percent));  // a lone '%' or an unfinished conversion at the end
            break;
        }
        directive.m_conv = fmt[j++];

        switch (directive.m_conv) {
            case u'%':
                out.push_back(u'%');
                break;
            case u'd':
            case u'i':
            case u'u':
            case u'x':
            case u'X':
            case u'o':
                if (const FormatArg* a = nextArg(); a && !IsText(*a)) FormatInteger(out, directive, *a);
                break;
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G':
                if (const FormatArg* a = nextArg(); a && !IsText(*a)) FormatFloat(out, directive, ToDouble(*a));
                break;
            case u'c':
                if (const FormatArg* a = nextArg(); a && !IsText(*a)) FormatChar(out, directive, *a);
                break;
            case u'p':
                if (const FormatArg* a = nextArg(); a && !IsText(*a)) FormatPointer(out, directive, *a);
                break;
            case u's':
                if (const FormatArg* a = nextArg()) FormatText(out, directive, *a);
                break;
            default:
                out.append(fmt.substr(percent, j - percent));
                break;
        }
        i = j;
    }
}

}  // namespace platform::detail
