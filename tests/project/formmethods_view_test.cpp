// The form's script methods that ask its view and windows: names, form id and view control,
// window position and size into by-reference variables, moving the window, focus, the zoom and
// stretch methods handed to the root with the view's name first, the argument minimums, and a
// form that no view shows.
#include <gtest/gtest.h>

#include "formmethods_test_support.h"

namespace {

using namespace formmethods_test;
using platform::String;

class FormMethodsView : public ::testing::Test {
protected:
    void SetUp() override {
        m_root->reply.SetNumber(1.5);
        m_view.root = m_root.get();
        m_view.currentForm = m_form.get();
        m_frame.outer = {310, 230, 890, 690};
        m_dialog.outer = {300, 200, 900, 700};
        m_dialog.parentOuter = {100, 50, 1900, 1000};
        m_view.frameWindow = &m_frame;
        m_view.hostWindow = &m_dialog;
        m_view.offset = {10.0, 30.0};
    }

    bool Run(std::u16string_view method, const std::vector<CNValue*>& args = {}) {
        m_result.SetBool(1);
        return Call(m_form.get(), method, args, m_result);
    }

    MethodView m_view;
    Owned<RecordingRoot> m_root{new RecordingRoot()};
    Owned<CNPForm> m_form{forms_test::NewForm(&m_view, 200, 100)};
    FakeWindow m_frame;
    FakeWindow m_dialog;
    CNValue m_result;
};

TEST_F(FormMethodsView, NamesAndFormIdAsTheViewReportsThem) {
    CNValue one(1.0), zero(0.0), none;
    none.SetElement(CNValue::ELEMENT());
    struct Case {
        const char16_t* method;
        CNValue* argument;
        const char* expected;
    };
    const Case cases[] = {
        {u"GetDialogName", nullptr, "Lead"}, {u"GetViewName", &one, "Lead"},   {u"GetViewName", &zero, "Own"},
        {u"GetViewName", &none, "Own"},      {u"GetViewName", nullptr, "Own"}, {u"GetFormId", nullptr, "F01"},
        {u"GetBasedForm", nullptr, "F01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.method).ToUtf8());
        ASSERT_TRUE(c.argument ? Run(c.method, {c.argument}) : Run(c.method));
        ASSERT_TRUE(m_result.IsStringAt(0));
        EXPECT_EQ(m_result.GetText(0).ToUtf8(), c.expected);
    }
}

TEST_F(FormMethodsView, ViewControlOnlyForTheViewOfAViewControl) {
    ASSERT_TRUE(Run(u"GetViewControl"));
    EXPECT_TRUE(m_result.IsEmpty());

    Owned<TestObject> control{new TestObject(u"ViewControl")};
    m_view.hostObject = control.get();
    ASSERT_TRUE(Run(u"GetViewControl"));
    EXPECT_TRUE(m_result.IsEmpty());
    m_view.embedded = true;
    ASSERT_TRUE(Run(u"GetViewControl"));
    EXPECT_EQ(m_result.GetObject(0), control.get());
}

TEST_F(FormMethodsView, WindowPositionAndSizeGoIntoTheVariables) {
    Variable x, y, width, height;
    ASSERT_TRUE(Run(u"GetViewRect", {&x, &y, &width, &height}));
    EXPECT_TRUE(IsPresetTrue(m_result));
    EXPECT_EQ(x.GetNumber(0), 190);
    EXPECT_EQ(y.GetNumber(0), 120);
    EXPECT_EQ(width.GetNumber(0), 580);
    EXPECT_EQ(height.GetNumber(0), 460);
    for (const Variable* v : {&x, &y, &width, &height}) EXPECT_EQ(v->writeBacks, 1);

    Variable px, py, sw, sh;
    ASSERT_TRUE(Run(u"GetDialogPos", {&px, &py}));
    ASSERT_TRUE(Run(u"GetDialogSize", {&sw, &sh}));
    EXPECT_EQ(px.GetNumber(0) * 10000 + py.GetNumber(0), 190 * 10000 + 120);
    EXPECT_EQ(sw.GetNumber(0) * 10000 + sh.GetNumber(0), 580 * 10000 + 460);

    // A parent off the screen: the position cannot be read and nothing is written.
    m_dialog.parentOuter = {10000, 0, 12000, 1000};
    Variable qx, qy, qw, qh;
    for (const char16_t* method : {u"GetViewRect", u"GetViewPos"}) {
        ASSERT_TRUE(Run(method, {&qx, &qy, &qw, &qh}));
        EXPECT_EQ(m_result.GetBool(0), 0);
    }
    for (const Variable* v : {&qx, &qy, &qw, &qh}) {
        EXPECT_EQ(v->GetNumber(0), -7);
        EXPECT_EQ(v->writeBacks, 0);
    }
    // Without a frame window there is no size.
    m_view.frameWindow = nullptr;
    ASSERT_TRUE(Run(u"GetViewSize", {&qw, &qh}));
    EXPECT_EQ(m_result.GetBool(0), 0);
    EXPECT_EQ(qw.writeBacks, 0);
}

TEST_F(FormMethodsView, MoveViewKeepsWhatIsNotGivenAndTruncates) {
    CNValue x(10.0), y(20.0), fx(10.7), fy(20.2), w(300.0), h(200.0);
    ASSERT_TRUE(Run(u"MoveView", {&x, &y}));
    EXPECT_TRUE(IsPresetTrue(m_result));
    // The dialog keeps its size of 600 x 500.
    EXPECT_EQ(m_dialog.moves, std::vector<platform::Rect>{(platform::Rect{120, 100, 720, 600})});

    m_dialog.moves.clear();
    m_dialog.outer = {300, 200, 900, 700};
    ASSERT_TRUE(Run(u"MoveDialog", {&fx, &fy, &w, &h}));
    // The frame window (580 x 460) gets 300 x 200: the dialog shrinks by 280 x 260.
    EXPECT_EQ(m_dialog.moves, std::vector<platform::Rect>{(platform::Rect{120, 100, 440, 340})});

    // One argument is not enough: declined, nothing moved.
    m_dialog.moves.clear();
    EXPECT_FALSE(Run(u"MoveView", {&x}));
    EXPECT_TRUE(IsPresetTrue(m_result));
    EXPECT_TRUE(m_dialog.moves.empty());

    m_view.hostWindow = nullptr;
    ASSERT_TRUE(Run(u"MoveView", {&x, &y}));
    EXPECT_EQ(m_result.GetBool(0), 0);
}

TEST_F(FormMethodsView, TooFewArgumentsDeclineTheCall) {
    Variable a, b, c;
    struct Case {
        const char16_t* method;
        std::vector<CNValue*> args;
    };
    const Case cases[] = {
        {u"GetViewRect", {&a, &b, &c}}, {u"GetDialogRect", {}}, {u"GetViewPos", {&a}},
        {u"GetDialogPos", {}},          {u"GetViewSize", {&a}}, {u"MoveDialog", {&a}},
        {u"TakeScreenshot", {}},        {u"TakeThumbnail", {}}, {u"MoveTabStop", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(String(k.method).ToUtf8());
        EXPECT_FALSE(Run(k.method, k.args));
        EXPECT_TRUE(IsPresetTrue(m_result));
    }
    for (const Variable* v : {&a, &b, &c}) EXPECT_EQ(v->writeBacks, 0);
    EXPECT_TRUE(m_dialog.moves.empty());
    // Names of neither the form nor the groups go on to the object methods.
    EXPECT_TRUE(Run(u"TestEnd"));
    EXPECT_FALSE(Run(u"getviewname"));
    EXPECT_FALSE(Run(u"NoSuchMethod"));
}

TEST_F(FormMethodsView, ZoomAndStretchGoToTheRootWithTheViewsOwnName) {
    CNValue two(2.0), mode(u"STRETCH_FULL"), na;
    na.SetElement(CNValue::ELEMENT());
    CNValue::ArgumentList list{&two};
    m_result.SetBool(1);
    ASSERT_TRUE(m_form->CallMethod(u"SetZoom", list, m_result));
    // The caller's list comes back as it was.
    EXPECT_EQ(list, CNValue::ArgumentList{&two});
    EXPECT_EQ(m_result.GetNumber(0), 1.5);

    ASSERT_TRUE(Run(u"GetZoom", {&na}));
    ASSERT_TRUE(Run(u"ResetZoom", {&na}));
    ASSERT_TRUE(Run(u"SetStretch", {&mode}));
    EXPECT_EQ(m_root->calls, (std::vector<std::string>{"SetZoom(Own,2)", "GetZoom(Own,)", "ResetZoom(Own,)",
                                                       "SetStretch(Own,STRETCH_FULL)"}));

    // The root's answer is the form's.
    m_root->answer = false;
    EXPECT_FALSE(Run(u"SetZoom", {&two}));
    EXPECT_TRUE(IsPresetTrue(m_result));
    // A view without a project has no root.
    m_view.root = nullptr;
    ASSERT_TRUE(Run(u"SetZoom", {&two}));
    EXPECT_EQ(m_result.GetBool(0), 0);
}

TEST_F(FormMethodsView, TabStopsAndFocusOfTheFormsChildren) {
    TestObject* a = forms_test::AddChildAt(m_form.get(), u"A", {10, 10, 20, 20});
    TestObject* b = forms_test::AddChildAt(m_form.get(), u"B", {50, 10, 60, 20});
    for (TestObject* child : {a, b}) child->SetProperty(u"TabStop", CNValue(1.0));
    CNValue first(u"First"), end(u"end");
    ASSERT_TRUE(Run(u"MoveTabStop", {&end}));
    EXPECT_EQ(m_form->GetFocusChild(), b);
    ASSERT_TRUE(Run(u"MoveTabStop", {&first}));
    EXPECT_EQ(m_form->GetFocusChild(), a);
    ASSERT_TRUE(Run(u"KillCurrentFocus"));
    EXPECT_EQ(m_form->GetFocusChild(), nullptr);
    EXPECT_TRUE(IsPresetTrue(m_result));
}

TEST(FormMethodsNoView, ViewMethodsAnswerFalseOrEmptyAndDoNothing) {
    Owned<CNPForm> form{forms_test::NewForm(nullptr, 120, 80)};
    TestObject* child = forms_test::AddChildAt(form.get(), u"A", {10, 10, 20, 20});
    child->SetProperty(u"TabStop", CNValue(1.0));
    form->SetFocusTo(child);
    ASSERT_EQ(form->GetFocusChild(), child);

    Variable a, b, c, d;
    CNValue path(u"/no/such/shot.bmp"), two(2.0), first(u"first");
    struct Case {
        const char16_t* method;
        std::vector<CNValue*> args;
        bool empty;  // an empty result, else false
    };
    const Case cases[] = {
        {u"GetDialogName", {}, true},
        {u"GetViewName", {}, true},
        {u"GetFormId", {}, true},
        {u"GetBasedForm", {}, true},
        {u"GetViewControl", {}, false},
        {u"MoveTabStop", {&first}, false},
        {u"GetViewRect", {&a, &b, &c, &d}, false},
        {u"GetViewPos", {&a, &b}, false},
        {u"GetViewSize", {&a, &b}, false},
        {u"MoveView", {&a, &b}, false},
        {u"PrintScreenshot", {}, false},
        {u"TakeScreenshot", {&path}, false},
        {u"PrintThumbnail", {}, false},
        {u"TakeThumbnail", {&path}, false},
        {u"KillCurrentFocus", {}, false},
        {u"GetZoom", {}, false},
        {u"SetZoom", {&two}, false},
        {u"ResetZoom", {}, false},
        {u"SetStretch", {&two}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(String(k.method).ToUtf8());
        CNValue result;
        result.SetBool(1);
        ASSERT_TRUE(Call(form.get(), k.method, k.args, result));
        if (k.empty) {
            EXPECT_TRUE(result.IsEmpty());
        } else {
            EXPECT_EQ(result.GetElementCount(), 1u);
            EXPECT_EQ(result.GetBool(0), 0);
        }
    }
    for (const Variable* v : {&a, &b, &c, &d}) EXPECT_EQ(v->writeBacks, 0);
    // Focus stays where it was.
    EXPECT_EQ(form->GetFocusChild(), child);

    // The form's own size needs no view.
    CNValue result;
    ASSERT_TRUE(Call(form.get(), u"GetFormWidth", {}, result));
    EXPECT_EQ(result.GetNumber(0), 120);
    ASSERT_TRUE(Call(form.get(), u"GetFormHeight", {}, result));
    EXPECT_EQ(result.GetNumber(0), 80);
}

TEST(FormMethodsNoView, AViewWithoutTheFormsInterfacesHasNoNamesOrWindows) {
    objects_test::FakeView view;
    Owned<CNPForm> form{new CNPForm()};
    form->AttachToView(nullptr, &view, true);
    CNValue result;
    ASSERT_TRUE(Call(form.get(), u"GetDialogName", {}, result));
    EXPECT_TRUE(result.IsStringAt(0));
    EXPECT_TRUE(result.GetText(0).IsEmpty());
    Variable x, y;
    result.SetBool(1);
    ASSERT_TRUE(Call(form.get(), u"GetViewPos", {&x, &y}, result));
    EXPECT_EQ(result.GetBool(0), 0);
    EXPECT_EQ(x.writeBacks, 0);
}

}  // namespace
