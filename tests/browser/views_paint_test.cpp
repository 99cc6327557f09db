// Painting of the browser's view: a NORMAL form is drawn whole at every paint, an ACCELERATE
// form only where objects were marked (with what overlaps them, and the old place of a moved
// one) and always from its background up, and the comment overlay shows the chosen property
// over the objects.
#include <gtest/gtest.h>

#include "browser/views/comment_overlay.h"
#include "browser/views/project_base.h"
#include "browser/views/view_browser.h"
#include "platform/device_context.h"
#include "platform/window.h"
#include "platform/window_test_input.h"
#include "project/form.h"
#include "project/frame_wnd.h"
#include "project/root_client.h"
#include "util/global.h"

namespace {

using platform::Rect;

constexpr uint32_t kFormFill = 0x00E0E0E0;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kGreen = 0x0000C000;

class RootProject : public browser::ProjectBase {
public:
    RootProject() : root(new CNPRootClient()) {}
    ~RootProject() override { root->Release(); }
    CNPRootClient* GetRoot() override { return root; }
    bool IsDesignMode() override { return false; }
    CNPRootClient* root;
};

// An object that fills its place with its colour and counts its draws.
class Patch : public CNPObject {
public:
    explicit Patch(uint32_t colour) : color(colour) {}
    void Destroy() override { delete this; }
    void Draw(platform::DeviceContext* dc, const Rect& rect, double, double) override {
        ++draws;
        dc->FillRect(rect, color);
    }
    uint32_t color;
    int draws = 0;
};

// The browser's view, noting the part of the window each paint of the window shows.
class RecordingView : public CNPViewBrowser {
public:
    void PaintForm(platform::DeviceContext& dc, uint32_t base) override {
        updates.push_back(GetFrameWindowPtr()->GetUpdateRect());
        CNPViewBrowser::PaintForm(dc, base);
    }
    std::vector<Rect> updates;
};

// A view on a frame window of 400 x 300 showing one form of that size with three patches:
// a and b overlap, c stands apart.
struct Scene {
    explicit Scene(int32_t drawMode) {
        view.SetProject(&project);
        frame.Create(nullptr, Rect{0, 0, 400, 300}, platform::ws::kVisible);
        frame.AttachView(&view, &frame, nullptr);
        form = new CNPForm();
        form->SetName(u"F");
        form->SetRect({0, 0, 400, 300});
        form->GetSettings().fillColor = CNThemeColor(kFormFill);
        form->GetSettings().drawMode = drawMode;
        project.root->AddChild(form);
        a = Add(kRed, {20, 20, 120, 80});
        b = Add(kBlue, {100, 60, 200, 120});
        c = Add(kGreen, {250, 200, 350, 260});
        form->AttachToView(&frame, &view, true);
        view.SetCurrentForm(form);
    }
    ~Scene() {
        view.SetCurrentForm(nullptr);
        form->AttachToView(nullptr, nullptr, true);  // the root outlives the view
    }
    Patch* Add(uint32_t colour, const Rect& rect) {
        auto* patch = new Patch(colour);
        patch->SetRect(rect);
        form->AddChild(patch);  // the form owns it
        return patch;
    }
    // One paint into a fresh picture: what the window would show of the client area.
    platform::Image Paint() {
        platform::Image image(400, 300, 0x00000000);
        {
            platform::DeviceContext dc(image);
            view.PaintForm(dc, platform::kNoColor);
        }
        return image;
    }
    std::vector<int> Draws() const { return {a->draws, b->draws, c->draws}; }

