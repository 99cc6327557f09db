// The pattern fields by name and the tests of a calendar condition against a date: the term
// first, then the week day or the special day by the condition's type.
#include "schedule/patterns.h"

#include "objects/property_name_index.h"
#include "platform/clock.h"
#include "schedule/calendars.h"
#include "schedule/date_values.h"
#include "schedule/record_fields.h"

namespace schedule {

using platform::OleDate;

namespace {

enum ConditionName {
    kCdType,
    kCdSpecial,
    kCdWeek,
    kCdTermYearCheck,
    kCdTermMonthCheck,
    kCdTermDayCheck,
    kCdTermYear1,
    kCdTermYear2,
    kCdTermMonth1,
    kCdTermMonth2,
    kCdTermDay1,
    kCdTermDay2
};
constexpr auto kConditionNames = objects::MakeNameIndex<ConditionName>({{kCdType, u"CdType"},
                                                                        {kCdSpecial, u"CdSpecial"},
                                                                        {kCdWeek, u"CdWeek"},
                                                                        {kCdTermYearCheck, u"CdTermYearCheck"},
                                                                        {kCdTermMonthCheck, u"CdTermMonthCheck"},
                                                                        {kCdTermDayCheck, u"CdTermDayCheck"},
                                                                        {kCdTermYear1, u"CdTermYear1"},
                                                                        {kCdTermYear2, u"CdTermYear2"},
                                                                        {kCdTermMonth1, u"CdTermMonth1"},
                                                                        {kCdTermMonth2, u"CdTermMonth2"},
                                                                        {kCdTermDay1, u"CdTermDay1"},
                                                                        {kCdTermDay2, u"CdTermDay2"}});

enum PatternName { kName, kEnable, kColor };
constexpr auto kPatternNames =
    objects::MakeNameIndex<PatternName>({{kName, u"Name"}, {kEnable, u"Enable"}, {kColor, u"Color"}});

// From start to end inclusive: false when d is earlier than the start or later than the end, so
// a bound that is not valid restricts nothing.
bool Within(const OleDate& d, const OleDate& from, const OleDate& to) { return !IsEarlier(d, from) && !IsLater(d, to); }

// The last day of a month: the first of the next month minus one day.
OleDate LastDayOfMonth(int year, int month) {
    const OleDate next = month == 12 ? MakeDay(year + 1, 1, 1) : MakeDay(year, month + 1, 1);
    return next.IsValid() ? AddDays(next, -1) : OleDate::Invalid();
}

// A range of months or days that may wrap over its end (11 to 2, 25 to 5).
bool InWrappingRange(int value, int first, int last) {
    if (first <= last) return first <= value && value <= last;
    return value <= last || value >= first;
}

}  // namespace

CCalendarCondition::CCalendarCondition() {
    const OleDate today = LocalDateFromUtc(platform::GetClock().NowUtc().ticks);
    if (!today.IsValid()) return;
    termYear1 = termYear2 = today.GetYear();
    termMonth1 = termMonth2 = today.GetMonth();
    termDay1 = termDay2 = today.GetDay();
}

bool CCalendarCondition::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    switch (kConditionNames.Find(name)) {
        case kCdType:
            SetIntField(type, value);
            return true;
        case kCdSpecial:
            SetIntField(special, value);
            return true;
        case kCdWeek:
            SetIntField(week, value);
            return true;
        case kCdTermYearCheck:
            SetFlagField(termYearCheck, value);
            return true;
        case kCdTermMonthCheck:
            SetFlagField(termMonthCheck, value);
            return true;
        case kCdTermDayCheck:
            SetFlagField(termDayCheck, value);
            return true;
        case kCdTermYear1:
            SetIntField(termYear1, value);
            return true;
        case kCdTermYear2:
            SetIntField(termYear2, value);
            return true;
        case kCdTermMonth1:
            SetIntField(termMonth1, value);
            return true;
        case kCdTermMonth2:
            SetIntField(termMonth2, value);
            return true;
        case kCdTermDay1:
            SetIntField(termDay1, value);
            return true;
        case kCdTermDay2:
            SetIntField(termDay2, value);
            return true;
        default:
            return false;
    }
}

bool CCalendarCondition::GetPropertyByName(std::u16string_view name, CNValue& value) const {
    switch (kConditionNames.Find(name)) {
        case kCdType:
            GetIntField(type, value);
            return true;
        case kCdSpecial:
            GetIntField(special, value);
            return true;
        case kCdWeek:
            GetIntField(week, value);
            return true;
        case kCdTermYearCheck:
            GetFlagField(termYearCheck, value);
            return true;
        case kCdTermMonthCheck:
            GetFlagField(termMonthCheck, value);
            return true;
        case kCdTermDayCheck:
            GetFlagField(termDayCheck, value);
            return true;
        case kCdTermYear1:
            GetIntField(termYear1, value);
            return true;
        case kCdTermYear2:
            GetIntField(termYear2, value);
            return true;
        case kCdTermMonth1:
            GetIntField(termMonth1, value);
            return true;
        case kCdTermMonth2:
            GetIntField(termMonth2, value);
            return true;
        case kCdTermDay1:
            GetIntField(termDay1, value);
            return true;
        case kCdTermDay2:
            GetIntField(termDay2, value);
            return true;
        default:
            return false;
    }
}

