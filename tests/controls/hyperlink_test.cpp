// Hyperlink mouse states driven through the fake view (hover, push, leaving, the empty link
// rectangle before the first draw) and its drawing by state: colour priority, the underline
// while hovered, the grey of a disabled link.
#include <gtest/gtest.h>

#include "controls/control_drawing.h"
#include "controls/hyperlink.h"
#include "label_test_support.h"

namespace {

using label_test::CountColor;
using label_test::kBigFont;
using label_test::LongestInkRun;
using label_test::Scene;
using label_test::Utf8;

constexpr uint32_t kNormal = 0x000000FF;  // red
constexpr uint32_t kHover = 0x0000FF00;   // green
constexpr uint32_t kPush = 0x00FF0000;    // blue

// A 200 x 60 link at (20, 20) with fixed colours.
struct LinkScene : Scene<CNPHyperLink> {
    LinkScene() : Scene<CNPHyperLink>(platform::Rect{20, 20, 220, 80}) {
        Set(u"TextColor", u"#FF0000");
        Set(u"HoverTextColor", u"#00FF00");
        Set(u"PushTextColor", u"#0000FF");
        Set(u"TextFont", kBigFont);
        view.dirtyMarks.clear();
    }
    platform::Image Draw() { return Render(240, 100); }
    size_t TakeMarks() { return std::exchange(view.dirtyMarks, {}).size(); }
};

class HyperLinkTest : public ::testing::Test {
protected:
    platform::GuiSession gui;
};

TEST_F(HyperLinkTest, NothingIsPushedBeforeTheFirstDraw) {
    LinkScene s;
    EXPECT_TRUE(s.control->GetLinkRect().IsEmpty());
    s.control->OnMouseMove(0, 50, 50);
    s.control->OnLButtonDown(0, 50, 50);
    EXPECT_FALSE(s.control->IsHovered());
    EXPECT_FALSE(s.control->IsPushed());
    s.Draw();
    EXPECT_EQ(s.control->GetLinkRect(), (platform::Rect{20, 20, 220, 80}));
}

TEST_F(HyperLinkTest, MouseStatesAndTheirRepaints) {
    LinkScene s;
    s.Draw();
    CNPHyperLink* link = s.control;
    struct Step {
        const char* what;
        void (*input)(CNPHyperLink*);
        bool hovered;
        bool pushed;
        bool repaints;
    };
    const Step steps[] = {
        {"move in", [](CNPHyperLink* l) { l->OnMouseMove(0, 30, 30); }, true, false, true},
        {"move within", [](CNPHyperLink* l) { l->OnMouseMove(0, 40, 40); }, true, false, false},
        {"press", [](CNPHyperLink* l) { l->OnLButtonDown(1, 40, 40); }, true, true, true},
        {"release", [](CNPHyperLink* l) { l->OnLButtonUp(0, 40, 40); }, true, false, true},
        {"press again", [](CNPHyperLink* l) { l->OnLButtonDown(1, 40, 40); }, true, true, true},
        // The right and bottom edges lie outside.
        {"move to the edge", [](CNPHyperLink* l) { l->OnMouseMove(1, 220, 40); }, false, true, true},
        {"leave the object", [](CNPHyperLink* l) { l->OnMouseOut(1, 300, 40); }, false, false, true},
        {"back with the button", [](CNPHyperLink* l) { l->OnMouseMove(1, 40, 40); }, true, false, true},
        {"release", [](CNPHyperLink* l) { l->OnLButtonUp(0, 40, 40); }, true, false, false},
        {"press outside", [](CNPHyperLink* l) { l->OnLButtonDown(1, 10, 10); }, true, false, false},
        {"leave", [](CNPHyperLink* l) { l->OnMouseOut(0, 300, 300); }, false, false, true},
    };
    for (const Step& step : steps) {
        step.input(link);
        EXPECT_EQ(link->IsHovered(), step.hovered) << step.what;
        EXPECT_EQ(link->IsPushed(), step.pushed) << step.what;
        EXPECT_EQ(s.TakeMarks() > 0, step.repaints) << step.what;
    }
}

TEST_F(HyperLinkTest, ColourByStateAndGreyWhenDisabled) {
    LinkScene s;
    s.Draw();
    struct Case {
        const char* what;
        bool hover;
        bool push;
        uint32_t color;
    };
    const Case cases[] = {
        {"normal", false, false, kNormal},
        {"hovered", true, false, kHover},
        {"pushed", true, true, kPush},
    };
    for (const Case& c : cases) {
        s.control->OnMouseOut(0, 300, 300);
        if (c.hover) s.control->OnMouseMove(0, 30, 30);
        if (c.push) s.control->OnLButtonDown(1, 30, 30);
        const platform::Image image = s.Draw();
        SCOPED_TRACE(c.what);
        for (uint32_t color : {kNormal, kHover, kPush}) EXPECT_EQ(CountColor(image, color) > 0, color == c.color);
    }
    // Disabled: grey whatever the state.
    s.Set(u"Enabled", 0);
    const platform::Image image = s.Draw();
    EXPECT_EQ(CountColor(image, kPush), 0);
    EXPECT_GT(CountColor(image, controls::GrayTextColor()), 0);
}

TEST_F(HyperLinkTest, UnderlineOnlyWhileHoveredAndAsked) {
    LinkScene s;
    s.Set(u"Text", u"iiiiiiii");
    // The font's own underline is replaced while drawing, and reads back unchanged.
    s.Set(u"TextFont", u"DejaVu Sans,-24,0,700,0,1,0,0,0");
    const int32_t plain = LongestInkRun(s.Draw());
    s.control->OnMouseMove(0, 30, 30);
    const int32_t hovered = LongestInkRun(s.Draw());
    s.Set(u"HoverUnderline", 0);
    const int32_t hoveredWithout = LongestInkRun(s.Draw());
    EXPECT_LT(plain, 12);
    EXPECT_GT(hovered, 40);
    EXPECT_LT(hoveredWithout, 12);
    EXPECT_EQ(s.Get(u"TextFont"), "DejaVu Sans,-24,0,700,0,1,0,0,0");
}

}  // namespace
