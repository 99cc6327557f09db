// The scroll bar under the mouse: presses on the arrows, the track and the thumb, dragging the
// thumb, the capture, the auto-repeat of a held arrow driven by a test clock, the wheel of the
// vertical bar and a disabled bar.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/window.h"
#include "scroll_test_support.h"

namespace {

using platform::mk::kLButton;
using scroll_test::BarScene;

bool Raised(const std::vector<std::string>& calls, const std::string& what) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& call) { return call.find(what) != std::string::npos; });
}

struct PressCase {
    const char* title;
    int32_t x;
    int32_t expected;
    int32_t pressedPart;
    bool dragging;
};

// A 100 x 17 bar, Min 0, Max 10, LargeChange 5, at Value 7: the thumb covers x 51 to 68.
TEST(ScrollBarMouseTest, PressesStepByPart) {
    const PressCase cases[] = {
        {"left arrow", 5, 6, CNPScrollControl::kPressedLeft, false},
        {"right arrow", 95, 8, CNPScrollControl::kPressedRight, false},
        {"track before the thumb", 30, 2, CNPScrollControl::kPressedNone, false},
        {"track after the thumb, clamped to Max", 75, 10, CNPScrollControl::kPressedNone, false},
        {"the thumb grabs without a step", 60, 7, CNPScrollControl::kPressedNone, true},
        {"beside the bar nothing steps", 150, 7, CNPScrollControl::kPressedNone, false},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.title);
        BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
        s.Set(u"Value", 7);
        s.Render(160, 30);
        s.engine.TakeCalls();
        s.bar->OnLButtonDown(kLButton, c.x, 8);
        EXPECT_EQ(s.bar->GetValue(), c.expected);
        EXPECT_EQ(s.bar->GetPressedPart(), c.pressedPart);
        EXPECT_EQ(s.bar->IsDragging(), c.dragging);
        EXPECT_EQ(s.form->capture, s.bar);
        const std::vector<std::string> calls = s.engine.TakeCalls();
        EXPECT_EQ(Raised(calls, "B.OnValueChanged(" + std::to_string(c.expected) + ")"), c.expected != 7);
        EXPECT_TRUE(Raised(calls, "B.OnMouseDown"));
        // Only arrows repeat.
        EXPECT_EQ(CNPScrollControl::GetRepeatingControl() == s.bar, c.pressedPart != 0);

        s.bar->OnLButtonUp(0, c.x, 8);
        EXPECT_EQ(s.bar->GetPressedPart(), CNPScrollControl::kPressedNone);
        EXPECT_FALSE(s.bar->IsDragging());
        EXPECT_EQ(s.form->capture, nullptr);
        EXPECT_EQ(CNPScrollControl::GetRepeatingControl(), nullptr);
    }
}

TEST(ScrollBarMouseTest, DraggingTheThumbMapsTheTrackOntoTheRange) {
    // Min 5, Max 15, Value 5: the thumb sits at the track start (17 to 34); grabbed 3 pixels in.
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    s.Set(u"Max", 15);
    s.Set(u"Min", 5);
    s.Set(u"Value", 5);
    s.Render(120, 30);
    s.bar->OnLButtonDown(kLButton, 20, 8);
    ASSERT_TRUE(s.bar->IsDragging());
    EXPECT_EQ(s.bar->GetGrabOffset(), 3);
    s.engine.TakeCalls();
    s.notices.clear();

    struct Move {
        uint32_t flags;
        int32_t x;
        int32_t expected;
    };
    const Move moves[] = {
        {kLButton, 69, 15},  // the thumb's end on the track end
        {kLButton, 90, 15},  // beyond it
        {kLButton, 0, 5},    // before the track start
        {kLButton, 44, 9},   // 5 + 10 x 24 / 49, truncated
        {0, 69, 9},          // without the button nothing is dragged
    };
    for (const Move& m : moves) {
        s.bar->OnMouseMove(m.flags, m.x, 8);
        EXPECT_EQ(s.bar->GetValue(), m.expected) << "x " << m.x;
    }
    const std::vector<std::string> calls = s.engine.TakeCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"B.OnValueChanged(15)", "B.OnValueChanged(5)", "B.OnValueChanged(9)"}));
    EXPECT_EQ(s.notices, (std::vector<std::string>{"notice(Value)", "notice(Value)", "notice(Value)"}));

    s.bar->OnLButtonUp(0, 44, 8);
    EXPECT_FALSE(s.bar->IsDragging());
    EXPECT_EQ(s.bar->GetGrabOffset(), 0);
    // A move after the release drags nothing.
    s.bar->OnMouseMove(kLButton, 69, 8);
    EXPECT_EQ(s.bar->GetValue(), 9);
}

