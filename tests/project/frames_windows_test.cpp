// Frame windows and framesets under the off-screen windowing system: where keys, mouse, wheel
// and leaves go, locks, tool tips, placing frames, dragging separators and the broadcasts.
#include <gtest/gtest.h>

#include "core/value.h"
#include "frames_test_support.h"
#include "objects/panel_object.h"
#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/window_test_input.h"
#include "project/frame_wnd.h"
#include "project/frameset_wnd.h"

using frames_test::Log;
using frames_test::LoggingRoot;
using frames_test::RecordingView;
namespace pt = platform::test;

namespace {

class FramesWindow : public frames_test::WidgetSuite {
protected:
    void SetUp() override {
        WidgetSuite::SetUp();
        root = new LoggingRoot(&log);
        view = std::make_unique<RecordingView>(&log, "v", root);
        ASSERT_TRUE(top.Create(nullptr, platform::Rect{0, 0, 400, 300}, platform::ws::kVisible));
        ASSERT_TRUE(frame.Create(&top, platform::Rect{0, 0, 300, 200}, platform::ws::kChild | platform::ws::kVisible));
        frame.AttachView(view.get(), &top, nullptr);
        log.clear();
    }
    void TearDown() override {
        frame.Destroy();
        top.Destroy();
        if (root != nullptr) root->Release();
    }

    Log log;
    LoggingRoot* root = nullptr;
    std::unique_ptr<RecordingView> view;
    platform::Window top;
    CNPFrameWnd frame;
};

}  // namespace

TEST_F(FramesWindow, AttachingGivesTheViewItsFrameAndConnection) {
    EXPECT_EQ(view->attachedFrame, &frame);
    EXPECT_EQ(view->attachedOwner, &top);
    EXPECT_EQ(view->connection, static_cast<project::FrameWindowConnectionPoint*>(&frame));
}

TEST_F(FramesWindow, KeysReachTheRootFirstThenTheView) {
    ASSERT_TRUE(pt::SendKeyDown(frame, 'A', u'a'));
    ASSERT_TRUE(pt::SendKeyUp(frame, 'A'));
    ASSERT_TRUE(pt::SendKeyDown(frame, platform::vk::kTab, u'\t'));
    EXPECT_EQ(log, (Log{"root down 65", "v view down 65", "root char 97", "v view char 97", "root up 65",
                        "v view up 65", "root down 9", "v view down 9", "root char 9", "v view char 9"}));
}

TEST_F(FramesWindow, MouseAndWheelGoToTheViewInClientCoordinates) {
    pt::SendMouseButton(frame, pt::Button::Left, pt::Press::Down, {10, 20});
    pt::SendMouseButton(frame, pt::Button::Left, pt::Press::Up, {10, 20});
    pt::SendMouseButton(frame, pt::Button::Right, pt::Press::DoubleClick, {3, 4}, pt::mods::kShift);
    pt::SendMouseButton(frame, pt::Button::Middle, pt::Press::Down, {5, 6});
    pt::SendWheel(frame, {30, 40}, -120, pt::mods::kControl);
    EXPECT_EQ(log, (Log{"v ldown 1 10 20", "v lup 0 10 20", "v rdbl 6 3 4", "v mdown 16 5 6", "v wheel 8 -120 30 40"}));
    log.clear();
    EXPECT_FALSE(frame.IsTrackingLeave());
    pt::SendMouseMove(frame, {7, 8});
    EXPECT_EQ(log, (Log{"v move 0 7 8"}));
    EXPECT_TRUE(frame.IsTrackingLeave());
}

TEST_F(FramesWindow, LeaveReachesTheViewOnlyWhenThePointerIsOutside) {
    pt::SendMouseMove(frame, {7, 8});
    log.clear();
    // Onto a child window inside the client area: no leave for the view.
    pt::SendLeave(frame, {50, 50});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(frame.IsTrackingLeave());
    pt::SendLeave(frame, {350, 50});
    EXPECT_EQ(log, (Log{"v leave"}));
}

