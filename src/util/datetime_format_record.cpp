// The date-time format record and the parts-text piece: copying, the key
// vocabularies of both, reading and writing a piece, and the zone difference text.
// Not here: compiling and writing times (datetime_format_output.cpp), reading (_parse).
#include "util/datetime_format_ops.h"

#include <array>

#include "util/text_ops.h"

using platform::String;

namespace util {

namespace {

using DATETIMEFORMAT = DateTimeFormatOps::DATETIMEFORMAT;
using DATETIMEPARTS = DateTimeFormatOps::DATETIMEPARTS;

constexpr std::array<std::u16string_view, 7> kDayKeys = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                                         u"Friday", u"Saturday", u"Sunday"};
constexpr std::array<std::u16string_view, 12> kMonthKeys = {u"January",   u"February", u"March",    u"April",
                                                            u"May",       u"June",     u"July",     u"August",
                                                            u"September", u"October",  u"November", u"December"};
constexpr std::u16string_view kShortPrefix = u"Short";
constexpr std::u16string_view kReturnText = u"$RET$";

// The text field of a key that is stored unchanged; null for "DTSep" and "Base" (handled by
// the callers) and for a key that is not in the table.
template <typename Record>
auto* PlainField(Record& record, std::u16string_view key) {
    using Field = std::conditional_t<std::is_const_v<Record>, const String, String>;
    Field* none = nullptr;
    if (key == u"Format") return &record.Format;
    if (key == u"TZ" || key == u"TimeZone") return &record.TimeZone;
    if (key == u"AM") return &record.AMText;
    if (key == u"PM") return &record.PMText;
    if (key == u"DST") return &record.DSTText;
    const bool isShort = key.size() > kShortPrefix.size() && key.substr(0, kShortPrefix.size()) == kShortPrefix;
    const std::u16string_view name = isShort ? key.substr(kShortPrefix.size()) : key;
    for (size_t i = 0; i < kDayKeys.size(); ++i) {
        if (name == kDayKeys[i]) return isShort ? &record.ShortDayNames[i] : &record.DayNames[i];
    }
    for (size_t i = 0; i < kMonthKeys.size(); ++i) {
        if (name == kMonthKeys[i]) return isShort ? &record.ShortMonthNames[i] : &record.MonthNames[i];
    }
    return none;
}

// The text field of a piece key; null for the two truth values and for an unknown key.
template <typename Parts>
auto* PartsField(Parts& parts, std::u16string_view key) {
    using Field = std::conditional_t<std::is_const_v<Parts>, const String, String>;
    Field* none = nullptr;
    if (key == u"Year") return &parts.Year;
    if (key == u"Month") return &parts.Month;
    if (key == u"Day") return &parts.Day;
    if (key == u"DayName") return &parts.DayName;
    if (key == u"Hour") return &parts.Hour;
    if (key == u"Min") return &parts.Min;
    if (key == u"Sec") return &parts.Sec;
    if (key == u"MSec") return &parts.MSec;
    if (key == u"AMPM") return &parts.AMPM;
    if (key == u"UTCBIAS") return &parts.UTCBIAS;
    if (key == u"DST") return &parts.DST;
    return none;
}

}  // namespace

// ---- DATETIMEFORMAT

DATETIMEFORMAT::DATETIMEFORMAT(const DATETIMEFORMAT& other) { CopyFields(other); }

DATETIMEFORMAT& DATETIMEFORMAT::operator=(const DATETIMEFORMAT& other) {
    if (this != &other) CopyFields(other);
    return *this;
}

void DATETIMEFORMAT::CopyFields(const DATETIMEFORMAT& other) {
    Name = other.Name;
    Base = other.Base;
    LocaleDatePattern = other.LocaleDatePattern;
    LocaleTimePattern = other.LocaleTimePattern;
    Format = other.Format;
    TimeZone = other.TimeZone;
    DSTText = other.DSTText;
    AMText = other.AMText;
    PMText = other.PMText;
    DayNames = other.DayNames;
    ShortDayNames = other.ShortDayNames;
    MonthNames = other.MonthNames;
    ShortMonthNames = other.ShortMonthNames;
    DTSep = other.DTSep;
    LocaleBound = other.LocaleBound;
    LocaleName = other.LocaleName;
}

bool DATETIMEFORMAT::SetValue(std::u16string_view key, const String& value) {
    if (key == u"Base") {
        Base = value;
        CompileFormat(Layout::Base, {});
        return true;
    }
    if (key == u"DTSep") {
        DTSep = value;
        DTSep.Replace(kReturnText, u"\n");
        return true;
    }
    String* field = PlainField(*this, key);
    if (!field) return false;
    *field = value;
    return true;
}

