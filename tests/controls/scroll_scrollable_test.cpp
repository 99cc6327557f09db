// The scrollable base with a small subclass: making and deleting its bars, their thickness and
// placement, drawing them in its colours, routing presses, releases, moves, double clicks and
// the wheel, the scroll notifications, its properties and "ControlScrollBar".
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/window.h"
#include "scroll_test_support.h"

namespace {

using platform::mk::kLButton;
using scroll_test::ScrollableScene;

struct ThicknessCase {
    const char* title;
    platform::Rect rect;
    double zoomX;
    double zoomY;
    bool uniform;
    int32_t vertical;
    int32_t horizontal;
};

TEST(ScrollableLayoutTest, BarThicknessFromSideAndZoom) {
    const ThicknessCase cases[] = {
        {"uniform, capped at ScrollMaxWidth", {0, 0, 200, 100}, 1, 1, true, 17, 17},
        {"uniform, raised to ScrollMinWidth", {0, 0, 40, 100}, 1, 1, true, 12, 12},
        {"uniform zoom uses the smaller factor: at most 25", {0, 0, 400, 400}, 2, 1.5, true, 25, 25},
        {"uniform zoom: at least 18", {0, 0, 40, 40}, 2, 1.5, true, 18, 18},
        {"each bar by its own axis", {0, 0, 200, 40}, 1, 1, false, 17, 12},
        {"each bar by its own zoom", {0, 0, 400, 400}, 2, 1.5, false, 34, 25},
        {"a rectangle without extent", {5, 5, 5, 5}, 1, 1, true, 12, 12},
    };
    for (const ThicknessCase& c : cases) {
        SCOPED_TRACE(c.title);
        ScrollableScene s;
        s.control->SetUniformThickness(c.uniform);
        s.control->ShowHScrollBar(true);
        s.control->ShowVScrollBar(true);
        s.control->LayoutScrollBars(c.rect, c.zoomX, c.zoomY);
        EXPECT_EQ(s.control->GetVScrollBarRect().Width(), c.vertical);
        EXPECT_EQ(s.control->GetHScrollBarRect().Height(), c.horizontal);
        if (c.uniform) {
            EXPECT_EQ(s.control->GetScrollBarWidth(c.rect, c.zoomX, c.zoomY), c.vertical);
        }
    }
}

TEST(ScrollableLayoutTest, BarRectanglesAndContent) {
    ScrollableScene s;
    const platform::Rect rect{0, 0, 200, 100};
    s.control->LayoutScrollBars(rect, 1, 1);
    EXPECT_EQ(s.control->GetInnerRect(), rect);

    s.control->ShowVScrollBar(true);
    s.control->LayoutScrollBars(rect, 1, 1);
    EXPECT_EQ(s.control->GetVScrollBarRect(), (platform::Rect{183, 0, 200, 100}));
    EXPECT_EQ(s.control->GetInnerRect(), (platform::Rect{0, 0, 183, 100}));

    // Both: the corner square at the bottom right belongs to neither.
    s.control->ShowHScrollBar(true);
    s.control->LayoutScrollBars(rect, 1, 1);
    EXPECT_EQ(s.control->GetHScrollBarRect(), (platform::Rect{0, 83, 183, 100}));
    EXPECT_EQ(s.control->GetVScrollBarRect(), (platform::Rect{183, 0, 200, 83}));
    EXPECT_EQ(s.control->GetInnerRect(), (platform::Rect{0, 0, 183, 83}));

    // A fixed thickness is taken as it is, however large.
    s.control->SetFixedThickness(30, 2000000000);
    s.control->LayoutScrollBars(rect, 1, 1);
    EXPECT_EQ(s.control->GetVScrollBarRect().Width(), 30);
    EXPECT_EQ(s.control->GetInnerRect().right, 170);
    EXPECT_LT(s.control->GetInnerRect().bottom, 0);
}

TEST(ScrollableBarsTest, ShowCreatesAndDeletesOwnedBars) {
    ScrollableScene s;
    s.Set(u"ScrollButtonSize", u"20");
    EXPECT_EQ(s.control->GetHScrollBar(), nullptr);
    s.control->ShowHScrollBar(true);
    CNPHScrollControl* bar = s.control->GetHScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetOwner(), s.control);
    EXPECT_EQ(bar->GetView(), &s.view);
    EXPECT_EQ(bar->GetParent(), nullptr);
    EXPECT_EQ(s.control->GetChildCount(), 0);
    EXPECT_EQ(bar->GetScrollProperty().ButtonSizeKind, CNPScrollControl::kButtonSizeExplicit);
    EXPECT_EQ(bar->GetScrollProperty().ButtonSize, 20);

