// The strftime writer of the program's C runtime in the C locale: its codes, the "#" flag and
// the C-locale forms of %c ("%m/%d/%y %H:%M:%S"), %x ("%m/%d/%y") and %X ("%H:%M:%S").
// Unknown codes write nothing, so a bad pattern never stops the program.
// Not here: which codes a caller accepts (that check is the caller's).
#include "util/c_time_format.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "util/english_calendar_names.h"
#include "util/japanese_era.h"

namespace util {

using platform::String;

namespace {

constexpr std::u16string_view kInvalidDateTime = u"Invalid DateTime";

template <size_t N>
const char16_t* Name(const std::array<const char16_t*, N>& names, int index) {
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<size_t>(index)] : u"";
}

// Day names are kept Monday first; the fields count from Sunday.
const char16_t* DayName(const std::array<const char16_t*, 7>& names, int sundayFirstDay) {
    return Name(names, MondayFirstDayIndex(sundayFirstDay));
}

// digits wide with leading zeros, or as it is with dropZeros.
void AppendNumber(std::u16string& out, int value, int digits, bool dropZeros) {
    char text[24];
    const int length = dropZeros ? std::snprintf(text, sizeof text, "%d", value)
                                 : std::snprintf(text, sizeof text, "%0*d", digits, value);
    for (int i = 0; i < length; ++i) out += static_cast<char16_t>(text[i]);
}

int Hour12(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

// Weeks of the year: days before the first Sunday (or Monday) are week 0.
int WeekOfYear(const CTimeFields& f, int weekStartDay) {
    const int daysSinceWeekStart = (f.dayOfWeek - weekStartDay + 7) % 7;
    return (f.dayOfYear - 1 + 7 - daysSinceWeekStart) / 7;
}

void AppendCode(std::u16string& out, char16_t code, bool alternate, const CTimeFields& f) {
    switch (code) {
        case u'a':
            out += DayName(kEnglishShortDayNames, f.dayOfWeek);
            break;
        case u'A':
            out += DayName(kEnglishDayNames, f.dayOfWeek);
            break;
        case u'b':
            out += Name(kEnglishShortMonthNames, f.month - 1);
            break;
        case u'B':
            out += Name(kEnglishMonthNames, f.month - 1);
            break;
        case u'c':
            // The "#" form is the long date and the time; the flag is spent on choosing it.
            AppendCode(out, u'x', alternate, f);
            out += u' ';
            AppendCode(out, u'X', false, f);
            break;
        case u'x':
            if (alternate) {
                out += DayName(kEnglishDayNames, f.dayOfWeek);
                out += u", ";
                out += Name(kEnglishMonthNames, f.month - 1);
                out += u' ';
                AppendNumber(out, f.day, 2, false);
                out += u", ";
                AppendNumber(out, f.year, 4, false);
            } else {
                AppendNumber(out, f.month, 2, false);
                out += u'/';
                AppendNumber(out, f.day, 2, false);
                out += u'/';
                AppendNumber(out, f.year % 100, 2, false);
            }
            break;
        case u'X':
            AppendNumber(out, f.hour, 2, false);
            out += u':';
            AppendNumber(out, f.minute, 2, false);
            out += u':';
            AppendNumber(out, f.second, 2, false);
            break;
        case u'd':
            AppendNumber(out, f.day, 2, alternate);
            break;
        case u'H':
            AppendNumber(out, f.hour, 2, alternate);
            break;
        case u'I':
            AppendNumber(out, Hour12(f.hour), 2, alternate);
            break;
        case u'j':
            AppendNumber(out, f.dayOfYear, 3, alternate);
            break;
        case u'm':
            AppendNumber(out, f.month, 2, alternate);
            break;
        case u'M':
            AppendNumber(out, f.minute, 2, alternate);
            break;
        case u'p':
            out += f.hour < 12 ? u"AM" : u"PM";
            break;
        case u'S':
            AppendNumber(out, f.second, 2, alternate);
            break;
        case u'U':
            AppendNumber(out, WeekOfYear(f, 0), 2, alternate);
            break;
        case u'w':
            AppendNumber(out, f.dayOfWeek, 1, alternate);
            break;
        case u'W':
            AppendNumber(out, WeekOfYear(f, 1), 2, alternate);
            break;
        case u'y':
            AppendNumber(out, f.year % 100, 2, alternate);
            break;
        case u'Y':
            AppendNumber(out, f.year, 4, alternate);
            break;
        case u'z':
            if (f.utcOffsetSeconds) {
                const int32_t offset = *f.utcOffsetSeconds;
                const int32_t minutes = (offset < 0 ? -offset : offset) / 60;
                out += offset < 0 ? u'-' : u'+';
                AppendNumber(out, minutes / 60 * 100 + minutes % 60, 4, false);
            }
            break;
        case u'Z':
            out += f.zoneName.view();
            break;
        case u'%':
            out += u'%';
            break;
        default:
            break;  // unknown: nothing
    }
}

}  // namespace

CTimeFields CTimeFieldsFromSystemTime(const platform::SystemTime& st) {
    CTimeFields f;
    f.year = st.year;
    f.month = st.month;
    f.day = st.day;
    f.hour = st.hour;
    f.minute = st.minute;
    f.second = st.second;
    const int64_t days = platform::DaysFromCivil(st.year, st.month, st.day);
    f.dayOfWeek = platform::DayOfWeekFromDays(days);
    f.dayOfYear = static_cast<int>(days - platform::DaysFromCivil(st.year, 1, 1)) + 1;
    return f;
}

bool IsCTimeCode(char16_t code) {
    return std::u16string_view(u"%ABHIMSUWXYZabcdjmpwzxy").find(code) != std::u16string_view::npos;
}

String FormatCTime(std::u16string_view pattern, const CTimeFields& fields) {
    std::u16string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (++i >= pattern.size()) break;
        bool alternate = false;
        if (pattern[i] == u'#') {
            alternate = true;
            if (++i >= pattern.size()) break;
        }
        AppendCode(out, pattern[i], alternate, fields);
    }
    return String(std::move(out));
}

