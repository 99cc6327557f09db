// Fixed-point, exponent, hexadecimal, octal and binary texts of numbers, their reverse, integer
// truncation and remainders, element by element over the first argument.
// Each function builds its conversion once per call; the texts follow the 32-bit Windows C
// runtime ("%e" with three exponent digits, wcstoul's unsigned reading). Not here: named formats.
#include "builtins/number_text_builtins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch_helpers.h"
#include "builtins/string_builtins_element.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace builtins {
namespace {

using platform::String;

using detail::SetEachNumber;
using detail::SetEachString;

using detail::PopOptionalBool;
using detail::PopOptionalInt;
using detail::PopOptionalText;

// The decimal digits of a count (at least 0), appended as "%d" writes them.
void AppendCount(String& text, int32_t count) {
    char16_t digits[10];
    size_t first = std::size(digits);
    do {
        digits[--first] = static_cast<char16_t>(u'0' + count % 10);
        count /= 10;
    } while (count > 0);
    text += std::u16string_view(digits + first, std::size(digits) - first);
}

// Room for the fixed texts written without the general formatter: a width up to 40, or the
// sign, 20 digits and the point.
struct FixedText {
    char16_t units[48];
};
constexpr int kMaxDirectWidth = 40;

// What FormatFixed writes for value, with a zero's sign taken off when it leads (IsSignedZeroText),
// written straight into buffer where its digits come by integer arithmetic (FixedDigitsOf) and
// its width fits. Empty for any other number or form.
std::u16string_view WriteFixed(double value, const platform::FixedForm& form, FixedText& buffer) {
    const int precision = form.precision;
    uint64_t quotient = 0;
    if (form.width > kMaxDirectWidth || !platform::FixedDigitsOf(std::fabs(value), precision, quotient)) return {};

    // From the right, two digits a division: the decimals, the point, at least one whole digit.
    char16_t* const end = buffer.units + std::size(buffer.units);
    char16_t* begin = end;
    uint64_t units = quotient;
    const bool zero = units == 0;
    auto putPair = [&](uint64_t pair) {
        *--begin = static_cast<char16_t>(u'0' + pair % 10);
        *--begin = static_cast<char16_t>(u'0' + pair / 10);
    };
    int decimals = precision;
    for (; decimals >= 2; decimals -= 2) {
        putPair(units % 100);
        units /= 100;
    }
    if (decimals > 0) {
        *--begin = static_cast<char16_t>(u'0' + units % 10);
        units /= 10;
    }
    if (precision > 0) *--begin = u'.';
    for (; units >= 100; units /= 100) putPair(units % 100);
    if (units >= 10) {
        putPair(units);
    } else {
        *--begin = static_cast<char16_t>(u'0' + units);
    }
    const char16_t sign = std::signbit(value) ? u'-' : form.plusSign ? u'+' : u'\0';
    const auto length = static_cast<int>(end - begin) + (sign ? 1 : 0);
    const int pad = form.width > length ? form.width - length : 0;
    // A sign that leads a zero's text is left out; behind blanks it stays.
    if (form.zeroPadded) {
        for (int k = 0; k < pad; ++k) *--begin = u'0';
        if (sign && !zero) *--begin = sign;
    } else {
        if (sign && !(zero && pad == 0)) *--begin = sign;
        for (int k = 0; k < pad; ++k) *--begin = u' ';
    }
    return {begin, static_cast<size_t>(end - begin)};
}

// "NS" / "CNumStr": decimals, width, blank padding, plus sign, prefix, suffix, grouping.
int32_t CNumStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t decimals = PopOptionalInt(args, 0);
    const int32_t width = PopOptionalInt(args, 0);
    const bool blankPadding = PopOptionalBool(args, true);
    const bool plusSign = PopOptionalBool(args, false);
    const String prefix = PopOptionalText(args, u"");
    const String suffix = PopOptionalText(args, u"");
    const bool grouping = PopOptionalBool(args, false);

