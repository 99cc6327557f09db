// The calendar's script methods by name: argument counts, day states over month and year ends
// with repeating flags and match values, page moves and their events, the selection by script,
// the accepted date forms, and names that are not the calendar's.
#include <gtest/gtest.h>

#include "calendar_test_support.h"

namespace {

using calendar_test::CalendarScene;
using calendar_test::DayText;
using calendar_test::Time;

CNValue Bools(std::initializer_list<bool> values) {
    CNValue v;
    v.SetArraySize(static_cast<uint32_t>(values.size()));
    uint32_t i = 0;
    for (bool b : values) v.SetBoolAt(b ? 1 : 0, i++);
    return v;
}

std::string BoolsText(const CNValue& v) {
    std::string text;
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) text += v.GetBool(i) ? "T" : "F";
    return text.empty() ? "empty" : text;
}

std::string DaysText(const CNValue& v) {
    std::string text;
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) text += (i ? "," : "") + DayText(v, i);
    return text.empty() ? "empty" : text;
}

TEST(CalendarMethods, WrongArgumentCountsAreNotHandled) {
    struct Case {
        const char16_t* method;
        size_t count;
    };
    const Case cases[] = {
        {u"SetDayState", 3},   {u"SetDayState", 5},     {u"GetDayState", 2}, {u"ClearDayState", 0},
        {u"ClearDayState", 2}, {u"IncPage", 1},         {u"IncPage", 3},     {u"OpenPage", 0},
        {u"OpenPage", 3},      {u"SetSelectedDate", 0}, {u"setdaystate", 4},  // names are case-sensitive: not a
                                                                              // calendar method
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.method).ToUtf8() + " with " + std::to_string(c.count));
        CalendarScene s;
        std::vector<CNValue> args;
        const CNValue fill[] = {CNValue(u"bold"), Time(2024, 5, 3), CNValue(1.0), CNValue(true), CNValue(1.0)};
        for (size_t i = 0; i < c.count; ++i) args.push_back(fill[i]);
        EXPECT_FALSE(s.Call(c.method, args));
        EXPECT_EQ(s.calendar->GetDayStates(CNPCalendar::kBold).GetYearCount(), 0u);
        EXPECT_EQ(s.calendar->GetPageMonth(), 5);
        EXPECT_TRUE(s.Events().empty());
        EXPECT_TRUE(s.view.dirtyMarks.empty());
    }
}

