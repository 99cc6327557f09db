// The calendar's month layout through its hit test: where day 1 and the last day sit for months
// of every length and starting weekday, with and without the title row, which month each page
// of a grid shows in both page orders, and the points that hit no day.
#include <gtest/gtest.h>

#include "calendar_test_support.h"

namespace {

using calendar_test::CalendarScene;
using platform::OleDate;
using platform::Point;

// The centre of body row j, column i of the 700 x 800 calendar's single page (cells ~100 px).
Point Cell(int32_t j, int32_t i, int32_t rows = 8) {
    const int32_t h = 800 / rows;
    return Point{i * 100 + 50, j * h + h / 2};
}

std::string DateText(const OleDate& date) {
    if (date.GetStatus() == OleDate::Status::Null) return "null";
    if (!date.IsValid()) return "invalid";
    return std::to_string(date.GetYear()) + "-" + std::to_string(date.GetMonth()) + "-" + std::to_string(date.GetDay());
}

TEST(CalendarLayout, PlacesTheDaysOfEachMonth) {
    struct Case {
        int year;
        int month;
        int32_t firstWeekday;  // 1 Sunday .. 7 Saturday
        int32_t length;
    };
    const Case cases[] = {
        {2024, 9, 1, 30},   // starts on a Sunday
        {2026, 2, 1, 28},   // exactly four week rows
        {2024, 2, 5, 29},   // leap year
        {2023, 2, 4, 28},   // common year
        {2000, 2, 3, 29},   // leap by the 400-year rule
        {2100, 2, 2, 28},   // no leap day in a century year
        {2022, 10, 7, 31},  // Saturday start: the 31st reaches the sixth week row
    };
    for (bool title : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + (title ? " title" : " no title"));
            CalendarScene s;
            s.Set(u"Title", title ? 1.0 : 0.0);
            ASSERT_TRUE(s.Call(u"OpenPage", {CNValue(double(c.year)), CNValue(double(c.month))}));
            const int32_t t = title ? 1 : 0;
            const int32_t rows = 7 + t;
            EXPECT_EQ(CNPCalendar::FirstWeekday(c.year, c.month), c.firstWeekday);
            EXPECT_EQ(CNPCalendar::MonthLength(c.year, c.month), c.length);
            const platform::Rect rect = s.calendar->GetViewRect();
            auto at = [&](int32_t n) {  // the cell of position n counted from Sunday of week row 0
                return DateText(s.calendar->DateFromPoint(rect, Cell(t + 1 + n / 7, n % 7, rows)));
            };
            const std::string prefix = std::to_string(c.year) + "-" + std::to_string(c.month) + "-";
            const int32_t firstAt = c.firstWeekday - 1;
            const int32_t lastAt = firstAt + c.length - 1;
            EXPECT_EQ(at(firstAt), prefix + "1");
            EXPECT_EQ(at(lastAt), prefix + std::to_string(c.length));
            if (firstAt > 0) {
                EXPECT_EQ(at(firstAt - 1), "null");
            }
            if (lastAt < 41) {
                EXPECT_EQ(at(lastAt + 1), "null");
            }
            // The week titles and the title row hold no day.
            EXPECT_EQ(DateText(s.calendar->DateFromPoint(rect, Cell(t, firstAt, rows))), "null");
            if (title) {
                EXPECT_EQ(DateText(s.calendar->DateFromPoint(rect, Cell(0, firstAt, rows))), "null");
            }
        }
    }
}

TEST(CalendarLayout, PagesFollowTheGridOrder) {
    // Cols 3, Rows 2 of 2100 x 1600: pages of 700 x 800, November 2024 first.
    struct Case {
        bool horizontal;
        int32_t row;
        int32_t col;
        const char* month;
    };
    const Case cases[] = {
        {true, 0, 0, "2024-11"},  {true, 0, 2, "2025-1"},  {true, 1, 0, "2025-2"},
        {false, 1, 0, "2024-12"}, {false, 0, 1, "2025-1"}, {false, 1, 2, "2025-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "horizontal " : "vertical ") + c.month);
        CalendarScene s(platform::Rect{0, 0, 2100, 1600});
        s.Set(u"Cols", 3.0);
        s.Set(u"Rows", 2.0);
        s.Set(u"Horizontal", c.horizontal ? 1.0 : 0.0);
        s.Call(u"OpenPage", {CNValue(2024.0), CNValue(11.0)});
        int32_t year = 0;
        int32_t month = 0;
        s.calendar->PageMonth(s.calendar->PageIndex(c.row, c.col), year, month);
        EXPECT_EQ(std::to_string(year) + "-" + std::to_string(month), c.month);
        // The hit test agrees: the 15th sits in week row 2 or 3 of every month; find it by scanning.
        const platform::Rect rect = s.calendar->GetViewRect();
        bool found = false;
        for (int32_t j = 2; j < 8 && !found; ++j) {
            for (int32_t i = 0; i < 7 && !found; ++i) {
                const Point p{c.col * 700 + i * 100 + 50, c.row * 800 + j * 100 + 50};
                found = DateText(s.calendar->DateFromPoint(rect, p)) == std::string(c.month) + "-15";
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(CalendarLayout, PointsThatHitNoDay) {
    CalendarScene s;
    s.Call(u"OpenPage", {CNValue(2024.0), CNValue(5.0)});
    const platform::Rect rect = s.calendar->GetViewRect();
    // The 31st of May 2024 sits in week row 4, column 5.
    EXPECT_EQ(DateText(s.calendar->DateFromPoint(rect, Cell(6, 5))), "2024-5-31");
    // Beyond the grid (a captured pointer): no page is shown there.
    EXPECT_EQ(DateText(s.calendar->DateFromPoint(rect, Point{750, 650})), "null");
    EXPECT_EQ(DateText(s.calendar->DateFromPoint(rect, Point{-150, 650})), "null");
    EXPECT_EQ(DateText(s.calendar->DateFromPoint(rect, Point{350, 850})), "null");
    // No pages at all.
    s.Set(u"Rows", 0.0);
    EXPECT_EQ(DateText(s.calendar->DateFromPoint(rect, Cell(6, 5))), "null");
    // A page month outside the OLE date range shows no day.
    s.Set(u"Rows", 1.0);
    s.Call(u"IncPage", {CNValue(-2000.0), CNValue(0.0)});
    EXPECT_EQ(s.calendar->GetPageYear(), 24);
    EXPECT_EQ(DateText(s.calendar->DateFromPoint(rect, Cell(6, 5))), "null");
}

}  // namespace
