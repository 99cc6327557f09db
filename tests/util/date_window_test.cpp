// Date windows: all-any, a window across midnight with its end second, windows across the
// year's end, the last day of a (leap) month, weekday masks; their text form both ways; the
// days of a month; and the eight-field comma record's two texts.
#include "util/time_span_ops.h"

#include <gtest/gtest.h>

#include <string>

#include "util/global.h"

namespace {

using platform::OleDate;
using Window = CQGlobal::DATEWINDOW;

constexpr double kMillisecond = 1.0 / 86400000.0;

Window Times(int32_t startHour, int32_t startMinute, int32_t startSecond, int32_t endHour, int32_t endMinute,
             int32_t endSecond, int32_t mask = 0) {
    Window w;
    w.StartHour = startHour;
    w.StartMinute = startMinute;
    w.StartSecond = startSecond;
    w.EndHour = endHour;
    w.EndMinute = endMinute;
    w.EndSecond = endSecond;
    w.WeekdayMask = mask;
    return w;
}

Window Dates(int32_t startYear, int32_t startMonth, int32_t startDay, int32_t endYear, int32_t endMonth,
             int32_t endDay) {
    Window w{startYear, startMonth, startDay, 0, 0, 0, endYear, endMonth, endDay, 23, 59, 59, 0};
    return w;
}

std::string Fields(const Window& w) {
    std::string text;
    for (const int32_t v : {w.StartYear, w.StartMonth, w.StartDay, w.StartHour, w.StartMinute, w.StartSecond, w.EndYear,
                            w.EndMonth, w.EndDay, w.EndHour, w.EndMinute, w.EndSecond, w.WeekdayMask}) {
        text += std::to_string(v) + " ";
    }
    return text;
}

TEST(DateWindow, Contains) {
    const Window any;
    const Window night = Times(22, 0, 0, 6, 0, 0);
    const Window weekdays = [] {
        Window w;
        w.WeekdayMask = 62;  // Monday to Friday
        return w;
    }();
    const Window weekdayNights = Times(22, 0, 0, 6, 0, 0, 62);
    const Window leapFebruary = Dates(2024, 2, 0, 2024, 2, 0);  // day 0: the month's last day
    const Window commonFebruary = Dates(2023, 2, 0, 2023, 2, 0);
    const Window yearEnd = Dates(-1, 12, 20, -1, 1, 10);  // wraps past 31 December
    const Window spring = Dates(-1, 3, 1, -1, 5, 0);
    struct Case {
        const char* name;
        const Window* window;
        OleDate date;
        bool inside;
    };
    const Case cases[] = {
        {"any: a day", &any, OleDate::FromParts(2024, 5, 17, 12), true},
        {"any: the first day", &any, OleDate::FromParts(100, 1, 1), true},
        {"any: the last second", &any, OleDate::FromParts(9999, 12, 31, 23, 59, 59), true},
        {"any: invalid", &any, OleDate::Invalid(), false},
        {"any: null", &any, OleDate::Null(), false},
        {"night: 23:00", &night, OleDate::FromParts(2024, 5, 17, 23), true},
        {"night: 22:00:00", &night, OleDate::FromParts(2024, 5, 17, 22), true},
        {"night: 05:59:59", &night, OleDate::FromParts(2024, 5, 17, 5, 59, 59), true},
        {"night: 06:00:00", &night, OleDate::FromParts(2024, 5, 17, 6), true},
        {"night: 06:00:00.400", &night, OleDate(OleDate::FromParts(2024, 5, 17, 6).GetDays() + 400 * kMillisecond),
         true},
        {"night: 06:00:01", &night, OleDate::FromParts(2024, 5, 17, 6, 0, 1), false},
        {"night: 12:00", &night, OleDate::FromParts(2024, 5, 17, 12), false},
        {"night: 21:59:59", &night, OleDate::FromParts(2024, 5, 17, 21, 59, 59), false},
        {"night: before 1900", &night, OleDate::FromParts(1850, 3, 3, 23, 30), true},
        {"weekdays: Saturday", &weekdays, OleDate::FromParts(2024, 5, 18, 12), false},
        {"weekdays: Sunday", &weekdays, OleDate::FromParts(2024, 5, 19, 12), false},
        {"weekdays: Monday", &weekdays, OleDate::FromParts(2024, 5, 20, 12), true},
        {"weekdays: Friday", &weekdays, OleDate::FromParts(2024, 5, 17, 0), true},
        {"weekday nights: Saturday 23:00", &weekdayNights, OleDate::FromParts(2024, 5, 18, 23), false},
        {"weekday nights: Friday 23:00", &weekdayNights, OleDate::FromParts(2024, 5, 17, 23), true},
        {"weekday nights: Friday noon", &weekdayNights, OleDate::FromParts(2024, 5, 17, 12), false},
        {"leap February: the 29th", &leapFebruary, OleDate::FromParts(2024, 2, 29, 12), true},
        {"leap February: the 28th", &leapFebruary, OleDate::FromParts(2024, 2, 28, 12), false},
        {"common February: the 28th", &commonFebruary, OleDate::FromParts(2023, 2, 28, 23, 59, 59), true},
        {"common February: 1 March", &commonFebruary, OleDate::FromParts(2023, 3, 1), false},
        {"year end: 25 December", &yearEnd, OleDate::FromParts(2024, 12, 25), true},
        {"year end: 5 January", &yearEnd, OleDate::FromParts(2025, 1, 5, 18), true},
        {"year end: 11 January", &yearEnd, OleDate::FromParts(2025, 1, 11), false},
        {"year end: June", &yearEnd, OleDate::FromParts(2024, 6, 1), false},
        {"spring: 31 May", &spring, OleDate::FromParts(2024, 5, 31, 23), true},
        {"spring: 1 June", &spring, OleDate::FromParts(2024, 6, 1), false},
        {"spring: 28 February", &spring, OleDate::FromParts(2024, 2, 28), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.window->Contains(c.date), c.inside);
    }
    // The mask is looked at only when asked to.
    const OleDate saturday = OleDate::FromParts(2024, 5, 18, 12);
    EXPECT_TRUE(CQGlobal::IsInDateWindow(saturday, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, false, 62));
    EXPECT_FALSE(CQGlobal::IsInDateWindow(saturday, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, true, 0));
    EXPECT_TRUE(CQGlobal::IsInDateWindow(saturday, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, true, 1 << 6));
}

TEST(DateWindow, DaysInMonth) {
    EXPECT_EQ(CQGlobal::GetDaysInMonth(OleDate::FromParts(2024, 2, 10, 13)), 29);
    EXPECT_EQ(CQGlobal::GetDaysInMonth(OleDate::FromParts(2023, 2, 1)), 28);
    EXPECT_EQ(CQGlobal::GetDaysInMonth(OleDate::FromParts(1900, 2, 1)), 28);
    EXPECT_EQ(CQGlobal::GetDaysInMonth(OleDate::FromParts(1899, 12, 31)), 31);
    EXPECT_EQ(CQGlobal::GetDaysInMonth(OleDate::FromParts(2024, 4, 30)), 30);
    EXPECT_EQ(CQGlobal::GetDaysInMonth(OleDate::FromParts(9999, 11, 5)), 30);
    EXPECT_EQ(CQGlobal::GetDaysInMonth(OleDate::FromParts(9999, 12, 5)), -1);  // no month after it
    EXPECT_EQ(CQGlobal::GetDaysInMonth(OleDate::Invalid()), -1);
    EXPECT_EQ(CQGlobal::GetDaysInMonth(OleDate(OleDate::kMaxDays + 0.999999999)), -1);  // no calendar fields
}

TEST(DateWindow, TextForm) {
    EXPECT_EQ(Window().ToString().ToUtf8(), "*/*/* *:*:* - */*/* *:*:*");
    EXPECT_EQ(Times(22, 0, 0, 6, 0, 0, 62).ToString().ToUtf8(), "*/*/* 22:0:0 - */*/* 6:0:0 W62");
    EXPECT_EQ(CQGlobal::FormatWildcardNumber(-1).ToUtf8(), "*");
    EXPECT_EQ(CQGlobal::FormatWildcardNumber(0).ToUtf8(), "0");

    Window read;
    read.WeekdayMask = 5;
    read.FromText(u"*/*/* 22:00:00 - */*/* 06:00:00 W62");
    EXPECT_EQ(Fields(read), Fields(Times(22, 0, 0, 6, 0, 0, 62)));
    read.WeekdayMask = 5;
    read.FromText(u"*/*/* 22:00:00 - */*/* 06:00:00");
    EXPECT_EQ(read.WeekdayMask, 5);  // without the W part the mask stays
    read.FromText(u"2024/ 2/0 1:2:3-/12/31 23:59:* X7");
    EXPECT_EQ(Fields(read), Fields(Window{2024, 2, 0, 1, 2, 3, -1, 12, 31, 23, 59, -1, 5}));
    read.FromText(u"");
    EXPECT_EQ(Fields(read), Fields(Window{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 5}));

    // Written and read back, the fields come out as they went in.
    const Window records[] = {
        Window(),
        Times(22, 0, 0, 6, 0, 0, 62),
        Dates(2024, 2, 0, 2025, 12, 31),
        Window{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 127},
        Window{9999, 12, 31, 23, 59, 59, 100, 1, 1, 0, 0, 0, 1},
    };
    for (const Window& w : records) {
        SCOPED_TRACE(w.ToString().ToUtf8());
        Window back;
        back.WeekdayMask = w.WeekdayMask == 0 ? 0 : 99;
        back.FromText(w.ToString().view());
        EXPECT_EQ(Fields(back), Fields(w));
    }
}

TEST(DateWindow, CommaRecord) {
    using Record = CQGlobal::COMMARECORD8;
    const Record r{1, -2, 3, 4, 5, 6, 1, -7};
    EXPECT_EQ(r.ToText().ToUtf8(), "1,-2,3,4,5,6,Y,-7,");
    EXPECT_EQ(r.ToShortText().ToUtf8(), "1,-2,3,4,5,6,-7,");
    EXPECT_EQ(Record{}.ToText().ToUtf8(), "0,0,0,0,0,0,N,0,");

    const auto fields = [](const Record& x) {
        return std::to_string(x.Value1) + "," + std::to_string(x.Value2) + "," + std::to_string(x.Value3) + "," +
               std::to_string(x.Value4) + "," + std::to_string(x.Value5) + "," + std::to_string(x.Value6) + "," +
               std::to_string(x.Flag) + "," + std::to_string(x.Value7);
    };
    struct Case {
        const char16_t* text;
        bool shortForm;
        const char* fields;  // read over 9,9,9,9,9,9,1,9
    };
    const Case cases[] = {
        {u"1,2,3,4,5,6,Y,7,", false, "1,2,3,4,5,6,1,7"},
        {u"1,2,3,4,5,6,y,7", false, "1,2,3,4,5,6,1,7"},
        {u"1,2,3,4,5,6,N,7,", false, "1,2,3,4,5,6,0,7"},
        {u"1,2,3,4,5,6,yes,7,", false, "1,2,3,4,5,6,0,7"},
        {u" 1 ,,3,4,5,6,,8,", false, "1,9,3,4,5,6,1,8"},  // empty pieces leave their fields
        {u"1,2", false, "1,2,9,9,9,9,1,9"},
        {u"1,2,3,4,5,6,0,", true, "1,2,3,4,5,6,0,0"},
        {u"1,2,3,4,5,6,-3,", true, "1,2,3,4,5,6,1,-3"},
        {u"1,2,3,4,5,6,,", true, "1,2,3,4,5,6,1,9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
        Record x{9, 9, 9, 9, 9, 9, 1, 9};
        if (c.shortForm) {
            x.FromShortText(c.text);
        } else {
            x.FromText(c.text);
        }
        EXPECT_EQ(fields(x), c.fields);
    }
    Record back;
    back.FromText(r.ToText().view());
    EXPECT_EQ(fields(back), fields(r));
}

}  // namespace