TEST(CalendarMethods, SetsAndReadsDayStates) {
    CalendarScene s;
    CNValue result(true);
    // Capitals, repeating flags: set, clear, set.
    EXPECT_TRUE(s.Call(u"SetDayState", {CNValue(u"BOLD"), Time(2024, 5, 3, 15), CNValue(3.0), Bools({true, false})}));
    EXPECT_FALSE(s.view.dirtyMarks.empty());
    s.Call(u"GetDayState", {CNValue(u"bold"), Time(2024, 5, 3), CNValue(4.0)}, &result);
    EXPECT_EQ(BoolsText(result), "TFTF");
    s.Call(u"GetDayState", {CNValue(u"bold"), Time(2024, 5, 3), CNValue(4.0), CNValue(false)}, &result);
    EXPECT_EQ(BoolsText(result), "FTFT");
    s.Call(u"GetDayState", {CNValue(u"bold"), Time(2024, 5, 1), CNValue(6.0), CNValue(true), CNValue(u"date")},
           &result);
    EXPECT_EQ(DaysText(result), "2024-5-3,2024-5-5");
    s.Call(u"GetDayState", {CNValue(u"check"), Time(2024, 5, 1), CNValue(6.0), CNValue(true), CNValue(u"date")},
           &result);
    EXPECT_EQ(DaysText(result), "empty");
    // A single flag applies to every day.
    s.Call(u"SetDayState", {CNValue(u"bold"), Time(2024, 5, 3), CNValue(3.0), CNValue(true)});
    s.Call(u"GetDayState", {CNValue(u"bold"), Time(2024, 5, 3), CNValue(3.0)}, &result);
    EXPECT_EQ(BoolsText(result), "TTT");

    // Over the year end: a record for each year, read back in one call.
    s.Call(u"SetDayState", {CNValue(u"check"), Time(2024, 12, 30), CNValue(4.0), CNValue(true)});
    EXPECT_EQ(s.calendar->GetDayStates(CNPCalendar::kCheck).GetYearCount(), 2u);
    s.Call(u"GetDayState", {CNValue(u"check"), Time(2024, 12, 29), CNValue(5.0), CNValue(true), CNValue(u"date")},
           &result);
    EXPECT_EQ(DaysText(result), "2024-12-30,2024-12-31,2025-1-1,2025-1-2");

    // An unknown state: false, no repaint; the reader answers empty.
    s.view.dirtyMarks.clear();
    result.SetBool(1);
    EXPECT_TRUE(
        s.Call(u"SetDayState", {CNValue(u"underline"), Time(2024, 5, 3), CNValue(1.0), CNValue(true)}, &result));
    EXPECT_EQ(result.GetBool(0), 0);
    EXPECT_TRUE(s.view.dirtyMarks.empty());
    s.Call(u"GetDayState", {CNValue(u"underline"), Time(2024, 5, 3), CNValue(2.0)}, &result);
    EXPECT_TRUE(result.IsEmpty());
    // Count below 1 and a missing date give an empty answer as well.
    s.Call(u"GetDayState", {CNValue(u"bold"), Time(2024, 5, 3), CNValue(0.0)}, &result);
    EXPECT_TRUE(result.IsEmpty());
    s.Call(u"GetDayState", {CNValue(u"bold"), CNValue(45000.0), CNValue(2.0)}, &result);
    EXPECT_TRUE(result.IsEmpty());
}

