// The fixed text forms of a time: the "#%Y/%m/%d %H:%M:%S#" literal, the date reader behind it,
// the keywords "now", "past" and "future", relative dates from a base keyword, and one time
// written with a C-library time format. Local time is always the process clock's zone
// (platform::GetClock()). Not here: named formats, time spans.
#include "util/datetime_literal_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/date_file_names.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/c_time_format.h"

namespace util {

using platform::FileTime;
using platform::OleDate;
using platform::String;

namespace {

constexpr std::u16string_view kInvalidDateTime = u"Invalid DateTime";
// The widest time span a relative date may add at once, in days either way.
constexpr double kMaxSpanDays = 3615897.0;
// The room of the C library's output buffer the program writes a time format into.
constexpr int kMaxTimeFormatLength = 255;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

using platform::EqualsNoCase;

uint64_t Fail(bool* ok) {
    if (ok) *ok = false;
    return 0;
}

// A run of decimal digits at pos (advanced past them); empty when there is none or it has more
// than nine digits, which no date field needs.
std::optional<int> ReadField(std::u16string_view text, size_t& pos) {
    const size_t start = pos;
    int value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        if (pos - start == 9) return std::nullopt;
        value = value * 10 + (text[pos] - u'0');
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

// "Y/M/D" or "Y-M-D", optionally followed by blanks and "H:M" or "H:M:S"; blanks around the
// whole are allowed. An invalid OLE date when the text is anything else or names no real time.
OleDate ReadLocalDate(std::u16string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    const std::optional<int> year = ReadField(text, pos);
    if (!year || pos >= text.size() || (text[pos] != u'/' && text[pos] != u'-')) return OleDate::Invalid();
    const char16_t separator = text[pos++];
    const std::optional<int> month = ReadField(text, pos);
    if (!month || pos >= text.size() || text[pos] != separator) return OleDate::Invalid();
    ++pos;
    const std::optional<int> day = ReadField(text, pos);
    if (!day) return OleDate::Invalid();
    int hour = 0;
    int minute = 0;
    int second = 0;
    size_t afterBlanks = pos;
    while (afterBlanks < text.size() && IsBlank(text[afterBlanks])) ++afterBlanks;
    if (afterBlanks > pos && afterBlanks < text.size()) {
        pos = afterBlanks;
        const std::optional<int> h = ReadField(text, pos);
        if (!h || pos >= text.size() || text[pos] != u':') return OleDate::Invalid();
        ++pos;
        const std::optional<int> m = ReadField(text, pos);
        if (!m) return OleDate::Invalid();
        hour = *h;
        minute = *m;
        if (pos < text.size() && text[pos] == u':') {
            ++pos;
            const std::optional<int> s = ReadField(text, pos);
            if (!s) return OleDate::Invalid();
            second = *s;
        }
    }
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos != text.size()) return OleDate::Invalid();
    return OleDate::FromParts(*year, *month, *day, hour, minute, second);
}

uint64_t LocalDayToUtc(uint16_t year) {
    const std::optional<FileTime> utc = LocalPartsToFileTime(year, 1, 1, 0, 0, 0, 0);
    return utc ? utc->ticks : 0;
}

// OLE dates below zero keep the time of day as a positive fraction (-1.25 is 1899-12-29 06:00);
// spans are added on the straight time line and converted back.
double ToLinearDays(double days) {
    const double whole = std::trunc(days);
    return days >= 0 ? days : whole + std::fabs(days - whole);
}

double FromLinearDays(double linear) {
    const double whole = std::floor(linear);
    const double fraction = linear - whole;
    return whole >= 0 ? whole + fraction : whole - fraction;
}

OleDate AddDays(const OleDate& date, double days) {
    if (!date.IsValid() || std::fabs(days) > kMaxSpanDays) return OleDate::Invalid();
    return OleDate(FromLinearDays(ToLinearDays(date.GetDays()) + days));
}

// The date with its calendar parts replaced by year and month (day and time kept); invalid when
// that day does not exist in the new month.
OleDate WithYearMonth(const platform::SystemTime& st, int64_t year, int64_t month) {
    if (year < 1 || year > 9999) return OleDate::Invalid();
    return OleDate::FromParts(static_cast<int>(year), static_cast<int>(month), st.day, st.hour, st.minute, st.second);
}

OleDate AddMonths(const OleDate& date, int64_t months, bool subtract) {
    const std::optional<platform::SystemTime> st = date.ToSystemTime();
    if (!st) return OleDate::Invalid();
    const int64_t years = months / 12;
    const int64_t rest = months % 12;
    int64_t year = st->year;
    int64_t month = st->month;
    if (!subtract) {
        if (month + rest <= 12) {
            month += rest;
            year += years;
        } else {
            month = month + rest - 12;
            year += years + 1;
        }
    } else if (rest < month) {
        month -= rest;
        year -= years;
    } else {
        month = month + 12 - rest;
        year -= years + 1;
    }
    return WithYearMonth(*st, year, month);
}

// The start date of a base keyword; empty when the text begins with none of them.
std::optional<OleDate> StartDate(const OleDate& base, std::u16string_view text, size_t& keywordLength) {
    enum class Start { Base, Year, Month, Week, Day, Hour, Minute };
    struct Keyword {
        std::u16string_view name;
        Start start;
    };
    static constexpr Keyword kKeywords[] = {
        {u"NOW", Start::Base}, {u"YEAR", Start::Year}, {u"MONTH", Start::Month},   {u"WEEK", Start::Week},
        {u"DAY", Start::Day},  {u"HOUR", Start::Hour}, {u"MINUTE", Start::Minute}, {u"SECOND", Start::Base},
    };
    for (const Keyword& k : kKeywords) {
        if (text.size() < k.name.size() || !EqualsNoCase(text.substr(0, k.name.size()), k.name)) continue;
        keywordLength = k.name.size();
        const std::optional<platform::SystemTime> st = base.ToSystemTime();
        if (!st) return OleDate::Invalid();
        switch (k.start) {
            case Start::Base:
                return base;
            case Start::Year:
                return OleDate::FromParts(st->year, 1, 1);
            case Start::Month:
                return OleDate::FromParts(st->year, st->month, 1);
            case Start::Week:
                // Back to the Sunday that starts the week (day of the week 1 is Sunday).
                return AddDays(OleDate::FromParts(st->year, st->month, st->day), -(base.GetDayOfWeek() - 1));
            case Start::Day:
                return OleDate::FromParts(st->year, st->month, st->day);
            case Start::Hour:
                return OleDate::FromParts(st->year, st->month, st->day, st->hour);
            case Start::Minute:
                return OleDate::FromParts(st->year, st->month, st->day, st->hour, st->minute);
        }
    }
    return std::nullopt;
}

}  // namespace

int DateTimeLiteralOps::CheckTimeFormat(std::u16string_view format) {
    int result = kTimeFormatAccepted;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') continue;
        if (++i < format.size() && format[i] == u'#') ++i;
        if (i >= format.size() || !IsCTimeCode(format[i])) return kTimeFormatRefused;
        if (format[i] == u'x' || format[i] == u'y') result = kTimeFormatNeedsYear1900;
    }
    return result;
}