    // Showing again keeps the bar and hands the button size over again.
    s.Set(u"ScrollButtonSize", u"PAGESIZE");
    s.control->ShowHScrollBar(true);
    EXPECT_EQ(s.control->GetHScrollBar(), bar);
    EXPECT_EQ(bar->GetScrollProperty().ButtonSizeKind, CNPScrollControl::kButtonSizePage);

    s.control->ShowVScrollBar(true);
    ASSERT_NE(s.control->GetVScrollBar(), nullptr);
    s.control->EnableVScrollBar(false);
    EXPECT_FALSE(s.control->GetVScrollBar()->IsEnabledInTree());
    s.control->ShowHScrollBar(false);
    EXPECT_EQ(s.control->GetHScrollBar(), nullptr);
    s.control->ShowHScrollBar(false);
    s.control->EnableHScrollBar(true);  // no bar: nothing
    // The vertical bar goes with the control (the sanitizer checks for leaks).
}

TEST(ScrollableBarsTest, OwnedBarFollowsTheOwnersEnabledState) {
    ScrollableScene s;
    s.control->ShowVScrollBar(true);
    CNPVScrollControl* bar = s.control->GetVScrollBar();
    EXPECT_TRUE(bar->IsInputEnabledInTree());
    s.Set(u"EnabledInput", 0);
    EXPECT_FALSE(bar->IsInputEnabledInTree());
    EXPECT_TRUE(bar->IsImageEnabledInTree());
    s.Set(u"Enabled", 0);
    EXPECT_FALSE(bar->IsEnabledInTree());
    EXPECT_FALSE(bar->IsImageEnabledInTree());
}

TEST(ScrollableDrawTest, BarsAreDrawnInTheOwnersColours) {
    ScrollableScene s;
    s.Set(u"ScrollBorderStyle", u"3D");
    s.control->ShowVScrollBar(true);
    const platform::Image image = s.Render(5, 5);
    CNPVScrollControl* bar = s.control->GetVScrollBar();
    EXPECT_EQ(bar->GetScrollProperty().ScrollBorderStyle.GetValue(), CNPScrollControl::kStyle3D);
    EXPECT_EQ(bar->GetScrollProperty().ScrollButtonColor.GetText().ToUtf8(), "#00FF00");
    EXPECT_EQ(bar->GetTrackRect(), (platform::Rect{183, 17, 200, 83}));
    // The up arrow's raised face and mark, the track, and a page-sized thumb (half of 66).
    EXPECT_EQ(image.GetPixel(190, 3), scroll_test::kButton);
    EXPECT_EQ(image.GetPixel(191, 8), scroll_test::kArrow);
    EXPECT_EQ(bar->GetThumbLength(), 33);
    EXPECT_EQ(image.GetPixel(191, 25), scroll_test::kButton);
    EXPECT_EQ(image.GetPixel(191, 60), scroll_test::kBar);
    EXPECT_EQ(image.GetPixel(100, 50), scroll_test::kWhite);  // the content is the subclass's

    // Nothing to scroll: the subclass disables the bar and no thumb is drawn.
    const platform::Image idle = s.Render(0, 5);
    EXPECT_EQ(idle.GetPixel(191, 25), scroll_test::kBar);
}

