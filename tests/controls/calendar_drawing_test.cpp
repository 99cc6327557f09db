// The calendar painted on an off-screen image and checked by pixel: the selection fill (with
// and without focus, and no mark for today), the circle, check and bold marks, the title and
// week titles, the disabled look, and the EVENT mode where the script gives each day its look.
#include <gtest/gtest.h>

#include "calendar_test_support.h"

namespace {

using calendar_test::CalendarScene;
using platform::Image;
using platform::Rect;

// The body inside the 1-pixel flat frame of the single 700 x 800 page.
constexpr Rect kBody{1, 1, 698, 798};

// The cell of day d of May 2024 (starts on a Wednesday).
Rect DayCell(int32_t d, int32_t t = 1) {
    const int32_t n = 4 + d - 2;
    return CNPCalendar::CellRect(kBody, t, t + 1 + n / 7, n % 7);
}

int32_t Count(const Image& image, const Rect& r, uint32_t color) {
    int32_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) n += image.GetPixel(x, y) == color ? 1 : 0;
    }
    return n;
}

int32_t CountNotWhite(const Image& image, const Rect& r) {
    return (r.right - r.left) * (r.bottom - r.top) - Count(image, r, calendar_test::kWhite);
}

uint32_t Corner(const Image& image, const Rect& r) { return image.GetPixel(r.left + 3, r.top + 3); }

struct CalendarDrawing : ::testing::Test {
    CalendarDrawing() { s.Set(u"TextFont", u"Meiryo UI,-40,0,400"); }
    platform::GuiSession gui;
    CalendarScene s;
};

TEST_F(CalendarDrawing, SelectionFillFollowsFocusAndHold) {
    s.Call(u"SetSelectedDate", {calendar_test::Time(2024, 5, 3), calendar_test::Time(2024, 5, 5)});
    Image image = s.Render();
    for (int32_t d : {3, 4, 5}) EXPECT_EQ(Corner(image, DayCell(d)), calendar_test::kSelect) << d;
    EXPECT_EQ(Corner(image, DayCell(6)), calendar_test::kWhite);
    EXPECT_EQ(Corner(image, DayCell(15)), calendar_test::kWhite);  // today has no mark of its own
    EXPECT_EQ(image.GetPixel(0, 400), calendar_test::kFrame);

    s.Set(u"SelectHold", 0.0);
    EXPECT_EQ(Corner(s.Render(), DayCell(4)), calendar_test::kWhite);
    s.calendar->SetState(true, CNPObject::kStateFocusIn);
    EXPECT_EQ(Corner(s.Render(), DayCell(4)), calendar_test::kSelect);
}

TEST_F(CalendarDrawing, MarksFromTheDayStates) {
    s.Call(u"SetDayState", {CNValue(u"circle"), calendar_test::Time(2024, 5, 10), CNValue(1.0), CNValue(true)});
    s.Call(u"SetDayState", {CNValue(u"check"), calendar_test::Time(2024, 5, 10), CNValue(3.0), CNValue(true)});
    s.Call(u"SetDayState", {CNValue(u"bold"), calendar_test::Time(2024, 5, 12), CNValue(2.0), CNValue(true)});
    s.Set(u"BoldText", 1.0);
    Image image = s.Render();
    const Rect both = DayCell(10);
    EXPECT_GT(Count(image, both, calendar_test::kCircle), 2000);
    EXPECT_GT(Count(image, both, calendar_test::kCheck), 100);  // the check over the circle
    EXPECT_EQ(Count(image, DayCell(11), calendar_test::kCircle), 0);
    EXPECT_GT(Count(image, DayCell(11), calendar_test::kCheck), 100);
    // Bold days: the number in the bold colour, never in the text colour; a plain day the reverse.
    for (int32_t d : {12, 13}) {
        EXPECT_GT(Count(image, DayCell(d), calendar_test::kBold), 20) << d;
        EXPECT_EQ(Count(image, DayCell(d), calendar_test::kText), 0) << d;
    }
    EXPECT_GT(Count(image, DayCell(14), calendar_test::kText), 20);
    EXPECT_EQ(Count(image, DayCell(14), calendar_test::kBold), 0);
    // Off: no circle outline or fill.
    s.Set(u"CircleFill", 0.0);
    s.Set(u"CircleBorder", 0.0);
    EXPECT_EQ(Count(s.Render(), both, calendar_test::kCircle), 0);
}

