// Form input: nothing before the first layout, presses and releases by the pressed-object rule,
// focus from presses, keys to the focus child, moves, the mouse capture (also for an embedded
// view), the press broadcast, the resize notices and the window helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms_test_support.h"
#include "util/object_registry.h"

using namespace forms_test;

namespace {

bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// A 400 x 200 form with A at (100, 50)-(200, 100) and B at (250, 50)-(350, 100), its view
// recording events.
class FormsInput : public ::testing::Test {
protected:
    FormsInput() {
        m_view.engine = &m_engine;
        m_form = NewForm(&m_view, 400, 200);
        m_a = AddChildAt(m_form, u"A", {100, 50, 200, 100});
        m_b = AddChildAt(m_form, u"B", {250, 50, 350, 100});
    }
    ~FormsInput() override { m_form->Release(); }

    void LayOut(const platform::Rect& viewRect = {0, 0, 400, 200}) {
        m_form->SetViewRectAndRescale(nullptr, viewRect);
        m_engine.TakeCalls();
    }

    FakeEngine m_engine;
    FormView m_view;
    std::vector<std::string> m_log;  // outlives the form, whose children may log into it
    CNPForm* m_form;
    TestObject* m_a;
    TestObject* m_b;
};

TEST_F(FormsInput, ClicksWaitForTheFirstLayout) {
    m_engine.TakeCalls();
    EXPECT_TRUE(m_form->IsLayoutPending());
    EXPECT_EQ(m_form->HandleLButtonDown(0, 150, 75), m_form);
    m_form->OnLButtonUp(0, 150, 75);
    m_form->OnRButtonDown(0, 150, 75);
    m_form->OnMouseMove(0, 150, 75);
    m_form->OnMouseWheel(0, 120, 150, 75);
    EXPECT_TRUE(m_engine.TakeCalls().empty());
    EXPECT_EQ(m_form->GetPressedObject(), nullptr);
    EXPECT_EQ(m_form->GetFocusChild(), nullptr);

    LayOut();
    EXPECT_FALSE(m_form->IsLayoutPending());
    EXPECT_EQ(m_form->HandleLButtonDown(0, 150, 75), m_a);
    EXPECT_TRUE(Has(m_engine.TakeCalls(), "A.OnMouseDown(1)"));
    EXPECT_EQ(m_form->GetFocusChild(), m_a);
}

TEST_F(FormsInput, PressesFollowTheZoom) {
    // Half size at (10, 10): A lies at (60, 35)-(110, 60) in the view.
    LayOut({10, 10, 210, 110});
    EXPECT_DOUBLE_EQ(m_form->GetZoomX(), 0.5);
    EXPECT_EQ(m_form->ViewToLocalPoint(110, 60), (platform::Point{200, 100}));
    EXPECT_EQ(m_form->LocalToViewPoint(200, 100), (platform::Point{110, 60}));
    EXPECT_EQ(m_a->GetViewRect(), (platform::Rect{60, 35, 110, 60}));
    EXPECT_EQ(m_form->ObjectAt(85, 45), m_a);
    EXPECT_EQ(m_form->ObjectAt(150, 75), m_form);   // where A would be unzoomed
    EXPECT_EQ(m_form->ObjectAt(300, 75), nullptr);  // outside the view rectangle
}

TEST_F(FormsInput, ReleaseGoesToThePressedObjectOrOneThatTakesItWithoutPress) {
    m_a->SetAllowMouseUpWithoutDown(true);
    LayOut();
    struct Case {
        const char* what;
        platform::Point press, release;
        std::vector<std::string> ups;
    };
    const Case cases[] = {
        {"press on B, release on A that allows it", {300, 75}, {150, 75}, {"A.OnMouseUp(1)"}},
        {"press on A, release on B", {150, 75}, {300, 75}, {}},
        {"press and release on B", {300, 75}, {300, 75}, {"B.OnMouseUp(1)"}},
        {"press on nothing, release on B", {10, 10}, {300, 75}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_form->SetFocusable(false);
        m_form->OnLButtonDown(0, c.press.x, c.press.y);
        m_engine.TakeCalls();
        m_form->OnLButtonUp(0, c.release.x, c.release.y);
        std::vector<std::string> ups;
        for (const std::string& call : m_engine.TakeCalls()) {
            if (call.find("OnMouseUp") != std::string::npos) ups.push_back(call);
        }
        EXPECT_EQ(ups, c.ups);
        EXPECT_EQ(m_form->GetPressedObject(), nullptr);
    }
}

TEST_F(FormsInput, PressOnAnEmptySpotOfAFocusableFormFocusesTheForm) {
    LayOut();
    m_form->OnLButtonDown(0, 10, 10);
    EXPECT_EQ(m_form->GetFocusChild(), m_form);
    EXPECT_EQ(m_form->GetPressedObject(), m_form);
    EXPECT_TRUE(Has(m_engine.TakeCalls(), "F.OnMouseDown(1)"));
    m_form->OnLButtonUp(0, 10, 10);
    EXPECT_TRUE(Has(m_engine.TakeCalls(), "F.OnMouseUp(1)"));
    m_form->OnKeyDown(65, 1, 0);
    EXPECT_TRUE(Has(m_engine.TakeCalls(), "F.OnKeyDown(65,0)"));
    EXPECT_EQ(Answer(m_form, u"StKeyCode"), "65");
}

TEST_F(FormsInput, FocusStaysWhereNoFocusableTargetTakesIt) {
    m_form->SetFocusable(false);
    LayOut();
    m_form->OnLButtonDown(0, 150, 75);
    ASSERT_EQ(m_form->GetFocusChild(), m_a);
    // An empty spot of a form that is not focusable.
    m_form->OnLButtonDown(0, 10, 10);
    EXPECT_EQ(m_form->GetFocusChild(), m_a);
    // The right and the middle button never move the focus.
    m_engine.TakeCalls();
    m_form->OnRButtonDown(0, 300, 75);
    m_form->OnMButtonDown(0, 300, 75);
    EXPECT_EQ(m_form->GetFocusChild(), m_a);
    const auto calls = m_engine.TakeCalls();
    EXPECT_TRUE(Has(calls, "B.OnMouseDown(3)"));
    EXPECT_TRUE(Has(calls, "B.OnMouseDown(2)"));
    EXPECT_EQ(m_form->GetPressedObject(), m_b);
    // A press on no object (outside the view rectangle) takes the focus away.
    m_form->OnLButtonDown(0, 500, 500);
    EXPECT_EQ(m_form->GetFocusChild(), nullptr);
}

TEST_F(FormsInput, KeysGoToTheFocusChildAndTabMovesIt) {
    m_a->SetProperty(u"TabStop", CNValue(true));
    m_b->SetProperty(u"TabStop", CNValue(true));
    LayOut();
    m_form->OnKeyDown(65, 1, 0);  // no focus child: nothing
    EXPECT_TRUE(m_engine.TakeCalls().empty());

    m_form->OnLButtonDown(0, 150, 75);
    m_form->OnLButtonUp(0, 150, 75);
    m_engine.TakeCalls();
    m_form->OnKeyDown(65, 1, 0);
    m_form->OnKeyUp(65, 1, 0);
    const auto calls = m_engine.TakeCalls();
    EXPECT_TRUE(Has(calls, "A.OnKeyDown(65,0)"));
    EXPECT_TRUE(Has(calls, "A.OnKeyUp(65,0)"));

    m_form->OnKeyDown(9, 1, 0);
    EXPECT_EQ(m_form->GetFocusChild(), m_b);
    EXPECT_FALSE(Has(m_engine.TakeCalls(), "B.OnKeyDown(9,0)"));
}

TEST_F(FormsInput, MovesReachTheChildTheFormOrNothing) {
    LayOut();
    m_form->OnMouseMove(0, 150, 75);
    auto calls = m_engine.TakeCalls();
    EXPECT_TRUE(Has(calls, "A.OnMouseIn()"));
    EXPECT_TRUE(Has(calls, "A.OnMouseMove()"));
    EXPECT_EQ(m_form->GetHoverChild(), m_a);

    m_form->OnMouseMove(0, 10, 10);
    calls = m_engine.TakeCalls();
    EXPECT_TRUE(Has(calls, "F.OnMouseMove()"));
    EXPECT_EQ(m_form->GetHoverChild(), nullptr);

    m_form->OnMouseMove(0, 600, 600);
    EXPECT_FALSE(Has(m_engine.TakeCalls(), "F.OnMouseMove()"));

    // A child whose input is off is hovered but gets no move.
    m_b->SetEnabledInput(false);
    m_form->OnMouseMove(0, 300, 75);
    EXPECT_FALSE(Has(m_engine.TakeCalls(), "B.OnMouseMove()"));
    EXPECT_EQ(m_form->ObjectAt(300, 75), nullptr);
}

TEST_F(FormsInput, CaptureHolderTakesEveryPointAndTheFrameWindowTheCapture) {
    FakeWindow frame;
    m_view.frameWindow = &frame;
    LayOut();
    m_a->SetMouseCapture();
    EXPECT_EQ(m_form->GetCaptureHolder(), m_a);
    EXPECT_EQ(frame.captures, 1);
    EXPECT_EQ(m_form->ObjectAt(300, 75), m_a);
    EXPECT_EQ(m_form->ObjectAt(-50, -50), m_a);

    m_form->ReleaseMouseCaptureOf(m_b);  // not the holder: nothing
    EXPECT_EQ(m_form->GetCaptureHolder(), m_a);
    EXPECT_EQ(frame.releases, 0);
    m_a->ReleaseMouseCapture();
    EXPECT_EQ(m_form->GetCaptureHolder(), nullptr);
    EXPECT_EQ(frame.releases, 1);
    EXPECT_EQ(m_form->ObjectAt(300, 75), m_b);
}

TEST_F(FormsInput, EmbeddedViewHandsTheCaptureToItsHost) {
    FakeWindow frame;
    Owned<objects_test::TrackingGroup> host(new objects_test::TrackingGroup(u"Host"));
    m_view.frameWindow = &frame;
    m_view.embedded = true;
    m_view.hostObject = host.get();
    m_form->SetMouseCaptureTo(m_a);
    EXPECT_EQ(host->capture, m_a);
    EXPECT_EQ(m_form->GetCaptureHolder(), nullptr);
    EXPECT_EQ(frame.captures, 0);
    m_form->ReleaseMouseCaptureOf(m_a);
    EXPECT_EQ(host->capture, nullptr);
    EXPECT_EQ(host->released, std::vector<CNPObject*>{m_a});
}

TEST_F(FormsInput, LeftPressIsBroadcastWithTheHandledObject) {
    std::vector<std::string>& log = m_log;
    auto* logged = AddNew<TestObject>(m_a, u"Inner", &log);
    logged->AttachToView(nullptr, &m_view, true);
    LayOut();
    log.clear();
    m_form->OnLButtonDown(5, 300, 75);
    const auto id = static_cast<int32_t>(util::ObjectRegistry::GetId(m_b));
    ASSERT_NE(id, 0);
    EXPECT_EQ(log, std::vector<std::string>{"Inner:OnFormMouseDown(" + std::to_string(id) + ",5,300,75)"});
    log.clear();
    m_form->OnRButtonDown(5, 300, 75);
    EXPECT_TRUE(log.empty());
}

TEST_F(FormsInput, ResizeTellsTheChildrenOnce) {
    m_form->Initialize(true);
    m_engine.TakeCalls();
    // The same rectangle the first time: every child and the form hear "OnResize".
    m_form->SetRect({0, 0, 400, 200});
    EXPECT_EQ(m_engine.TakeCalls(), (std::vector<std::string>{"A.OnResize()", "B.OnResize()", "F.OnResize()"}));
    EXPECT_TRUE(m_form->WasResizedOnce());
    // The same rectangle again: nothing.
    m_form->SetRect({0, 0, 400, 200});
    EXPECT_TRUE(m_engine.TakeCalls().empty());

    // A new size reaches the children through their auto-resize rules.
    m_b->SetProperty(u"AutoResizeX", CNValue(u"RIGHT"));
    m_engine.TakeCalls();
    m_form->SetRect({0, 0, 500, 200});
    EXPECT_EQ(m_engine.TakeCalls(), (std::vector<std::string>{"B.OnResize()", "F.OnResize()"}));
    EXPECT_EQ(m_b->GetRect(), (platform::Rect{350, 50, 450, 100}));
    EXPECT_EQ(m_form->GetRect(), (platform::Rect{0, 0, 500, 200}));
}

TEST_F(FormsInput, ResizeOfAFormNotYetRunningIsSilent) {
    m_engine.TakeCalls();
    m_form->SetRect({0, 0, 300, 100});
    EXPECT_TRUE(m_engine.TakeCalls().empty());
    EXPECT_FALSE(m_form->WasResizedOnce());
    EXPECT_EQ(m_form->GetRect(), (platform::Rect{0, 0, 300, 100}));
}

TEST_F(FormsInput, WindowHelpersPlaceTheHostWindow) {
    int32_t x = -1, y = -1, width = -1, height = -1;
    EXPECT_FALSE(m_form->GetHostWindowPos(x, y));
    EXPECT_FALSE(m_form->GetViewWindowSize(width, height));
    EXPECT_FALSE(m_form->MoveHostWindow(10, 20, -1, -1));

    FakeWindow frame;
    FakeWindow dialog;
    frame.outer = {310, 230, 890, 690};
    dialog.outer = {300, 200, 900, 700};
    dialog.parentOuter = {100, 50, 1900, 1000};
    m_view.frameWindow = &frame;
    m_view.hostWindow = &dialog;
    m_view.offset = {10.0, 30.0};
    ASSERT_TRUE(m_form->GetHostWindowPos(x, y));
    EXPECT_EQ(x, 190);
    EXPECT_EQ(y, 120);
    ASSERT_TRUE(m_form->GetViewWindowSize(width, height));
    EXPECT_EQ(width, 580);
    EXPECT_EQ(height, 460);

    ASSERT_TRUE(m_form->MoveHostWindow(10, 20, -1, -1));
    EXPECT_EQ(dialog.moves, std::vector<platform::Rect>{(platform::Rect{120, 100, 720, 600})});
    ASSERT_TRUE(m_form->GetHostWindowPos(x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    dialog.parentOuter = {10000, 0, 12000, 1000};
    EXPECT_FALSE(m_form->GetHostWindowPos(x, y));
}

}  // namespace
