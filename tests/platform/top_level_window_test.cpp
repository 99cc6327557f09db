// The top-level window around a Window as a form places it (its outer rectangle, its owner's or
// the desktop's, a move with a new outer size), and a mouse capture that a modal dialog ends,
// under the off-screen windowing system.
#include <gtest/gtest.h>

#include "platform/desktop_dialogs.h"
#include "platform/dialog_window.h"
#include "platform/main_window.h"
#include "platform/top_level_window.h"
#include "platform/window.h"
#include "platform/window_test_input.h"

using namespace platform;
namespace pt = platform::test;

namespace {

class TopLevelWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new WidgetSession(); }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    void TearDown() override { pt::TakeClosedModalDialogs(); }
    static inline WidgetSession* s_session = nullptr;
};

}  // namespace

TEST(TopLevelWindowBare, WithoutANativeWindowThereIsNothingToPlace) {
    Window window;
    EXPECT_TRUE(GetTopLevelOuterRect(window).IsEmpty());
    EXPECT_TRUE(GetTopLevelOwnerOuterRect(window).IsEmpty());
    EXPECT_FALSE(PlaceTopLevel(window, Rect{0, 0, 100, 100}));
}

TEST_F(TopLevelWindow, AChildPlacesTheTopLevelWindowAroundIt) {
    Window top;
    ASSERT_TRUE(top.Create(nullptr, Rect{40, 30, 340, 230}, ws::kVisible));
    Window child;
    ASSERT_TRUE(child.Create(&top, Rect{10, 10, 110, 60}, ws::kChild | ws::kVisible));
    // The outer rectangle is the window system's frame around the top-level window.
    const Rect outer = GetTopLevelOuterRect(child);
    const Rect inner = top.GetScreenRect();
    EXPECT_TRUE(outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
                inner.bottom <= outer.bottom);
    const Rect frame{inner.left - outer.left, inner.top - outer.top, outer.right - inner.right,
                     outer.bottom - inner.bottom};
    // Nothing owns it: the desktop stands in.
    const Size screen = GetPrimaryScreenSize();
    EXPECT_EQ(GetTopLevelOwnerOuterRect(child), (Rect{0, 0, screen.cx, screen.cy}));

    // The frame goes to the rectangle, the window inside it.
    ASSERT_TRUE(PlaceTopLevel(child, Rect{70, 80, 470, 330}));
    EXPECT_EQ(GetTopLevelOuterRect(child), (Rect{70, 80, 470, 330}));
    EXPECT_EQ(top.GetScreenRect(), (Rect{70 + frame.left, 80 + frame.top, 470 - frame.right, 330 - frame.bottom}));
    // The child keeps its place inside.
    EXPECT_EQ(child.GetWindowRect(), (Rect{10, 10, 110, 60}));
}

TEST_F(TopLevelWindow, ADialogIsPlacedFromTheWindowThatOwnsIt) {
    Window owner;
    ASSERT_TRUE(owner.Create(nullptr, Rect{100, 50, 600, 450}, ws::kVisible));
    Window client;
    ASSERT_TRUE(client.Create(nullptr, Rect{0, 0, 200, 100}, ws::kVisible));
    DialogWindow dialog;
    ASSERT_TRUE(dialog.Create(&owner, client, String(u"Pump")));
    dialog.Place(150, 90, 200, 100);
    dialog.Show(DialogWindow::kShow);
    EXPECT_EQ(GetTopLevelOwnerOuterRect(client), GetTopLevelOuterRect(owner));
    EXPECT_EQ(GetTopLevelOuterRect(client), dialog.GetWindowRect());

    // The frame measures what was asked; the client area is that less the frame.
    const Rect before = dialog.GetWindowRect();
    const Size inside = dialog.GetClientSize();
    ASSERT_TRUE(PlaceTopLevel(client, Rect{130, 90, 430, 240}));
    EXPECT_EQ(dialog.GetWindowRect(), (Rect{130, 90, 430, 240}));
    EXPECT_EQ(dialog.GetClientSize(), (Size{300 - static_cast<int32_t>(before.Width() - inside.cx),
                                            150 - static_cast<int32_t>(before.Height() - inside.cy)}));
    dialog.Destroy();
}

TEST_F(TopLevelWindow, AModalDialogEndsTheCaptureOfTheWindowItBlocks) {
    Window top;
    ASSERT_TRUE(top.Create(nullptr, Rect{40, 30, 340, 230}, ws::kVisible));
    top.SetCapture();
    ASSERT_TRUE(top.HasCapture());
    pt::CloseNextModalDialog(true);
    ShowModalMessageBox(String(u"Valve 7 is open"), String(u"Plant"), MessageBoxIcon::None);
    ASSERT_EQ(pt::TakeClosedModalDialogs().size(), 1u);
    EXPECT_FALSE(top.HasCapture());

    // Without a dialog the capture stays until it is given back.
    top.SetCapture();
    EXPECT_TRUE(top.HasCapture());
    top.ReleaseCapture();
    EXPECT_FALSE(top.HasCapture());
}
