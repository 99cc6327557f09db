// The day plans of a master group: CCalendarCondition (when a plan applies: every day, by week
// day, by special day, within a term), CPattern (name, colour, condition and tasks) and CPatterns,
// which colours new patterns from a cycle of eight and finds the first pattern that applies on a
// date. Not here: the special days themselves (calendars.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/vector.h"
#include "core/value.h"
#include "objects/theme_color.h"
#include "platform/ole_date.h"
#include "platform/string.h"
#include "schedule/tasks.h"

namespace schedule {

class CCalendar;

class CCalendarCondition {
public:
    // CdType values; any other value counts as every day.
    static constexpr int32_t kEveryDay = 0;
    static constexpr int32_t kByWeekDay = 1;
    static constexpr int32_t kBySpecialDay = 2;
    static constexpr int32_t kByWeekOrSpecialDay = 3;

    // The six term bounds take today's local date (-1 each when it cannot be had).
    CCalendarCondition();

    // The twelve Cd* names; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    int32_t type = kEveryDay;
    int32_t special = 0;  // the DayNo types 2 and 3 look for
    int32_t week = 0;     // bit 0 Sunday .. bit 6 Saturday
    int32_t termYearCheck = 0;
    int32_t termMonthCheck = 0;
    int32_t termDayCheck = 0;
    int32_t termYear1 = -1, termYear2 = -1;
    int32_t termMonth1 = -1, termMonth2 = -1;
    int32_t termDay1 = -1, termDay2 = -1;
};

class CPattern {
public:
    // The fixed colour white, no theme colour; enabled; the condition's defaults; no tasks.
    CPattern();
    CPattern& operator=(const CPattern& other);
    CPattern(const CPattern&) = delete;

    // "Name", "Enable", "Color", then the condition's names; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    // Enabled, and the condition matches the date (with the group's calendar, or none).
    bool IsTarget(const platform::OleDate& date, const CCalendar* calendar) const;
    bool MatchesCondition(const platform::OleDate& date, const CCalendar* calendar) const;
    bool MatchesTerm(const platform::OleDate& date) const;
    bool MatchesWeek(const platform::OleDate& date) const;
    bool MatchesSpecialDay(const platform::OleDate& date, const CCalendar* calendar) const;

    platform::String name;
    int32_t enable = 1;
    CNThemeColor color;
    CCalendarCondition condition;
    CTasks tasks;
};

class CPatterns : public CVector<CPattern> {
public:
    // The colour cycle of new patterns, as COLORREF (0x00BBGGRR).
    static constexpr uint32_t kColorCycle[8] = {0xFFFFFF, 0x00FF00, 0x00FFFF, 0xFFFF00,
                                                0x0080FF, 0x0000FF, 0xFF00FF, 0xFF8080};

    // The pattern gets the cycle's colour at (count before) mod 8, no theme colour; then it is
    // appended or inserted (InsertAt colours it before it tests the index).
    void Add(CPattern* pattern) override;
    int InsertAt(int index, CPattern* pattern) override;

    // The index of the first pattern in list order that applies; -1 when none does.
    int FindTarget(const platform::OleDate& date, const CCalendar* calendar) const;

private:
    void Colour(CPattern& pattern) const;
};

}  // namespace schedule