TEST_F(FramesWindow, TheInputLockDropsInputButPaintingGoesOn) {
    frame.SetInputLock(true);
    pt::SendKeyDown(frame, 'A', u'a');
    pt::SendMouseButton(frame, pt::Button::Left, pt::Press::Down, {1, 1});
    pt::SendWheel(frame, {1, 1}, 120);
    pt::SendMouseMove(frame, {1, 1});
    EXPECT_TRUE(log.empty());
    const platform::Image picture = frame.Grab(false);
    EXPECT_EQ(picture.GetWidth(), 300);
    EXPECT_EQ(picture.GetPixel(150, 100), view->fill);
    EXPECT_GT(view->paints, 0);
}

TEST_F(FramesWindow, FocusActivatesUnlessLockedAndLosingItKillsTheFormFocus) {
    pt::SendFocus(frame, true);
    pt::SendFocus(frame, false);
    view->keepsFocus = true;
    pt::SendFocus(frame, false);
    frame.SetActivationLock(true);
    pt::SendFocus(frame, true);
    EXPECT_EQ(log, (Log{"v activate", "v killfocus"}));
}

TEST_F(FramesWindow, SizeTicksAndCommandsReachTheView) {
    frame.MoveWindow(platform::Rect{0, 0, 120, 80});
    EXPECT_EQ(view->frameSize, (platform::Rect{0, 0, 120, 80}));
    EXPECT_EQ(frame.OnProjectTick(1, 5), 7);
    EXPECT_TRUE(frame.OnCommand(44000));
    EXPECT_TRUE(frame.OnCommand(43999));
    EXPECT_FALSE(frame.OnCommand(44500));
    project::CommandUpdate update;
    EXPECT_TRUE(frame.OnUpdateCommand(44499, update));
    EXPECT_EQ(log, (Log{"v tick 1 5", "v menu 44000", "v theme 43999", "v updatemenu 44499"}));
    CNPFrameWnd bare;
    EXPECT_EQ(bare.OnProjectTick(1, 5), 0);
}

TEST_F(FramesWindow, ToolTipIsTheTextSizePlusFourBySixOnTheTipColour) {
    root->GetSettings().toolTipFont.height = -14;
    frame.ShowToolTip(u"Pump 1 running", nullptr);
    CNPToolTip& tip = frame.GetToolTip();
    ASSERT_TRUE(tip.IsVisible());
    const platform::Size text = tip.GetTextSize();
    ASSERT_GT(text.cx, 0);
    const platform::Rect r = tip.GetWindowRect();
    EXPECT_EQ(r.Width(), text.cx + 4);
    EXPECT_EQ(r.Height(), text.cy + 6);
    EXPECT_EQ(tip.GetFont().height, -14);
    const platform::Image picture = tip.Grab(true);
    ASSERT_FALSE(picture.IsNull());
    EXPECT_EQ(picture.GetPixel(0, 0), 0u);  // the border
    const platform::Image client = tip.Grab(false);
    EXPECT_EQ(client.GetPixel(client.GetWidth() - 1, client.GetHeight() - 1), CNPToolTip::kBackColor);

    // A time-out hides only once the tip has been shown that long; 0 hides at once.
    frame.HideToolTip(60000);
    EXPECT_TRUE(tip.IsVisible());
    frame.HideToolTip(0);
    EXPECT_FALSE(tip.IsVisible());
    EXPECT_TRUE(frame.GetToolTipText().IsEmpty());
    EXPECT_FALSE(tip.GetShownTick().has_value());
}

namespace {

// A panel object with nothing of its own, for its rectangle and tool-tip choices.
class TipObject final : public CNPObject {
public:
    void Destroy() override { delete this; }
};

}  // namespace

