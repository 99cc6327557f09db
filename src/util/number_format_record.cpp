// The number format record's key vocabulary: setting and reading one key by its long or short
// name, the grouping and symbol texts, and the difference text against a base record.
// Not here: formatting with a record (number_format_output.cpp) or the table of named records.
#include "util/number_format_ops.h"

#include <array>
#include <vector>

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/text_file_ops.h"
#include "util/text_ops.h"

using platform::String;

namespace util {

namespace {

using NUMBERFORMAT = NumberFormatOps::NUMBERFORMAT;

enum class Key {
    Base,
    DecimalPlaces,
    DecimalPointMoving,
    DecimalSymbol,
    Separator,
    SeparatorSymbol,
    SeparatorGrouping,
    PositiveSign,
    NegativeSign,
    NegativeNumberFormat,
    DisplayLeadingZero,
    DisplayLength,
    PaddingSymbol,
    Header,
    Footer,
    QualityUncertain,
    QualityBad,
    QualityNA,
    Count
};

struct KeyName {
    std::u16string_view longName;
    std::u16string_view shortName;  // empty: none
    Key key;
};

constexpr std::array<KeyName, static_cast<size_t>(Key::Count)> kKeys = {{
    {u"Base", u"", Key::Base},
    {u"DecimalPlaces", u"D", Key::DecimalPlaces},
    {u"DecimalPointMoving", u"M", Key::DecimalPointMoving},
    {u"DecimalSymbol", u"DS", Key::DecimalSymbol},
    {u"Separator", u"S", Key::Separator},
    {u"SeparatorSymbol", u"SS", Key::SeparatorSymbol},
    {u"SeparatorGrouping", u"SG", Key::SeparatorGrouping},
    {u"PositiveSign", u"P", Key::PositiveSign},
    {u"NegativeSign", u"N", Key::NegativeSign},
    {u"NegativeNumberFormat", u"NF", Key::NegativeNumberFormat},
    {u"DisplayLeadingZero", u"DZ", Key::DisplayLeadingZero},
    {u"DisplayLength", u"L", Key::DisplayLength},
    {u"PaddingSymbol", u"PS", Key::PaddingSymbol},
    {u"Header", u"H", Key::Header},
    {u"Footer", u"F", Key::Footer},
    {u"QualityUncertain", u"QU", Key::QualityUncertain},
    {u"QualityBad", u"QB", Key::QualityBad},
    {u"QualityNA", u"QN", Key::QualityNA},
}};

constexpr std::u16string_view kSpaceText = u"$SP";
constexpr std::u16string_view kBadShowsValueText = u"$VALUE";

// Keys are matched exactly, case included.
bool FindKey(std::u16string_view name, Key& key) {
    for (const KeyName& entry : kKeys) {
        if (name == entry.longName || (!entry.shortName.empty() && name == entry.shortName)) {
            key = entry.key;
            return true;
        }
    }
    return false;
}

// Header and footer keep their spaces as "$SP" in key texts.
String SpacesFromText(std::u16string_view text) {
    String out(text);
    out.Replace(kSpaceText, u" ");
    return out;
}

String SpacesToText(const String& text) {
    String out = text;
    out.Replace(u" ", kSpaceText);
    return out;
}

const char16_t* TruthText(bool value) { return value ? u"T" : u"F"; }

const char16_t* BaseSuffix(const NUMBERFORMAT& record) {
    return record.Base == 16 && !record.UpperCaseHex ? u"s" : u"";
}

}  // namespace

char16_t NumberFormatOps::SymbolFromText(std::u16string_view text) {
    if (text == kSpaceText) return u' ';
    return text.empty() ? u'\0' : text.front();
}

String NumberFormatOps::SymbolToText(char16_t symbol) {
    if (symbol == u' ') return String(kSpaceText);
    if (symbol == u'\0') return String();
    return String(1, symbol);
}

void NumberFormatOps::NUMBERFORMAT::SetGrouping(std::u16string_view text) {
    SeparatorGrouping.clear();
    std::vector<String> pieces;
    TextFileOps::SplitCsvLine(text, pieces, u':');
    for (const String& piece : pieces) SeparatorGrouping.push_back(platform::Atol(piece));
}

void NumberFormatOps::NUMBERFORMAT::GetGroupingText(String& out) const {
    out.Empty();
    for (size_t i = 0; i < SeparatorGrouping.size(); ++i) {
        platform::AppendFormat(out, i + 1 < SeparatorGrouping.size() ? u"%d:" : u"%d", SeparatorGrouping[i]);
    }
}

void NumberFormatOps::NUMBERFORMAT::SetGroupingFromLocale(std::u16string_view text) {
    SeparatorGrouping.clear();
    for (const char16_t c : text) {
        if (c >= u'0' && c <= u'9') SeparatorGrouping.push_back(c - u'0');
    }
    if (SeparatorGrouping.empty()) return;
    // The locale writes "3;0" for repeated groups of 3 and "3" for one group only.
    if (SeparatorGrouping.back() == 0) {
        SeparatorGrouping.pop_back();
    } else {
        SeparatorGrouping.push_back(0);
    }
}

bool NumberFormatOps::NUMBERFORMAT::SetValue(std::u16string_view name, const String& value) {
    Key key;
    if (!FindKey(name, key)) return false;
    switch (key) {
        case Key::Base: {
            const int32_t base = platform::Atol(value);
            Base = (base == 2 || base == 8 || base == 10 || base == 16) ? base : 10;
            UpperCaseHex = !value.EndsWith(u"s");
            break;
        }
        case Key::DecimalPlaces:
            DecimalPlaces = platform::Atol(value);
            break;
        case Key::DecimalPointMoving:
            DecimalPointMoving = platform::Atol(value);
            break;
        case Key::DecimalSymbol:
            DecimalSymbol = SymbolFromText(value);
            break;
        case Key::Separator:
            Separator = TextOps::StringToBool(value.view());
            break;
        case Key::SeparatorSymbol:
            SeparatorSymbol = SymbolFromText(value);
            break;
        case Key::SeparatorGrouping:
            SetGrouping(value);
            break;
        case Key::PositiveSign:
            PositiveSign = value;
            break;
        case Key::NegativeSign:
            NegativeSign = value;
            break;
        case Key::NegativeNumberFormat:
            NegativeNumberFormat = platform::Atol(value);
            break;
        case Key::DisplayLeadingZero:
            DisplayLeadingZero = TextOps::StringToBool(value.view());
            break;
        case Key::DisplayLength:
            DisplayLength = platform::Atol(value);
            break;
        case Key::PaddingSymbol:
            PaddingSymbol = SymbolFromText(value);
            break;
        case Key::Header:
            Header = SpacesFromText(value);
            break;
        case Key::Footer:
            Footer = SpacesFromText(value);
            break;
        case Key::QualityUncertain:
            QualityUncertain = value;
            break;
        case Key::QualityBad:
            QualityBad = value;
            BadShowsValue = value.view() == kBadShowsValueText;
            break;
        case Key::QualityNA:
            QualityNA = value;
            break;
        case Key::Count:
            return false;
    }
    return true;
}

bool NumberFormatOps::NUMBERFORMAT::GetValue(std::u16string_view name, String& out) const {
    Key key;
    if (!FindKey(name, key)) return false;
    switch (key) {
        case Key::Base:
            out = platform::Format(u"%d%s", Base, BaseSuffix(*this));
            break;
        case Key::DecimalPlaces:
            out = platform::Format(u"%d", DecimalPlaces);
            break;
        case Key::DecimalPointMoving:
            out = platform::Format(u"%d", DecimalPointMoving);
            break;
        case Key::DecimalSymbol:
            out = SymbolToText(DecimalSymbol);
            break;
        case Key::Separator:
            out = TruthText(Separator);
            break;
        case Key::SeparatorSymbol:
            out = SymbolToText(SeparatorSymbol);
            break;
        case Key::SeparatorGrouping:
            GetGroupingText(out);
            break;
        case Key::PositiveSign:
            out = PositiveSign;
            break;
        case Key::NegativeSign:
            out = NegativeSign;
            break;
        case Key::NegativeNumberFormat:
            out = platform::Format(u"%d", NegativeNumberFormat);
            break;
        case Key::DisplayLeadingZero:
            out = TruthText(DisplayLeadingZero);
            break;
        case Key::DisplayLength:
            out = platform::Format(u"%d", DisplayLength);
            break;
        case Key::PaddingSymbol:
            out = SymbolToText(PaddingSymbol);
            break;
        case Key::Header:
            out = SpacesToText(Header);
            break;
        case Key::Footer:
            out = SpacesToText(Footer);
            break;
        case Key::QualityUncertain:
            out = QualityUncertain;
            break;
        case Key::QualityBad:
            out = QualityBad;
            break;
        case Key::QualityNA:
            out = QualityNA;
            break;
        case Key::Count:
            return false;
    }
    return true;
}

void NumberFormatOps::NUMBERFORMAT::ToString(String& out, const NUMBERFORMAT& base) const {
    String shortPart;
    String longPart;
    using platform::AppendFormat;

    if (Base != base.Base || UpperCaseHex != base.UpperCaseHex) {
        AppendFormat(longPart, u"Base=%d%s;", Base, BaseSuffix(*this));
    }
    if (DecimalPlaces >= 0) AppendFormat(shortPart, u"%d", DecimalPlaces);
    if (DecimalPointMoving != base.DecimalPointMoving) AppendFormat(shortPart, u"M%d", DecimalPointMoving);
    if (DecimalSymbol != base.DecimalSymbol) AppendFormat(longPart, u"DecimalSymbol=%s;", SymbolToText(DecimalSymbol));
    // Not compared in the short form's grammar, but a derived separator symbol must survive
    // the round trip through its text.
    if (SeparatorSymbol != base.SeparatorSymbol) {
        AppendFormat(longPart, u"SeparatorSymbol=%s;", SymbolToText(SeparatorSymbol));
    }

    const bool groupingDiffers = SeparatorGrouping != base.SeparatorGrouping;
    String grouping;
    if (groupingDiffers) GetGroupingText(grouping);
    if (Separator != base.Separator && Separator) {
        shortPart += u'S';
        if (groupingDiffers) {
            if (grouping.IsEmpty()) {
                longPart += u"SeparatorGrouping=;";
            } else {
                shortPart += grouping;
            }
        }
    } else {
        // The short letter S can only turn the separator on; turning it off takes the long key.
        if (Separator != base.Separator) longPart += u"Separator=F;";
        if (groupingDiffers) AppendFormat(longPart, u"SeparatorGrouping=%s;", grouping);
    }

    if (PositiveSign != base.PositiveSign) {
        if (PositiveSign == u"+") {
            shortPart += u'P';
        } else {
            AppendFormat(longPart, u"PositiveSign=%s;", PositiveSign);
        }
    }
    if (NegativeSign != base.NegativeSign) AppendFormat(longPart, u"NegativeSign=%s;", NegativeSign);
    if (NegativeNumberFormat != base.NegativeNumberFormat) {
        AppendFormat(longPart, u"NegativeNumberFormat=%d;", NegativeNumberFormat);
    }
    if (DisplayLeadingZero != base.DisplayLeadingZero) {
        AppendFormat(longPart, u"DisplayLeadingZero=%s;", TruthText(DisplayLeadingZero));
    }
    if (DisplayLength != base.DisplayLength) AppendFormat(shortPart, u"L%d", DisplayLength);
    if (PaddingSymbol != base.PaddingSymbol) AppendFormat(longPart, u"PaddingSymbol=%s;", SymbolToText(PaddingSymbol));
    if (Header != base.Header) AppendFormat(longPart, u"Header=%s;", SpacesToText(Header));
    if (Footer != base.Footer) AppendFormat(longPart, u"Footer=%s;", SpacesToText(Footer));
    if (QualityUncertain != base.QualityUncertain) AppendFormat(longPart, u"QualityUncertain=%s;", QualityUncertain);
    if (QualityBad != base.QualityBad) AppendFormat(longPart, u"QualityBad=%s;", QualityBad);
    if (QualityNA != base.QualityNA) AppendFormat(longPart, u"QualityNA=%s;", QualityNA);

    out.Empty();
    if (!shortPart.IsEmpty()) {
        out += u'.';
        out += shortPart;
    }
    if (!longPart.IsEmpty()) {
        out += u'<';
        out += longPart.Left(longPart.GetLength() - 1);
        out += u'>';
    }
}

}  // namespace util