TEST_F(CalendarDrawing, TitleAndWeekTitles) {
    s.Set(u"WeekTitle", u" Su \nMo");
    Image image = s.Render();
    const Rect titleRow{kBody.left, kBody.top, kBody.right, kBody.top + 95};
    EXPECT_GT(Count(image, titleRow, calendar_test::kText), 20);
    for (int32_t i = 0; i < 7; ++i) {
        const Rect cell = CNPCalendar::CellRect(kBody, 1, 1, i);
        if (i < 2) {
            EXPECT_GT(Count(image, cell, calendar_test::kText), 20) << i;
        } else {
            EXPECT_EQ(CountNotWhite(image, cell), 0) << i;
        }
    }
    ASSERT_EQ(s.calendar->GetWeekTitles().size(), 2u);
    EXPECT_EQ(s.calendar->GetWeekTitles()[0], platform::String(u"Su"));

    // Without the title the week titles take the first row, days the next six; an empty text
    // leaves every column without a caption.
    s.Set(u"Title", 0.0);
    s.Set(u"WeekTitle", u"");
    image = s.Render();
    EXPECT_EQ(CountNotWhite(image, CNPCalendar::CellRect(kBody, 0, 0, 0)), 0);
    EXPECT_GT(Count(image, DayCell(1, 0), calendar_test::kText), 20);
    EXPECT_TRUE(s.calendar->GetWeekTitles().empty());
}

TEST_F(CalendarDrawing, DisabledDrawsGreyWithoutMarksOrSelection) {
    s.Call(u"SetSelectedDate", {calendar_test::Time(2024, 5, 3)});
    s.Call(u"SetDayState", {CNValue(u"circle"), calendar_test::Time(2024, 5, 10), CNValue(1.0), CNValue(true)});
    s.calendar->SetProperty(u"Enabled", CNValue(false));
    Image image = s.Render();
    const uint32_t grey = CQGlobal::GetSysColorByName(u"#Sys.GrayText");
    EXPECT_EQ(Corner(image, DayCell(3)), calendar_test::kWhite);
    EXPECT_EQ(Count(image, DayCell(10), calendar_test::kCircle), 0);
    EXPECT_GT(Count(image, DayCell(10), grey), 20);
    EXPECT_EQ(Count(image, DayCell(10), calendar_test::kText), 0);
    EXPECT_EQ(image.GetPixel(0, 400), calendar_test::kFrame);  // the frame keeps its colour
}

TEST_F(CalendarDrawing, EventModeAsksTheScriptForEachDay) {
    s.Set(u"DrawMode", u"EVENT");
    s.Call(u"SetDayState", {CNValue(u"circle"), calendar_test::Time(2024, 5, 10), CNValue(1.0), CNValue(true)});
    int days = 0;
    s.engine.OnEvent("C.OnCalendarDrawDay", [&](CNObject*, CNValue::ArgumentList& args) {
        ++days;
        auto at = [&](size_t i) { return args[args.size() - 1 - i]; };
        if (at(0)->GetTime(0) == calendar_test::LocalToUtc(2024, 5, 15)) {
            at(1)->SetString(u"Bold, Italic");
            at(2)->SetString(u"#808000");
            at(3)->SetString(u"#0000FF");
        }
        if (at(0)->GetTime(0) == calendar_test::LocalToUtc(2024, 5, 16)) at(5)->SetString(u"#FF0000");
    });
    Image image = s.Render();
    EXPECT_EQ(days, 31);
    EXPECT_GT(Count(image, DayCell(15), calendar_test::kCircle), 2000);
    EXPECT_GT(Count(image, DayCell(15), calendar_test::kBold), 20);
    EXPECT_EQ(Count(image, DayCell(15), calendar_test::kText), 0);
    EXPECT_GT(Count(image, DayCell(16), calendar_test::kCheck), 100);
    // Day states play no part; unfilled values give a plain number.
    EXPECT_EQ(Count(image, DayCell(10), calendar_test::kCircle), 0);
    EXPECT_GT(Count(image, DayCell(10), calendar_test::kText), 20);
    const std::vector<std::string> calls = s.engine.TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "C.OnCalendarDrawStart(#2024/05/01 00:00:00#,#2024/05/31 00:00:00#)");
}

TEST_F(CalendarDrawing, EventModeWithoutPagesStillStarts) {
    s.Set(u"DrawMode", u"EVENT");
    s.Set(u"Rows", 0.0);
    Image image = s.Render();
    EXPECT_EQ(CountNotWhite(image, Rect{0, 0, 720, 820}), 0);
    EXPECT_EQ(s.engine.TakeCalls(),
              std::vector<std::string>{"C.OnCalendarDrawStart(#2024/05/01 00:00:00#,#2024/04/30 00:00:00#)"});
}

}  // namespace
