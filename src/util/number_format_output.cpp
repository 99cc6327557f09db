// Formatting a value under a number format record and reading such text back, plus the
// decimal rounding helpers that work on the value's 8-decimal text.
// Digits come from std::to_chars and our own loops, never from printf, so the process locale
// (setlocale) cannot change a result. Not here: keys, references or the table.
#include "util/number_format_ops.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/text_ops.h"

using platform::String;

namespace util {

namespace {

// The widest text a display length pads a number to.
constexpr int32_t kMaxDisplayLength = 4096;
// Decimal counts up to this go through a stack buffer; more through Format (which caps them).
constexpr int kStackDecimals = 64;
// Fixed form of the largest double: 309 integer digits, the point and the decimals.
constexpr size_t kFixedBufferSize = 320 + kStackDecimals;

void AppendAscii(std::u16string& out, const char* first, const char* last) {
    // Grown once: the digits of every formatted number come through here.
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(last - first));
    char16_t* to = out.data() + start;
    for (const char* p = first; p < last; ++p) *to++ = static_cast<char16_t>(*p);
}

// Trailing '0's and then a trailing '.' off a fixed-point text; a text without '.' stays.
char* StripFraction(char* first, char* last) {
    const char* point = first;
    while (point < last && *point != '.') ++point;
    if (point == last) return last;
    while (last > first && last[-1] == '0') --last;
    if (last > first && last[-1] == '.') --last;
    return last;
}

void StripFraction(std::u16string& text) {
    if (text.find(u'.') == std::u16string::npos) return;
    while (!text.empty() && text.back() == u'0') text.pop_back();
    if (!text.empty() && text.back() == u'.') text.pop_back();
}

// An unsigned 32-bit integer in base 2, 8 or 16.
void AppendUnsigned(std::u16string& out, uint32_t value, unsigned shift, const char* digitSet) {
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    const uint32_t mask = (1u << shift) - 1;
    do {
        *--p = digitSet[value & mask];
        value >>= shift;
    } while (value != 0);
    AppendAscii(out, p, end);
}

// The fixed form with that many decimals (0 to 8) of a value that is a whole number of units of
// its last place (12.5 with one decimal), written from that whole number; false for any other
// value, which to_chars rounds from its exact binary value. Below 2^52 units a double is within
// less than half a unit of that decimal number, so to_chars would write the same digits.
bool AppendWholeUnits(char* buffer, char*& end, double value, int precision) {
    static constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static constexpr uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (precision < 0 || precision > 8) return false;
    const double scale = kScales[precision];
    const double units = std::fabs(value) * scale;
    if (!(units < 4503599627370496.0) || units != std::trunc(units) || units / scale != std::fabs(value)) return false;
    end = buffer;
    if (std::signbit(value)) *end++ = '-';
    const auto whole = static_cast<uint64_t>(units);
    end = std::to_chars(end, buffer + kFixedBufferSize, whole / kPowers[precision]).ptr;
    if (precision == 0) return true;
    *end++ = '.';
    uint64_t fraction = whole % kPowers[precision];
    for (int i = precision - 1; i >= 0; --i) {
        end[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    end += precision;
    return true;
}

// The digits of a non-negative value by the record's base: base 10 as "%.<n>f" or, without a
// decimal count, the shortest form; bases 2, 8 and 16 from the truncated unsigned 32-bit value.
void AppendDigits(std::u16string& out, double value, int32_t base, bool upperCaseHex, int32_t decimals) {
    switch (base) {
        case 10: {
            char buffer[kFixedBufferSize];
            if (decimals > kStackDecimals) {
                out += platform::Format(u"%.*f", decimals, value).view();
                return;
            }
            const int precision = decimals >= 0 ? decimals : 8;
            char* end = buffer;
            if (!AppendWholeUnits(buffer, end, value, precision))
                end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision).ptr;
            if (decimals < 0) end = StripFraction(buffer, end);
            AppendAscii(out, buffer, end);
            return;
        }
        case 2:
            AppendUnsigned(out, TextOps::DoubleToULong(value), 1, "01");
            return;
        case 8:
            AppendUnsigned(out, TextOps::DoubleToULong(value), 3, "01234567");
            return;
        case 16:
            AppendUnsigned(out, TextOps::DoubleToULong(value), 4,
                           upperCaseHex ? "0123456789ABCDEF" : "0123456789abcdef");
            return;
        default:
            return;  // no other base is ever stored
    }
}

// Separators in front of the digit groups of out[bodyStart..]: groups counted leftwards from
// the decimal point (or the end), the last size repeating, never in front of the first
// character. A size of 0 ends the grouping; so does a negative one, which would never end.
void InsertGroupSeparators(std::u16string& out, size_t bodyStart, size_t point, const std::vector<int32_t>& grouping,
                           char16_t separator) {
    const int64_t length = static_cast<int64_t>(out.size() - bodyStart);
    int64_t used = point == std::u16string::npos ? 0 : static_cast<int64_t>(out.size() - point);
    for (size_t index = 0;; ++index) {
        const int32_t size = grouping[index < grouping.size() ? index : grouping.size() - 1];
        if (size <= 0) return;
        used += size;
        if (used >= length) return;
        // Right to left, so the places still to come are not moved by this insertion.
        out.insert(bodyStart + static_cast<size_t>(length - used), 1, separator);
    }
}

// Base to a power, the exponent in 64 bits (the negation of -2^31 does not fit 32) and clamped:
// beyond 2100 places every base above 1 gives 0 or infinity anyway.
double PowerOf(int32_t base, int64_t exponent) {
    return std::pow(static_cast<double>(base), static_cast<double>(std::clamp<int64_t>(exponent, -2100, 2100)));
}

// A fixed-point text "I.F" with the point moved `shift` places to the right (left when
// negative): no trailing fraction zeros, a point only when fraction digits remain, "0" in front
// of the point for values below 1.
std::u16string ShiftPoint(std::u16string text, int32_t shift) {
    StripFraction(text);
    size_t point = text.find(u'.');
    if (point == std::u16string::npos) point = text.size();
    std::u16string digits = text.substr(0, point);
    if (point < text.size()) digits += text.substr(point + 1);
    const int64_t newPoint = static_cast<int64_t>(point) + shift;
    const int64_t count = static_cast<int64_t>(digits.size());

    std::u16string result;
    if (newPoint <= 0) {
        result = u"0.";
        result.append(static_cast<size_t>(-newPoint), u'0');
        result += digits;
    } else if (newPoint >= count) {
        result = std::move(digits);
        result.append(static_cast<size_t>(newPoint - count), u'0');
    } else {
        result = digits.substr(0, static_cast<size_t>(newPoint));
        result += u'.';
        result += digits.substr(static_cast<size_t>(newPoint));
    }
    // Moving right leaves the zeros of "0.0015" in front: keep one digit before the point.
    size_t firstDigit = 0;
    const size_t integerEnd = std::min(result.find(u'.'), result.size());
    while (firstDigit + 1 < integerEnd && result[firstDigit] == u'0') ++firstDigit;
    result.erase(0, firstDigit);
    if (result.find(u'.') != std::u16string::npos) StripFraction(result);
    return result;
}

// Adds one unit in the last place of a digit text with at most one '.'; a carry out of the
// first digit adds a leading "1".
void IncrementLastPlace(std::u16string& text) {
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == u'.') continue;
        if (text[i] != u'9') {
            ++text[i];
            return;
        }
        text[i] = u'0';
    }
    text.insert(text.begin(), u'1');
}