    const platform::FixedForm form = FixedFormOf(decimals, width, blankPadding, plusSign);
    FixedText fixed;
    String made;
    SetEachString(result, source, [&](uint32_t i) {
        const double number = source.GetNumber(i);
        std::u16string_view text = WriteFixed(number, form, fixed);
        if (text.empty()) {
            made = platform::FormatFixed(number, form);
            // Zero never carries a sign; a zero padded with blanks does not start with it and keeps it.
            if (IsSignedZeroText(made.view())) made = made.Mid(1);
            text = made.view();
        }
        if (grouping) {
            made = CQGlobal::InsertDigitGrouping(text, 3);
            text = made.view();
        }
        if (prefix.IsEmpty() && suffix.IsEmpty()) return text;
        String joined = prefix;
        joined += text;
        joined += suffix;
        made = std::move(joined);
        return made.view();
    });
    return 1;
}

int32_t CNumToExp(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t digits = PopOptionalInt(args, 6);
    const bool upperCase = PopOptionalBool(args, false);
    SetEachString(result, source,
                  [&](uint32_t i) { return FormatExponentText(source.GetNumber(i), digits, upperCase); });
    return 1;
}

// "%X", "%08x", "%4o": the unsigned conversion of the hexadecimal and octal texts.
String MakeUnsignedConversion(int32_t width, bool blankPadding, char16_t conversion) {
    String text(u"%");
    if (width > 0) {
        if (!blankPadding) text += u'0';
        AppendCount(text, width);
    }
    text += conversion;
    return text;
}

int32_t CNumToHex(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t width = PopOptionalInt(args, 0);
    const bool blankPadding = PopOptionalBool(args, false);
    const bool upperCase = PopOptionalBool(args, true);
    const String conversion = MakeUnsignedConversion(width, blankPadding, upperCase ? u'X' : u'x');
    SetEachString(result, source, [&](uint32_t i) {
        return platform::Format(conversion.view(), CQGlobal::DoubleToULong(source.GetNumber(i)));
    });
    return 1;
}

int32_t CNumToOct(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t width = PopOptionalInt(args, 0);
    const bool blankPadding = PopOptionalBool(args, false);
    const String conversion = MakeUnsignedConversion(width, blankPadding, u'o');
    SetEachString(result, source, [&](uint32_t i) {
        return platform::Format(conversion.view(), CQGlobal::DoubleToULong(source.GetNumber(i)));
    });
    return 1;
}

int32_t CNumToBin(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const int32_t width = PopOptionalInt(args, 0);
    const bool blankPadding = PopOptionalBool(args, false);
    SetEachString(result, source, [&](uint32_t i) {
        return FormatBinaryText(CQGlobal::DoubleToULong(source.GetNumber(i)), width, blankPadding);
    });
    return 1;
}

// "CHexToNum", "COctToNum", "CBinToNum": wcstoul of the display text, so "-1" is 4294967295.
template <int Base>
int32_t CBaseToNum(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    SetEachNumber(result, source, [&](uint32_t i) {
        return static_cast<double>(platform::ParseULong(source.GetText(i).view(), Base).m_value);
    });
    return 1;
}

int32_t CInt(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    SetEachNumber(result, source,
                  [&](uint32_t i) { return static_cast<double>(CQGlobal::DoubleToLong(source.GetNumber(i))); });
    return 1;
}

// "GetRemainder": the divisor's elements repeat; a divisor of 0 (or none at all) leaves none.
int32_t GetRemainder(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& dividend = ValueOrEmpty(PopArgValue(args));
    const CNValue& divisor = ValueOrEmpty(PopArgValue(args));
    if (IsSingleElement(dividend) && !divisor.IsEmpty()) {
        // One number by the divisor's first: the result set as one plain number straight away.
        const int32_t a = CQGlobal::DoubleToLong(dividend.GetElement(0)->ToNumber());
        const int32_t b = CQGlobal::DoubleToLong(divisor.GetElement(0)->ToNumber());
        if (b != 0) {
            result.SetPlainNumber(b == -1 ? 0.0 : static_cast<double>(a % b));
            return 1;
        }
    }
    CNValue out;
    ShapeLike(out, dividend);
    if (!divisor.IsEmpty()) {
        auto d = divisor.BeginElements();
        for (auto n = dividend.BeginElements(); n != dividend.EndElements(); ++n, d.Next()) {
            const int32_t a = CQGlobal::DoubleToLong(n->ToNumber());
            const int32_t b = CQGlobal::DoubleToLong(d->ToNumber());
            if (b == 0) continue;
            // -1 divides everything; INT32_MIN % -1 would overflow.
            out.SetNumberAt(b == -1 ? 0.0 : static_cast<double>(a % b), n.GetIndex());
        }
    }
    result = out;
    return 1;
}