TEST(ScrollableMouseTest, PressOnABarMovesItAndNotifiesTheOwner) {
    ScrollableScene s;
    s.control->ShowVScrollBar(true);
    s.control->ShowHScrollBar(true);
    s.Render(10, 5);
    s.engine.TakeCalls();
    s.view.dirtyMarks.clear();

    s.control->OnLButtonDown(kLButton, 191, 78);  // the down arrow
    EXPECT_TRUE(s.control->IsVScrollBarPressed());
    EXPECT_FALSE(s.control->IsHScrollBarPressed());
    EXPECT_EQ(s.scrolls, std::vector<std::string>{"V(1,1)"});
    EXPECT_EQ(s.control->GetVScrollBar()->GetValue(), 1);
    // The owner holds the capture, is repainted, and the bar fires no event of its own.
    EXPECT_EQ(s.form->capture, s.control);
    EXPECT_FALSE(s.view.dirtyMarks.empty());
    for (const std::string& call : s.engine.TakeCalls()) EXPECT_EQ(call.find("OnValueChanged"), std::string::npos);

    // A release outside the control still reaches the pressed bar.
    s.control->OnLButtonUp(0, 500, 500);
    EXPECT_FALSE(s.control->IsVScrollBarPressed());
    EXPECT_EQ(s.control->GetVScrollBar()->GetPressedPart(), CNPScrollControl::kPressedNone);
    EXPECT_EQ(s.form->capture, nullptr);
    EXPECT_EQ(CNPScrollControl::GetRepeatingControl(), nullptr);

    // Elsewhere the object's own handling runs.
    s.control->OnLButtonDown(kLButton, 50, 50);
    s.control->OnLButtonUp(0, 50, 50);
    const std::vector<std::string> calls = s.engine.TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "L.OnMouseDown(1)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "L.OnMouseUp(1)"), calls.end());
}

TEST(ScrollableMouseTest, ThumbDragFollowsMovesOutsideTheBar) {
    ScrollableScene s;
    s.control->ShowHScrollBar(true);
    s.Render(20, 10);
    // The horizontal bar (0, 83, 200, 100): track 17 .. 183, thumb 10 / 30 of 166 = 55 long.
    CNPHScrollControl* bar = s.control->GetHScrollBar();
    ASSERT_EQ(bar->GetThumbRect().left, 17);
    s.control->OnLButtonDown(kLButton, 20, 90);
    ASSERT_TRUE(bar->IsDragging());
    s.control->OnMouseMove(kLButton, 400, 20);  // far to the right, above the bar
    EXPECT_EQ(bar->GetValue(), 20);
    EXPECT_EQ(s.scrolls.back(), "H(5,20)");
    s.control->OnLButtonUp(0, 400, 20);
    EXPECT_FALSE(s.control->IsHScrollBarPressed());
    EXPECT_FALSE(bar->IsDragging());
    // Afterwards moves over the content are the object's own.
    s.scrolls.clear();
    s.control->OnMouseMove(kLButton, 50, 20);
    EXPECT_TRUE(s.scrolls.empty());
}

TEST(ScrollableMouseTest, ReleaseOverTheOtherBarEndsThePressedOne) {
    ScrollableScene s;
    s.control->ShowVScrollBar(true);
    s.control->ShowHScrollBar(true);
    s.Render(10, 5);
    s.control->OnLButtonDown(kLButton, 191, 78);  // holds the vertical down arrow
    ASSERT_EQ(CNPScrollControl::GetRepeatingControl(), s.control->GetVScrollBar());
    s.control->OnLButtonUp(0, 50, 90);  // over the horizontal bar
    EXPECT_FALSE(s.control->IsVScrollBarPressed());
    EXPECT_EQ(CNPScrollControl::GetRepeatingControl(), nullptr);
    EXPECT_EQ(s.control->GetVScrollBar()->GetPressedPart(), CNPScrollControl::kPressedNone);
}

