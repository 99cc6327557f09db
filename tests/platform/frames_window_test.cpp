// The platform window under the off-screen windowing system: handlers for keys, buttons,
// wheel and size, the client area less border and scroll bars, scroll bar ranges and their
// notices, the overlay band and grabbing what the window paints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device_context.h"
#include "platform/key_codes.h"
#include "platform/window.h"
#include "platform/window_test_input.h"

using namespace platform;
namespace pt = platform::test;

namespace {

class LogWindow : public Window {
public:
    ~LogWindow() override { Destroy(); }
    std::vector<std::string> log;

protected:
    void OnSize(int32_t cx, int32_t cy) override { Add("size", cx, cy); }
    void OnPaint(DeviceContext& dc) override { dc.FillRect(GetClientRect(), 0x00112233); }
    void OnKeyDown(uint32_t k, uint32_t r, uint32_t f, bool sys) override { Add("down", k, r, f, sys); }
    void OnKeyUp(uint32_t k, uint32_t r, uint32_t f, bool sys) override { Add("up", k, r, f, sys); }
    void OnChar(uint32_t c, uint32_t, uint32_t) override { Add("char", c); }
    void OnLButtonDblClk(uint32_t f, int32_t x, int32_t y) override { Add("ldbl", f, x, y); }
    void OnMouseWheel(uint32_t f, int16_t d, int32_t x, int32_t y) override { Add("wheel", f, d, x, y); }
    void OnVScroll(int32_t code, int32_t pos) override { Add("vscroll", code, pos); }

private:
    template <typename... T>
    void Add(const char* what, T... v) {
        std::string line = what;
        ((line += " " + std::to_string(v)), ...);
        log.push_back(line);
    }
};

class FramesPlatformWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new WidgetSession(); }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    static inline WidgetSession* s_session = nullptr;
};

}  // namespace

TEST(FramesPlatformWindowBare, WithoutAWidgetSessionNothingIsCreated) {
    ASSERT_FALSE(WidgetSession::IsActive());
    LogWindow w;
    EXPECT_FALSE(w.Create(nullptr, Rect{0, 0, 10, 10}, ws::kVisible));
    EXPECT_FALSE(w.IsWindow());
    EXPECT_TRUE(w.Grab(false).IsNull());
    EXPECT_FALSE(pt::SendKeyDown(w, 'A'));
}

TEST_F(FramesPlatformWindow, SizeComesAtCreationAndOnEveryChangeOfTheClientArea) {
    LogWindow w;
    ASSERT_TRUE(w.Create(nullptr, Rect{0, 0, 200, 100}, 0));  // hidden
    w.MoveWindow(Rect{0, 0, 150, 90});
    w.MoveWindow(Rect{10, 10, 160, 100});  // moved, same size
    w.ModifyStyle(0, ws::kBorder);
    EXPECT_EQ(w.log, (std::vector<std::string>{"size 200 100", "size 150 90", "size 148 88"}));
    EXPECT_EQ(w.GetWindowRect(), (Rect{10, 10, 160, 100}));
    EXPECT_FALSE(w.Create(nullptr, Rect{}, 0));
}

TEST_F(FramesPlatformWindow, KeysArriveAsVirtualKeysWithTheirCharacters) {
    LogWindow w;
    ASSERT_TRUE(w.Create(nullptr, Rect{0, 0, 50, 50}, ws::kVisible));
    w.log.clear();
    pt::SendKeyDown(w, vk::kReturn, u'\r');
    pt::SendKeyDown(w, 'X', u'x', pt::mods::kNone, true);
    pt::SendKeyUp(w, 'X');
    pt::SendKeyDown(w, 'F', u'f', pt::mods::kAlt);
    pt::SendKeyDown(w, vk::kNumpad0 + 5, u'5');
    EXPECT_EQ(w.log, (std::vector<std::string>{"down 13 1 0 0", "char 13", "down 88 1 16384 0", "char 120",
                                               "up 88 1 49152 0", "down 70 1 8192 1", "down 101 1 256 0", "char 53"}));
}