bool IsFixedText(const std::u16string& text) { return !text.empty() && text.front() >= u'0' && text.front() <= u'9'; }

}  // namespace

void NumberFormatOps::NUMBERFORMAT::Format(String& out, int32_t quality, bool noValue, double value, int32_t status,
                                           int32_t decimals) const {
    if (value == 0) value = 0.0;  // negative zero gets no sign

    const String* qualityText = nullptr;
    if (status == kStatusUncertain) {
        qualityText = &QualityUncertain;
    } else if (status == kStatusBad && !BadShowsValue) {
        qualityText = &QualityBad;
    } else if (quality == kQualityBad && !BadShowsValue) {
        qualityText = &QualityBad;
    } else if (quality == kQualityUncertain) {
        qualityText = &QualityUncertain;
    } else if (noValue) {
        qualityText = &QualityNA;
    }
    if (qualityText != nullptr) {
        out = *qualityText;
        return;
    }

    // The sign is settled before rounding: -0.004 with two decimals keeps its minus.
    const bool negative = value < 0;
    if (negative) value = -value;
    if (std::isnan(value)) value = std::fabs(value);  // a NaN has no sign to show
    if (DecimalPointMoving != 0) value *= PowerOf(Base, DecimalPointMoving);
    const int32_t count = decimals >= 0 ? decimals : DecimalPlaces;

    std::u16string& text = out.str();
    text.clear();
    // Empty parts are left out rather than appended: most formats have no header or footer.
    if (!Header.IsEmpty()) text += Header.view();
    const std::u16string_view sign = negative ? NegativeSign.view() : PositiveSign.view();
    switch (NegativeNumberFormat) {
        case 0:
            if (negative) text += u'(';
            break;
        case 1:
            if (!sign.empty()) text += sign;
            break;
        case 2:
            if (!sign.empty()) {
                text += sign;
                text += u' ';
            }
            break;
        default:
            break;
    }

    const size_t bodyStart = text.size();
    AppendDigits(text, value, Base, UpperCaseHex, count);
    const size_t written = text.size() - bodyStart;
    // Clamped: a width from a format text must not make one number a text of gigabytes.
    const size_t width = static_cast<size_t>(std::clamp<int32_t>(DisplayLength, 0, kMaxDisplayLength));
    if (width > written) text.insert(bodyStart, width - written, PaddingSymbol);
    const size_t point = text.find(u'.', bodyStart);
    if (point != std::u16string::npos) text[point] = DecimalSymbol;
    if (Separator && !SeparatorGrouping.empty()) {
        InsertGroupSeparators(text, bodyStart, point, SeparatorGrouping, SeparatorSymbol);
    }
    if (!DisplayLeadingZero && text.size() >= bodyStart + 2 && text[bodyStart] == u'0' &&
        text[bodyStart + 1] == DecimalSymbol) {
        text.erase(bodyStart, 1);
    }

    switch (NegativeNumberFormat) {
        case 0:
            if (negative) text += u')';
            break;
        case 3:
            text += sign;
            break;
        case 4:
            if (!sign.empty()) {
                text += u' ';
                text += sign;
            }
            break;
        default:
            break;
    }
    if (!Footer.IsEmpty()) text += Footer.view();
}

