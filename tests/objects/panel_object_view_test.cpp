// What an object asks of its view, with and without one; focus, capture and forget notices up
// the parent chain; the enabled states through the tree; the view's master switch of events.
#include <gtest/gtest.h>

#include "objects_test_support.h"

using namespace objects_test;

TEST(PanelObjectView, WithoutAViewTheObjectCountsAsDesignedAndHasNoServices) {
    Owned<TestObject> object(new TestObject(u"a"));
    EXPECT_TRUE(object->IsDesignMode());
    EXPECT_FALSE(object->GetViewMode());
    EXPECT_EQ(object->GetScript(), nullptr);
    EXPECT_EQ(object->GetLoginState(), 0);
    EXPECT_EQ(object->GetInPlaceEdit(), nullptr);
    EXPECT_FALSE(object->SendInfoMessage(u"hello", 1));
    EXPECT_TRUE(object->FormatNumberByName(1.5, 2, u"@NUMBER").IsEmpty());
    EXPECT_TRUE(object->FormatDateTimeByName(platform::FileTime{}, u"@DATETIME", u"").IsEmpty());
    object->Invalidate(1);
}

TEST(PanelObjectView, RequestsGoToTheView) {
    FakeEngine engine;
    FakeView view;
    view.engine = &engine;
    view.designMode = false;
    view.viewMode = true;
    view.loginState = 3;
    auto* edit = reinterpret_cast<CNPInPlaceEdit*>(&view);  // any distinct address will do
    view.inPlaceEdit = edit;
    Owned<TestObject> object(new TestObject(u"a"));
    object->AttachToView(nullptr, &view, false);

    EXPECT_EQ(object->GetView(), &view);
    EXPECT_FALSE(object->IsDesignMode());
    EXPECT_TRUE(object->GetViewMode());
    EXPECT_EQ(object->GetScript(), &engine);
    EXPECT_EQ(object->GetLoginState(), 3);
    EXPECT_EQ(object->GetInPlaceEdit(), edit);
    object->Invalidate(0);
    object->Invalidate(1);
    EXPECT_EQ(view.dirtyMarks, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(object->SendInfoMessage(u"hello", 7));
    view.takesMessages = false;
    EXPECT_FALSE(object->SendInfoMessage(u"again", 0));
    EXPECT_EQ(view.messages, (std::vector<std::string>{"hello:7", "again:0"}));
}

TEST(PanelObjectView, FormatsGoThroughTheViewsTables) {
    util::NumberFormatOps::NUMBERFORMATTABLE numbers;
    numbers.LoadNumberFormats(u"[@HEXVAL]\nBase=16");
    util::DateTimeTableOps::DATETIMEFORMATTABLE dates;
    dates.LoadDateTimeFormats(u"[@HM]\nBase=H:M");
    FakeView view;
    Owned<TestObject> object(new TestObject(u"a"));
    object->AttachToView(nullptr, &view, false);

    // A view without tables formats nothing.
    EXPECT_TRUE(object->FormatNumberByName(255, -1, u"@HEXVAL").IsEmpty());
    EXPECT_TRUE(object->FormatDateTimeByName(platform::FileTime{}, u"@HM", u"").IsEmpty());

    view.numberFormats = &numbers;
    view.dateTimeFormats = &dates;
    EXPECT_EQ(object->FormatNumberByName(255, -1, u"@HEXVAL"), u"FF");
    EXPECT_TRUE(object->FormatNumberByName(255, -1, u"@NoSuchFormat").IsEmpty());

    const platform::FileTime moment{133600000000000000ull};
    platform::String expected;
    ASSERT_TRUE(dates.FormatDateTimeByName(u"@HM", moment, expected, u""));
    EXPECT_EQ(object->FormatDateTimeByName(moment, u"@HM", u""), expected);
    EXPECT_TRUE(object->FormatDateTimeByName(moment, u"@NoSuchFormat", u"").IsEmpty());
}

TEST(PanelObjectView, MouseCaptureThreeLevelsDownAndItsRelease) {
    Owned<TrackingGroup> form(new TrackingGroup(u"form"));
    auto* outer = AddNew<TrackingGroup>(form.get(), u"outer");
    auto* inner = AddNew<TrackingGroup>(outer, u"inner");
    auto* button = AddNew(inner, u"button");

    button->SetMouseCapture();
    EXPECT_EQ(inner->capture, button);
    EXPECT_EQ(outer->capture, inner);
    EXPECT_EQ(form->capture, outer);
    EXPECT_TRUE(button->GetState() & CNPObject::kStateMouseCapture);
    // Only the holder has the state bit.
    EXPECT_EQ(inner->GetState() & CNPObject::kStateMouseCapture, 0u);

    button->ReleaseMouseCapture();
    // A release names the released object at every level.
    for (TrackingGroup* level : {inner, outer, form.get()}) {
        EXPECT_EQ(level->released, (std::vector<CNPObject*>{button}));
        EXPECT_EQ(level->capture, nullptr);
    }
    EXPECT_EQ(button->GetState() & CNPObject::kStateMouseCapture, 0u);
}

TEST(PanelObjectView, CaptureWithoutAParentStillSetsTheStateBit) {
    Owned<TestObject> lone(new TestObject(u"lone"));
    lone->SetMouseCapture();
    EXPECT_TRUE(lone->GetState() & CNPObject::kStateMouseCapture);
    lone->ReleaseMouseCapture();
    EXPECT_EQ(lone->GetState(), 0u);
}

TEST(PanelObjectView, FocusNamesTheChildBelowAndForgetNamesTheObject) {
    Owned<TrackingGroup> form(new TrackingGroup(u"form"));
    auto* group = AddNew<TrackingGroup>(form.get(), u"group");
    auto* edit = AddNew(group, u"edit");

    edit->SetFocusTo(edit);
    EXPECT_EQ(group->focus, edit);
    EXPECT_EQ(form->focus, group);
    edit->KillFocusOf(edit);
    EXPECT_EQ(group->focus, nullptr);
    EXPECT_EQ(form->focus, nullptr);

    edit->ForgetThis();
    EXPECT_EQ(group->forgotten, (std::vector<CNPObject*>{edit}));
    EXPECT_EQ(form->forgotten, (std::vector<CNPObject*>{edit}));
    Owned<TestObject> lone(new TestObject(u"lone"));
    lone->ForgetThis();  // nobody to tell
}

TEST(PanelObjectView, EnabledStatesThroughTheTree) {
    enum Level { kForm, kGroup, kLeaf };
    struct Case {
        const char* name;
        Level level;
        void (CNPObject::*clear)(bool);
        bool enabled, image, input;
    };
    const Case cases[] = {
        {"all set", kLeaf, nullptr, true, true, true},
        {"disabled group", kGroup, &CNPObject::SetEnabled, false, false, false},
        {"disabled form", kForm, &CNPObject::SetEnabled, false, false, false},
        {"form without input", kForm, &CNPObject::SetEnabledInput, true, true, false},
        {"leaf without input", kLeaf, &CNPObject::SetEnabledInput, true, true, false},
        {"group without image", kGroup, nullptr, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<TestObject> form(new TestObject(u"form"));
        auto* group = AddNew(form.get(), u"group");
        auto* leaf = AddNew(group, u"leaf");
        CNPObject* levels[] = {form.get(), group, leaf};
        if (c.clear) (levels[c.level]->*c.clear)(false);
        if (!c.image) levels[c.level]->SetFlags(false, CNPObject::kFlagEnabledImage);
        // The leaf's own flags are all set unless the case clears them.
        EXPECT_EQ(leaf->IsEnabledInTree(), c.enabled);
        EXPECT_EQ(leaf->IsImageEnabledInTree(), c.image);
        EXPECT_EQ(leaf->IsInputEnabledInTree(), c.input);
    }
    // Without a parent the own flags decide.
    Owned<TestObject> lone(new TestObject(u"lone"));
    lone->SetEnabledInput(false);
    EXPECT_TRUE(lone->IsEnabledInTree());
    EXPECT_FALSE(lone->IsInputEnabledInTree());
}

TEST(PanelObjectView, ViewAnswersEventsEnabledFromTheRoot) {
    FakeView view;
    EXPECT_TRUE(view.IsEventEnabled());
    Owned<TestObject> root(new TestObject(u"root"));
    view.root = root.get();
    EXPECT_TRUE(view.IsEventEnabled());
    root->SetEnabledEvent(false);
    EXPECT_FALSE(view.IsEventEnabled());
}

TEST(PanelObjectView, TabOrderModeComesFromTheParent) {
    class ModeGroup : public TestObject {
    public:
        using TestObject::TestObject;
        int32_t GetTabOrderMode() override { return 2; }
    };
    Owned<ModeGroup> form(new ModeGroup(u"form"));
    auto* group = AddNew(form.get(), u"group");
    auto* leaf = AddNew(group, u"leaf");
    EXPECT_EQ(leaf->GetTabOrderMode(), 2);
}