TEST_F(FramesPlatformWindow, ButtonsAndWheelCarryTheMouseFlags) {
    LogWindow w;
    ASSERT_TRUE(w.Create(nullptr, Rect{0, 0, 50, 50}, ws::kVisible));
    w.log.clear();
    pt::SendMouseButton(w, pt::Button::Left, pt::Press::DoubleClick, {4, 5}, pt::mods::kControl);
    pt::SendWheel(w, {6, 7}, 240, pt::mods::kShift);
    EXPECT_EQ(w.log, (std::vector<std::string>{"ldbl 9 4 5", "wheel 4 240 6 7"}));
}

TEST_F(FramesPlatformWindow, ScrollBarsTakeRoomAndKeepTheirPositionsWithinTheLimit) {
    LogWindow w;
    ASSERT_TRUE(w.Create(nullptr, Rect{0, 0, 200, 100}, ws::kVisible | ws::kVScroll));
    const int32_t bar = Window::GetSystemScrollBarSize();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(w.GetClientRect(), (Rect{0, 0, 200 - bar, 100}));
    EXPECT_TRUE(w.HasScrollBar(ScrollBar::Vertical));
    EXPECT_FALSE(w.HasScrollBar(ScrollBar::Horizontal));
    w.SetScrollRange(ScrollBar::Vertical, 0, 299, 100);
    EXPECT_EQ(w.GetScrollLimit(ScrollBar::Vertical), 200);
    w.SetScrollPos(ScrollBar::Vertical, 500);
    EXPECT_EQ(w.GetScrollPos(ScrollBar::Vertical), 200);
    w.SetScrollPos(ScrollBar::Horizontal, 5);
    EXPECT_EQ(w.GetScrollPos(ScrollBar::Horizontal), 0);
}

TEST_F(FramesPlatformWindow, GrabShowsThePaintingAndTheOverlayBand) {
    LogWindow w;
    ASSERT_TRUE(w.Create(nullptr, Rect{0, 0, 40, 30}, ws::kVisible | ws::kBorder));
    Image client = w.Grab(false);
    ASSERT_EQ(client.GetWidth(), 38);
    EXPECT_EQ(client.GetPixel(0, 0), 0x00112233u);
    Image whole = w.Grab(true);
    ASSERT_EQ(whole.GetWidth(), 40);
    EXPECT_EQ(whole.GetPixel(0, 0), 0u);
    EXPECT_EQ(whole.GetPixel(1, 1), 0x00112233u);
    w.SetOverlayRect(Rect{10, 0, 14, 28}, 0x00808080);
    client = w.Grab(false);
    EXPECT_EQ(client.GetPixel(11, 5), 0x00808080u);
    EXPECT_EQ(client.GetPixel(20, 5), 0x00112233u);
    w.SetOverlayRect(Rect{});
    client = w.Grab(false);
    EXPECT_EQ(client.GetPixel(11, 5), 0x00112233u);
}

TEST_F(FramesPlatformWindow, ChildrenLiveInTheParentsClientAreaAndGoWithIt) {
    LogWindow parent;
    LogWindow child;
    ASSERT_TRUE(parent.Create(nullptr, Rect{50, 60, 150, 160}, ws::kVisible));
    ASSERT_TRUE(child.Create(&parent, Rect{10, 20, 30, 40}, ws::kChild | ws::kVisible));
    EXPECT_TRUE(child.IsVisible());
    EXPECT_EQ(child.GetWindowRect(), (Rect{10, 20, 30, 40}));
    // On the screen the child lies where its parent's client area puts it.
    const Rect parentClient = parent.GetScreenRect();
    const Rect onScreen = child.GetScreenRect();
    EXPECT_EQ(onScreen.Width(), 20);
    EXPECT_EQ(onScreen.Height(), 20);
    EXPECT_GE(onScreen.left, parentClient.left + 10);
    EXPECT_GE(onScreen.top, parentClient.top + 20);
    EXPECT_LT(onScreen.left, parentClient.left + 20);
    parent.Destroy();
    EXPECT_FALSE(child.IsWindow());
    EXPECT_FALSE(child.IsVisible());
}

namespace {

// Paints its client area in its current colour and records each paint's update rectangle;
// with dropClip it first drops the clip it was given, as a handler may.
class PartWindow : public Window {
public:
    ~PartWindow() override { Destroy(); }
    uint32_t color = 0x00112233;
    bool dropClip = false;
    std::vector<Rect> updates;

protected:
    void OnPaint(DeviceContext& dc) override {
        updates.push_back(GetUpdateRect());
        if (dropClip) dc.ClearClip();
        dc.FillRect(GetClientRect(), color);
    }
};

}  // namespace