TEST_F(FramesWindow, ToolTipGoesWhereTheObjectsChoicesSay) {
    root->GetSettings().toolTipOffsetX = 5;
    root->GetSettings().toolTipOffsetY = 7;
    TipObject* object = new TipObject();
    object->SetRect(platform::Rect{100, 50, 300, 150});
    struct Case {
        const char16_t* x;
        const char16_t* y;
        bool fromRight;  // x is the object's right - width - 3
    };
    const Case cases[] = {{u"INNER_RIGHT", u"INNER_TOP", true}, {u"OUTER_RIGHT", u"OUTER_BOTTOM", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.x).ToUtf8());
        ASSERT_TRUE(object->SetProperty(u"ToolTipX", CNValue(c.x)));
        ASSERT_TRUE(object->SetProperty(u"ToolTipY", CNValue(c.y)));
        frame.ShowToolTip(u"Valve", object);
        const platform::Rect r = frame.GetToolTip().GetWindowRect();
        if (c.fromRight) {
            EXPECT_EQ(r.left, 300 - r.Width() - 3);
            EXPECT_EQ(r.top, 53);
        } else {
            EXPECT_EQ(r.left, 303);
            EXPECT_EQ(r.top, 153);
        }
    }
    // MOUSE follows the pointer plus the root's offsets.
    ASSERT_TRUE(object->SetProperty(u"ToolTipX", CNValue(u"MOUSE")));
    ASSERT_TRUE(object->SetProperty(u"ToolTipY", CNValue(u"MOUSE")));
    const platform::Point cursor = frame.GetCursorPos();
    frame.ShowToolTip(u"Valve", object);
    const platform::Rect r = frame.GetToolTip().GetWindowRect();
    EXPECT_EQ(r.left, cursor.x + 5);
    EXPECT_EQ(r.top, cursor.y + 7);
    object->Release();
}

TEST_F(FramesWindow, ToolTipHidesAtTheHeartbeatWhereTheRoundedTimeReachesTheTimeOut) {
    platform::FixedClock clock(platform::FileTime{133000000000000000ull}, 1000);
    platform::ScopedClockOverride use(clock);
    CNPToolTip& tip = frame.GetToolTip();
    frame.ShowToolTip(u"Tank full", nullptr);
    ASSERT_TRUE(tip.IsVisible());
    clock.Advance(1499);  // rounds to 1 s
    frame.HideToolTipWhenDue(1500);
    EXPECT_TRUE(tip.IsVisible());
    clock.Advance(1);  // 1.5 s rounds to 2 s
    frame.HideToolTipWhenDue(1500);
    EXPECT_FALSE(tip.IsVisible());

    // With nothing requested the heartbeat does nothing, even with a time-out of 0.
    frame.ShowToolTip(u"", nullptr);
    frame.HideToolTipWhenDue(0);
    EXPECT_FALSE(tip.IsVisible());
    // The counter's wrap is no hindrance.
    clock.SetTickCount(0xFFFFFF00u);
    frame.ShowToolTip(u"Tank full", nullptr);
    clock.Advance(3000);
    frame.HideToolTipWhenDue(3000);
    EXPECT_FALSE(tip.IsVisible());
}