String DateTimeLiteralOps::FormatFileTime(uint64_t utc, std::u16string_view format) {
    const int check = CheckTimeFormat(format);
    if (check == kTimeFormatRefused) return {};
    const std::optional<FileTime> local = platform::GetClock().UtcToLocal(FileTime{utc});
    const std::optional<platform::SystemTime> st = local ? platform::SystemTimeFromFileTime(*local) : std::nullopt;
    if (!st) return {};
    // Two-digit years of dates before 1900 have no sound form in the C library.
    if (check == kTimeFormatNeedsYear1900 && st->year < 1900) return {};
    CTimeFields fields = CTimeFieldsFromSystemTime(*st);
    if (format.find_first_of(u"zZ") != std::u16string_view::npos) SetCTimeZone(fields, FileTime{utc}, *local);
    String text = FormatCTime(format, fields);
    // As the C library does when its buffer is too small: no text at all.
    if (text.GetLength() > kMaxTimeFormatLength) return {};
    return text;
}

String DateTimeLiteralOps::FormatFileTimeLiteral(uint64_t utc, LiteralMarks marks) {
    const std::optional<FileTime> local = platform::GetClock().UtcToLocal(FileTime{utc});
    const std::optional<platform::SystemTime> st = local ? platform::SystemTimeFromFileTime(*local) : std::nullopt;
    String text;
    if (marks == LiteralMarks::With) text += u'#';
    if (!st) {
        text += kInvalidDateTime;
    } else {
        platform::AppendFormat(text, u"%04d/%02d/%02d %02d:%02d:%02d", st->year, st->month, st->day, st->hour,
                               st->minute, st->second);
        const uint32_t milliseconds = static_cast<uint32_t>((utc / platform::kFileTimeTicksPerMillisecond) % 1000);
        if (milliseconds != 0) platform::AppendFormat(text, u".%u", milliseconds);
    }
    if (marks == LiteralMarks::With) text += u'#';
    return text;
}

uint64_t DateTimeLiteralOps::ParseDateTimeLiteral(std::u16string_view text, bool* ok) {
    if (text.empty() || text[0] != u'#') return ParseDateTimeText(text, ok);
    if (text.size() < 3 || text.back() != u'#') return Fail(ok);
    return ParseDateTimeText(text.substr(1, text.size() - 2), ok);
}