TEST(ScrollableMouseTest, DoubleClickOnABarIsIgnored) {
    ScrollableScene s;
    s.control->ShowVScrollBar(true);
    s.Render(10, 5);
    s.engine.TakeCalls();
    s.control->OnLButtonDblClk(kLButton, 191, 50);
    EXPECT_TRUE(s.engine.TakeCalls().empty());
    EXPECT_EQ(s.control->GetVScrollBar()->GetValue(), 0);
    s.control->OnLButtonDblClk(kLButton, 50, 50);
    const std::vector<std::string> calls = s.engine.TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "L.OnMouseDblClick(1)"), calls.end());
}

TEST(ScrollableMouseTest, WheelGoesToTheVerticalBarWherever) {
    ScrollableScene s;
    s.control->OnMouseWheel(0, -120, 50, 50);
    EXPECT_TRUE(s.scrolls.empty());
    s.control->ShowVScrollBar(true);
    s.Render(10, 5);
    s.control->OnMouseWheel(0, -120, 50, 50);
    EXPECT_EQ(s.scrolls, (std::vector<std::string>{"V(1,1)", "V(1,2)"}));
}

TEST(ScrollableMouseTest, HitTestAreaIsTheContentOrAHeldBar) {
    ScrollableScene s;
    s.control->ShowVScrollBar(true);
    s.Render(10, 5);
    EXPECT_TRUE(s.control->HitTestArea({50, 50}));
    EXPECT_FALSE(s.control->HitTestArea({191, 50}));
    s.control->OnLButtonDown(kLButton, 191, 50);
    EXPECT_TRUE(s.control->HitTestArea({191, 50}));
    EXPECT_TRUE(s.control->HitTestArea({900, 900}));
    s.control->OnLButtonUp(0, 191, 50);
    EXPECT_FALSE(s.control->HitTestArea({900, 900}));
}

TEST(ScrollableMouseTest, SubclassMayDeleteTheBarFromItsNotification) {
    ScrollableScene s;
    s.control->ShowVScrollBar(true);
    s.Render(10, 5);
    s.control->onScroll = [&] { s.control->ShowVScrollBar(false); };
    s.control->OnLButtonDown(kLButton, 191, 78);
    EXPECT_EQ(s.control->GetVScrollBar(), nullptr);
    EXPECT_FALSE(s.control->IsVScrollBarPressed());
    EXPECT_EQ(s.form->capture, nullptr);
    EXPECT_EQ(CNPScrollControl::GetRepeatingControl(), nullptr);
    s.control->OnLButtonUp(0, 191, 78);
}

TEST(ScrollableMouseTest, HeartbeatDrivesTheRepeatOfAnOwnedBar) {
    platform::FixedClock clock(platform::FileTime{}, 0);
    platform::ScopedClockOverride useClock(clock);
    ScrollableScene s;
    s.control->ShowVScrollBar(true);
    s.Render(10, 5);
    s.control->OnLButtonDown(kLButton, 191, 95);  // the down arrow
    clock.SetTickCount(600);
    s.control->OnHeartBeat();
    EXPECT_EQ(s.scrolls, (std::vector<std::string>{"V(1,1)", "V(1,2)"}));
    s.control->OnLButtonUp(0, 191, 95);
}

struct MethodCase {
    const char* title;
    const char16_t* direction;
    const char16_t* action;
    int32_t start;
    bool result;
    std::vector<std::string> scrolls;
};

