// Number helpers of CQGlobal: truth values and numbers read from text, the
// clamped double-to-integer conversions, short decimal texts and digit grouping.
// The reading and writing rules themselves (C library, "C" locale) are platform's.
#include "util/text_ops.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/double_text.h"

namespace util {

using platform::String;

namespace {

using platform::EqualsNoCase;

bool IsTrueWord(std::u16string_view text) { return EqualsNoCase(text, u"TRUE") || EqualsNoCase(text, u"T"); }
bool IsFalseWord(std::u16string_view text) { return EqualsNoCase(text, u"FALSE") || EqualsNoCase(text, u"F"); }

// The range test also sends NaN to 0, as every comparison with it is false.
template <typename T>
T ClampToZero(double value, double low, double high) {
    return (value >= low && value <= high) ? static_cast<T>(value) : T{0};
}

// Trailing '0's and then a trailing '.' off a fixed-point text.
void StripFraction(std::u16string& text) {
    if (text.find(u'.') == std::u16string::npos) return;
    while (!text.empty() && text.back() == u'0') text.pop_back();
    if (!text.empty() && text.back() == u'.') text.pop_back();
}

// Groups a run of digits with ',' by a NUMBERFMT-style grouping (0-9 or 32).
bool GroupDigits(std::u16string_view digits, uint32_t grouping, std::u16string& out) {
    int first = 0;
    int rest = 0;
    if (grouping <= 9) {
        first = rest = static_cast<int>(grouping);
    } else if (grouping == 32) {
        first = 3;
        rest = 2;
    } else {
        return false;
    }
    const int n = static_cast<int>(digits.size());
    // Where separators go, counted from the right.
    std::u16string grouped;
    grouped.reserve(digits.size() * 2);
    int inGroup = 0;
    int groupSize = first;
    for (int i = n - 1; i >= 0; --i) {
        if (groupSize > 0 && inGroup == groupSize) {
            grouped += u',';
            inGroup = 0;
            groupSize = rest;
        }
        grouped += digits[static_cast<size_t>(i)];
        ++inGroup;
    }
    out.assign(grouped.rbegin(), grouped.rend());
    return true;
}

}  // namespace

// ---- Truth values and numbers from text.

bool TextOps::StringToBool(std::u16string_view text) {
    if (text.empty() || IsFalseWord(text)) return false;
    if (IsTrueWord(text)) return true;
    return platform::ParseDouble(text).m_value != 0;
}

bool TextOps::StringToBoolYN(std::u16string_view text) {
    if (text.empty() || IsFalseWord(text)) return false;
    if (IsTrueWord(text)) return true;
    if (EqualsNoCase(text, u"Y")) return true;
    if (EqualsNoCase(text, u"N")) return false;
    return platform::ParseDouble(text).m_value != 0;
}

double TextOps::TextToDouble(std::u16string_view text) {
    if (IsTrueWord(text)) return 1;
    if (IsFalseWord(text)) return 0;
    if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        return platform::ParseULong(text.substr(2), 16).m_value;
    }
    // Commas count for nothing; only a text that has one is copied without them.
    if (text.find(u',') == std::u16string_view::npos) return platform::ParseDouble(text).m_value;
    std::u16string plain(text);
    std::erase(plain, u',');
    return platform::ParseDouble(plain).m_value;
}

double TextOps::TextToNumberBase(std::u16string_view text, int base) {
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) text.remove_prefix(1);
    const double value = base == 10 ? platform::ParseDouble(text).m_value
                                    : static_cast<double>(platform::ParseULong(text, base).m_value);
    return (negative && value != 0) ? -value : value;
}

// ---- Double to integer.

int8_t TextOps::DoubleToSByte(double value) { return ClampToZero<int8_t>(value, -128.0, 127.0); }
uint8_t TextOps::DoubleToByte(double value) { return ClampToZero<uint8_t>(value, 0.0, 255.0); }
int16_t TextOps::DoubleToShort(double value) { return ClampToZero<int16_t>(value, -32768.0, 32767.0); }
uint16_t TextOps::DoubleToUShort(double value) { return ClampToZero<uint16_t>(value, 0.0, 65535.0); }
uint32_t TextOps::DoubleToULong(double value) { return ClampToZero<uint32_t>(value, 0.0, 4294967295.0); }

// ---- Decimal texts.

void TextOps::FormatDouble(double value, String& out) {
    DoubleText buffer;
    out.str().assign(FormatDoubleText(value, buffer));
}

namespace {

// "00" to "99", for writing a number's digits two at a time.
constexpr std::array<char16_t, 200> kDigitPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
        pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
    }
    return pairs;
}();

// Writes the digits of a number of exactly `digits` digits (leading zeros kept) to the left of
// begin; returns the new start.
char16_t* PutDigitsLeft(char16_t* begin, uint32_t number, int digits) {
    for (; digits >= 2; digits -= 2) {
        begin -= 2;
        std::copy_n(&kDigitPairs[2 * (number % 100)], 2, begin);
        number /= 100;
    }
    if (digits > 0) *--begin = static_cast<char16_t>(u'0' + number);
    return begin;
}

// Writes a whole number's digits to the left of begin; returns the new start. Those of 32 bits,
// the usual ones, are divided in 32 bits.
char16_t* PutWholeLeft(char16_t* begin, uint64_t wide) {
    while (wide > UINT32_MAX) {
        begin -= 2;
        std::copy_n(&kDigitPairs[2 * (wide % 100)], 2, begin);
        wide /= 100;
    }
    auto units = static_cast<uint32_t>(wide);
    while (units >= 100) {
        begin -= 2;
        std::copy_n(&kDigitPairs[2 * (units % 100)], 2, begin);
        units /= 100;
    }
    if (units >= 10) {
        begin -= 2;
        std::copy_n(&kDigitPairs[2 * units], 2, begin);
    } else {
        *--begin = static_cast<char16_t>(u'0' + units);
    }
    return begin;
}