void SetCTimeZone(CTimeFields& fields, std::optional<platform::FileTime> utc, platform::FileTime local) {
    fields.utcOffsetSeconds.reset();
    fields.zoneName.Empty();
    if (!utc) return;
    const int64_t unixSeconds = platform::UnixSecondsFromFileTime(*utc);
    const int64_t offset = platform::UnixSecondsFromFileTime(local) - unixSeconds;
    if (offset < INT32_MIN || offset > INT32_MAX) return;
    fields.utcOffsetSeconds = static_cast<int32_t>(offset);
    // The zone abbreviation is only known for the C library's own zone.
    fields.zoneName =
        String::FromUtf8(platform::TimeZone::SystemAbbreviation(unixSeconds, fields.utcOffsetSeconds.value()));
}

String FormatOleDateCTime(const platform::OleDate& date, std::u16string_view pattern) {
    if (date.GetStatus() == platform::OleDate::Status::Null) return {};
    const std::optional<platform::SystemTime> st = date.IsValid() ? date.ToSystemTime() : std::nullopt;
    if (!st) return String(kInvalidDateTime);
    CTimeFields fields = CTimeFieldsFromSystemTime(*st);
    // The zone is looked up only for patterns that may name it.
    if (pattern.find_first_of(u"zZ") != std::u16string_view::npos) {
        platform::SystemTime whole = *st;
        whole.milliseconds = 0;
        if (const std::optional<platform::FileTime> local = platform::FileTimeFromSystemTime(whole)) {
            SetCTimeZone(fields, platform::GetClock().LocalToUtc(*local), *local);
        }
    }
    return FormatCTime(pattern, fields);
}

}  // namespace util