uint64_t DateTimeLiteralOps::ParseDateTimeText(std::u16string_view text, bool* ok) {
    if (text.empty()) return Fail(ok);
    if (IsDigit(text[0])) {
        // The first "." starts the milliseconds; only the part before it is the date.
        std::u16string_view datePart = text;
        int32_t milliseconds = 0;
        if (const size_t dot = text.find(u'.'); dot != std::u16string_view::npos) {
            datePart = text.substr(0, dot);
            milliseconds = platform::Atol(text.substr(dot + 1));
        }
        if (milliseconds < 0 || milliseconds > 999) return Fail(ok);
        const OleDate date = ReadLocalDate(datePart);
        if (!date.IsValid()) return Fail(ok);
        return OleDateTimeToUtcFileTime(date, static_cast<uint32_t>(milliseconds), ok);
    }
    if (EqualsNoCase(text, u"now")) return platform::GetClock().NowUtc().ticks;
    if (EqualsNoCase(text, u"past")) return LocalDayToUtc(2000);
    if (EqualsNoCase(text, u"future")) return LocalDayToUtc(2999);
    OleDate date;
    if (!ParseRelativeDateNow(text, date)) return Fail(ok);
    return OleDateTimeToUtcFileTime(date, 0, ok);
}

bool DateTimeLiteralOps::ParseRelativeDate(const OleDate& base, std::u16string_view text, OleDate& out) {
    size_t pos = 0;
    std::optional<OleDate> date = StartDate(base, text, pos);
    if (!date) return false;
    // The sign stays for later terms; the mark says a sign was given in the current term.
    int sign = 0;
    bool signInTerm = false;
    int64_t pending = 0;  // 0 is no number
    while (pos < text.size()) {
        const char16_t c = text[pos];
        if (c == u' ') {
            ++pos;
        } else if (c == u'+' || c == u'-') {
            if (signInTerm) return false;
            sign = c == u'+' ? 1 : -1;
            signInTerm = true;
            ++pos;
        } else if (IsDigit(c)) {
            if (sign == 0 || pending != 0) return false;
            int64_t n = 0;
            while (pos < text.size() && IsDigit(text[pos])) {
                n = std::min<int64_t>(n * 10 + (text[pos] - u'0'), INT32_MAX);
                ++pos;
            }
            pending = n;
        } else if (IsAsciiLetter(c)) {
            if (pending == 0) return false;
            ++pos;
            const double n = static_cast<double>(sign * pending);
            switch (platform::AsciiToUpper(c)) {
                case u'S':
                    date = AddDays(*date, n / 86400.0);
                    break;
                case u'M':
                    if (pos < text.size() && platform::AsciiToUpper(text[pos]) == u'O') {
                        ++pos;
                        date = AddMonths(*date, pending, sign < 0);
                    } else {
                        date = AddDays(*date, n / 1440.0);
                    }
                    break;
                case u'H':
                    date = AddDays(*date, n / 24.0);
                    break;
                case u'D':
                    date = AddDays(*date, n);
                    break;
                case u'W':
                    date = AddDays(*date, 7.0 * n);
                    break;
                case u'Y': {
                    const std::optional<platform::SystemTime> st = date->ToSystemTime();
                    if (!st) return false;
                    if (sign < 0 && st->year - pending <= 0) return false;
                    date = WithYearMonth(*st, st->year + sign * pending, st->month);
                    break;
                }
                default:
                    continue;  // not a unit: the number stays pending
            }
            if (!date->IsValid()) return false;
            pending = 0;
            signInTerm = false;
        } else {
            return false;
        }
    }
    if (!date->IsValid()) return false;
    out = *date;
    return true;
}

bool DateTimeLiteralOps::ParseRelativeDateNow(std::u16string_view text, OleDate& out) {
    const platform::Clock& clock = platform::GetClock();
    const std::optional<FileTime> local = clock.UtcToLocal(clock.NowUtc());
    std::optional<platform::SystemTime> st = local ? platform::SystemTimeFromFileTime(*local) : std::nullopt;
    if (!st) return false;
    st->milliseconds = 0;
    return ParseRelativeDate(OleDate::FromSystemTime(*st), text, out);
}

uint64_t DateTimeLiteralOps::ParseRelativeDateToUtc(std::u16string_view text) {
    OleDate date;
    if (!ParseRelativeDateNow(text, date)) return 0;
    return OleDateTimeToUtcFileTime(date, 0);
}

uint64_t DateTimeLiteralOps::OleDateTimeToUtcFileTime(const OleDate& localDate, uint32_t milliseconds, bool* ok) {
    if (!localDate.IsValid() || milliseconds > 999) return Fail(ok);
    const std::optional<FileTime> utc = LocalOleDateToFileTime(localDate, static_cast<uint16_t>(milliseconds));
    if (!utc) return Fail(ok);
    return utc->ticks;
}

}  // namespace util