TEST(FramesToolTipPlace, EveryChoicePlacesTheTipByPointerOrObject) {
    const platform::Rect object{100, 50, 300, 150};
    const platform::Size tip{40, 20};
    const platform::Point cursor{10, 20};
    // The choice index stands for both axes; each axis knows only its own choices.
    struct Case {
        int32_t choice;
        platform::Point at;
    };
    const Case cases[] = {
        {0, {15, 27}},    // MOUSE: the pointer plus the offsets
        {1, {10, 20}},    // CHASE: the pointer
        {2, {180, 90}},   // CENTER
        {3, {103, 20}},   // INNER_LEFT; no vertical meaning
        {4, {257, 20}},   // INNER_RIGHT
        {5, {10, 53}},    // INNER_TOP
        {6, {10, 127}},   // INNER_BOTTOM
        {7, {57, 20}},    // OUTER_LEFT
        {8, {303, 20}},   // OUTER_RIGHT
        {9, {10, 27}},    // OUTER_TOP
        {10, {10, 153}},  // OUTER_BOTTOM
        {11, {10, 20}},   // unknown
        {-1, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        EXPECT_EQ(project::ToolTipOrigin(c.choice, c.choice, cursor, object, tip, 5, 7), c.at);
    }
    // Halves are integer divisions.
    EXPECT_EQ(project::ToolTipOrigin(2, 2, cursor, platform::Rect{0, 0, 11, 11}, platform::Size{5, 5}, 0, 0),
              (platform::Point{3, 3}));
}

TEST(FramesToolTipPlace, DueWhenTheRoundedElapsedTimeReachesTheTimeOut) {
    struct Case {
        uint32_t elapsed;
        int32_t timeout;
        bool due;
    };
    const Case cases[] = {{1499, 1500, false}, {1500, 1500, true},  {0, 0, true},       {499, 1, false},
                          {500, 1, true},      {2400, 3000, false}, {2500, 3000, true}, {0, -5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(project::IsToolTipDue(c.elapsed, c.timeout), c.due);
    }
}

// ---- Framesets.

namespace {

class FramesFrameset : public frames_test::WidgetSuite {
protected:
    void SetUp() override {
        WidgetSuite::SetUp();
        ASSERT_TRUE(frameset.Create(nullptr, platform::Rect{0, 0, 1000, 600}, platform::ws::kVisible));
    }
    RecordingView* Add(const char* name) {
        auto owned = std::make_unique<RecordingView>(&log, name);
        RecordingView* view = owned.get();
        std::u16string wide(name, name + std::char_traits<char>::length(name));
        EXPECT_NE(frameset.AddFrame(wide, std::move(owned)), nullptr);
        return view;
    }
    platform::Rect WindowOf(size_t i) { return frameset.GetFrames()[i]->GetWindow()->GetWindowRect(); }

    Log log;
    CNPFramesetWnd frameset;
};

}  // namespace

TEST_F(FramesFrameset, ColumnsAreSharedAndPlacedWithTheSpacing) {
    frameset.m_columns = project::ParsePaneList(u"*,200,30%");
    frameset.m_rows = project::ParsePaneList(u"*");
    Add("a");
    Add("b");
    Add("c");
    frameset.Resize(1000, 600);
    EXPECT_EQ(WindowOf(0), (platform::Rect{0, 0, 495, 600}));
    EXPECT_EQ(WindowOf(1), (platform::Rect{499, 0, 699, 600}));
    EXPECT_EQ(WindowOf(2), (platform::Rect{703, 0, 703 + 297, 600}));
    EXPECT_EQ(frameset.PlaceFrames(), 604);
}

TEST_F(FramesFrameset, GridCellsPastTheFrameListAreSkipped) {
    frameset.m_columns = project::ParsePaneList(u"100,100");
    frameset.m_rows = project::ParsePaneList(u"50,50");
    Add("a");
    Add("b");
    Add("c");
    frameset.Resize(1000, 600);
    EXPECT_EQ(WindowOf(2), (platform::Rect{0, 54, 100, 104}));
    EXPECT_EQ(frameset.PlaceFrames(), 108);
}

TEST_F(FramesFrameset, ASingleFrameFillsTheClientArea) {
    Add("only");
    frameset.Resize(640, 480);
    EXPECT_EQ(WindowOf(0), (platform::Rect{0, 0, 640, 480}));
}

TEST_F(FramesFrameset, DraggingAColumnSeparatorMovesItWithinItsPanes) {
    frameset.m_columns = project::ParsePaneList(u"300,*");
    frameset.m_rows = project::ParsePaneList(u"*");
    Add("a");
    Add("b");
    frameset.Resize(1000, 600);
    // The separator's centre is at 302; a press 6 pixels away does nothing.
    pt::SendMouseButton(frameset, pt::Button::Left, pt::Press::Down, {308, 10});
    EXPECT_EQ(frameset.GetDragState(), 0);
    pt::SendMouseMove(frameset, {307, 10});
    EXPECT_EQ(frameset.GetCursor(), platform::CursorShape::SplitColumns);
    pt::SendMouseButton(frameset, pt::Button::Left, pt::Press::Down, {307, 10});
    ASSERT_EQ(frameset.GetDragState(), 1);
    EXPECT_EQ(frameset.GetDragRect(), (platform::Rect{305, 0, 309, 600}));
    // The drag line stays within the two panes (here up to 302 + 696).
    pt::SendMouseMove(frameset, {5000, 10}, platform::mk::kLButton);
    EXPECT_EQ(frameset.GetDragRect().left, 998 - 2);
    pt::SendMouseMove(frameset, {407, 10}, platform::mk::kLButton);
    EXPECT_EQ(frameset.GetDragRect(), (platform::Rect{405, 0, 409, 600}));
    pt::SendMouseButton(frameset, pt::Button::Left, pt::Press::Up, {407, 10});
    EXPECT_EQ(frameset.GetDragState(), 0);
    EXPECT_TRUE(frameset.GetDragRect().IsEmpty());
    EXPECT_EQ(frameset.GetPaneSize(true, 0), 400);
    EXPECT_EQ(frameset.GetPaneSize(true, 1), 596);
    EXPECT_EQ(WindowOf(1), (platform::Rect{404, 0, 1000, 600}));
    // The pixel pane keeps its dragged size at the next resize.
    frameset.Resize(1000, 600);
    EXPECT_EQ(frameset.GetPaneSize(true, 0), 400);
}

TEST_F(FramesFrameset, ARowSeparatorDragsVertically) {
    frameset.m_columns = project::ParsePaneList(u"*");
    frameset.m_rows = project::ParsePaneList(u"50%,*");
    Add("a");
    Add("b");
    frameset.Resize(1000, 600);
    ASSERT_EQ(frameset.GetPaneSize(false, 0), 298);
    pt::SendMouseButton(frameset, pt::Button::Left, pt::Press::Down, {500, 300});
    ASSERT_EQ(frameset.GetDragState(), 2);
    pt::SendMouseButton(frameset, pt::Button::Left, pt::Press::Up, {500, 250});
    EXPECT_EQ(frameset.GetPaneSize(false, 0), 248);
    EXPECT_DOUBLE_EQ(frameset.m_rows[0].value, 248.0 / 600);
}

TEST_F(FramesFrameset, SeparatorsArePaintedOnlyWithSpacing) {
    frameset.m_columns = project::ParsePaneList(u"300,*");
    frameset.m_rows = project::ParsePaneList(u"*");
    Add("a")->fill = 0x000000FF;
    Add("b");
    frameset.Resize(1000, 600);
    platform::Image picture = frameset.Grab(false);
    EXPECT_EQ(picture.GetPixel(302, 10), frameset.m_separatorColor);
    EXPECT_EQ(picture.GetPixel(10, 10), 0x000000FFu);
    frameset.m_frameSpacing = 0;
    frameset.Resize(1000, 600);
    picture = frameset.Grab(false);
    EXPECT_NE(picture.GetPixel(300, 10), frameset.m_separatorColor);
}

// A paint of one strip fills that strip alone (the window's paint clips to the part asked
// for): the rest of the picture is left as it was.
TEST_F(FramesFrameset, APaintOfAPartFillsOnlyThatPart) {
    struct PaintableFrameset : CNPFramesetWnd {
        using CNPFramesetWnd::OnEraseBackground;
    } strips;
    ASSERT_TRUE(strips.Create(nullptr, platform::Rect{0, 0, 1000, 600}, platform::ws::kVisible));
    strips.m_columns = project::ParsePaneList(u"300,*");
    strips.m_rows = project::ParsePaneList(u"*");
    for (const char16_t* name : {u"a", u"b"})
        ASSERT_NE(strips.AddFrame(name, std::make_unique<RecordingView>(&log, "v")), nullptr);
    strips.Resize(1000, 600);
    constexpr uint32_t kUntouched = 0x00123456;
    platform::Image picture(1000, 600, kUntouched);
    {
        platform::DeviceContext dc(picture);
        dc.SetClipRect(platform::Rect{300, 0, 304, 600});
        EXPECT_TRUE(strips.OnEraseBackground(dc));
    }
    EXPECT_EQ(picture.GetPixel(302, 10), strips.m_separatorColor);
    EXPECT_EQ(picture.GetPixel(302, 599), strips.m_separatorColor);
    for (const platform::Point at :
         {platform::Point{10, 10}, platform::Point{299, 300}, platform::Point{304, 300}, platform::Point{999, 599}})
        EXPECT_EQ(picture.GetPixel(at.x, at.y), kUntouched) << at.x << "," << at.y;
}

TEST_F(FramesFrameset, BroadcastsReachEveryViewAndLookupsSearchNestedFramesets) {
    frameset.m_columns = project::ParsePaneList(u"*,*");
    frameset.m_rows = project::ParsePaneList(u"*");
    RecordingView* a = Add("a");
    CNPFramesetWnd* nested = frameset.AddFrameset(u"inner");
    ASSERT_NE(nested, nullptr);
    auto owned = std::make_unique<RecordingView>(&log, "b");
    RecordingView* b = owned.get();
    CNPFrameWnd* bFrame = nested->AddFrame(u"b", std::move(owned));
    ASSERT_NE(bFrame, nullptr);
    EXPECT_EQ(b->attachedFrameset, &frameset);  // the outermost frameset
    RecordingView childView(&log, "child");
    a->childName = u"kid";
    a->child = &childView;

    frameset.TickAllViews(6, 9);
    frameset.RefreshAllViews();
    frameset.SetFormOfAllViews(nullptr);
    EXPECT_EQ(log, (Log{"a tick 6 9", "b tick 6 9", "a refresh", "b refresh", "a form null", "b form null"}));
    frameset.SetDefaultViewOfFrames(a);
    EXPECT_EQ(b->defaultView, a);

    EXPECT_EQ(frameset.FindFrame(u"b"), b);
    EXPECT_EQ(frameset.FindFrame(u"kid"), &childView);
    EXPECT_EQ(frameset.FindFrame(u"B"), nullptr);
    EXPECT_EQ(frameset.FindFrameset(u"inner"), nested);
    EXPECT_EQ(frameset.FindFrameset(u"none"), nullptr);
    EXPECT_EQ(CNPFramesetWnd::FindFrameRecord(frameset.GetFrames(), u"b")->view.get(), b);
    EXPECT_EQ(frameset.GetDefaultFrameView(), nullptr);
    EXPECT_TRUE(frameset.SetDefaultFrame(u"a"));
    EXPECT_EQ(frameset.GetDefaultFrameView(), a);

    frameset.SetFramesLocked(true);
    EXPECT_TRUE(bFrame->IsInputLocked());
    EXPECT_TRUE(bFrame->IsActivationLocked());
    frameset.SetFramesLocked(false);
    EXPECT_FALSE(bFrame->IsInputLocked());

    // Focus on a frame, nested or not, makes it the outermost frameset's active frame.
    pt::SendFocus(*bFrame, true);
    EXPECT_EQ(frameset.GetLastActiveFrame(), bFrame);
    EXPECT_EQ(nested->GetLastActiveFrame(), nullptr);
    frameset.DestroyFrames();
    EXPECT_TRUE(frameset.GetFrames().empty());
    EXPECT_EQ(frameset.GetDefaultFrameView(), nullptr);
}

TEST_F(FramesFrameset, BorderStylesSetTheEdges) {
    using namespace platform;
    Add("a");
    Window& w = *frameset.GetFrames()[0]->GetWindow();
    struct Case {
        int32_t style;
        uint32_t border;
        uint32_t ex;
    };
    // FLAT removes the client and window edges only.
    const Case cases[] = {
        {1, ws::kBorder, wsex::kStaticEdge}, {2, 0, wsex::kStaticEdge}, {3, 0, wsex::kClientEdge}, {7, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        w.ModifyStyleEx(0, wsex::kWindowEdge | wsex::kClientEdge | wsex::kStaticEdge);
        CNPFramesetWnd::ApplyBorderStyle(w, c.style);
        EXPECT_EQ(w.GetStyle() & ws::kBorder, c.border);
        EXPECT_EQ(w.GetExStyle() & (wsex::kClientEdge | wsex::kStaticEdge), c.ex);
    }
    // A flat border takes one pixel off each side of the client area.
    CNPFramesetWnd::ApplyBorderStyle(w, 1);
    frameset.Resize(200, 100);
    EXPECT_EQ(w.GetClientRect(), (Rect{0, 0, 198, 98}));
}
