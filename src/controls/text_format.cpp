// CNTextFormat: setting parsing, checks, reading and writing numbers for both kinds.
// The number-format language and the text helpers come from CQGlobal; nothing here
// draws or keeps a window.
#include "controls/text_format.h"

#include <cmath>
#include <vector>

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/global.h"

using platform::String;

namespace {

using Ops = util::NumberFormatOps;

// The trimmed pieces of a setting; index past the end reads as the empty piece.
class SettingPieces {
public:
    explicit SettingPieces(std::u16string_view text) {
        CQGlobal::SplitString(text, u",", m_pieces, util::TextSplitOptions{.trim = true, .skipEmpty = true});
    }
    String Get(size_t index) const { return index < m_pieces.size() ? m_pieces[index] : String(); }

private:
    std::vector<String> m_pieces;
};

// -1 when the part of a digit pattern holds a '#', else its length.
int32_t PatternCount(const String& part) { return part.Find(u'#') >= 0 ? -1 : part.GetLength(); }

// A decimal number as the setting and input texts mean it: white space, sign, digits, point
// and exponent. A "0x" after the sign is no hexadecimal number here: it reads as 0.
double ReadDecimal(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) return 0.0;
    return platform::Atof(text);
}

String WithoutCommas(std::u16string_view text) {
    String copy(text);
    copy.Remove(u',');
    return copy;
}

// A V2 limit: "0x..." as an unsigned 32-bit hexadecimal number, anything else as a decimal one.
double ReadV2Limit(const String& piece) {
    if (piece.GetLength() >= 2 && piece[0] == u'0' && (piece[1] == u'x' || piece[1] == u'X')) {
        return static_cast<double>(platform::ParseULong(piece.view(), 16).m_value);
    }
    return ReadDecimal(piece.view());
}

char16_t DigitChar(unsigned digit, bool upper) {
    if (digit < 10) return static_cast<char16_t>(u'0' + digit);
    return static_cast<char16_t>((upper ? u'A' : u'a') + (digit - 10));
}

// The integer-valued, non-negative double in the radix. Exact: division by 2, 8 or 16 only
// moves the exponent, and fmod of integers is exact; radix 10 goes through the decimal text.
String IntegerInRadix(double integer, int32_t radix, bool upper) {
    if (radix == 10) return CQGlobal::DoubleToString(integer);
    std::u16string digits;
    do {
        const double digit = std::fmod(integer, static_cast<double>(radix));
        digits.insert(digits.begin(), DigitChar(static_cast<unsigned>(digit), upper));
        integer = std::floor(integer / radix);
    } while (integer >= 1.0);
    return String(std::move(digits));
}

String PadLeft(String text, int32_t width) {
    if (width > text.GetLength()) text.Insert(0, String(width - text.GetLength(), u'0').view());
    return text;
}

bool IsRadixTaken(int32_t radix) { return radix == 2 || radix == 8 || radix == 10 || radix == 16; }

// ---- V1

void ParseV1(CNTextFormat::FORMATV1& f, std::u16string_view text) {
    const SettingPieces pieces(text);

    String pattern = pieces.Get(0);
    if (pattern.IsEmpty()) pattern = u"#.#";
    const int dot = pattern.Find(u'.');
    f.IntegerDigits = PatternCount(dot < 0 ? pattern : pattern.Left(dot));
    f.DecimalPlaces = PatternCount(dot < 0 ? String() : pattern.Mid(dot + 1));

    const String minText = pieces.Get(1);
    f.HasMin = !minText.IsEmpty();
    f.Min = f.HasMin ? ReadDecimal(minText.view()) : 0.0;
    const String maxText = pieces.Get(2);
    f.HasMax = !maxText.IsEmpty();
    f.Max = f.HasMax ? ReadDecimal(maxText.view()) : 0.0;

    const String radixText = pieces.Get(3);
    const int32_t radix = platform::Atol(radixText.view());
    f.Radix = IsRadixTaken(radix) ? radix : 10;
    f.UpperCaseHex = f.Radix == 16 && !radixText.EndsWith(u"s");

    f.AllowEmpty = CQGlobal::StringToBoolYN(pieces.Get(4).view());
    f.CheckOnEnter = pieces.Get(5).EqualsNoCase(u"ENTER");

    const String messages = pieces.Get(6);
    if (messages.EqualsNoCase(u"JP")) {
        f.MessageLanguage = 3;
    } else if (messages.EqualsNoCase(u"EN")) {
        f.MessageLanguage = 2;
    } else {
        f.MessageLanguage = CQGlobal::StringToBoolYN(messages.view()) ? 1 : 0;
    }

    f.Grouping = CQGlobal::StringToBoolYN(pieces.Get(7).view());
}

// The language that a refusal is written in: 0 none, 2 English, 3 Japanese.
int32_t MessageLanguageOf(const CNTextFormat::FORMATV1& f, const String& language) {
    if (f.MessageLanguage != 1) return f.MessageLanguage;
    return (language.EqualsNoCase(u"JA-jp") || language.EqualsNoCase(u"ja")) ? 3 : 2;
}