// The number forms of CInt and GetRemainder: a divisor that truncates to 0 leaves no element,
// which no number gives.
bool CIntOfNumbers(const double* arguments, double& result) {
    result = static_cast<double>(CQGlobal::DoubleToLong(arguments[0]));
    return true;
}

bool RemainderOfNumbers(const double* arguments, double& result) {
    // The divisor first, as DoubleToLong reads it: one outside the range (or NaN) is 0 there, so
    // it and one that truncates to 0 decline before the dividend is read.
    const double divisor = arguments[1];
    if (!(divisor >= -2147483648.0 && divisor <= 2147483647.0)) [[unlikely]]
        return false;
    const int32_t b = static_cast<int32_t>(divisor);
    if (b == 0) [[unlikely]]
        return false;
    const int32_t a = CQGlobal::DoubleToLong(arguments[0]);
    result = b == -1 ? 0.0 : static_cast<double>(a % b);
    return true;
}

constexpr CommonFunctionEntry kEntries[] = {
    ReadsOnly(CommonFunctionEntry{CommonMethod::CNumStr, AtLeast(1), CNumStr}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CNumToExp, AtLeast(1), CNumToExp}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CNumToHex, AtLeast(1), CNumToHex}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CNumToOct, AtLeast(1), CNumToOct}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CNumToBin, AtLeast(1), CNumToBin}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CHexToNum, AtLeast(1), CBaseToNum<16>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::COctToNum, AtLeast(1), CBaseToNum<8>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CBinToNum, AtLeast(1), CBaseToNum<2>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CInt, AtLeast(1), CInt, ContextUse::NotNeeded, CIntOfNumbers}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetRemainder, Exactly(2), GetRemainder, ContextUse::NotNeeded,
                                  RemainderOfNumbers}),
};

}  // namespace

std::span<const CommonFunctionEntry> GetNumberTextFunctions() { return kEntries; }

platform::FixedForm FixedFormOf(int32_t decimals, int32_t width, bool blankPadding, bool plusSign) {
    platform::FixedForm form;
    form.precision = std::max(decimals, 0);
    form.width = std::max(width, 0);
    form.zeroPadded = width > 0 && !blankPadding;
    form.plusSign = plusSign;
    return form;
}

String FormatExponentText(double value, int32_t digits, bool upperCase) {
    if (digits < 0) digits = 0;
    String conversion(u"%.");
    AppendCount(conversion, digits);
    conversion += u'e';
    String text = platform::Format(conversion.view(), value);
    // The C library writes at least two exponent digits; the scripts' runtime wrote three.
    const int e = text.Find(u'e');
    if (e >= 0 && e + 1 < text.GetLength() && (text[e + 1] == u'+' || text[e + 1] == u'-')) {
        const int exponentDigits = text.GetLength() - (e + 2);
        if (exponentDigits < 3) text.Insert(e + 2, String(3 - exponentDigits, u'0').view());
    }
    if (upperCase) text.Replace(u'e', u'E');
    return text;
}

String FormatBinaryText(uint32_t value, int32_t width, bool blankPadding) {
    // The widths of the printf conversions are capped so; a script's width cannot exhaust memory.
    constexpr int32_t kMaxWidth = 65536;
    if (width > kMaxWidth) width = kMaxWidth;
    char16_t digits[32];
    int count = 0;
    do {
        digits[31 - count++] = static_cast<char16_t>(u'0' + (value & 1u));
        value >>= 1;
    } while (value != 0);
    String text;
    if (width > count) text = String(width - count, blankPadding ? u' ' : u'0');
    text += std::u16string_view(digits + 32 - count, static_cast<size_t>(count));
    return text;
}

}  // namespace builtins
