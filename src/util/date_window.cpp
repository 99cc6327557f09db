// Recurring date windows (fields that may be "any", day 0 for a month's last day, weekday
// masks, windows that wrap past midnight or the year's end) with their text form, and the
// eight-field comma record with its two comma texts.
// Not here: duration and caption texts (time_span.cpp).
#include "util/time_span_ops.h"

#include <array>
#include <initializer_list>
#include <iterator>

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/file_ops.h"

namespace util {

using platform::OleDate;
using platform::String;

namespace {

constexpr int32_t kAny = -1;

using Fields = std::array<int32_t, 6>;  // year, month, day, hour, minute, second

// a <= b for two date-times held as calendar fields; an invalid side is never <= anything.
// Both sides are whole seconds, so the field order is the time order.
bool NotAfter(bool aValid, const Fields& a, bool bValid, const Fields& b) { return aValid && bValid && a <= b; }

OleDate DateOf(const Fields& f) { return OleDate::FromParts(f[0], f[1], f[2], f[3], f[4], f[5]); }

int32_t ReadWildcard(const String& piece) {
    if (piece.IsEmpty() || piece == u"*") return kAny;
    return platform::Atol(piece.view());
}

// Takes one ','-separated piece off rest per field; an empty piece leaves its field.
void ReadCommaNumbers(String& rest, std::initializer_list<int32_t*> fields) {
    for (int32_t* field : fields) {
        const String piece = FileOps::TakeToken(rest, u',');
        if (!piece.IsEmpty()) *field = platform::Atol(piece.view());
    }
}

}  // namespace

bool TimeSpanOps::IsInDateWindow(const OleDate& date, int32_t startYear, int32_t startMonth, int32_t startDay,
                                 int32_t startHour, int32_t startMinute, int32_t startSecond, int32_t endYear,
                                 int32_t endMonth, int32_t endDay, int32_t endHour, int32_t endMinute,
                                 int32_t endSecond, bool maskInUse, int32_t weekdayMask) {
    if (!date.IsValid()) return false;
    const std::optional<platform::SystemTime> st = date.ToSystemTime();
    if (!st) return false;
    // The date in whole seconds.
    const Fields now{st->year, st->month, st->day, st->hour, st->minute, st->second};
    if (!DateOf(now).IsValid()) return false;
    if (maskInUse && (weekdayMask & (1 << st->dayOfWeek)) == 0) return false;

    Fields start{startYear, startMonth, startDay, startHour, startMinute, startSecond};
    Fields end{endYear, endMonth, endDay, endHour, endMinute, endSecond};
    for (size_t i = 0; i < start.size(); ++i) {
        if (start[i] == kAny || end[i] == kAny) {
            start[i] = end[i] = now[i];
        } else if (i == 2) {
            // Day 0 is the last day of the bound's (completed) month.
            if (start[2] == 0) start[2] = GetDaysInMonth(OleDate::FromParts(start[0], start[1], 1));
            if (end[2] == 0) end[2] = GetDaysInMonth(OleDate::FromParts(end[0], end[1], 1));
        }
    }
    const bool startValid = DateOf(start).IsValid();
    const bool endValid = DateOf(end).IsValid();
    const bool afterStart = NotAfter(startValid, start, true, now);
    const bool beforeEnd = NotAfter(true, now, endValid, end);
    if (NotAfter(startValid, start, endValid, end)) return afterStart && beforeEnd;
    // The window wraps (22:00 to 06:00, 20 December to 10 January).
    return afterStart || beforeEnd;
}

int TimeSpanOps::GetDaysInMonth(const OleDate& date) {
    const std::optional<platform::SystemTime> st = date.ToSystemTime();
    if (!st) return -1;
    const int nextYear = st->month == 12 ? st->year + 1 : st->year;
    const int nextMonth = st->month == 12 ? 1 : st->month + 1;
    const OleDate first = OleDate::FromParts(nextYear, nextMonth, 1);
    if (!first.IsValid()) return -1;
    const OleDate last(first.GetDays() - 1.0);
    return last.IsValid() ? last.GetDay() : -1;
}

String TimeSpanOps::FormatWildcardNumber(int32_t value) {
    if (value == kAny) return u"*";
    return platform::Format(u"%d", value);
}

bool TimeSpanOps::DATEWINDOW::Contains(const OleDate& date) const {
    return IsInDateWindow(date, StartYear, StartMonth, StartDay, StartHour, StartMinute, StartSecond, EndYear, EndMonth,
                          EndDay, EndHour, EndMinute, EndSecond, WeekdayMask != 0, WeekdayMask);
}

String TimeSpanOps::DATEWINDOW::ToString() const {
    String text = platform::Format(
        u"%s/%s/%s %s:%s:%s - %s/%s/%s %s:%s:%s", FormatWildcardNumber(StartYear), FormatWildcardNumber(StartMonth),
        FormatWildcardNumber(StartDay), FormatWildcardNumber(StartHour), FormatWildcardNumber(StartMinute),
        FormatWildcardNumber(StartSecond), FormatWildcardNumber(EndYear), FormatWildcardNumber(EndMonth),
        FormatWildcardNumber(EndDay), FormatWildcardNumber(EndHour), FormatWildcardNumber(EndMinute),
        FormatWildcardNumber(EndSecond));
    if (WeekdayMask != 0) platform::AppendFormat(text, u" W%d", WeekdayMask);
    return text;
}

void TimeSpanOps::DATEWINDOW::FromText(std::u16string_view text) {
    static constexpr char16_t kSeparators[12] = {u'/', u'/', u' ', u':', u':', u'-',
                                                 u'/', u'/', u' ', u':', u':', u' '};
    int32_t* const fields[12] = {&StartYear, &StartMonth, &StartDay, &StartHour, &StartMinute, &StartSecond,
                                 &EndYear,   &EndMonth,   &EndDay,   &EndHour,   &EndMinute,   &EndSecond};
    String rest(text);
    for (size_t i = 0; i < std::size(kSeparators); ++i)
        *fields[i] = ReadWildcard(FileOps::TakeToken(rest, kSeparators[i]));
    rest.Trim();
    if (!rest.IsEmpty() && rest[0] == u'W') WeekdayMask = platform::Atol(rest.view().substr(1));
}

String TimeSpanOps::COMMARECORD8::ToText() const {
    return platform::Format(u"%d,%d,%d,%d,%d,%d,%s,%d,", Value1, Value2, Value3, Value4, Value5, Value6,
                            Flag != 0 ? u"Y" : u"N", Value7);
}

String TimeSpanOps::COMMARECORD8::ToShortText() const {
    return platform::Format(u"%d,%d,%d,%d,%d,%d,%d,", Value1, Value2, Value3, Value4, Value5, Value6, Value7);
}

void TimeSpanOps::COMMARECORD8::FromText(std::u16string_view text) {
    String rest(text);
    ReadCommaNumbers(rest, {&Value1, &Value2, &Value3, &Value4, &Value5, &Value6});
    if (const String piece = FileOps::TakeToken(rest, u','); !piece.IsEmpty()) {
        Flag = piece == u"Y" || piece == u"y" ? 1 : 0;
    }
    ReadCommaNumbers(rest, {&Value7});
}

void TimeSpanOps::COMMARECORD8::FromShortText(std::u16string_view text) {
    String rest(text);
    ReadCommaNumbers(rest, {&Value1, &Value2, &Value3, &Value4, &Value5, &Value6});
    if (const String piece = FileOps::TakeToken(rest, u','); !piece.IsEmpty()) {
        Value7 = platform::Atol(piece.view());
        Flag = Value7 != 0 ? 1 : 0;
    }
}

}  // namespace util