TEST(CalendarMethods, DateForms) {
    struct Case {
        const char* what;
        CNValue date;
        bool isDate;
    };
    const CalendarScene zone;  // the fixture's clock, for the times below
    const Case cases[] = {
        {"time value", Time(2024, 5, 7, 23), true},
        {"literal", CNValue(u"#2024/05/07 08:00:00#"), true},
        {"text without marks", CNValue(u"2024/05/07"), false},
        {"number", CNValue(45419.0), false},
        {"empty value", CNValue(), false},
        {"bad literal", CNValue(u"#tomorrow-ish#"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalendarScene s;
        s.Call(u"SetDayState", {CNValue(u"circle"), c.date, CNValue(1.0), CNValue(true)});
        EXPECT_EQ(s.calendar->GetDayStates(CNPCalendar::kCircle).IsDaySet(2024, 5, 7), c.isDate);
        EXPECT_EQ(s.calendar->GetDayStates(CNPCalendar::kCircle).GetYearCount(), c.isDate ? 1u : 0u);
    }
}

TEST(CalendarMethods, ClearDayState) {
    for (const char16_t* which : {u"circle", u"all"}) {
        CalendarScene s;
        for (const char16_t* state : {u"bold", u"check", u"circle"}) {
            s.Call(u"SetDayState", {CNValue(state), Time(2024, 5, 3), CNValue(1.0), CNValue(true)});
        }
        EXPECT_TRUE(s.Call(u"ClearDayState", {CNValue(which)}));
        const bool all = platform::String(which) == u"all";
        EXPECT_FALSE(s.calendar->GetDayStates(CNPCalendar::kCircle).IsDaySet(2024, 5, 3));
        EXPECT_EQ(s.calendar->GetDayStates(CNPCalendar::kBold).IsDaySet(2024, 5, 3), !all);
        EXPECT_EQ(s.calendar->GetDayStates(CNPCalendar::kCheck).IsDaySet(2024, 5, 3), !all);
    }
}

TEST(CalendarMethods, DayStateStoreKeepsYearRecords) {
    CNPCalendar::DAYSTATE_SET set;
    set.SetDay(2024, 3, 31, true);
    set.SetDay(2024, 3, 31, false);
    ASSERT_EQ(set.GetYearCount(), 1u);
    EXPECT_EQ(set.FindYear(2024)->months[2], 0u);
    set.SetDay(2030, 1, 40, true);  // out of range: the record only
    EXPECT_EQ(set.GetYearCount(), 2u);
    EXPECT_FALSE(set.IsDaySet(2030, 1, 40));
    set.Clear();
    EXPECT_EQ(set.FindYear(2024), nullptr);
    set.SetDay(2024, 2, 29, true);
    EXPECT_EQ(set.GetYearCount(), 1u);
    EXPECT_TRUE(set.IsDaySet(2024, 2, 29));
}

TEST(CalendarMethods, MovesAndOpensPages) {
    struct Case {
        const char* what;
        const char16_t* method;
        std::vector<double> args;
        int32_t year;
        int32_t month;
        std::vector<std::string> events;
    };
    // Every case starts from January 2024 with the first OpenPage done.
    const Case cases[] = {
        {"back one month", u"IncPage", {0, -1}, 2023, 12, {"C.OnPageChanged(2023,12)"}},
        {"thirteen months on", u"IncPage", {0, 13}, 2025, 2, {"C.OnPageChanged(2025,2)"}},
        {"a year on, a month back", u"IncPage", {1, -1}, 2024, 12, {"C.OnPageChanged(2024,12)"}},
        {"thirteen months back", u"IncPage", {0, -13}, 2022, 12, {"C.OnPageChanged(2022,12)"}},
        {"no move", u"IncPage", {0, 0}, 2024, 1, {}},
        {"month out of range: year only", u"OpenPage", {2030, 13}, 2030, 1, {"C.OnPageChanged(2030,1)"}},
        {"year out of range: month only", u"OpenPage", {1700, 5}, 2024, 5, {"C.OnPageChanged(2024,5)"}},
        {"the same page again", u"OpenPage", {2024, 1}, 2024, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalendarScene s;
        ASSERT_TRUE(s.Call(u"OpenPage", {CNValue(2024.0), CNValue(1.0)}));
        s.Events();
        std::vector<CNValue> args;
        for (double a : c.args) args.emplace_back(a);
        EXPECT_TRUE(s.Call(c.method, args));
        EXPECT_EQ(s.calendar->GetPageYear(), c.year);
        EXPECT_EQ(s.calendar->GetPageMonth(), c.month);
        EXPECT_EQ(s.Events(), c.events);
        CNValue result;
        s.Call(u"GetPageDate", {}, &result);
        EXPECT_EQ(DayText(result), std::to_string(c.year) + "-" + std::to_string(c.month) + "-1");
        s.Call(u"GetPageYear", {CNValue(u"ignored")}, &result);
        EXPECT_EQ(result.GetNumber(0), c.year);
    }
}

TEST(CalendarMethods, FirstOpenPageAlwaysReports) {
    CalendarScene s;  // today is in May 2024
    EXPECT_TRUE(s.Call(u"OpenPage", {Time(2024, 5, 20)}));
    EXPECT_EQ(s.Events(), std::vector<std::string>{"C.OnPageChanged(2024,5)"});
    EXPECT_FALSE(s.view.dirtyMarks.empty());
    s.view.dirtyMarks.clear();
    EXPECT_TRUE(s.Call(u"OpenPage", {Time(2024, 5, 1)}));
    EXPECT_TRUE(s.Events().empty());
    EXPECT_TRUE(s.view.dirtyMarks.empty());
    EXPECT_TRUE(s.Call(u"OpenPage", {CNValue(u"#2025/03/04#")}));
    EXPECT_EQ(s.Events(), std::vector<std::string>{"C.OnPageChanged(2025,3)"});
}

TEST(CalendarMethods, SetsTheSelection) {
    const std::string s3to10 = "C.OnSelectChanged(#2024/05/03 00:00:00#,#2024/05/10 00:00:00#)";
    {
        CalendarScene s;  // DAYS by default
        EXPECT_TRUE(s.Call(u"SetSelectedDate", {Time(2024, 5, 10, 18), Time(2024, 5, 3, 1)}));
        EXPECT_EQ(s.Events(), std::vector<std::string>{s3to10});
        EXPECT_TRUE(s.Call(u"SetSelectedDate", {Time(2024, 5, 10), Time(2024, 5, 3)}));
        EXPECT_TRUE(s.Events().empty());
        CNValue start;
        CNValue end;
        s.Call(u"GetSelectedStartDate", {}, &start);
        s.Call(u"GetSelectedEndDate", {}, &end);
        EXPECT_EQ(DayText(start) + ".." + DayText(end), "2024-5-3..2024-5-10");
        // The start alone moves both ends; a second argument that is no date keeps the end.
        s.Call(u"SetSelectedDate", {Time(2024, 5, 20)});
        s.Call(u"SetSelectedDate", {Time(2024, 5, 21), CNValue(7.0)});
        s.Call(u"GetSelectedStartDate", {}, &start);
        s.Call(u"GetSelectedEndDate", {}, &end);
        EXPECT_EQ(DayText(start) + ".." + DayText(end), "2024-5-20..2024-5-21");
    }
    {
        CalendarScene s;
        // Now, 10:00 local: stored as today's midnight; again later the same day: nothing.
        s.Call(u"SetSelectedDate", {CNValue(platform::GetClock().NowUtc())});
        EXPECT_EQ(s.calendar->GetSelectionStart().GetDays(), platform::OleDate::FromParts(2024, 5, 15).GetDays());
        EXPECT_EQ(s.Events().size(), 1u);
        s.clock.Advance(3600 * 1000);
        s.Call(u"SetSelectedDate", {CNValue(platform::GetClock().NowUtc())});
        EXPECT_TRUE(s.Events().empty());
    }
    {
        CalendarScene s;
        s.Set(u"SelectArea", u"DAY");
        s.Call(u"SetSelectedDate", {Time(2024, 5, 3), Time(2024, 5, 10)});
        EXPECT_EQ(s.Events(),
                  std::vector<std::string>{"C.OnSelectChanged(#2024/05/03 00:00:00#,#2024/05/03 00:00:00#)"});
    }
    {
        CalendarScene s;
        s.Set(u"SelectArea", u"NONE");
        s.view.dirtyMarks.clear();
        CNValue result(true);
        EXPECT_TRUE(s.Call(u"SetSelectedDate", {Time(2024, 5, 3)}, &result));
        EXPECT_EQ(result.GetBool(0), 1);
        EXPECT_TRUE(s.Events().empty());
        EXPECT_TRUE(s.view.dirtyMarks.empty());
        s.Call(u"GetSelectedStartDate", {}, &result);
        EXPECT_EQ(DayText(result), "1899-12-30");
    }
}

TEST(CalendarMethods, EmptyFlagsAndMatchValuesReadAsFalse) {
    CalendarScene s;
    s.Call(u"SetDayState", {CNValue(u"bold"), Time(2024, 5, 3), CNValue(2.0), CNValue(true)});
    EXPECT_TRUE(s.Call(u"SetDayState", {CNValue(u"bold"), Time(2024, 5, 4), CNValue(1.0), CNValue()}));
    CNValue result;
    s.Call(u"GetDayState", {CNValue(u"bold"), Time(2024, 5, 3), CNValue(3.0)}, &result);
    EXPECT_EQ(BoolsText(result), "TFF");
    s.Call(u"GetDayState", {CNValue(u"bold"), Time(2024, 5, 3), CNValue(3.0), CNValue()}, &result);
    EXPECT_EQ(BoolsText(result), "FTT");
}

}  // namespace