// The texts the fast way leaves: infinities, NaN, and numbers whose eight decimals need the
// general conversion. Apart, so that the usual call sets up no frame for them.
[[gnu::noinline]] std::u16string_view FormatDoubleTextSlow(double value, DoubleText& buffer) {
    if (!std::isfinite(value)) {
        std::u16string text = platform::Format(u"%.8f", value).str();
        StripFraction(text);
        const size_t length = std::min(text.size(), std::size(buffer.units));
        std::copy_n(text.begin(), length, buffer.units);
        return {buffer.units, length};
    }
    char text[std::size(buffer.units)];
    char* last = text;
    if (std::signbit(value)) *last++ = '-';
    last = std::to_chars(last, text + sizeof text, std::fabs(value), std::chars_format::fixed, 8).ptr;
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
    // A negative value that rounds away to nothing would otherwise read "-0".
    if (last - text == 2 && text[0] == '-' && text[1] == '0') {
        text[0] = '0';
        last = text + 1;
    }
    const auto length = static_cast<size_t>(last - text);
    for (size_t i = 0; i < length; ++i) buffer.units[i] = static_cast<char16_t>(text[i]);
    return {buffer.units, length};
}

}  // namespace

std::u16string_view FormatDoubleText(double value, DoubleText& buffer) {
    // What "%.8f" writes (the sign, then the magnitude in fixed form), made here without the
    // format parser: every bound number passes through this on its way to a text.
    const double magnitude = std::fabs(value);
    // Whole below 10^15 when the integer it truncates to converts back to it (no libm call);
    // NaN fails the range tests.
    uint64_t units = 0;
    bool whole = false;
    if (magnitude < 1e15) {
        // Signed conversions both ways: one instruction each, where unsigned ones take several.
        const auto truncated = static_cast<int64_t>(magnitude);
        units = static_cast<uint64_t>(truncated);
        whole = static_cast<double>(truncated) == magnitude;
    }
    // Written from the right, straight in UTF-16: the fraction without its trailing zeros, then
    // the whole part.
    char16_t* begin = buffer.units + std::size(buffer.units);
    if (!whole) {
        // Below 2^24 a double is within 0.2 of a hundred-millionth of the nearest eight-decimal
        // number; when it is exactly the double nearest to one, that number is the "%.8f" text.
        if (!(magnitude < 16777216.0)) return FormatDoubleTextSlow(value, buffer);
        const double scaled = magnitude * 1e8;
        const auto all = static_cast<int64_t>(scaled);
        if (static_cast<double>(all) != scaled || scaled / 1e8 != magnitude) return FormatDoubleTextSlow(value, buffer);
        units = static_cast<uint64_t>(all) / 100000000;
        auto fraction = static_cast<uint32_t>(all % 100000000);  // not 0: the number is not whole
        int digits = 8;
        if (fraction % 10000 == 0) {
            fraction /= 10000;
            digits -= 4;
        }
        if (fraction % 100 == 0) {
            fraction /= 100;
            digits -= 2;
        }
        if (fraction % 10 == 0) {
            fraction /= 10;
            digits -= 1;
        }
        begin = PutDigitsLeft(begin, fraction, digits);
        *--begin = u'.';
    }
    begin = PutWholeLeft(begin, units);
    // A negative zero reads "0", not "-0".
    if (std::signbit(value) && !(whole && magnitude == 0)) *--begin = u'-';
    return {begin, static_cast<size_t>(buffer.units + std::size(buffer.units) - begin)};
}

String TextOps::DoubleToString(double value) {
    String out;
    FormatDouble(value, out);
    return out;
}

void TextOps::FormatFloat(float value, String& out) { FormatDouble(static_cast<double>(value), out); }

String TextOps::FloatToString(float value) {
    String out;
    FormatFloat(value, out);
    return out;
}

double TextOps::RoundToSixDecimals(double value) {
    return platform::ParseDouble(platform::Format(u"%f", value).view()).m_value;
}

double TextOps::IncrementLastDigit(double value) {
    if (value == std::floor(value)) return value + 1;
    std::u16string text = platform::Format(u"%f", value).str();
    StripFraction(text);
    const size_t dot = text.find(u'.');
    const int decimals = dot == std::u16string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    return value + std::pow(0.1, decimals);
}

String TextOps::InsertDigitGrouping(std::u16string_view numberText, uint32_t grouping) {
    std::u16string_view digits = numberText;
    std::u16string_view fraction;
    if (const size_t dot = digits.find(u'.'); dot != std::u16string_view::npos) {
        fraction = digits.substr(dot);
        digits = digits.substr(0, dot);
    }
    std::u16string_view sign;
    if (!digits.empty() && (digits[0] == u'-' || digits[0] == u'+')) {
        sign = digits.substr(0, 1);
        digits.remove_prefix(1);
    }
    if (digits.empty() || !IsDigitText(digits)) return String(numberText);
    std::u16string grouped;
    // The grouped digits must fit 256 characters with their terminator.
    if (!GroupDigits(digits, grouping, grouped) || grouped.size() > 255) return String(numberText);
    std::u16string out(sign);
    out += grouped;
    out += fraction;
    return String(std::move(out));
}

int32_t TextOps::ScaleAtLeastOne(int32_t value, double factor) {
    const int32_t scaled = DoubleToLong(static_cast<double>(value) * factor);
    return scaled < 1 ? 1 : scaled;
}

}  // namespace util
