// The built-in password, colour, calendar, search and form-map dialogs in the running program. A project's buttons open
// them; each answer comes back to the calling form's OnCommonEvent, which appends it to the main window's title.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "system/dialog_caller.h"

namespace systemtest {
namespace {

using Point = std::pair<int, int>;

void ClickAll(Session& session, const WindowInfo& dialog, const std::vector<Point>& points) {
    for (const auto& [x, y] : points) session.Click(dialog, x, y);
}

// Red (error text) pixels in a rectangle of the dialog.
int ErrorPixels(Session& session, const WindowInfo& dialog, const Rect& area) {
    return session.Capture(dialog).Count(area, 0xD00000, 60);
}

TEST(SystemDialogsMore, ThePasswordPadAnswersTrueOnlyForTheRightPassword) {
    Session session;
    Running running(session, {{"Pwd", "root.OpenPassword(\"Operator\", \"1234\", parent);"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    const Point one{44, 117}, two{114, 117}, three{184, 117}, four{44, 173}, ok{60, 343}, cancel{162, 343};
    const Rect errorArea{12, 74, 198, 16};

    running.Press(0);
    auto pad = running.Dialog("Password");
    ASSERT_TRUE(pad) << running.GetProgram().Output();
    // A wrong password is refused on the pad, which stays open; the right one answers T.
    ClickAll(session, *pad, {one, two, three, ok});
    EXPECT_TRUE(Session::WaitUntil([&] { return ErrorPixels(session, *pad, errorArea) > 10; }));
    EXPECT_EQ(running.Title(), "log:");
    ClickAll(session, *pad, {one, two, three, four, ok});
    EXPECT_TRUE(running.WaitForTitle("log:RCPassword=T;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*pad));

    // The physical keys, then Cancel, then Escape, then the window's close: each answers F.
    running.Press(0);
    pad = running.Dialog("Password");
    ASSERT_TRUE(pad);
    session.Click(*pad, 8, 8);
    session.Type("1234");
    session.Key("Return");
    EXPECT_TRUE(running.WaitForTitle("log:RCPassword=T;RCPassword=T;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*pad));
    std::string log = running.Title();
    for (int how = 0; how < 3; ++how) {
        running.Press(0);
        pad = running.Dialog("Password");
        ASSERT_TRUE(pad) << how;
        if (how == 0) session.Click(*pad, cancel.first, cancel.second);
        if (how == 1) {
            session.Click(*pad, 8, 8);
            session.Key("Escape");
        }
        if (how == 2) session.Close(*pad);
        log += "RCPassword=F;";
        EXPECT_TRUE(running.WaitForTitle(log)) << how << ": " << running.Title();
        EXPECT_TRUE(running.WaitGone(*pad)) << how;
    }
}

TEST(SystemDialogsMore, TheColourPickerHandsTheChosenColourBack) {
    Session session;
    Running running(session, {{"Colour", "root.OpenColor(\"#00FF00\", parent);"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    const Rect preview{12, 200, 156, 46};
    const Point red{12 + 1 * 54 + 24, 12 + 1 * 46 + 20}, ok{90, 281};

    // The preview starts on the given colour; a click on the red swatch, then OK.
    running.Press(0);
    auto picker = running.Dialog("Colour");
    ASSERT_TRUE(picker) << running.GetProgram().Output();
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*picker).Count(preview, 0x00FF00, 8) > 3000; }));
    ClickAll(session, *picker, {red});
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*picker).Count(preview, 0xFF0000, 8) > 3000; }));
    ClickAll(session, *picker, {ok});
    EXPECT_TRUE(running.WaitForTitle("log:RCColor=#FF0000;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*picker));

    // With the keyboard: from the green swatch the next one is dark green.
    running.Press(0);
    picker = running.Dialog("Colour");
    ASSERT_TRUE(picker);
    session.Click(*picker, 8, 8);
    session.Key("Right");
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*picker).Count(preview, 0x008000, 8) > 3000; }));
    session.Key("Return");
    EXPECT_TRUE(running.WaitForTitle("log:RCColor=#FF0000;RCColor=#008000;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*picker));
}

TEST(SystemDialogsMore, TheCalendarPicksADayWithTheMouseOrTheKeys) {
    Session session;
    Running running(session, {{"March", "root.OpenCalendar(\"2026/03/15\", parent);"},
                              {"YearEnd", "root.OpenModalCalendar(\"2026/12/31\", parent);"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    // March 2026 starts on a Sunday: the 20th is in the third row, sixth column.
    const Point twentieth{12 + 5 * 44 + 20, 76 + 2 * 38 + 17}, next{290, 29}, ok{87, 369};

    running.Press(0);
    auto calendar = running.Dialog("Calendar");
    ASSERT_TRUE(calendar) << running.GetProgram().Output();
    ClickAll(session, *calendar, {twentieth, ok});
    EXPECT_TRUE(running.WaitForTitle("log:RCCalendar=2026/03/20;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*calendar));

    // One day on, one week on, one month on: the keys carry the day over the year's end.
    running.Press(1);
    calendar = running.Dialog("Calendar");
    ASSERT_TRUE(calendar);
    session.Click(*calendar, 8, 8);
    for (const char* key : {"Right", "Down", "Next"}) session.Key(key);
    session.Key("Return");
    EXPECT_TRUE(running.WaitForTitle("log:RCCalendar=2026/03/20;RCCalendar=2027/02/08;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*calendar));

    // The next-month button keeps the day where the month has it: 31 March becomes 30 April.
    running.Press(0);
    calendar = running.Dialog("Calendar");
    ASSERT_TRUE(calendar);
    session.Click(*calendar, 8, 8);
    for (int i = 0; i < 16; ++i) session.Key("Right");
    ClickAll(session, *calendar, {next, ok});
    EXPECT_TRUE(running.WaitForTitle("log:RCCalendar=2026/03/20;RCCalendar=2027/02/08;RCCalendar=2026/04/30;"))
        << running.Title();
}

TEST(SystemDialogsMore, TheSearchListKeepsTheItemsThatContainTheFilter) {
    Session session;
    Running running(
        session,
        {{"Search", "root.OpenSearch(::CStrToArray(\"Pump 1,Pump 2,Valve A,Valve B,Tank\", \",\"), parent);"}});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    const Rect list{12, 56, 336, 290};
    const Point keyboard{257, 28}, ok{93, 384};
    // Dark text pixels in the list: five rows at first, two once filtered.
    const auto ink = [&](const WindowInfo& w) { return session.Capture(w).Count(list, 0x000000, 90); };

    running.Press(0);
    auto search = running.Dialog("Search");
    ASSERT_TRUE(search) << running.GetProgram().Output();
    ASSERT_TRUE(Session::WaitUntil([&] { return ink(*search) > 100; }));
    const int all = ink(*search);
    session.Click(*search, 8, 8);
    session.Type("VALVE");
    EXPECT_TRUE(Session::WaitUntil([&] { return ink(*search) < all * 2 / 3; })) << all;
    session.Key("Down");
    session.Key("Return");
    EXPECT_TRUE(running.WaitForTitle("log:RCSearch=Valve B;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*search));

    // On a panel: the filter comes from the on-screen keyboard, OK is clicked.
    running.Press(0);
    search = running.Dialog("Search");
    ASSERT_TRUE(search);
    session.Click(*search, keyboard.first, keyboard.second);
    const auto text = running.Dialog("Text");
    ASSERT_TRUE(text);
    session.Click(*text, 8, 8);
    session.Type("an");
    session.Key("Return");
    ASSERT_TRUE(running.WaitGone(*text));
    session.Click(*search, ok.first, ok.second);
    EXPECT_TRUE(running.WaitForTitle("log:RCSearch=Valve B;RCSearch=Tank;")) << running.Title();
    EXPECT_TRUE(running.WaitGone(*search));
}

TEST(SystemDialogsMore, TheFormMapOpensTheChosenFormAndTakesEntriesOut) {
    Session session;
    const std::string list = "::CStrToArray(\"Main=Start,Second=Pumps,Third=Tanks\", \",\")";
    Running running(
        session,
        CallerProject({{"Map", "parent.Log(::CStr(root.OpenFormMap(" + list + ")));"},
                       {"Set", "parent.Log(::CStr(root.SetFormMap(::CStrToArray(\"Second=Pumps\", \",\"))));"},
                       {"Clear", "root.ClearFormMap(\"Second\");"},
                       {"Refresh", "root.RefreshFormMap(\"Third\");"}},
                      "", "",
                      "<OBJ clid=\"Form\" Name=\"Second\" Width=\"400\" Height=\"300\" FillColor=\"#0000C0\"/>"
                      "<OBJ clid=\"Form\" Name=\"Third\" Width=\"400\" Height=\"300\" FillColor=\"#C00000\"/>"));
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    const auto row = [](int i) { return Point{100, 24 + i * 21}; };
    const auto marked = [&](const WindowInfo& map, int i) {
        return session.Capture(map).Count({16, 16 + i * 21, 200, 16}, 0x3399FF, 40) > 1000;
    };

    // Not open yet: the update answers false.
    running.Press(1);
    EXPECT_TRUE(running.WaitForTitle("log:F;")) << running.Title();
    running.Press(0);
    const auto map = running.Dialog("Form map");
    ASSERT_TRUE(map) << running.GetProgram().Output();
    EXPECT_TRUE(Session::WaitUntil([&] { return marked(*map, 0); }));  // the form shown now

    session.Click(*map, row(1).first, row(1).second);
    EXPECT_TRUE(running.Shows(0x0000C0));
    EXPECT_TRUE(marked(*map, 1));
    session.Click(*map, row(0).first, row(0).second);
    EXPECT_TRUE(running.Shows(kCallerGreen));

    // Without "Second" the second row is the tanks.
    running.Press(2);
    session.Click(*map, row(1).first, row(1).second);
    EXPECT_TRUE(running.Shows(0xC00000));

    // Back on the calling form, a refresh marks the named form without opening it.
    session.Click(*map, row(0).first, row(0).second);
    EXPECT_TRUE(running.Shows(kCallerGreen));
    running.Press(3);
    session.Click(*map, 8, 8);  // brings the map back over the main window to look at it
    EXPECT_TRUE(Session::WaitUntil([&] { return marked(*map, 1) && !marked(*map, 0); }));
    EXPECT_TRUE(running.Shows(kCallerGreen));
}

}  // namespace
}  // namespace systemtest