CPattern::CPattern() : color(CPatterns::kColorCycle[0]) {}

CPattern& CPattern::operator=(const CPattern& other) {
    if (this == &other) return *this;
    name = other.name;
    enable = other.enable;
    color = other.color;
    condition = other.condition;
    tasks.CopyFrom(other.tasks);
    return *this;
}

bool CPattern::SetPropertyByName(std::u16string_view property, const CNValue& value) {
    switch (kPatternNames.Find(property)) {
        case kName:
            SetTextField(name, value);
            return true;
        case kEnable:
            SetFlagField(enable, value);
            return true;
        case kColor:
            color.ParseText(value.GetText(0));
            return true;
        default:
            return condition.SetPropertyByName(property, value);
    }
}

bool CPattern::GetPropertyByName(std::u16string_view property, CNValue& value) const {
    switch (kPatternNames.Find(property)) {
        case kName:
            GetTextField(name, value);
            return true;
        case kEnable:
            GetFlagField(enable, value);
            return true;
        case kColor:
            value.SetString(color.GetText().view());
            return true;
        default:
            return condition.GetPropertyByName(property, value);
    }
}

bool CPattern::IsTarget(const OleDate& date, const CCalendar* calendar) const {
    return enable != 0 && MatchesCondition(date, calendar);
}

bool CPattern::MatchesCondition(const OleDate& date, const CCalendar* calendar) const {
    if (!MatchesTerm(date)) return false;
    switch (condition.type) {
        case CCalendarCondition::kByWeekDay:
            return MatchesWeek(date);
        case CCalendarCondition::kBySpecialDay:
            return MatchesSpecialDay(date, calendar);
        case CCalendarCondition::kByWeekOrSpecialDay:
            return MatchesWeek(date) || MatchesSpecialDay(date, calendar);
        default:
            return true;
    }
}

bool CPattern::MatchesTerm(const OleDate& date) const {
    const CCalendarCondition& c = condition;
    const bool y = c.termYearCheck != 0, m = c.termMonthCheck != 0, d = c.termDayCheck != 0;
    if (!y && !m && !d) return true;
    const OleDate day = DayOf(date);
    const int month = day.IsValid() ? day.GetMonth() : -1;
    const int dayOfMonth = day.IsValid() ? day.GetDay() : -1;
    if (y && m && d)
        return Within(day, MakeDay(c.termYear1, c.termMonth1, c.termDay1),
                      MakeDay(c.termYear2, c.termMonth2, c.termDay2));
    if (y && m) return Within(day, MakeDay(c.termYear1, c.termMonth1, 1), LastDayOfMonth(c.termYear2, c.termMonth2));
    if (y) {
        const OleDate next = MakeDay(c.termYear2 + 1, 1, 1);
        if (!Within(day, MakeDay(c.termYear1, 1, 1), next.IsValid() ? AddDays(next, -1) : OleDate::Invalid()))
            return false;
        return !d || InWrappingRange(dayOfMonth, c.termDay1, c.termDay2);
    }
    if (m && d) {
        const int year = day.IsValid() ? day.GetYear() : -1;
        return Within(day, MakeDay(year, c.termMonth1, c.termDay1), MakeDay(year, c.termMonth2, c.termDay2));
    }
    if (m) return InWrappingRange(month, c.termMonth1, c.termMonth2);
    return InWrappingRange(dayOfMonth, c.termDay1, c.termDay2);
}

bool CPattern::MatchesWeek(const OleDate& date) const {
    const int weekDay = date.GetDayOfWeek();  // 1 Sunday .. 7 Saturday, -1 when not valid
    return weekDay >= 1 && (condition.week & (1 << (weekDay - 1))) != 0;
}

bool CPattern::MatchesSpecialDay(const OleDate& date, const CCalendar* calendar) const {
    if (!calendar) return false;
    const CSpecialDay* day = calendar->specialDays.FindByTime(date.GetDays(), static_cast<int>(date.GetStatus()));
    return day && date.IsValid() && day->dayNo == condition.special;
}

void CPatterns::Colour(CPattern& pattern) const { pattern.color = CNThemeColor(kColorCycle[size() % 8]); }

void CPatterns::Add(CPattern* pattern) {
    Colour(*pattern);
    CVector<CPattern>::Add(pattern);
}

int CPatterns::InsertAt(int index, CPattern* pattern) {
    Colour(*pattern);
    return CVector<CPattern>::InsertAt(index, pattern);
}

int CPatterns::FindTarget(const OleDate& date, const CCalendar* calendar) const {
    const int count = static_cast<int>(size());
    for (int i = 0; i < count; ++i)
        if ((*this)[static_cast<size_t>(i)]->IsTarget(date, calendar)) return i;
    return -1;
}

}  // namespace schedule
