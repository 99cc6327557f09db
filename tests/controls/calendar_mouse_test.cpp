// Selecting days with the mouse: a press, drags and the release in DAY and DAYS mode, Shift to
// move only the end, presses that hit no day, an unchanged selection, and the order of the
// selection event and the base's mouse-up event.
#include <gtest/gtest.h>

#include "calendar_test_support.h"

namespace {

using calendar_test::CalendarScene;
using calendar_test::DayText;

// The centre of day d of May 2024 (starts on a Wednesday) on the 700 x 800 page with its title.
platform::Point Day(int32_t d) {
    const int32_t n = 4 + d - 2;
    return platform::Point{(n % 7) * 100 + 50, (2 + n / 7) * 100 + 50};
}

struct Step {
    enum Kind { Down, Move, Up } kind;
    platform::Point at;
    uint32_t flags = 0;
};

std::string Selection(CalendarScene& s) {
    CNValue start;
    CNValue end;
    s.Call(u"GetSelectedStartDate", {}, &start);
    s.Call(u"GetSelectedEndDate", {}, &end);
    return DayText(start) + ".." + DayText(end);
}

constexpr const char* kNewSelection = "1899-12-30..1899-12-30";

TEST(CalendarMouse, SelectsDaysByPressDragAndRelease) {
    const platform::Point title{350, 50};
    const platform::Point weekTitles{350, 150};
    const platform::Point emptyCell{50, 250};  // the Sunday before May 1st
    struct Case {
        const char* what;
        const char16_t* area;
        std::vector<Step> steps;
        std::string selection;
        std::vector<std::string> events;
    };
    const std::string s3to10 = "C.OnSelectChanged(#2024/05/03 00:00:00#,#2024/05/10 00:00:00#)";
    const std::string s3 = "C.OnSelectChanged(#2024/05/03 00:00:00#,#2024/05/03 00:00:00#)";
    const Case cases[] = {
        {"days: drag forward",
         u"DAYS",
         {{Step::Down, Day(3)}, {Step::Move, Day(7)}, {Step::Move, Day(10)}, {Step::Up, Day(10)}},
         "2024-5-3..2024-5-10",
         {s3to10}},
        {"days: drag backward is ordered at the release",
         u"DAYS",
         {{Step::Down, Day(10)}, {Step::Move, Day(3)}, {Step::Up, Day(3)}},
         "2024-5-3..2024-5-10",
         {s3to10}},
        {"days: a move off the days keeps the end",
         u"DAYS",
         {{Step::Down, Day(3)}, {Step::Move, Day(10)}, {Step::Move, emptyCell}, {Step::Up, emptyCell}},
         "2024-5-3..2024-5-10",
         {s3to10}},
        {"day: dragging keeps a single day",
         u"DAY",
         {{Step::Down, Day(3)}, {Step::Move, Day(10)}, {Step::Up, Day(10)}},
         "2024-5-3..2024-5-3",
         {s3}},
        {"shift moves only the end, also in DAY mode",
         u"DAY",
         {{Step::Down, Day(3)}, {Step::Up, Day(3)}, {Step::Down, Day(10), 0x4}, {Step::Up, Day(10)}},
         "2024-5-3..2024-5-10",
         {s3, s3to10}},
        {"ctrl in DAYS mode",
         u"DAYS",
         {{Step::Down, Day(10)}, {Step::Up, Day(10)}, {Step::Down, Day(3), 0x8}, {Step::Up, Day(3)}},
         "2024-5-3..2024-5-10",
         {"C.OnSelectChanged(#2024/05/10 00:00:00#,#2024/05/10 00:00:00#)", s3to10}},
        {"the same single day again fires nothing",
         u"DAYS",
         {{Step::Down, Day(3)}, {Step::Up, Day(3)}, {Step::Down, Day(3)}, {Step::Up, Day(3)}},
         "2024-5-3..2024-5-3",
         {s3}},
        {"title row", u"DAYS", {{Step::Down, title}, {Step::Up, title}}, kNewSelection, {}},
        {"week-title row", u"DAYS", {{Step::Down, weekTitles}, {Step::Up, weekTitles}}, kNewSelection, {}},
        {"empty cell", u"DAYS", {{Step::Down, emptyCell}, {Step::Up, emptyCell}}, kNewSelection, {}},
        {"NONE selects nothing", u"NONE", {{Step::Down, Day(3)}, {Step::Up, Day(3)}}, kNewSelection, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalendarScene s;
        s.Set(u"SelectArea", c.area);
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Down:
                    s.calendar->OnLButtonDown(step.flags, step.at.x, step.at.y);
                    break;
                case Step::Move:
                    s.calendar->OnMouseMove(step.flags, step.at.x, step.at.y);
                    break;
                case Step::Up:
                    s.calendar->OnLButtonUp(step.flags, step.at.x, step.at.y);
                    EXPECT_FALSE(s.calendar->IsMouseSelecting());
                    EXPECT_EQ(s.form->capture, nullptr);
                    break;
            }
        }
        EXPECT_EQ(Selection(s), c.selection);
        EXPECT_EQ(s.Events(), c.events);
    }
}

TEST(CalendarMouse, PressCapturesAndTheSelectionEventPrecedesMouseUp) {
    CalendarScene s;
    s.calendar->OnLButtonDown(0, Day(3).x, Day(3).y);
    EXPECT_TRUE(s.calendar->IsMouseSelecting());
    EXPECT_EQ(s.form->capture, s.calendar);
    EXPECT_FALSE(s.view.dirtyMarks.empty());
    s.calendar->OnMouseMove(0, Day(5).x, Day(5).y);
    s.engine.TakeCalls();
    s.calendar->OnLButtonUp(0, Day(5).x, Day(5).y);
    const std::vector<std::string> calls = s.engine.TakeCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "C.OnSelectChanged(#2024/05/03 00:00:00#,#2024/05/05 00:00:00#)");
    EXPECT_NE(calls.back().find("OnMouseUp"), std::string::npos);
}

}  // namespace
