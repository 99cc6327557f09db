// The view control's inner form: the child view made on demand, opening by names, the history,
// zoom and stretch hand-over at drawing, the script methods on the form, and the drawing of the
// inner form, the frame and the design-mode picture (rendered to images).
#include "viewcontrol_test_support.h"

namespace {

using vctest::kBlack;
using vctest::kBlue;
using vctest::kGreen;
using vctest::kRed;
using vctest::kWhite;
using vctest::Scene;

class ViewControlForms : public Scene {};

TEST_F(ViewControlForms, OpenFormTakesEitherNameForTheOther) {
    struct Case {
        const char16_t* based;
        const char16_t* name;
        bool opened;
        const char* shown;
        const char* basedName;
    } cases[] = {
        {u"Inner", u"", true, "Inner", "Inner"},          {u"", u"Other", true, "Other", "Other"},
        {u"Inner", u"Renamed", true, "Renamed", "Inner"}, {u"", u"", false, "Renamed", "Inner"},
        {u"Missing", u"", false, "Renamed", "Inner"},
    };
    for (const Case& c : cases) {
        const auto call = Invoke(u"OpenForm", {CNValue(c.based), CNValue(c.name)});
        EXPECT_TRUE(call.ok);
        EXPECT_EQ(call.result.GetBool(0) != 0, c.opened) << platform::String(c.based).ToUtf8();
        Tick();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Invoke(u"GetCurrentBasedFormName").Result(), c.basedName);
    }
    ASSERT_NE(control->GetChildView(), nullptr);
    EXPECT_EQ(holder.GetChildViewCount(), 1u);
    EXPECT_FALSE(Invoke(u"OpenForm").ok);  // not handled without arguments
    // The child view belongs to the holding view, answers as a control view and is never active.
    CNPViewBrowserControl* child = control->GetChildView();
    EXPECT_TRUE(child->IsControlView());
    EXPECT_EQ(child->GetOwnerControl(), control);
    EXPECT_EQ(child->GetScriptViewName().ToUtf8(), "MainView");
    EXPECT_FALSE(child->ActivateView());
    child->SetKeyDownSeen(true);
    EXPECT_TRUE(child->GetKeyDownSeen());
}

TEST_F(ViewControlForms, CurrentFormAnswersNameOrObjectAndTheFormsSize) {
    EXPECT_EQ(Invoke(u"GetCurrentForm").Result(), "");
    EXPECT_EQ(Invoke(u"GetFormWidth").result.GetBool(0), 0);  // no child view: false
    ASSERT_TRUE(control->OpenForm(u"Inner", u"", u"", nullptr));
    Tick();
    EXPECT_EQ(Invoke(u"GetCurrentForm").Result(), "Inner");
    EXPECT_EQ(Invoke(u"GetCurrentFormName", {CNValue(u"OBJ")}).Result(), "Inner");
    const auto object = Invoke(u"GetCurrentForm", {CNValue(u"obj")});
    EXPECT_EQ(object.result.GetObject(0), control->GetInnerForm());
    EXPECT_EQ(Invoke(u"GetFormWidth").Result(), "200");
    EXPECT_EQ(Invoke(u"GetFormHeight").Result(), "100");
}

TEST_F(ViewControlForms, HistoryMovesBackAndForward) {
    EXPECT_FALSE(control->IsHavePrevForm());
    EXPECT_EQ(Invoke(u"OpenPrevForm").result.GetBool(0), 0);
    EXPECT_EQ(Invoke(u"ClearFormHistory").result.GetBool(0), 1);  // true also without child view
    control->OpenForm(u"Inner", u"", u"", nullptr);
    Tick();
    control->OpenForm(u"Other", u"", u"", nullptr);
    Tick();
    EXPECT_TRUE(control->IsHavePrevForm());
    EXPECT_FALSE(control->IsHaveNextForm());
    EXPECT_EQ(Invoke(u"OpenPrevForm").result.GetBool(0), 1);
    Tick();
    EXPECT_EQ(Shown(), "Inner");
    EXPECT_TRUE(control->IsHaveNextForm());
    EXPECT_EQ(Invoke(u"OpenNextForm").result.GetBool(0), 1);
    Tick();
    EXPECT_EQ(Shown(), "Other");
    EXPECT_EQ(Invoke(u"ClearFormHistory").result.GetBool(0), 1);
    EXPECT_FALSE(control->IsHavePrevForm());
    EXPECT_EQ(Invoke(u"CloseForm").result.GetBool(0), 1);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ViewControlForms, FirstDrawingMakesTheChildViewAndOpensTheHomeForm) {
    Set(u"BasedFormName", u"Inner");
    Set(u"ViewName", u"Sub");
    Set(u"TitleBar", u"TOP");
    Set(u"TitleBarColor", u"#0000FF");
    Set(u"TitleColor", u"#000000");
    Set(u"ShowCloseButton", 1);
    Render();
    ASSERT_NE(control->GetChildView(), nullptr);
    EXPECT_EQ(control->GetChildView()->GetName().ToUtf8(), "Sub");
    Tick();
    ASSERT_EQ(Shown(), "Inner");
    const platform::Image image = Render();
    EXPECT_EQ(image.GetPixel(100, 15), kBlue);    // title bar
    EXPECT_EQ(image.GetPixel(100, 80), kGreen);   // inner form stretched over the content
    EXPECT_EQ(image.GetPixel(205, 125), kGreen);  // to the content's corner
    EXPECT_EQ(image.GetPixel(200, 20), kBlack);   // the close button's cross
    EXPECT_EQ(image.GetPixel(192, 12), kBlue);
    EXPECT_EQ(image.GetPixel(5, 5), kWhite);  // nothing outside
}