String RangeMessage(const CNTextFormat::FORMATV1& f, int32_t language, const String& input) {
    const String minText = CQGlobal::DoubleToString(f.Min);
    const String maxText = CQGlobal::DoubleToString(f.Max);
    // Built by joining, not through a format text: the input may hold '%'.
    if (language == 3) {
        String text = u"「" + input + u"」は範囲外です。\n\n";
        if (f.HasMax && f.HasMin) return text + minText + u"以上" + maxText + u"以下の数値を入力してください。";
        if (f.HasMax) return text + maxText + u"以下の数値を入力してください。";
        return text + minText + u"以上の数値を入力してください。";
    }
    String text = input + u" is not in the range.\n\n";
    if (f.HasMax && f.HasMin) return text + u"Please input between " + minText + u" and " + maxText + u".";
    if (f.HasMax) return text + u"Please input " + maxText + u" or under.";
    return text + u"Please input " + minText + u" or over.";
}

bool OutOfRange(double value, bool hasMin, double min, bool hasMax, double max) {
    return (hasMax && max < value) || (hasMin && min > value);
}

bool CheckV1(CNTextFormat::FORMATV1& f, const String& language, std::u16string_view text) {
    const String copy = WithoutCommas(text);
    if (f.AllowEmpty && copy.IsEmpty()) return true;
    const int32_t lang = MessageLanguageOf(f, language);
    if (copy.IsEmpty()) {
        if (lang == 2) f.Message = u"Please input some number.";
        if (lang == 3) f.Message = u"数値を入力してください。";
        return false;
    }
    const double value = CQGlobal::TextToNumberBase(copy.view(), f.Radix);
    if (!OutOfRange(value, f.HasMin, f.Min, f.HasMax, f.Max)) return true;
    if (lang != 0) f.Message = RangeMessage(f, lang, copy);
    return false;
}

// Radix 2, 8 and 16: sign and the run of digits that follows, as an unsigned 32-bit number
// (a run too long for 32 bits stays at the largest one, as the C library's reader does).
double ReadRadixNumber(std::u16string_view text, int32_t radix) {
    String copy = WithoutCommas(text);
    copy.TrimLeft();
    std::u16string_view rest = copy.view();
    const bool negative = !rest.empty() && rest[0] == u'-';
    if (negative) rest.remove_prefix(1);
    uint64_t value = 0;
    for (const char16_t ch : rest) {
        if (!CNTextFormat::IsDigitOfRadix(ch, radix)) break;
        const unsigned digit = ch <= u'9' ? ch - u'0' : (platform::AsciiToUpper(ch) - u'A' + 10);
        value = value * static_cast<uint64_t>(radix) + digit;
        if (value > UINT32_MAX) {
            value = UINT32_MAX;
            break;
        }
    }
    const double number = static_cast<double>(value);
    return (negative && number != 0) ? -number : number;
}

double GetNumberV1(const CNTextFormat::FORMATV1& f, std::u16string_view text) {
    if (f.Radix == 10) return ReadDecimal(WithoutCommas(text).view());
    return ReadRadixNumber(text, f.Radix);
}

String FormatValueV1(const CNTextFormat::FORMATV1& f, double v) {
    if (!f.CheckOnEnter) {
        if (f.HasMax && v > f.Max) v = f.Max;
        if (f.HasMin && v < f.Min) v = f.Min;
    }
    // No digits to take apart: "inf", "-inf", "nan" as the shortest text writes them.
    if (!std::isfinite(v)) return CQGlobal::DoubleToString(v);
    const bool negative = v < 0;
    if (negative) v = -v;
    double integer = std::floor(v);
    const double fraction = v - integer;

    String fractionText;
    if (f.Radix == 10) {
        if (f.DecimalPlaces != 0) {
            const bool free = f.DecimalPlaces < 0;
            String written = platform::Format(u"%.*f", free ? 8 : f.DecimalPlaces, fraction);
            // "1.000..." means the rounding carried into the integer part.
            if (written[0] == u'1') integer += 1.0;
            fractionText = written.Mid(2);
            if (free) fractionText.TrimRight(u"0");
        }
    } else if (f.DecimalPlaces < 0) {
        fractionText = u"0";
    } else {
        fractionText = String(f.DecimalPlaces, u'0');
    }

    String integerText = IntegerInRadix(integer, f.Radix, f.UpperCaseHex);
    if (f.Radix != 10 || f.IntegerDigits >= 1) integerText = PadLeft(std::move(integerText), f.IntegerDigits);
    if (f.Grouping) integerText = CQGlobal::InsertDigitGrouping(integerText.view(), 3);

    String result = negative ? String(u"-") : String();
    result += integerText;
    if (!fractionText.IsEmpty()) {
        result += u'.';
        result += fractionText;
    }
    return result;
}

// ---- V2

