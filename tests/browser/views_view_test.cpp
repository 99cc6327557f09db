// The browser's views: neutral answers, zoom and stretch rules, the one-shot mouse modes, form
// requests collapsing to the newest, the form history, the fitting of a form to its view and the
// tool tip kept off the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "browser/views/form_request.h"
#include "browser/views/project_base.h"
#include "browser/views/view_browser.h"
#include "platform/window.h"
#include "platform/window_test_input.h"
#include "project/form.h"
#include "project/frame_tool_tip.h"
#include "project/frame_wnd.h"
#include "project/root_client.h"

namespace {

using platform::Rect;

// A project whose only service is its root.
class RootProject : public browser::ProjectBase {
public:
    RootProject() : root(new CNPRootClient()) {}
    ~RootProject() override { root->Release(); }
    CNPRootClient* GetRoot() override { return root; }
    CNPRootClient* root;
};

// A form under the root, sized w x h, shown at its design size.
CNPForm* AddForm(CNPRootClient* root, std::u16string_view name, int32_t w = 400, int32_t h = 300) {
    auto* form = new CNPForm();
    form->SetName(name);
    form->SetRect({0, 0, w, h});
    form->SetViewRect({0, 0, w, h});
    root->AddChild(form);
    return form;
}

// A project that keeps the commands posted for its main frame.
class CommandProject : public RootProject {
public:
    bool PostFrameCommand(int32_t commandId) override {
        posted.push_back(commandId);
        return true;
    }
    std::vector<int32_t> posted;
};

bool RootHas(CNPRootClient* root, CNObject* child) {
    for (int32_t i = 0; i < root->GetChildCount(); ++i) {
        if (root->GetChild(i) == child) return true;
    }
    return false;
}

TEST(ViewsInterface, PlainInterfaceAndProjectlessViewAnswerNeutrally) {
    CNPViewConnectionPoint plain;
    EXPECT_TRUE(plain.IsDesignMode());
    EXPECT_TRUE(plain.IsFixedScrollBarMode());
    EXPECT_TRUE(plain.IsEventEnabled());
    EXPECT_TRUE(plain.CloseChildViewForm(nullptr));
    EXPECT_FALSE(plain.IsKeyDown(0x10));
    EXPECT_FALSE(plain.PostFrameCommand(57665));

    RootProject project;  // outlives the view
    CNPViewBrowser view;
    EXPECT_EQ(view.GetScript(), nullptr);
    EXPECT_EQ(view.GetRoot(), nullptr);
    EXPECT_EQ(view.GetTagServer(), nullptr);
    EXPECT_EQ(view.GetNumberFormats(), nullptr);
    EXPECT_TRUE(view.TranslateText(u"a", u"").IsEmpty());
    EXPECT_TRUE(view.GetProjectFilePath(u"a.csv").IsEmpty());
    EXPECT_FALSE(view.SendInfoMessage(u"x", 1));
    EXPECT_EQ(view.GetLoginState(), 0);
    EXPECT_FALSE(view.ActivateView());
    EXPECT_FALSE(view.ProcessFormRequests());

    view.SetProject(&project);
    EXPECT_FALSE(view.IsDesignMode());
    EXPECT_FALSE(view.IsFixedScrollBarMode());
    view.SetName(u"MainView");
    EXPECT_EQ(view.GetScriptViewName(), u"MainView");
}

TEST(ViewsInterface, ScrollSizesGiveTenthsAndHundredths) {
    CNPViewBrowser view;
    view.SetScrollSizes(1000, 500);
    EXPECT_EQ(view.GetScrollPage(), (platform::Size{100, 50}));
    EXPECT_EQ(view.GetScrollLine(), (platform::Size{10, 5}));
}

TEST(ViewsZoom, RatioIsLimitedAndZeroAlwaysAccepted) {
    RootProject project;
    CNPViewBrowser view;
    view.SetProject(&project);
    view.SetCurrentForm(AddForm(project.root, u"F"));
    struct Case {
        double in;
        double stored;
    } cases[] = {{25.0, 20.0}, {0.001, 0.002}, {1.25, 1.25}, {0.0, 0.0}};
    for (const Case& c : cases) {
        view.SetZoomRatio(c.in);
        EXPECT_DOUBLE_EQ(view.GetZoomRatio(), c.stored) << c.in;
    }
    // Zoom forbidden by the form: explicit ratios are ignored, 0 still goes through.
    CNPForm* form = view.GetForm();
    ASSERT_TRUE(form->SetPropertyByName(u"AllowZoom", CNValue(u"FALSE")));
    view.SetZoomRatio(2.0);
    EXPECT_DOUBLE_EQ(view.GetZoomRatio(), 0.0);
    EXPECT_FALSE(view.IsZoomAllowed());
    view.SetCurrentForm(nullptr);
}

TEST(ViewsMouse, ZoomGesturesAreOneShot) {
    RootProject project;
    CNPViewBrowser view;
    view.SetProject(&project);
    view.SetCurrentForm(AddForm(project.root, u"F"));
    view.SetZoomRatio(0);

    // A click in zoom-in mode from no zoom: 1.0 x 1.5.
    project.SetMouseMode(1);
    view.OnLButtonDown(0, 50, 50);
    EXPECT_EQ(view.GetDragMode(), 1);
    view.OnLButtonUp(0, 53, 52);
    EXPECT_DOUBLE_EQ(view.GetZoomRatio(), 1.5);
    EXPECT_EQ(project.GetMouseMode(), 0);
    EXPECT_EQ(view.GetMouseMode(), 0);
    EXPECT_TRUE(view.IsZoomCenterPending());

    // Zoom out halves an explicit ratio.
    view.SetZoomRatio(2.0);
    view.SetMouseMode(2);
    view.OnLButtonDown(0, 10, 10);
    view.OnLButtonUp(0, 10, 10);
    EXPECT_DOUBLE_EQ(view.GetZoomRatio(), 1.0);
    EXPECT_EQ(view.GetMouseMode(), 0);

    // Zoom forbidden: modes 1 and 2 act as 0, mode 3 still selects.
    ASSERT_TRUE(view.GetForm()->SetPropertyByName(u"AllowZoom", CNValue(u"FALSE")));
    project.SetMouseMode(1);
    EXPECT_EQ(view.GetMouseMode(), 0);
    project.SetMouseMode(3);
    EXPECT_EQ(view.GetMouseMode(), 3);
    view.SetCurrentForm(nullptr);
}

TEST(ViewsRequests, OnlyTheNewestRequestOfATickOpens) {
    RootProject project;
    CNPViewBrowser view;
    view.SetProject(&project);
    const int32_t before = browser::RequestFormCounter::Count();
    CNPForm* forms[3] = {AddForm(project.root, u"A"), AddForm(project.root, u"B"), AddForm(project.root, u"C")};
    for (CNPForm* form : forms) {
        view.QueueFormRequest(form, true, form->GetName().view(), form->GetName().view(), 1, false);
    }
    EXPECT_TRUE(view.IsOpeningForm());
    EXPECT_EQ(browser::RequestFormCounter::Count(), before + 3);
    // While a request is pending clicks are ignored (no form yet, and none would take them).
    EXPECT_TRUE(view.ProcessFormRequests());
    EXPECT_EQ(view.GetForm(), forms[2]);
    EXPECT_EQ(browser::RequestFormCounter::Count(), before);
    EXPECT_FALSE(view.HasPendingRequests());
    EXPECT_FALSE(RootHas(project.root, forms[0]));
    EXPECT_FALSE(RootHas(project.root, forms[1]));
    EXPECT_TRUE(RootHas(project.root, forms[2]));
    EXPECT_EQ(view.GetStretchMode(), 1);
    EXPECT_EQ(view.GetBackCount(), 1u);
    EXPECT_EQ(view.GetFullPaintCounter(), 1);

    // A null request closes the form; the old form leaves the tree.
    view.QueueFormRequest(nullptr, false, u"", u"", 0, false);
    EXPECT_TRUE(view.ProcessFormRequests());
    EXPECT_EQ(view.GetForm(), nullptr);
    EXPECT_FALSE(RootHas(project.root, forms[2]));
}

TEST(ViewsHistory, PushBackForwardAndLimits) {
    CNPViewBrowser view;
    view.SetFormHistoryMax(3);
    const CNValue none{};
    view.PushFormHistory(u"F1", u"F1", 0, none);
    view.PushFormHistory(u"F1", u"F1", 0, none);
    EXPECT_EQ(view.GetBackCount(), 1u);  // same two names: one entry
    for (const char16_t* name : {u"F2", u"F3", u"F4", u"F5"}) view.PushFormHistory(name, name, 0, none);
    EXPECT_EQ(view.GetBackCount(), 3u);
    ASSERT_NE(view.HistoryBack(), nullptr);
    const browser::FormHistoryEntry* entry = view.HistoryBack();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->basedFormName, u"F3");
    EXPECT_EQ(view.HistoryBack(), nullptr);
    EXPECT_TRUE(view.HasNextForm(&view));
    EXPECT_FALSE(view.HasPrevForm(&view));
    view.PushFormHistory(u"F9", u"F9", 0, none);
    EXPECT_EQ(view.GetForwardCount(), 0u);  // a new form empties the forward list