TEST_F(ViewControlForms, DesignModeDrawsFrameAndNameBoxWithoutChildView) {
    project.design = true;
    Set(u"BasedFormName", u"Inner");
    Set(u"TitleBar", u"TOP");
    Set(u"TitleBarColor", u"#0000FF");
    const platform::Image image = Render();
    EXPECT_EQ(control->GetChildView(), nullptr);
    EXPECT_EQ(image.GetPixel(100, 15), kBlue);
    EXPECT_NE(image.GetPixel(12, 128), kWhite);  // the half-dark name box
    EXPECT_NE(image.GetPixel(12, 128), kGreen);
}

TEST_F(ViewControlForms, ZoomIsHandedOverAtTheNextDrawing) {
    EXPECT_DOUBLE_EQ(Invoke(u"GetZoom").result.GetNumber(0), 1.0);
    project.root->SetPropertyByName(u"AllowZoom", CNValue(true));
    control->OpenForm(u"Inner", u"", u"NONE", nullptr);
    Tick();
    Invoke(u"SetZoom", {CNValue(2.0)});
    EXPECT_DOUBLE_EQ(control->GetZoom(), 2.0);
    Render();
    EXPECT_DOUBLE_EQ(control->GetChildView()->GetZoomRatio(), 2.0);
    EXPECT_DOUBLE_EQ(control->GetZoom(), 2.0);
    // 400 x 200 placed in a 200 x 120 content: both bars, scrolled about the centre.
    EXPECT_NE(control->GetHScrollBar(), nullptr);
    EXPECT_NE(control->GetVScrollBar(), nullptr);
    EXPECT_GT(control->GetScrollPos().x, 0);
    EXPECT_EQ(Get(u"WidthRatio"), "2");

    Invoke(u"ResetZoom");
    EXPECT_EQ(control->GetScrollPos(), (platform::Point{0, 0}));
    Render();
    EXPECT_DOUBLE_EQ(control->GetZoom(), 1.0);
    EXPECT_EQ(control->GetHScrollBar(), nullptr);
    EXPECT_FALSE(Invoke(u"SetZoom").ok);
}

TEST_F(ViewControlForms, StretchOverrideAndTheFormCode) {
    control->OpenForm(u"Other", u"", u"NONE", nullptr);
    Tick();
    EXPECT_EQ(control->GetChildView()->GetStretchMode(), 0);
    EXPECT_FALSE(Invoke(u"SetStretch").ok);
    const auto call = Invoke(u"SetStretch", {CNValue(u"CURRENT")});
    EXPECT_TRUE(call.ok);
    EXPECT_EQ(control->GetChildView()->GetStretchMode(), 0);  // handed over at drawing only
    const platform::Image image = Render();
    EXPECT_EQ(control->GetChildView()->GetStretchMode(), 1);
    EXPECT_EQ(image.GetPixel(205, 125), kRed);
    EXPECT_EQ(control->GetHScrollBar(), nullptr);  // stretched: nothing to scroll
    // "FORM" opens with the form's own stretch.
    EXPECT_TRUE(control->OpenForm(u"Inner", u"", u"FORM", nullptr));
    Tick();
    EXPECT_EQ(Shown(), "Inner");
}

TEST_F(ViewControlForms, MethodsOfTheInnerFormNeedAForm) {
    for (const char16_t* name : {u"MoveTabStop", u"RefreshTabOrder", u"KillCurrentFocus"}) {
        const auto call = Invoke(name);
        EXPECT_TRUE(call.ok);
        EXPECT_EQ(call.result.GetBool(0), 0) << platform::String(name).ToUtf8();
    }
    EXPECT_FALSE(Invoke(u"ZoomIn").ok);
    EXPECT_EQ(Invoke(u"ZoomIn", {CNValue(true)}).result.GetBool(0), 0);
}

TEST_F(ViewControlForms, DialogSizeIsTheContentWithoutTitleBar) {
    Set(u"TitleBar", u"BOTTOM");
    Set(u"TitleHeight", 30);
    control->LayoutFrame(kControlRect, 1.0, 1.0);
    CNValue width, height;
    EXPECT_FALSE(Invoke(u"GetDialogSize", {CNValue(0.0)}).ok);
    auto call = Invoke(u"GetDialogSize", {CNValue(0.0), CNValue(0.0)});
    ASSERT_TRUE(call.ok);
    EXPECT_EQ(call.arguments[0]->GetText(0).ToUtf8(), "200");
    EXPECT_EQ(call.arguments[1]->GetText(0).ToUtf8(), "90");
}

}  // namespace