TEST(ScrollableMethodTest, ControlScrollBar) {
    const MethodCase cases[] = {
        {"line down", u"Vertical", u"LINEDOWN", 0, true, {"V(1,1)"}},
        {"line up in any case", u"vertical", u"lineup", 3, true, {"V(0,2)"}},
        {"line down at the maximum changes nothing", u"Vertical", u"LINEDOWN", 10, true, {}},
        {"page and jump actions move nothing", u"Vertical", u"PAGEDOWN", 3, true, {}},
        {"bottom moves nothing", u"Vertical", u"BOTTOM", 3, true, {}},
        {"the horizontal bar", u"Horizontal", u"LINEDOWN", 0, true, {"H(1,1)"}},
        {"another direction", u"Diagonal", u"LINEUP", 3, false, {}},
        {"another action", u"Vertical", u"JUMP", 3, false, {}},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.title);
        ScrollableScene s;
        s.control->ShowVScrollBar(true);
        s.control->ShowHScrollBar(true);
        s.Render(10, 5);
        s.control->GetVScrollBar()->SetValue(c.start);
        s.control->GetHScrollBar()->SetValue(c.start);
        CNValue direction(c.direction);
        CNValue action(c.action);
        CNValue::ArgumentList arguments{&action, &direction};
        CNValue result(true);
        EXPECT_TRUE(s.control->CallMethod(u"ControlScrollBar", arguments, result));
        EXPECT_EQ(result.GetBool(0) != 0, c.result);
        EXPECT_EQ(s.scrolls, c.scrolls);
    }

    ScrollableScene s;
    CNValue direction(u"Vertical");
    CNValue action(u"LINEDOWN");
    CNValue extra(1.0);
    CNValue result(true);
    CNValue::ArgumentList one{&direction};
    EXPECT_FALSE(s.control->CallMethod(u"ControlScrollBar", one, result));
    // Without the bar nothing moves; a third argument is ignored.
    CNValue::ArgumentList three{&extra, &action, &direction};
    EXPECT_TRUE(s.control->CallMethod(u"ControlScrollBar", three, result));
    EXPECT_TRUE(result.GetBool(0) != 0);
    EXPECT_TRUE(s.scrolls.empty());
}

TEST(ScrollablePropertiesTest, ScrollNamesBothWays) {
    struct Case {
        const char16_t* name;
        const char16_t* text;
        std::string expected;
        std::string defaultText;
    };
    const Case cases[] = {
        {u"ScrollBarColor", u"#102030", "#102030", "@ScrollBarColor"},
        {u"ScrollButtonColor", u"@FormColor", "@FormColor", "@ScrollButtonColor"},
        {u"ScrollArrowColor", u"", "", "@ScrollArrowColor"},
        {u"ScrollBorderStyle", u"3D", "3D", "FLAT"},
        {u"ScrollMaxWidth", u"30.9", "30", "17"},
        {u"ScrollMinWidth", u"-4", "-4", "12"},
        {u"ScrollButtonSize", u"standardsize", "STANDARDSIZE", "PAGESIZE"},
        {u"ScrollButtonSize", u"0.3", "0.3", "PAGESIZE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.name));
        ScrollableScene s;
        s.view.dirtyMarks.clear();
        EXPECT_TRUE(s.control->SetPropertyByName(c.name, CNValue(c.text)));
        EXPECT_FALSE(s.view.dirtyMarks.empty());
        EXPECT_EQ(s.Text(c.name), c.expected);
        CNValue value;
        ASSERT_TRUE(s.control->GetDefaultProperty(c.name, value));
        EXPECT_EQ(value.GetText(0).ToUtf8(), c.defaultText);
    }
    ScrollableScene s;
    s.Set(u"ScrollBorderStyle", u"3D");
    EXPECT_EQ(s.control->GetStyleValue(u"ScrollBorderStyle"), CNPScrollControl::kStyle3D);
    EXPECT_FALSE(s.control->SetPropertyByName(u"Value", CNValue(1.0)));
    CNValue value;
    EXPECT_FALSE(s.control->GetProperty(u"ScrollPageSize", value));
}

}  // namespace