    CNPViewBrowser none0;
    none0.SetFormHistoryMax(0);
    none0.PushFormHistory(u"F1", u"F1", 0, none);
    EXPECT_EQ(none0.GetBackCount(), 0u);
    EXPECT_TRUE(none0.ClearChildViewHistory(&none0));
    EXPECT_FALSE(none0.ClearChildViewHistory(nullptr));
}

TEST(ViewsPaint, FormFitsByZoomStretchAndPlacement) {
    struct Case {
        const char* what;
        Rect form;
        Rect client;
        double zoom;
        int32_t stretch;
        int32_t placement;
        Rect expected;
    } cases[] = {
        {"keep rate, wide view, centred", {0, 0, 100, 100}, {0, 0, 400, 200}, 0, 2, 1, {100, 0, 300, 200}},
        {"full stretch takes the client", {0, 0, 100, 50}, {0, 0, 400, 200}, 0, 1, 1, {0, 0, 400, 200}},
        {"none, smaller, centred", {0, 0, 100, 50}, {0, 0, 300, 150}, 0, 0, 1, {100, 50, 200, 100}},
        {"none, smaller, top left", {0, 0, 100, 50}, {0, 0, 300, 150}, 0, 0, 0, {0, 0, 100, 50}},
        {"none, right aligned", {0, 0, 100, 50}, {0, 0, 300, 150}, 0, 0, 2, {200, 100, 300, 150}},
        {"zoom ignores stretch", {0, 0, 100, 50}, {0, 0, 100, 50}, 2.0, 1, 1, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(browser::FitFormRect(c.form, c.client, c.zoom, c.stretch, c.placement, c.placement), c.expected)
            << c.what;
    }
}

TEST(ViewsActivation, ActiveViewAndDialogNamesFollow) {
    RootProject project;
    CNPViewBrowser first, second;
    first.SetProject(&project);
    second.SetProject(&project);
    first.SetName(u"MainView");
    second.SetName(u"Other");
    EXPECT_TRUE(first.ActivateView());
    EXPECT_FALSE(first.ActivateView());
    EXPECT_TRUE(second.ActivateView());
    EXPECT_EQ(project.GetActiveView(), &second);
    EXPECT_EQ(project.GetActiveViewName(), u"Other");
    EXPECT_EQ(project.GetPrevActiveViewName(), u"MainView");
    EXPECT_EQ(project.GetPrevActiveDialogName(), u"MainView");
}

TEST(ViewsToolTip, ATipIsMovedOffThePointersPictureAndLeftWhereItIsClearOfIt) {
    using browser::kPointerPictureHeight;
    const platform::Point cursor{100, 80};
    struct Case {
        Rect tip;
        Rect expected;
    };
    const Case cases[] = {
        // At the pointer (MOUSE without offsets, CHASE): just below the picture.
        {{100, 80, 180, 100}, {100, 80 + kPointerPictureHeight, 180, 100 + kPointerPictureHeight}},
        // Reaching under the picture from above and left: moved down as far.
        {{40, 70, 110, 90}, {40, 80 + kPointerPictureHeight, 110, 100 + kPointerPictureHeight}},
        // Clear of it: left of, right of, above, below the picture.
        {{20, 80, 100, 100}, {20, 80, 100, 100}},
        {{100 + browser::kPointerPictureWidth, 80, 200, 100}, {100 + browser::kPointerPictureWidth, 80, 200, 100}},
        {{100, 50, 180, 80}, {100, 50, 180, 80}},
        {{100, 80 + kPointerPictureHeight, 180, 120}, {100, 80 + kPointerPictureHeight, 180, 120}},
    };
    for (const Case& c : cases) {
        const Rect at = browser::ToolTipClearOfPointer(c.tip, cursor);
        EXPECT_EQ(at, c.expected) << c.tip.left << "," << c.tip.top << " -> " << at.left << "," << at.top;
    }
}

TEST(ViewsToolTip, TheViewsTipStaysOffThePointerAndGoesWithAPress) {
    platform::WidgetSession session;
    RootProject project;
    CNPViewBrowser view;
    view.SetProject(&project);
    CNPFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, Rect{0, 0, 400, 300}, platform::ws::kVisible));
    frame.AttachView(&view, &frame, nullptr);
    view.SetCurrentForm(AddForm(project.root, u"F"));

    const platform::Point pointer{100, 80};
    platform::test::SendLeave(frame, pointer);  // puts the pointer there
    ASSERT_EQ(frame.GetCursorPos(), pointer);
    view.ShowToolTip(u"Valve 3 open", nullptr);
    CNPToolTip& tip = frame.GetToolTip();
    ASSERT_TRUE(tip.IsVisible());
    const Rect r = tip.GetWindowRect();
    EXPECT_EQ(r.left, pointer.x);
    EXPECT_EQ(r.top, pointer.y + browser::kPointerPictureHeight);

    // Each button's press takes the tip away, as the input it may open must not lie under it.
    for (const platform::test::Button button :
         {platform::test::Button::Left, platform::test::Button::Right, platform::test::Button::Middle}) {
        view.ShowToolTip(u"Valve 3 open", nullptr);
        ASSERT_TRUE(tip.IsVisible());
        ASSERT_TRUE(platform::test::SendMouseButton(frame, button, platform::test::Press::Down, pointer));
        EXPECT_FALSE(tip.IsVisible()) << static_cast<int>(button);
        platform::test::SendMouseButton(frame, button, platform::test::Press::Up, pointer);
    }
    view.SetCurrentForm(nullptr);
}

TEST(ViewsCommands, ABuiltInCommandReachesTheMainFrameOnlyFromAViewInAFrameWindow) {
    CommandProject project;
    CNPViewBrowser view;
    EXPECT_FALSE(view.PostFrameCommand(57665)) << "no project";
    view.SetProject(&project);
    EXPECT_FALSE(view.PostFrameCommand(57665)) << "a hidden form's view has no frame window";
    CNPFrameWnd frame;
    frame.AttachView(&view, &frame, nullptr);
    EXPECT_TRUE(view.PostFrameCommand(57665));
    EXPECT_EQ(project.posted, std::vector<int32_t>{57665});
    frame.AttachView(nullptr, nullptr, nullptr);
}

}  // namespace
