// Dragging a slider through its mouse handlers: each movement type from a press on the bar or
// the tracker to the release, the input-bind hold bit and capture during the drag, the mouse
// areas, a lost focus and the hit test beyond the object's rectangle.
#include <algorithm>

#include <gtest/gtest.h>

#include "slider_test_support.h"

namespace {

using slider_test::SliderScene;

struct Step {
    enum Kind { Down, Move, Up } kind;
    int32_t x;
    int32_t y;
    double value;  // Value afterwards
};

struct DragCase {
    const char* title;
    const char16_t* sliderType;
    double start;
    std::vector<Step> steps;
    double finalValue;
    std::vector<std::string> events;
};

// A 100 x 40 slider at the form's origin: the bar band covers y 15 to 25, the tracker hangs
// below it from y 28 to 44 around the value's x.
TEST(SliderMouseTest, DragsByMovementType) {
    const DragCase cases[] = {
        {"near: bar press, drag and release",
         u"DISCRETE_NEAR",
         0,
         {{Step::Down, 0, 20, 0}, {Step::Move, 34, 20, 30}, {Step::Move, 35, 20, 40}, {Step::Up, 35, 20, 40}},
         40,
         {"S.OnValueChanged(30)", "S.OnValueChanged(40)", "S.OnFinalValueChanged(40,0)"}},
        {"continuous follows the pointer",
         u"CONTINUOUS",
         0,
         {{Step::Down, 10, 20, 0}, {Step::Move, 57, 30, 57}, {Step::Up, 100, 20, 100}},
         100,
         {"S.OnValueChanged(57)", "S.OnValueChanged(100)", "S.OnFinalValueChanged(100,0)"}},
        {"next: a bar press moves one division at the release",
         u"DISCRETE_NEXT",
         30,
         {{Step::Down, 90, 20, 30}, {Step::Move, 95, 20, 30}, {Step::Up, 90, 20, 40}},
         40,
         {"S.OnValueChanged(40)", "S.OnFinalValueChanged(40,30)"}},
        {"next: a dragged tracker snaps to the nearest division",
         u"DISCRETE_NEXT",
         30,
         {{Step::Down, 30, 35, 30}, {Step::Move, 57, 35, 60}, {Step::Up, 57, 35, 60}},
         60,
         {"S.OnValueChanged(60)", "S.OnFinalValueChanged(60,30)"}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.title);
        SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 40});
        s.Set(u"SliderType", c.sliderType);
        s.Set(u"Value", c.start);
        s.Render(120, 60);
        s.engine.TakeCalls();
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Down:
                    s.slider->OnLButtonDown(0, step.x, step.y);
                    EXPECT_TRUE(s.Holding());
                    EXPECT_EQ(s.form->capture, s.slider);
                    break;
                case Step::Move:
                    s.slider->OnMouseMove(0, step.x, step.y);
                    break;
                case Step::Up:
                    s.slider->OnLButtonUp(0, step.x, step.y);
                    break;
            }
            EXPECT_EQ(s.Number(u"Value"), step.value);
            if (step.kind != Step::Up) {
                EXPECT_EQ(s.Number(u"FinalValue"), c.start);
            }
        }
        EXPECT_EQ(s.Number(u"FinalValue"), c.finalValue);
        EXPECT_FALSE(s.Holding());
        EXPECT_EQ(s.form->capture, nullptr);
        EXPECT_EQ(s.slider->GetDragMode(), CNPSliderControl::kDragNone);
        EXPECT_EQ(s.ValueEvents(), c.events);
    }
}

struct AreaCase {
    const char* title;
    const char16_t* mouseArea;
    bool showTracker;
    int32_t x;
    int32_t y;
    int32_t dragMode;
};

TEST(SliderMouseTest, PressStartsADragOnlyInsideTheMouseArea) {
    const AreaCase cases[] = {
        {"all: tracker", u"ALL", true, 50, 35, CNPSliderControl::kDragTracker},
        {"all: bar", u"ALL", true, 10, 20, CNPSliderControl::kDragBar},
        {"all: elsewhere", u"ALL", true, 10, 5, CNPSliderControl::kDragNone},
        {"tracker: tracker", u"TRACKER", true, 50, 35, CNPSliderControl::kDragTracker},
        {"tracker: bar beside it", u"TRACKER", true, 10, 20, CNPSliderControl::kDragNone},
        {"none: tracker", u"NONE", true, 50, 35, CNPSliderControl::kDragNone},
        {"hidden tracker cannot be grabbed", u"ALL", false, 50, 35, CNPSliderControl::kDragNone},
        {"hidden tracker: bar still works", u"ALL", false, 10, 20, CNPSliderControl::kDragBar},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.title);
        SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 40});
        s.Set(u"MouseArea", c.mouseArea);
        s.Set(u"ShowTracker", c.showTracker ? 1.0 : 0.0);
        s.Set(u"Value", 50);
        s.Render(120, 60);
        s.engine.TakeCalls();
        s.slider->OnLButtonDown(0, c.x, c.y);
        EXPECT_EQ(s.slider->GetDragMode(), c.dragMode);
        EXPECT_EQ(s.Holding(), c.dragMode != CNPSliderControl::kDragNone);
        // The common mouse event fires in every case.
        const std::vector<std::string> calls = s.engine.TakeCalls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "S.OnMouseDown(1)"), calls.end());
        s.slider->OnLButtonUp(0, c.x, c.y);
        EXPECT_FALSE(s.Holding());
    }
}

TEST(SliderMouseTest, LosingTheFocusEndsTheDragWithoutFinalValue) {
    SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 40});
    s.Render(120, 60);
    s.slider->OnLButtonDown(0, 0, 20);
    s.slider->OnMouseMove(0, 62, 20);
    ASSERT_EQ(s.Number(u"Value"), 60);
    s.slider->OnFocusOut();
    EXPECT_EQ(s.slider->GetDragMode(), CNPSliderControl::kDragNone);
    EXPECT_FALSE(s.Holding());
    EXPECT_EQ(s.form->capture, nullptr);
    EXPECT_EQ(s.Number(u"FinalValue"), 0);
    // The release that follows no longer belongs to a drag.
    s.slider->OnLButtonUp(0, 90, 20);
    EXPECT_EQ(s.Number(u"FinalValue"), 0);
}

TEST(SliderMouseTest, HitTestReachesTheTrackerBesideTheRectangle) {
    SliderScene<CNPHSliderControl> s(platform::Rect{0, 0, 100, 20});
    s.Render(120, 60);
    // The tracker hangs below the 20 pixel high object.
    ASSERT_GT(s.slider->GetTrackerRect().bottom, 20);
    const platform::Point belowTheObject{0, 25};
    EXPECT_TRUE(s.slider->HitTest(belowTheObject));
    EXPECT_FALSE(s.slider->HitTest(platform::Point{0, 200}));
    s.view.designMode = true;
    EXPECT_FALSE(s.slider->HitTest(belowTheObject));
    EXPECT_TRUE(s.slider->HitTest(platform::Point{5, 5}));
}

}  // namespace
