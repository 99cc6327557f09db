// Date-time output: compiling a record's output pattern from its layout and a parts
// text, the pattern writer with the record's names, and the Japanese era year.
// Not here: zones and UTC times (datetime_format_zone.cpp) or reading (_parse.cpp).
#include "util/datetime_format_ops.h"

#include <array>
#include <cstdlib>

#include "util/english_calendar_names.h"
#include "util/file_ops.h"
#include "util/japanese_era.h"
#include "util/locale_ops.h"

using platform::String;

namespace util {

namespace {

using DATETIMEFORMAT = DateTimeFormatOps::DATETIMEFORMAT;
using DATETIMEPARTS = DateTimeFormatOps::DATETIMEPARTS;

// Appends value in decimal, zero-padded to minDigits characters.
void AppendNumber(String& out, int64_t value, int minDigits) {
    char16_t digits[24];
    int count = 0;
    const bool negative = value < 0;
    uint64_t rest = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // As printf's width: the sign counts as one of the minimum digits.
    if (negative) {
        out += u'-';
        --minDigits;
    }
    for (int i = count; i < minDigits; ++i) out += u'0';
    while (count > 0) out += digits[--count];
}

// "%02u" and the like, or "%u" with the "#" flag.
void AppendField(String& out, int64_t value, int digits, bool noZeros) {
    AppendNumber(out, value, noZeros ? 1 : digits);
}

bool HasCalendarDate(const platform::SystemTime& st) {
    return st.month >= 1 && st.month <= 12 && st.day >= 1 && st.day <= platform::DaysInMonth(st.year, st.month);
}

// 0 Sunday .. 6 Saturday, from the date when it is a real one (so a hand-made time need not
// fill dayOfWeek), else from the record's field.
int DayOfWeek(const platform::SystemTime& st) {
    if (HasCalendarDate(st)) return platform::DayOfWeekFromDays(platform::DaysFromCivil(st.year, st.month, st.day));
    return st.dayOfWeek % 7;
}

// Days since January 1 of the same year (January 1 is 0); the date must be a real one.
int DayOfYear(const platform::SystemTime& st) {
    return static_cast<int>(platform::DaysFromCivil(st.year, st.month, st.day) -
                            platform::DaysFromCivil(st.year, 1, 1));
}

// A slot of the compiler: a code ("%Y", "%#m", "%S%t") and the separator after it.
struct Slot {
    String code;
    String sep;
};
using Slots = std::array<Slot, 3>;

String CodeOf(const String& field) { return field.IsEmpty() ? String() : u"%" + field; }

String SecondsCodeOf(const DATETIMEPARTS& parts) {
    String code = CodeOf(parts.Sec);
    if (!parts.MSec.IsEmpty()) code += u"%" + parts.MSec;
    return code;
}

void FillFromBase(const String& base, const DATETIMEPARTS& parts, Slots& date, Slots& time) {
    size_t dateCount = 0;
    size_t timeCount = 0;
    const int length = base.GetLength();
    for (int i = 0; i < length; ++i) {
        const char16_t c = base[i];
        const String sep = i + 1 < length ? String(1, base[i + 1]) : String();
        // Letters past the third of a kind have no slot and are skipped.
        switch (c) {
            case u'y':
            case u'm':
            case u'd':
                if (dateCount < date.size()) {
                    const String& field = c == u'y' ? parts.Year : c == u'm' ? parts.Month : parts.Day;
                    date[dateCount++] = {CodeOf(field), sep};
                }
                break;
            case u'H':
            case u'M':
            case u'S':
                if (timeCount < time.size()) {
                    const String code = c == u'H'   ? CodeOf(parts.Hour)
                                        : c == u'M' ? CodeOf(parts.Min)
                                                    : SecondsCodeOf(parts);
                    time[timeCount++] = {code, sep};
                }
                break;
            default:
                break;
        }
    }
}

void FillFromLocale(const String& datePattern, const String& timePattern, const DATETIMEPARTS& parts, Slots& date,
                    Slots& time) {
    size_t dateCount = 0;
    const int length = datePattern.GetLength();
    for (int i = 0; i < length && dateCount < date.size();) {
        const char16_t c = datePattern[i];
        if (c != u'M' && c != u'd' && c != u'y') {
            ++i;
            continue;
        }
        int end = i;
        while (end < length && datePattern[end] == c) ++end;
        const String& field = c == u'M' ? parts.Month : c == u'd' ? parts.Day : parts.Year;
        date[dateCount++] = {CodeOf(field), end < length ? String(1, datePattern[end]) : String()};
        i = end;
    }
    String timeSep = u":";
    const int timeLength = timePattern.GetLength();
    for (int i = 0; i < timeLength; ++i) {
        const char16_t c = timePattern[i];
        if (c != u'H' && c != u'h') continue;
        int end = i;
        while (end < timeLength && timePattern[end] == c) ++end;
        if (end < timeLength) timeSep = String(1, timePattern[end]);
        break;
    }
    time[0] = {CodeOf(parts.Hour), timeSep};
    time[1] = {CodeOf(parts.Min), timeSep};
    time[2] = {SecondsCodeOf(parts), String()};
}

String AllSlots(const Slots& slots) {
    String text;
    for (const Slot& slot : slots) text += slot.code + slot.sep;
    return text;
}

// The code and separator of every slot with a code; the separator that would dangle at the
// end is dropped when the third slot is unused and has none of its own.
String SelectedSlots(const Slots& slots) {
    String text;
    for (const Slot& slot : slots) {
        if (!slot.code.IsEmpty()) text += slot.code + slot.sep;
    }
    if (!text.IsEmpty() && slots[2].code.IsEmpty() && slots[2].sep.IsEmpty()) text.Delete(text.GetLength() - 1);
    return text;
}

}  // namespace

// ---- Names

String DATETIMEFORMAT::GetDayName(int mondayFirstIndex) const {
    if (mondayFirstIndex < 0 || mondayFirstIndex > 6) return {};
    const String& own = DayNames[mondayFirstIndex];
    return own.IsEmpty() ? String(kEnglishDayNames[mondayFirstIndex]) : own;
}

String DATETIMEFORMAT::GetShortDayName(int mondayFirstIndex) const {
    if (mondayFirstIndex < 0 || mondayFirstIndex > 6) return {};
    const String& own = ShortDayNames[mondayFirstIndex];
    return own.IsEmpty() ? String(kEnglishShortDayNames[mondayFirstIndex]) : own;
}

String DATETIMEFORMAT::GetMonthName(int month) const {
    if (month < 1 || month > 12) return {};
    const String& own = MonthNames[month - 1];
    return own.IsEmpty() ? String(kEnglishMonthNames[month - 1]) : own;
}

String DATETIMEFORMAT::GetShortMonthName(int month) const {
    if (month < 1 || month > 12) return {};
    const String& own = ShortMonthNames[month - 1];
    return own.IsEmpty() ? String(kEnglishShortMonthNames[month - 1]) : own;
}

// ---- Compiling

void DATETIMEFORMAT::CompileFormat(Layout layout, std::u16string_view parts) {
    Format.Empty();
    bool join = false;
    String rest(parts);
    rest.Trim();
    for (;;) {
        const String piece = FileOps::TakeToken(rest, u'.');
        const DATETIMEPARTS p(piece.view());
        if (p.Mode == DATETIMEPARTS::kModeText) {
            Format += p.Text;
            join = false;
        } else {
            Slots date;
            Slots time;
            if (layout == Layout::Base)
                FillFromBase(Base, p, date, time);
            else
                FillFromLocale(LocaleDatePattern, LocaleTimePattern, p, date, time);
            if (date[2].sep == u" ") date[2].sep.Empty();
            if (layout == Layout::Base && time[2].sep == u" ") time[2].sep.Empty();

            // A piece that yields no text (an unknown word, "%A") adds nothing and is not joined.
            String pieceText;
            char16_t joinChar = u' ';
            if (p.Mode == DATETIMEPARTS::kModeWord) {
                const String& word = p.Text;
                if (word.IsEmpty() || word == u"DT")
                    pieceText = AllSlots(date) + DTSep + AllSlots(time);
                else if (word == u"D")
                    pieceText = AllSlots(date);
                else if (word == u"T")
                    pieceText = AllSlots(time);
                else if (word == u"UTC")
                    pieceText = u"%e";
                else if (word == u"DST")
                    pieceText = u"%g";
                else if (word == u"MS") {
                    pieceText = u"%#T";
                    joinChar = u'.';
                }
            } else {
                const String dateText = SelectedSlots(date);
                String timeText = SelectedSlots(time);
                if (!p.AMPM.IsEmpty()) {
                    const String ampm = u"%" + p.AMPM;
                    const String space = p.AMPMSpace ? String(u" ") : String();
                    timeText = p.AMPMHead ? ampm + space + timeText : timeText + space + ampm;
                }
                if (!p.UTCBIAS.IsEmpty()) timeText += u" %" + p.UTCBIAS;
                if (!p.DST.IsEmpty()) timeText += u" %" + p.DST;
                if (!dateText.IsEmpty() && !timeText.IsEmpty())
                    pieceText = dateText + DTSep + timeText;
                else if (!dateText.IsEmpty())
                    pieceText = dateText;
                else if (!timeText.IsEmpty())
                    pieceText = timeText;
            }
            if (!pieceText.IsEmpty()) {
                if (Format.IsEmpty())
                    Format = pieceText;
                else if (join)
                    Format += String(1, joinChar) + pieceText;
                else
                    Format += pieceText;
                join = true;
            }
        }
        if (rest.IsEmpty()) break;
    }
}

// ---- Writing

bool DATETIMEFORMAT::FormatSystemTime(const platform::SystemTime& local, int32_t biasSeconds,
                                      std::u16string_view pattern, String& out) const {
    out.Empty();
    const size_t length = pattern.size();
    for (size_t i = 0; i < length; ++i) {
        const char16_t c = pattern[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (++i >= length) return true;
        if (pattern[i] == u'(') {
            if (++i >= length) return true;
            const bool noZeros = pattern[i] == u'#';
            if (noZeros && ++i >= length) return true;
            const std::u16string_view code = pattern.substr(i, 2);
            const int dow = MondayFirstDayIndex(DayOfWeek(local));
            if (code == u"AJ" || code == u"Aj")
                out += JapaneseDayName(dow);
            else if (code == u"aJ" || code == u"aj")
                out += JapaneseShortDayName(dow);
            else if (code == u"YJ" || code == u"Yj")
                out += FormatJapaneseEraYear(local.year, local.month, local.day, noZeros);
            else if (code == u"H0")
                AppendField(out, local.hour == 0 ? 24 : local.hour, 2, noZeros);
            else if (code == u"H1")
                AppendField(out, local.hour + 1, 2, noZeros);
            else if (code == u"m1")
                AppendField(out, local.month >= 12 ? 1 : local.month + 1, 2, noZeros);
            const size_t close = pattern.find(u')', i + code.size());
            if (close == std::u16string_view::npos) return false;
            i = close;
            continue;
        }
        const bool noZeros = pattern[i] == u'#';
        if (noZeros && ++i >= length) return true;
        switch (pattern[i]) {
            case u'%':
                out += u'%';
                break;
            case u'Y':
                AppendField(out, local.year, 4, noZeros);
                break;
            case u'y':
                AppendField(out, local.year % 100, 2, noZeros);
                break;
            case u'm':
                AppendField(out, local.month, 2, noZeros);
                break;
            case u'd':
                AppendField(out, local.day, 2, noZeros);
                break;
            case u'H':
                AppendField(out, local.hour, 2, noZeros);
                break;
            case u'I':
                AppendField(out, local.hour == 0 ? 12 : local.hour > 12 ? local.hour - 12 : local.hour, 2, noZeros);
                break;
            case u'M':
                AppendField(out, local.minute, 2, noZeros);
                break;
            case u'S':
                AppendField(out, local.second, 2, noZeros);
                break;
            case u'T':
                AppendField(out, local.milliseconds, 3, noZeros);
                break;
            case u't':
                out += u'.';
                AppendField(out, local.milliseconds, 3, noZeros);
                break;
            case u'j':
                // A time without a real date has no day of the year; -1 as the C runtime gives.
                AppendField(out, HasCalendarDate(local) ? DayOfYear(local) : -1, 3, noZeros);
                break;
            case u'w':
                AppendNumber(out, DayOfWeek(local), 1);
                break;
            case u'A':
                out += GetDayName(MondayFirstDayIndex(DayOfWeek(local)));
                break;
            case u'a':
                out += GetShortDayName(MondayFirstDayIndex(DayOfWeek(local)));
                break;
            case u'B':
                out += GetMonthName(local.month);
                break;
            case u'b':
                out += GetShortMonthName(local.month);
                break;
            case u'P':
                out += local.hour < 12 ? u"AM" : u"PM";
                break;
            case u'p':
                out += local.hour < 12 ? AMText : PMText;
                break;
            case u'e': {
                const int64_t bias = biasSeconds;
                const int64_t magnitude = bias < 0 ? -bias : bias;
                out += bias < 0 ? u'-' : u'+';
                AppendNumber(out, magnitude / 3600, 2);
                AppendNumber(out, (magnitude % 3600) / 60, 2);
                break;
            }
            case u'g':
                if (LocaleOps::IsDaylightOffset(ZoneInfo, biasSeconds)) out += DSTText;
                break;
            default:
                break;  // an unknown letter writes nothing
        }
    }
    return true;
}

bool DATETIMEFORMAT::FormatZoneTime(const platform::SystemTime& local, int32_t biasSeconds, String& out) const {
    return FormatSystemTime(local, biasSeconds, Format.view(), out);
}

// ---- Japanese era

String DateTimeFormatOps::FormatJapaneseEraYear(int year, int month, int day, bool numberOnly) {
    String name;
    int eraYear = 0;
    const bool hasEra = GetJapaneseEraYear(year, month, day, name, eraYear);
    String out;
    if (hasEra && !numberOnly) out = name;
    AppendNumber(out, eraYear, 1);
    return out;
}

}  // namespace util
