// The view control's title bar: the zone layout, the press, release and double-click events,
// the window states and "MoveWindow" with its target rectangles and easing texts.
#include "viewcontrol_test_support.h"

namespace {

using vctest::Numbers;
using vctest::Scene;

class ViewControlTitle : public Scene {
protected:
    void SetUp() override {
        Scene::SetUp();
        Set(u"TitleBar", u"TOP");
        Set(u"ShowCloseButton", 1);
        Set(u"ShowMaxButton", 1);
        control->LayoutFrame(kControlRect, 1.0, 1.0);
    }
    void Click(int32_t x, int32_t y, int32_t upX, int32_t upY, bool moveBetween) {
        control->OnLButtonDown(0, x, y);
        if (moveBetween) control->OnMouseMove(0, (x + upX) / 2, (y + upY) / 2);
        control->OnLButtonUp(0, upX, upY);
    }
    using Events = std::vector<std::string>;
};

TEST_F(ViewControlTitle, ButtonsStayAtTheTopEdgeWhereverTheBarIs) {
    struct Case {
        const char16_t* bar;
        float titleY;
        float contentY;
        float contentH;
    } cases[] = {{u"TOP", 10, 30, 100}, {u"BOTTOM", 110, 10, 100}, {u"NONE", 0, 10, 120}};
    for (const Case& c : cases) {
        Set(u"TitleBar", c.bar);
        control->LayoutFrame(kControlRect, 1.0, 1.0);
        const std::string bar = platform::String(c.bar).ToUtf8();
        EXPECT_FLOAT_EQ(control->GetCloseButtonRect().x, 190) << bar;
        EXPECT_FLOAT_EQ(control->GetCloseButtonRect().y, 10) << bar;
        EXPECT_FLOAT_EQ(control->GetMaxButtonRect().x, 170) << bar;
        EXPECT_FLOAT_EQ(control->GetTitleBarRect().y, c.titleY) << bar;
        EXPECT_FLOAT_EQ(control->GetContentRect().y, c.contentY) << bar;
        EXPECT_FLOAT_EQ(control->GetContentRect().height, c.contentH) << bar;
    }
    EXPECT_FALSE(control->HitTitleBar(100, 5));  // TitleBar NONE: no title bar hit
    // The far edges belong to the next rectangle.
    Set(u"TitleBar", u"TOP");
    control->LayoutFrame(kControlRect, 1.0, 1.0);
    EXPECT_TRUE(control->HitCloseButton(190, 10));
    EXPECT_FALSE(control->HitCloseButton(190, 30));
    EXPECT_TRUE(control->HitMaxButton(189, 29));
}

TEST_F(ViewControlTitle, ClicksRaiseTheirStates) {
    struct Case {
        const char* what;
        int32_t x, y, upX, upY;
        bool move;
        bool allowMove;
        Events events;
    } cases[] = {
        {"close", 200, 20, 201, 21, false, false, {"(CLOSE,CLICK)"}},
        {"maximise", 180, 20, 180, 20, false, false, {"(MAX,CLICK)"}},
        {"close released on maximise", 200, 20, 180, 20, false, false, {}},
        {"bar without moving", 50, 20, 60, 20, false, false, {"(BAR,CLICK)"}},
        {"move in place", 50, 20, 50, 20, false, true, {"(MOVE,DOWN)", "(MOVE,UP)", "(BAR,CLICK)"}},
        {"move with a move between", 50, 20, 50, 20, true, true, {"(MOVE,DOWN)", "(MOVE,UP)"}},
    };
    for (const Case& c : cases) {
        Set(u"AllowMove", c.allowMove ? 1 : 0);
        TitleEvents();
        Click(c.x, c.y, c.upX, c.upY, c.move);
        EXPECT_EQ(TitleEvents(), c.events) << c.what;
        EXPECT_EQ(control->GetPressedZone(), 0) << c.what;
    }
}

TEST_F(ViewControlTitle, DoubleClicksAndTheResizeGrip) {
    control->OnLButtonDblClk(0, 50, 20);
    EXPECT_EQ(TitleEvents(), (Events{"(MAX,DBLCLICK)"}));
    Set(u"ShowMaxButton", 0);
    control->LayoutFrame(kControlRect, 1.0, 1.0);
    control->OnLButtonDblClk(0, 50, 20);
    EXPECT_EQ(TitleEvents(), (Events{"(BAR,DBLCLICK)"}));
    control->OnLButtonDblClk(0, 200, 20);  // on a button: nothing
    EXPECT_EQ(TitleEvents(), Events{});

    Set(u"AllowResize", 1);
    control->LayoutFrame(kControlRect, 1.0, 1.0);
    EXPECT_TRUE(control->HitResizeGrip(200, 125));
    control->OnMouseMove(0, 200, 125);
    EXPECT_EQ(control->GetHoverZone(), CNPViewControl::kZoneGrip);
    EXPECT_EQ(holder.GetCustomCursor(), control->GetHandleCursor(5));
    control->OnLButtonDown(0, 200, 125);
    EXPECT_EQ(control->GetPressedZone(), CNPViewControl::kPressResize);
    control->OnLButtonUp(0, 220, 140);
    EXPECT_EQ(TitleEvents(), (Events{"(RESIZE,DOWN)", "(RESIZE,UP)"}));
    EXPECT_EQ(control->GetHoverZone(), 0);
}

TEST_F(ViewControlTitle, WindowStateFlagOnly) {
    struct Case {
        const char16_t* state;
        bool ok;
        const char* after;
    } cases[] = {{u"max", true, "MAX"},
                 {u"MAX", true, "MAX"},
                 {u"Normal", true, "NORMAL"},
                 {u"MIN", false, "NORMAL"},
                 {u"", false, "NORMAL"}};
    for (const Case& c : cases) {
        const auto call = Invoke(u"SetWindowState", {CNValue(c.state)});
        EXPECT_TRUE(call.ok);
        EXPECT_EQ(call.result.GetBool(0) != 0, c.ok) << platform::String(c.state).ToUtf8();
        EXPECT_EQ(Invoke(u"GetWindowState").Result(), c.after);
        EXPECT_EQ(control->GetRect(), kControlRect);
    }
}

TEST_F(ViewControlTitle, MoveWindowMaximisesAndReturns) {
    EXPECT_EQ(Invoke(u"MoveWindow", {CNValue(u"MAX")}).result.GetBool(0), 1);
    EXPECT_EQ(control->GetRect(), (platform::Rect{0, 0, 300, 300}));
    EXPECT_TRUE(control->IsMaximized());
    EXPECT_EQ(control->GetNormalRect(), kControlRect);
    // A second MAX changes nothing, not even the saved rectangle.
    Invoke(u"MoveWindow", {CNValue(u"MAX"), Numbers({5, 5, 10, 10})});
    EXPECT_EQ(control->GetRect(), (platform::Rect{0, 0, 300, 300}));
    EXPECT_EQ(control->GetNormalRect(), kControlRect);
    // NORMAL without duration clears the flag only; with one it goes back.
    Invoke(u"MoveWindow", {CNValue(u"normal")});
    EXPECT_FALSE(control->IsMaximized());
    EXPECT_EQ(control->GetRect(), (platform::Rect{0, 0, 300, 300}));
    Invoke(u"MoveWindow", {CNValue(u"MAX")});
    Invoke(u"MoveWindow", {CNValue(u"NORMAL"), CNValue(0.0)});
    EXPECT_EQ(control->GetRect(), (platform::Rect{0, 0, 300, 300}));  // saved rect is the maximised one now
    EXPECT_EQ(Invoke(u"MoveWindow", {CNValue(u"SPIN")}).result.GetBool(0), 0);
}

TEST_F(ViewControlTitle, MoveWindowTargets) {
    struct Case {
        const char* what;
        CNValue area;
        const char16_t* mode;
        platform::Rect target;
    } cases[] = {
        {"whole parent", CNValue(u"XY"), u"MAX", {0, 0, 300, 300}},
        {"vertical", CNValue(u"Y"), u"MAX", {10, 0, 210, 300}},
        {"horizontal", CNValue(u"X"), u"MAX", {0, 10, 300, 130}},
        {"lower-case y reads as a number", CNValue(u"y"), u"MAX", {0, 10, 200, 130}},
        {"numbers", Numbers({20, 30, 50, 40}), u"POS", {20, 30, 70, 70}},
    };
    for (const Case& c : cases) {
        control->SetRect(kControlRect);
        Invoke(u"MoveWindow", {CNValue(u"POS"), Numbers({10, 10, 200, 120})});
        ASSERT_FALSE(control->IsMaximized());
        Invoke(u"MoveWindow", {CNValue(c.mode), c.area});
        EXPECT_EQ(control->GetRect(), c.target) << c.what;
    }
    // A none element keeps the current value.
    control->SetRect(kControlRect);
    CNValue partial;
    partial.SetArrayOfKind(CNValue::Kind::None, 4);
    for (uint32_t i = 1; i < 4; ++i) partial.SetNumberAt(double(i + 1), i);
    Invoke(u"MoveWindow", {CNValue(u"POS"), partial});
    EXPECT_EQ(control->GetRect(), (platform::Rect{10, 2, 13, 6}));
}

TEST_F(ViewControlTitle, EasingTextChoosesTheAnimationKind) {
    struct Case {
        const char16_t* easing;
        int32_t kind;
    } cases[] = {{u"2:linear", 2}, {u"7:linear", 0}, {u"1:easeInQuad", 1}, {u"", 0}};
    for (const Case& c : cases) {
        control->SetRect(kControlRect);
        Invoke(u"MoveWindow", {CNValue(u"POS"), CNValue(u"")});  // stops a running animation
        project.animations.clear();
        Invoke(u"MoveWindow", {CNValue(u"POS"), Numbers({0, 0, 50, 50}), CNValue(60000.0), CNValue(c.easing)});
        ASSERT_FALSE(project.animations.empty()) << platform::String(c.easing).ToUtf8();
        EXPECT_EQ(project.animations.front(), c.kind) << platform::String(c.easing).ToUtf8();
    }
    Invoke(u"MoveWindow", {CNValue(u"POS"), CNValue(u"")});
}

}  // namespace