    platform::WidgetSession session;
    RootProject project;
    RecordingView view;
    CNPFrameWnd frame;
    CNPForm* form = nullptr;
    Patch* a = nullptr;
    Patch* b = nullptr;
    Patch* c = nullptr;
};

TEST(ViewsPaint, ANormalFormIsDrawnWholeAtEveryPaint) {
    Scene scene(CNPForm::kDrawModeNormal);
    scene.Paint();
    scene.Paint();
    EXPECT_EQ(scene.Draws(), (std::vector<int>{2, 2, 2}));
}

TEST(ViewsPaint, AnAcceleratedFormDrawsOnlyWhatWasMarkedAndWhatOverlapsIt) {
    Scene scene(CNPForm::kDrawModeAccelerate);
    scene.Paint();  // the first paint after the form switch draws everything
    EXPECT_EQ(scene.Draws(), (std::vector<int>{1, 1, 1}));
    const platform::Image unchanged = scene.Paint();
    EXPECT_EQ(scene.Draws(), (std::vector<int>{1, 1, 1})) << "nothing marked: nothing drawn";
    // Outside a paint of the window no part is asked for: nothing is copied either.
    EXPECT_EQ(unchanged.GetPixel(300, 230), 0u);

    scene.c->color = kRed;
    scene.c->Invalidate(0);
    EXPECT_EQ(scene.Paint().GetPixel(300, 230), kRed);
    EXPECT_EQ(scene.Draws(), (std::vector<int>{1, 1, 2}));

    // a is drawn again, and b, which lies over a's corner, after it: b stays on top.
    scene.a->Invalidate(0);
    const platform::Image overlap = scene.Paint();
    EXPECT_EQ(scene.Draws(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(overlap.GetPixel(110, 70), kBlue);
    EXPECT_EQ(overlap.GetPixel(30, 30), kRed);
}

TEST(ViewsPaint, AMovedObjectLeavesNoTraceAndAFormRepaintDrawsEverything) {
    Scene scene(CNPForm::kDrawModeAccelerate);
    scene.Paint();
    scene.c->SetRect({250, 20, 350, 80});
    scene.c->Invalidate(0);
    const platform::Image moved = scene.Paint();
    EXPECT_EQ(moved.GetPixel(300, 230), kFormFill) << "the old place shows the form again";
    EXPECT_EQ(moved.GetPixel(300, 50), kGreen);

    scene.form->Invalidate(0);
    scene.Paint();
    EXPECT_EQ(scene.Draws(), (std::vector<int>{2, 2, 3}));
}

TEST(ViewsPaint, ATranslucentFormBackgroundLooksTheSameAfterEveryPartialRepaint) {
    Scene scene(CNPForm::kDrawModeAccelerate);
    scene.form->GetSettings().fillOpacity = 0.5;
    // Beside c, within the margin that its repaint draws again: only the form's background.
    const uint32_t whole = scene.Paint().GetPixel(247, 197);
    for (int i = 0; i < 3; ++i) {
        scene.c->Invalidate(0);
        EXPECT_EQ(scene.Paint().GetPixel(247, 197), whole) << "repaint " << i;
    }
    EXPECT_EQ(scene.Draws(), (std::vector<int>{1, 1, 4}));
}

// The window is not filled before the view paints: what the form's background leaves open
// must still come out white, over whatever the window's picture held from the last paint.
TEST(ViewsPaint, TheWindowShowsWhiteWhereNeitherTheFormNorTheViewFillPaints) {
    constexpr uint32_t kLeftOver = 0x000080FF;
    constexpr uint32_t kViewFill = 0x00404040;
    const struct Case {
        const char* name;
        Rect formRect;
        uint32_t formFill;
        double opacity;
        uint32_t viewFill;
        double zoom;
        platform::Point scroll;
    } cases[] = {
        {"an opaque form over the window", {0, 0, 400, 300}, kFormFill, 1.0, CNThemeColor::kNoColor, 0, {}},
        {"no form fill", {0, 0, 400, 300}, CNThemeColor::kNoColor, 1.0, CNThemeColor::kNoColor, 0, {}},
        {"a translucent form", {0, 0, 400, 300}, kFormFill, 0.5, CNThemeColor::kNoColor, 0, {}},
        {"a smaller form, no view fill", {0, 0, 250, 180}, kFormFill, 1.0, CNThemeColor::kNoColor, 0, {}},
        {"a smaller form in the view fill", {0, 0, 250, 180}, kFormFill, 0.5, kViewFill, 0, {}},
        {"zoomed out", {0, 0, 400, 300}, kFormFill, 1.0, CNThemeColor::kNoColor, 0.5, {}},
        {"zoomed in and scrolled",
         {0, 0, 400, 300},
         CNThemeColor::kNoColor,
         1.0,
         CNThemeColor::kNoColor,
         2.0,
         {150, 120}},
    };
    for (const Case& c : cases) {
        Scene scene(CNPForm::kDrawModeNormal);
        CNPForm::FORMSETTINGS& settings = scene.form->GetSettings();
        scene.project.root->GetSettings().viewFillColor = CNThemeColor();
        scene.form->SetRect(c.formRect);
        settings.viewFillColor = CNThemeColor(c.viewFill);
        settings.fillColor = CNThemeColor(c.formFill);
        settings.fillOpacity = c.opacity;
        scene.view.SetZoomRatio(c.zoom);
        scene.form->ScrollRequestX() = {true, c.scroll.x};
        scene.form->ScrollRequestY() = {true, c.scroll.y};
        scene.frame.Grab(false);  // scroll bars and sizes settle
        // Every pixel of the window's picture painted in another colour first.
        settings.viewFillColor = CNThemeColor(kLeftOver);
        settings.fillColor = CNThemeColor(kLeftOver);
        settings.fillOpacity = 1.0;
        scene.frame.Grab(false);
        settings.viewFillColor = CNThemeColor(c.viewFill);
        settings.fillColor = CNThemeColor(c.formFill);
        settings.fillOpacity = c.opacity;
        // The view painting on white is what the window has to show.
        platform::Image expected(400, 300, 0x00FFFFFF);
        {
            platform::DeviceContext dc(expected);
            scene.view.PaintForm(dc, platform::kNoColor);
        }
        const platform::Image shown = scene.frame.Grab(false);
        ASSERT_GT(shown.GetWidth(), 0) << c.name;
        int wrong = 0;
        for (int32_t y = 0; y < shown.GetHeight(); ++y) {
            for (int32_t x = 0; x < shown.GetWidth(); ++x) {
                if (shown.GetPixel(x, y) != expected.GetPixel(x, y) && wrong++ == 0)
                    ADD_FAILURE() << c.name << ": first at " << x << ", " << y << std::hex << " 0x"
                                  << shown.GetPixel(x, y) << " for 0x" << expected.GetPixel(x, y);
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(ViewsPaint, TheRedrawAsksOnlyForTheMarkedPlacesOfAnAcceleratedForm) {
    const struct Case {
        int32_t mode;
        Rect shown;
    } cases[] = {
        {CNPForm::kDrawModeNormal, {0, 0, 400, 300}},
        // c's place with the margin of the focus and hover marks.
        {CNPForm::kDrawModeAccelerate, {246, 196, 354, 264}},
    };
    for (const Case& c : cases) {
        Scene scene(c.mode);
        platform::test::ProcessEvents();  // shown and exposed
        scene.view.RedrawIfDirty();
        scene.frame.Invalidate();
        scene.frame.UpdateWindow();
        scene.view.updates.clear();
        scene.c->color = kRed;
        scene.c->Invalidate(0);
        EXPECT_TRUE(scene.view.IsDirty());
        scene.view.RedrawIfDirty();
        EXPECT_FALSE(scene.view.IsDirty());
        scene.frame.UpdateWindow();
        ASSERT_EQ(scene.view.updates.size(), 1u) << c.mode;
        EXPECT_EQ(scene.view.updates[0], c.shown) << c.mode;
        EXPECT_EQ(scene.frame.Grab(false).GetPixel(300, 230), kRed) << c.mode;
    }
}

TEST(ViewsPaint, TheCommentOverlayShowsThePropertyInAFramedBoxAtTheObjectsCorner) {
    // The box's colours: black text on white, a red frame.
    CQGlobal::Instance().LoadThemes(
        platform::String(u"[t1]\n@TextColor=#000000\n@FormColor=#FFFFFF\n@ChartLineColor=#FF0000\n"),
        platform::String(u"t1"));
    Scene scene(CNPForm::kDrawModeNormal);
    scene.c->SetComment(u"Pump 3");
    const platform::Image plain = scene.Paint();
    scene.project.SetCommentDisplay(1);
    scene.project.SetCommentChildLevel(1);
    scene.project.SetCommentProperty(platform::String(u"Comment"));
    const platform::Image shown = scene.Paint();
    // The box's frame runs along the object's top edge, its inside is no longer the patch.
    int changedTop = 0, changedInside = 0;
    for (int32_t x = 250; x < 290; ++x) changedTop += shown.GetPixel(x, 200) != plain.GetPixel(x, 200);
    for (int32_t x = 253; x < 270; ++x) changedInside += shown.GetPixel(x, 204) != kGreen;
    EXPECT_GT(changedTop, 30);
    EXPECT_GT(changedInside, 10);
    // Objects without a comment show no box.
    EXPECT_EQ(shown.GetPixel(21, 21), kRed);
    EXPECT_EQ(shown.GetPixel(101, 61), kBlue);
    CQGlobal::Instance().LoadThemes(platform::String(), platform::String());
}

}  // namespace
