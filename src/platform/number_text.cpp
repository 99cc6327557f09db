// Number readers with the C library's rules in the "C" locale: integers by our own digit
// loop, doubles through strtod_l with a "C" locale made once, so setlocale never matters.
// Not a general number parser: no grouping, no locale digits, ASCII white space only.
#include "platform/number_text.h"

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

size_t SkipSpace(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    return i;
}

int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    return 99;
}

struct Digits {
    uint64_t m_magnitude = 0;
    bool m_negative = false;
    bool m_beyond64 = false;
    int m_end = 0;  // 0: no digits
};

// The shared front of wcstol/wcstoul/wcstoll: white space, sign, prefix, digits.
Digits ReadDigits(std::u16string_view text, int base) {
    Digits d;
    if (base < 0 || base == 1 || base > 36) return d;
    const size_t n = text.size();
    size_t i = SkipSpace(text);
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        d.m_negative = text[i] == u'-';
        ++i;
    }
    // "0x" counts only when a hex digit follows; "0xg" reads as 0 and stops at the 'x'.
    if ((base == 0 || base == 16) && i + 2 < n && text[i] == u'0' && (text[i + 1] | 0x20) == u'x' &&
        DigitValue(text[i + 2]) < 16) {
        i += 2;
        base = 16;
    } else if (base == 0) {
        base = (i < n && text[i] == u'0') ? 8 : 10;
    }
    const size_t start = i;
    const uint64_t b = static_cast<uint64_t>(base);
    for (; i < n; ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= base) break;
        const uint64_t v = static_cast<uint64_t>(digit);
        if (d.m_magnitude > (std::numeric_limits<uint64_t>::max() - v) / b) {
            d.m_beyond64 = true;  // keep reading: the end index covers all digits
        } else {
            d.m_magnitude = d.m_magnitude * b + v;
        }
    }
    if (i == start) return Digits();
    d.m_end = static_cast<int>(i);
    return d;
}

// Signed result with clamping at [-(limit+1), limit].
template <typename T>
ParsedNumber<T> ToSigned(const Digits& d) {
    ParsedNumber<T> r;
    r.m_end = d.m_end;
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (d.m_beyond64 || d.m_magnitude > limit + (d.m_negative ? 1 : 0)) {
        r.m_value = d.m_negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
        r.m_outOfRange = true;
    } else {
        // Modular conversion is exact here, also for the most negative value.
        r.m_value = static_cast<T>(d.m_negative ? 0 - d.m_magnitude : d.m_magnitude);
    }
    return r;
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The characters strtod may use after the white space; anything else ends the copy.
bool IsDoubleChar(char16_t c) {
    return DigitValue(c) < 36 || c == u'+' || c == u'-' || c == u'.' || c == u'(' || c == u')' || c == u'_';
}

}  // namespace

ParsedNumber<int32_t> ParseLong(std::u16string_view text, int base) {
    return ToSigned<int32_t>(ReadDigits(text, base));
}

ParsedNumber<int64_t> ParseInt64(std::u16string_view text, int base) {
    return ToSigned<int64_t>(ReadDigits(text, base));
}

ParsedNumber<uint32_t> ParseULong(std::u16string_view text, int base) {
    const Digits d = ReadDigits(text, base);
    ParsedNumber<uint32_t> r;
    r.m_end = d.m_end;
    if (d.m_beyond64 || d.m_magnitude > std::numeric_limits<uint32_t>::max()) {
        r.m_value = std::numeric_limits<uint32_t>::max();
        r.m_outOfRange = true;
    } else {
        const auto v = static_cast<uint32_t>(d.m_magnitude);
        r.m_value = d.m_negative ? 0u - v : v;
    }
    return r;
}

ParsedNumber<double> ParseDouble(std::u16string_view text) {
    const size_t start = SkipSpace(text);
    size_t stop = start;
    while (stop < text.size() && IsDoubleChar(text[stop])) ++stop;
    const size_t length = stop - start;
    if (length == 0) return {};

    // A plain decimal whole number of up to 15 digits is exact in a double, as strtod reads it:
    // most numbers read are such and need neither the copy nor the C library.
    const bool hasSign = text[start] == u'+' || text[start] == u'-';
    const size_t digits = length - (hasSign ? 1 : 0);
    if (digits >= 1 && digits <= 15) {
        int64_t whole = 0;
        size_t i = start + (hasSign ? 1 : 0);
        while (i < stop && text[i] >= u'0' && text[i] <= u'9') whole = whole * 10 + (text[i++] - u'0');
        if (i == stop) {
            ParsedNumber<double> r;
            r.m_value = text[start] == u'-' ? -static_cast<double>(whole) : static_cast<double>(whole);
            r.m_end = static_cast<int>(stop);
            return r;
        }
    }

    // strtod needs narrow text; the candidate characters are all ASCII.
    char stackBuffer[128];
    std::string heapBuffer;
    char* buffer = stackBuffer;
    if (length >= sizeof stackBuffer) {
        heapBuffer.assign(length, '\0');
        buffer = heapBuffer.data();
    }
    for (size_t i = 0; i < length; ++i) buffer[i] = static_cast<char>(text[start + i]);
    buffer[length] = '\0';

    const int savedErrno = errno;
    errno = 0;
    char* used = buffer;
    const locale_t c = CLocale();
    const double value = c ? strtod_l(buffer, &used, c) : std::strtod(buffer, &used);
    const bool outOfRange = errno == ERANGE;
    errno = savedErrno;
    if (used == buffer) return {};

    ParsedNumber<double> r;
    r.m_value = value;
    r.m_end = static_cast<int>(start + static_cast<size_t>(used - buffer));
    r.m_outOfRange = outOfRange;
    return r;
}

}  // namespace platform