TEST_F(FramesPlatformWindow, APaintDrawsAndShowsOnlyThePartAskedFor) {
    PartWindow w;
    ASSERT_TRUE(w.Create(nullptr, Rect{0, 0, 100, 80}, ws::kVisible));
    pt::ProcessEvents();  // shown and exposed
    w.updates.clear();
    w.Invalidate();
    w.UpdateWindow();
    ASSERT_FALSE(w.updates.empty());
    EXPECT_EQ(w.updates.back(), (Rect{0, 0, 100, 80}));
    EXPECT_TRUE(w.GetUpdateRect().IsEmpty()) << "only while painting";

    w.updates.clear();
    w.color = 0x00445566;
    w.InvalidateRect(Rect{10, 20, 30, 40});
    w.UpdateWindow();
    ASSERT_EQ(w.updates.size(), 1u);
    EXPECT_EQ(w.updates[0], (Rect{10, 20, 30, 40}));
    w.UpdateWindow();  // nothing more asked for: no paint
    EXPECT_EQ(w.updates.size(), 1u);
    const Image shown = pt::ShownClientPicture(w);
    ASSERT_EQ(shown.GetWidth(), 100);
    EXPECT_EQ(shown.GetPixel(10, 20), 0x00445566u);
    EXPECT_EQ(shown.GetPixel(29, 39), 0x00445566u);
    EXPECT_EQ(shown.GetPixel(30, 39), 0x00112233u);
    EXPECT_EQ(shown.GetPixel(50, 50), 0x00112233u);
}

// The window's paint is drawn straight into the toolkit's picture of the window: a handler that
// drops its clip still reaches neither the rest of its window nor a child window over it.
TEST_F(FramesPlatformWindow, APaintReachesOnlyThePartAskedForWhateverClipItsHandlerSets) {
    for (const bool dropClip : {false, true}) {
        PartWindow w;
        PartWindow child;
        ASSERT_TRUE(w.Create(nullptr, Rect{0, 0, 100, 80}, ws::kVisible));
        child.color = 0x000000FF;
        ASSERT_TRUE(child.Create(&w, Rect{60, 10, 90, 40}, ws::kChild | ws::kVisible));
        pt::ProcessEvents();  // shown and exposed
        w.dropClip = dropClip;
        w.color = 0x00445566;
        w.InvalidateRect(Rect{10, 20, 30, 40});
        w.UpdateWindow();
        Image shown = pt::ShownClientPicture(w);
        ASSERT_EQ(shown.GetWidth(), 100) << dropClip;
        EXPECT_EQ(shown.GetPixel(15, 25), 0x00445566u) << dropClip;
        EXPECT_EQ(shown.GetPixel(40, 25), 0x00112233u) << dropClip;
        EXPECT_EQ(shown.GetPixel(70, 20), 0x000000FFu) << dropClip;

        // A paint of all of it leaves the child whole: the child is painted over it or left out.
        w.Invalidate();
        w.UpdateWindow();
        pt::ProcessEvents();
        shown = pt::ShownClientPicture(w);
        EXPECT_EQ(shown.GetPixel(40, 25), 0x00445566u) << dropClip;
        EXPECT_EQ(shown.GetPixel(70, 20), 0x000000FFu) << dropClip;
        EXPECT_EQ(shown.GetPixel(75, 60), 0x00445566u) << dropClip;
    }
}

TEST(FramesPlatformBitBlt, CopiesThePartUnscaledAndLeavesTheRest) {
    Image source(20, 20, 0x000000FF);
    {
        DeviceContext dc(source);
        dc.FillRect(Rect{5, 5, 10, 10}, 0x0000FF00);
    }
    Image target(30, 30, 0x00FFFFFF);
    {
        DeviceContext dc(target);
        dc.BitBlt(Rect{0, 0, 10, 10}, source, Point{5, 5});
    }
    EXPECT_EQ(target.GetPixel(0, 0), 0x0000FF00u);
    EXPECT_EQ(target.GetPixel(4, 4), 0x0000FF00u);
    EXPECT_EQ(target.GetPixel(5, 5), 0x000000FFu);
    EXPECT_EQ(target.GetPixel(9, 9), 0x000000FFu);
    EXPECT_EQ(target.GetPixel(10, 10), 0x00FFFFFFu);
}