double NumberFormatOps::ParseNumberText(const NUMBERFORMAT& record, std::u16string_view text, int32_t& status) {
    status = kParseNothing;
    if (text.empty()) return 0;
    if (!record.Header.IsEmpty() && text.starts_with(record.Header.view()))
        text.remove_prefix(record.Header.GetLength());
    if (!record.Footer.IsEmpty() && text.ends_with(record.Footer.view())) text.remove_suffix(record.Footer.GetLength());
    if (text.empty()) return 0;

    String number(text);
    number.Trim();
    bool negative = false;
    switch (record.NegativeNumberFormat) {
        case 0:
            if (number.StartsWith(u"(") && number.EndsWith(u")") && number.GetLength() >= 2) {
                number = number.Mid(1, number.GetLength() - 2);
                negative = true;
            }
            break;
        case 1:
        case 2:
            if (number.StartsWith(u"-")) {
                number.Delete(0);
                negative = true;
            }
            break;
        case 3:
        case 4:
            if (number.EndsWith(u"-")) {
                number.Delete(number.GetLength() - 1);
                negative = true;
            }
            break;
        default:
            break;
    }
    number.Remove(record.SeparatorSymbol);
    const char16_t padding = record.PaddingSymbol;
    if (record.DisplayLength != 0 && padding != u'\0' && padding != u'0' && padding != u' ') {
        number.TrimLeft(std::u16string_view(&padding, 1));
    }
    if (record.DecimalSymbol != u'.') {
        const int at = number.Find(record.DecimalSymbol);
        if (at >= 0) number.SetAt(at, u'.');
    }
    if (number.IsEmpty()) return 0;

    double result = 0;
    if (record.Base == 2 || record.Base == 8 || record.Base == 16) {
        result = platform::ParseULong(number.view(), record.Base).m_value;
    } else {
        result = platform::ParseDouble(number.view()).m_value;
    }
    status = kParseOk;
    if (record.DecimalPointMoving != 0)
        result *= PowerOf(record.Base, -static_cast<int64_t>(record.DecimalPointMoving));
    return negative ? -result : result;
}

void NumberFormatOps::FormatDoubleFixed(String& out, double value, int32_t decimals) {
    if (decimals < 0) {
        TextOps::FormatDouble(value, out);
    } else {
        out = platform::Format(u"%.*f", decimals, value);
    }
}

void NumberFormatOps::FormatRoundedDigits(String& digits, bool& negative, double value, int32_t shift, int32_t decimals,
                                          int32_t mode) {
    negative = value < 0;
    std::u16string text = platform::Format(u"%.8f", std::fabs(value)).str();
    if (!IsFixedText(text)) {  // "inf", "nan"
        digits = String(std::move(text));
        return;
    }
    if (shift != 0) text = ShiftPoint(std::move(text), shift);
    const size_t point = text.find(u'.');
    if (decimals < 0 || point == std::u16string::npos) {
        digits = String(std::move(text));
        return;
    }

    StripFraction(text);
    if (text.size() == point) text += u'.';  // "2." keeps its point for the counting below
    const size_t fraction = text.size() - point - 1;
    const size_t wanted = static_cast<size_t>(decimals);
    if (fraction == wanted) {
        if (fraction == 0) text.pop_back();
    } else if (fraction < wanted) {
        text.append(wanted - fraction, u'0');
    } else {
        const std::u16string_view dropped = std::u16string_view(text).substr(point + 1 + wanted);
        bool up = false;
        if (mode == kRoundHalfUp) {
            up = dropped.front() >= u'5';
        } else if (mode == kRoundUp) {
            up = dropped.find_first_not_of(u'0') != std::u16string_view::npos;
        }
        text.resize(wanted == 0 ? point : point + 1 + wanted);
        if (up) IncrementLastPlace(text);
    }
    digits = String(std::move(text));
}

void NumberFormatOps::FormatRoundedNumber(String& out, double value, int32_t shift, int32_t decimals, int32_t mode) {
    if (shift == 0 && decimals < 0) {
        TextOps::FormatDouble(value, out);
        return;
    }
    bool negative = false;
    String digits;
    FormatRoundedDigits(digits, negative, value, shift, decimals, mode);
    out = negative ? u"-" + digits : digits;
}

double NumberFormatOps::RoundDouble(double value, int32_t shift, int32_t decimals, int32_t mode) {
    if (shift == 0 && decimals < 0) return value;
    bool negative = false;
    String digits;
    FormatRoundedDigits(digits, negative, value, shift, decimals, mode);
    const double rounded = platform::ParseDouble(digits.view()).m_value;
    return negative ? -rounded : rounded;
}

}  // namespace util