TEST(ScrollBarMouseTest, DraggingADegenerateThumbDividesByNothing) {
    struct Case {
        const char* title;
        int32_t min;
        double max;
        bool fullPage;  // the thumb fills the whole track
    };
    const Case cases[] = {
        {"thumb as long as the track", 0, 10, true},
        {"Min equal to Max", 4, 4, false},
        {"Max below Min", 10, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
        s.bar->SetRangeAndPage(scroll_test::Range(c.min, c.max, c.fullPage ? 1.0 : 0.0));
        if (c.fullPage) s.Set(u"ShowPageSize", 1);
        s.bar->SetValue(std::min(c.min, static_cast<int32_t>(c.max)));
        s.Render(120, 30);
        s.bar->OnLButtonDown(kLButton, 20, 8);
        ASSERT_TRUE(s.bar->IsDragging());
        for (int32_t x : {20, 17, 40, 90, 0}) {
            s.bar->OnMouseMove(kLButton, x, 8);
            EXPECT_GE(s.bar->GetValue(), std::min(c.min, static_cast<int32_t>(c.max)));
            EXPECT_LE(s.bar->GetValue(), std::max(c.min, static_cast<int32_t>(c.max)));
        }
        s.bar->OnLButtonUp(0, 0, 8);
    }
}

TEST(ScrollBarMouseTest, HeldArrowRepeatsAfterTheDelayUntilTheRelease) {
    platform::FixedClock clock(platform::FileTime{}, 1000);
    platform::ScopedClockOverride useClock(clock);
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    s.Render(120, 30);
    s.bar->OnLButtonDown(kLButton, 95, 8);
    EXPECT_EQ(s.bar->GetValue(), 1);
    ASSERT_EQ(CNPScrollControl::GetRepeatingControl(), s.bar);

    clock.SetTickCount(1100);
    CNPScrollControl::OnRepeatTimer();
    clock.SetTickCount(1500);
    CNPScrollControl::OnRepeatTimer();
    EXPECT_EQ(s.bar->GetValue(), 1);
    clock.SetTickCount(1501);
    CNPScrollControl::OnRepeatTimer();
    EXPECT_EQ(s.bar->GetValue(), 2);
    // The bar's heartbeat drives the repeat as well.
    s.bar->OnHeartBeat();
    EXPECT_EQ(s.bar->GetValue(), 3);

    // While one bar repeats, a press on another steps once and starts no repeat of its own.
    BarScene<CNPVScrollControl> other(platform::Rect{0, 0, 17, 100});
    other.Render(30, 120);
    other.bar->OnLButtonDown(kLButton, 8, 95);
    EXPECT_EQ(other.bar->GetValue(), 1);
    EXPECT_EQ(CNPScrollControl::GetRepeatingControl(), s.bar);
    other.bar->OnHeartBeat();
    EXPECT_EQ(other.bar->GetValue(), 1);
    other.bar->OnLButtonUp(0, 8, 95);
    EXPECT_EQ(CNPScrollControl::GetRepeatingControl(), s.bar);

    s.bar->OnLButtonUp(0, 95, 8);
    EXPECT_EQ(CNPScrollControl::GetRepeatingControl(), nullptr);
    clock.SetTickCount(3000);
    CNPScrollControl::OnRepeatTimer();
    EXPECT_EQ(s.bar->GetValue(), 3);
    EXPECT_EQ(s.ValueEvents(),
              (std::vector<std::string>{"B.OnValueChanged(1)", "B.OnValueChanged(2)", "B.OnValueChanged(3)"}));
}

TEST(ScrollBarMouseTest, ABarDestroyedWhileRepeatingIsNoLongerReached) {
    platform::FixedClock clock(platform::FileTime{}, 0);
    platform::ScopedClockOverride useClock(clock);
    auto* bar = new CNPHScrollControl();
    bar->LayoutParts(platform::Rect{0, 0, 100, 17});
    bar->OnLButtonDown(kLButton, 5, 8);
    ASSERT_EQ(CNPScrollControl::GetRepeatingControl(), bar);
    bar->Release();
    EXPECT_EQ(CNPScrollControl::GetRepeatingControl(), nullptr);
    clock.SetTickCount(2000);
    CNPScrollControl::OnRepeatTimer();  // must not touch the freed bar
}

TEST(ScrollBarMouseTest, WheelStepsTwiceAWholeNotchAndKeepsHalves) {
    BarScene<CNPVScrollControl> s(platform::Rect{0, 0, 17, 100});
    s.bar->OnMouseWheel(0, -120, 8, 50);
    EXPECT_EQ(s.bar->GetValue(), 2);
    EXPECT_EQ(s.ValueEvents(), (std::vector<std::string>{"B.OnValueChanged(1)", "B.OnValueChanged(2)"}));
    s.bar->OnMouseWheel(0, 60, 8, 50);
    EXPECT_EQ(s.bar->GetValue(), 2);
    s.bar->OnMouseWheel(0, 60, 8, 50);
    EXPECT_EQ(s.bar->GetValue(), 0);
    const std::vector<std::string> calls = s.engine.TakeCalls();
    EXPECT_TRUE(Raised(calls, "B.OnValueChanged(0)"));
    EXPECT_TRUE(Raised(calls, "B.OnMouseWheel"));
    // No carry-over past a notch: 180 steps once (two steps) and forgets the rest.
    s.Set(u"Value", 5);
    s.bar->OnMouseWheel(0, 180, 8, 50);
    EXPECT_EQ(s.bar->GetValue(), 3);
    s.bar->OnMouseWheel(0, 60, 8, 50);
    EXPECT_EQ(s.bar->GetValue(), 3);
    // A disabled bar ignores the wheel.
    s.Set(u"Enabled", 0);
    s.bar->OnMouseWheel(0, -240, 8, 50);
    EXPECT_EQ(s.bar->GetValue(), 3);
}

TEST(ScrollBarMouseTest, DisabledBarIgnoresPresses) {
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    s.Render(120, 30);
    s.Set(u"EnabledInput", 0);
    s.engine.TakeCalls();
    s.bar->OnLButtonDown(kLButton, 95, 8);
    EXPECT_EQ(s.bar->GetValue(), 0);
    EXPECT_EQ(s.bar->GetPressedPart(), CNPScrollControl::kPressedNone);
    EXPECT_EQ(s.form->capture, nullptr);
    EXPECT_EQ(CNPScrollControl::GetRepeatingControl(), nullptr);
    EXPECT_TRUE(s.engine.TakeCalls().empty());
}

TEST(ScrollBarMouseTest, DisablingDuringAPressReleasesTheCapture) {
    BarScene<CNPHScrollControl> s(platform::Rect{0, 0, 100, 17});
    s.Render(120, 30);
    s.bar->OnLButtonDown(kLButton, 60, 8);
    ASSERT_EQ(s.form->capture, s.bar);
    s.bar->SetEnabled(false);
    EXPECT_EQ(s.form->capture, nullptr);
    s.bar->OnLButtonUp(0, 60, 8);
}

}  // namespace