bool DATETIMEFORMAT::GetValue(std::u16string_view key, String& out) const {
    if (key == u"Base") {
        out = Base;
        return true;
    }
    if (key == u"DTSep") {
        out = DTSep;
        out.Replace(u"\n", kReturnText);
        return true;
    }
    const String* field = PlainField(*this, key);
    if (!field) return false;
    out = *field;
    return true;
}

void DATETIMEFORMAT::ZoneToString(String& out, const DATETIMEFORMAT& base) const {
    out.Empty();
    if (TimeZone != base.TimeZone) out += u"TZ=" + TimeZone + u';';
    if (DSTText != base.DSTText) out += u"DST=" + DSTText + u';';
    if (out.IsEmpty()) return;
    out = u"<" + out.Left(out.GetLength() - 1) + u'>';
}

// ---- DATETIMEPARTS

void DATETIMEPARTS::SetFormat(std::u16string_view text) {
    if (!text.empty() && text.front() == u'[') {
        Mode = kModeText;
        if (text.size() >= 2 && text.back() == u']') Text = String(text.substr(1, text.size() - 2));
        return;
    }
    if (!text.empty() && text.front() == u'%') {
        Mode = kModeCodes;
        bool first = true;  // the next code is the very first character after the "%"
        for (size_t i = 1; i < text.size(); ++i) {
            String mark;
            if (text[i] == u'#') {
                mark = u"#";
                first = false;
                if (++i >= text.size()) break;
            }
            const char16_t code = text[i];
            const String marked = mark + code;
            const String plain(1, code);
            switch (code) {
                case u'Y':
                case u'y':
                    Year = marked;
                    break;
                case u'm':
                    Month = marked;
                    break;
                case u'B':
                case u'b':
                    Month = plain;
                    break;
                case u'd':
                    Day = marked;
                    break;
                case u'A':
                case u'a':
                    DayName = plain;
                    break;
                case u'H':
                case u'I':
                    Hour = marked;
                    break;
                case u'M':
                    Min = marked;
                    break;
                case u'S':
                    Sec = marked;
                    break;
                case u'T':
                case u't':
                    MSec = marked;
                    break;
                case u'P':
                case u'p':
                    AMPM = plain;
                    AMPMHead = first;
                    if (i + 1 < text.size() && text[i + 1] == u's') {
                        AMPMSpace = true;
                        ++i;
                    }
                    break;
                case u'e':
                    UTCBIAS = plain;
                    break;
                case u'g':
                    DST = plain;
                    break;
                default:
                    break;  // separators and unknown letters
            }
            first = false;
        }
        return;
    }
    Mode = kModeWord;
    Text = String(text);
    Year = u"Y";
    Month = u"m";
    Day = u"d";
    Hour = u"H";
    Min = u"M";
    Sec = u"S";
}

void DATETIMEPARTS::GetFormat(String& out) const {
    out.Empty();
    switch (Mode) {
        case kModeText:
            out = u".[" + Text + u']';
            return;
        case kModeWord:
            out = u"." + Text;
            return;
        case kModeCodes:
            break;
        default:
            return;
    }
    String ampm;
    if (!AMPM.IsEmpty()) ampm = AMPM + (AMPMSpace ? u"s" : u"");
    out = u".%";
    if (AMPMHead) out += ampm;
    out += Year + Month + Day + Hour + Min + Sec + MSec;
    if (!AMPMHead) out += ampm;
    out += UTCBIAS + DST;
}

bool DATETIMEPARTS::SetValue(std::u16string_view key, const String& value) {
    if (key == u"AMPMHead") {
        AMPMHead = TextOps::StringToBool(value.view());
        return true;
    }
    if (key == u"AMPMSpace") {
        AMPMSpace = TextOps::StringToBool(value.view());
        return true;
    }
    String* field = PartsField(*this, key);
    if (!field) return false;
    *field = value;
    return true;
}

bool DATETIMEPARTS::GetValue(std::u16string_view key, String& out) const {
    if (key == u"AMPMHead") {
        out = AMPMHead ? u"T" : u"F";
        return true;
    }
    if (key == u"AMPMSpace") {
        out = AMPMSpace ? u"T" : u"F";
        return true;
    }
    const String* field = PartsField(*this, key);
    if (!field) return false;
    out = *field;
    return true;
}

}  // namespace util