void ParseV2(CNTextFormat::FORMATV2& f, std::u16string_view text) {
    const SettingPieces pieces(text);
    const String decimals = pieces.Get(0);
    f.DecimalPlaces = decimals.IsEmpty() ? -1 : platform::Atol(decimals.view());
    const String minText = pieces.Get(1);
    f.HasMin = !minText.IsEmpty();
    f.Min = f.HasMin ? ReadV2Limit(minText) : 0.0;
    const String maxText = pieces.Get(2);
    f.HasMax = !maxText.IsEmpty();
    f.Max = f.HasMax ? ReadV2Limit(maxText) : 0.0;
    const String name = pieces.Get(3);
    f.FormatName = name.IsEmpty() ? String(u"@NUMBER") : name;
}

double GetNumberV2(const CNTextFormat::FORMATV2& f, std::u16string_view text) {
    if (!f.Formats) return ReadDecimal(text);
    int32_t status = 0;
    return f.Formats->ParseNumberByName(f.FormatName.view(), text, status);
}

String FormatValueV2(const CNTextFormat::FORMATV2& f, double v) {
    if (!f.Formats) return CQGlobal::DoubleToString(v);
    String out;
    f.Formats->FormatNumberByName(out, f.FormatName.view(), Ops::kQualityGood, false, v, Ops::kStatusByQuality,
                                  f.DecimalPlaces);
    return out;
}

bool CheckV2(const CNTextFormat::FORMATV2& f, std::u16string_view text) {
    if (text.empty()) return false;
    int32_t radix = 10;
    if (f.Formats) {
        if (const Ops::NUMBERFORMAT* record = f.Formats->GetNumberFormat(f.FormatName.view())) radix = record->Base;
    }
    if (!CNTextFormat::HasDigitOfRadix(text, radix)) return false;
    return !OutOfRange(GetNumberV2(f, text), f.HasMin, f.Min, f.HasMax, f.Max);
}

}  // namespace

void CNTextFormat::Set(std::u16string_view setting) {
    if (setting.empty() || setting.starts_with(u"v2:")) {
        Kind = kKindV2;
        FORMATV2 fresh;
        fresh.Formats = V2.Formats;  // the owner's, never the setting's
        ParseV2(fresh, setting.empty() ? setting : setting.substr(3));
        V2 = std::move(fresh);
        return;
    }
    Kind = kKindV1;
    if (setting.starts_with(u"v1:")) setting.remove_prefix(3);
    FORMATV1 fresh;
    ParseV1(fresh, setting);
    V1 = std::move(fresh);
}

bool CNTextFormat::Check(std::u16string_view text) {
    if (Kind == kKindV1) return CheckV1(V1, Language, text);
    if (Kind == kKindV2) return CheckV2(V2, text);
    return false;
}

double CNTextFormat::GetNumber(std::u16string_view text) const {
    if (Kind == kKindV1) return GetNumberV1(V1, text);
    if (Kind == kKindV2) return GetNumberV2(V2, text);
    return 0.0;
}

String CNTextFormat::Format(std::u16string_view text) const {
    if (Kind == kKindV1) {
        if (V1.AllowEmpty && text.empty()) return String();
        const String read = V1.Grouping ? WithoutCommas(text) : String(text);
        return FormatValueV1(V1, CQGlobal::TextToNumberBase(read.view(), V1.Radix));
    }
    if (Kind == kKindV2) {
        if (text.empty()) return String();
        return FormatValueV2(V2, GetNumberV2(V2, text));
    }
    return String();
}

String CNTextFormat::FormatValue(double value) const {
    if (Kind == kKindV1) return FormatValueV1(V1, value);
    if (Kind == kKindV2) return FormatValueV2(V2, value);
    return String();
}

bool CNTextFormat::ValidatesOnCommit() const {
    if (Kind == kKindV1) return V1.CheckOnEnter;
    return Kind == kKindV2;
}

bool CNTextFormat::ShowsMessage() const { return Kind == kKindV1 && V1.MessageLanguage != 0; }

String CNTextFormat::GetMessage() const { return Kind == kKindV1 ? V1.Message : String(); }

bool CNTextFormat::RejectsWhileTyping(std::u16string_view text) const {
    if (Kind != kKindV1 || V1.CheckOnEnter || !V1.HasMax || !V1.HasMin) return false;
    const double value = CQGlobal::TextToNumberBase(text, V1.Radix);
    return OutOfRange(value, true, V1.Min, true, V1.Max);
}

bool CNTextFormat::IsDigitOfRadix(char16_t ch, int32_t radix) {
    const bool decimal = ch >= u'0' && ch <= u'9';
    switch (radix) {
        case 2:
            return ch == u'0' || ch == u'1';
        case 8:
            return ch >= u'0' && ch <= u'7';
        case 10:
            return decimal;
        case 16:
            return decimal || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
        default:
            return false;
    }
}

bool CNTextFormat::HasDigitOfRadix(std::u16string_view text, int32_t radix) {
    if (!IsRadixTaken(radix)) return false;
    for (const char16_t ch : text) {
        if (IsDigitOfRadix(ch, radix)) return true;
    }
    return false;
}
