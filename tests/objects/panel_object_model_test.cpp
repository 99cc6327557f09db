// A new panel object's flags and state, the switches, the translated-name set, the library
// settings, handler flags on adding a child, the script tag subscriber, breakpoint headers and
// the control base.
#include <gtest/gtest.h>

#include "objects_test_support.h"

using namespace objects_test;

namespace {
// The control base with nothing of its own added.
class PlainControl final : public CNPControl {
public:
    void Destroy() override { delete this; }
};
}  // namespace

TEST(PanelObjectModel, NewObjectHasTheDefaultFlagsAndNoState) {
    for (CNPObject* object :
         {static_cast<CNPObject*>(new TestObject(u"a")), static_cast<CNPObject*>(new PlainControl)}) {
        Owned<CNPObject> owned(object);
        EXPECT_EQ(object->GetFlags(), 0x6803eu);
        EXPECT_EQ(object->GetState(), 0u);
        EXPECT_EQ(object->GetView(), nullptr);
        EXPECT_FALSE(object->IsAlive());
        EXPECT_EQ(object->GetExtra(), nullptr);
        EXPECT_TRUE(object->GetComment().IsEmpty());
        EXPECT_EQ(object->GetRefCount(), 1);
    }
}

TEST(PanelObjectModel, EachSwitchSetsAndClearsOnlyItsBit) {
    struct Case {
        const char* name;
        void (CNPObject::*set)(bool);
        uint32_t bit;
    };
    const Case cases[] = {
        {"EditLock", &CNPObject::SetEditLock, 0x1},
        {"Visible", &CNPObject::SetVisible, 0x2},
        {"Enabled", &CNPObject::SetEnabled, 0x4},
        {"EnabledInput", &CNPObject::SetEnabledInput, 0x8},
        {"Focusable", &CNPObject::SetFocusable, 0x20},
        {"AllowMouseUpWithoutDown", &CNPObject::SetAllowMouseUpWithoutDown, 0x400},
        {"DesignVisible", &CNPObject::SetDesignVisible, 0x8000},
        {"IndexPathRoot", &CNPObject::SetIndexPathRoot, 0x10000},
        {"EnabledBindOutput", &CNPObject::SetEnabledBindOutput, 0x20000},
        {"EnabledEvent", &CNPObject::SetEnabledEvent, 0x40000},
        {"InputBinding", &CNPObject::SetInputBinding, 0x80000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<TestObject> object(new TestObject(u"a"));
        (object.get()->*c.set)(true);
        EXPECT_EQ(object->GetFlags(), 0x6803eu | c.bit);
        (object.get()->*c.set)(false);
        EXPECT_EQ(object->GetFlags(), 0x6803eu & ~c.bit);
    }
    Owned<TestObject> object(new TestObject(u"a"));
    object->SetIndexPathRoot(true);
    object->SetInputBinding(true);
    EXPECT_TRUE(object->IsIndexPathRoot());
    EXPECT_TRUE(object->IsInputBinding());
    object->SetEnabledEvent(false);
    object->SetEnabledBindOutput(false);
    EXPECT_FALSE(object->IsEnabledEvent());
    EXPECT_FALSE(object->IsEnabledBindOutput());
}

TEST(PanelObjectModel, SetFlagsReachesOnlyTheLowSixteenBits) {
    Owned<TestObject> object(new TestObject(u"a"));
    object->SetFlags(true, 0x40 | 0x80 | 0x100);
    EXPECT_EQ(object->GetFlags(), 0x6803eu | 0x1c0);
    object->SetFlags(false, 0xffff);
    EXPECT_EQ(object->GetFlags(), 0x60000u);
}

TEST(PanelObjectModel, TranslatedNameSetIsMadeOnFirstInsertion) {
    Owned<TestObject> object(new TestObject(u"a"));
    EXPECT_FALSE(object->IsInNameSet(u"Text"));
    EXPECT_FALSE(object->RemoveFromNameSet(u"Text"));
    EXPECT_TRUE(object->AddToNameSet(u"Text"));
    EXPECT_TRUE(object->IsInNameSet(u"Text"));
    EXPECT_FALSE(object->IsInNameSet(u"text"));
    EXPECT_TRUE(object->RemoveFromNameSet(u"Text"));
    EXPECT_FALSE(object->IsInNameSet(u"Text"));
    EXPECT_FALSE(object->RemoveFromNameSet(u"Text"));
}

TEST(PanelObjectModel, LibrarySettingsAppearOnTheFirstNonEmptyWrite) {
    Owned<TestObject> object(new TestObject(u"a"));
    // Empty writes and switching off make no record.
    object->SetLibraryName(u"");
    object->SetEnabledLibrary(false);
    EXPECT_EQ(object->GetExtra(), nullptr);
    EXPECT_TRUE(object->GetLibraryName().IsEmpty());
    EXPECT_FALSE(object->GetEnabledLibrary());

    object->SetLibraryText(CNPObject::LibraryText::Help, u"help.htm");
    ASSERT_NE(object->GetExtra(), nullptr);
    EXPECT_EQ(object->GetExtra()->libraryHelp, u"help.htm");
    EXPECT_TRUE(object->GetLibraryName().IsEmpty());
    EXPECT_FALSE(object->GetEnabledLibrary());

    object->SetLibraryName(u"Pump");
    EXPECT_EQ(object->GetLibraryName(), u"Pump");
    object->SetLibraryName(u"");
    EXPECT_TRUE(object->GetLibraryName().IsEmpty());
    EXPECT_EQ(object->GetLibraryText(CNPObject::LibraryText::Help), u"help.htm");

    Owned<TestObject> other(new TestObject(u"b"));
    other->SetEnabledLibrary(true);
    ASSERT_NE(other->GetExtra(), nullptr);
    EXPECT_TRUE(other->GetEnabledLibrary());
}

TEST(PanelObjectModel, AddingAChildTakesItsHandlerFlagsFromTheEngine) {
    FakeEngine engine;
    engine.Declare("beat.OnHeartBeat");
    engine.Declare("tags.OnTagValueChanged");
    FakeView view;
    view.engine = &engine;
    Owned<TestObject> form(new TestObject(u"form"));
    form->AttachToView(nullptr, &view, false);

    auto* beat = AddNew(form.get(), u"beat");
    auto* tags = AddNew(form.get(), u"tags");
    auto* plain = new TestObject(u"plain");
    plain->SetFlags(true, 0x40 | 0x80);
    form->AddChild(plain);
    EXPECT_EQ(engine.Added(), (std::vector<std::string>{"beat", "tags", "plain"}));
    EXPECT_EQ(beat->GetFlags() & 0xc0, 0x40u);
    EXPECT_EQ(tags->GetFlags() & 0xc0, 0x80u);
    // The engine's answer replaces what was there.
    EXPECT_EQ(plain->GetFlags() & 0xc0, 0u);

    // A refused child keeps its flags.
    Owned<TestObject> elsewhere(new TestObject(u"elsewhere"));
    auto* stray = AddNew(elsewhere.get(), u"stray");
    stray->SetFlags(true, 0x40);
    EXPECT_FALSE(form->AddChild(stray));
    EXPECT_EQ(stray->GetFlags() & 0xc0, 0x40u);
}

TEST(PanelObjectModel, AddingAChildWithoutAViewLeavesItsFlags) {
    Owned<TestObject> form(new TestObject(u"form"));
    auto* child = new TestObject(u"child");
    child->SetFlags(true, 0x40 | 0x80);
    EXPECT_TRUE(form->AddChild(child));
    EXPECT_EQ(child->GetFlags() & 0xc0, 0xc0u);
}

TEST(PanelObjectModel, ScriptSubscriberWantsValuesOnlyWithAHandlerAndHandsOverACopy) {
    FakeEngine engine;
    FakeView view;
    view.engine = &engine;
    Owned<TestObject> object(new TestObject(u"obj"));
    object->AttachToView(nullptr, &view, false);
    FakeTagSource tags;
    tags.Subscribe(object->GetScriptSubscriber());

    CNValue stored(42.0);
    EXPECT_EQ(tags.Deliver(u"$Level", stored), 0);
    EXPECT_TRUE(engine.TakeCalls().empty());

    object->SetFlags(true, CNPObject::kFlagTagChangeHandler);
    // The handler writes its value parameter; the tag's stored value must not change.
    engine.OnEvent("obj.OnTagValueChanged", [](CNObject*, CNValue::ArgumentList& arguments) {
        ASSERT_EQ(arguments.size(), 2u);
        arguments.front()->SetNumber(7.0);
    });
    EXPECT_EQ(tags.Deliver(u"$Level", stored), 1);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"obj.OnTagValueChanged($Level,42)"}));
    EXPECT_EQ(stored.GetNumber(), 42.0);
}

TEST(PanelObjectModel, ScriptSubscriberSurvivesAHandlerThatReleasesItsObject) {
    FakeEngine engine;
    FakeView view;
    view.engine = &engine;
    std::vector<std::string> log;
    Owned<TestObject> form(new TestObject(u"form", &log));
    form->AttachToView(nullptr, &view, false);
    auto* victim = AddNew(form.get(), u"victim", &log);
    victim->AttachToView(nullptr, &view, false);
    victim->SetFlags(true, CNPObject::kFlagTagChangeHandler);
    engine.OnEvent("victim.OnTagValueChanged",
                   [&form](CNObject* object, CNValue::ArgumentList&) { form->RemoveChild(object); });
    FakeTagSource tags;
    tags.Subscribe(victim->GetScriptSubscriber());
    log.clear();
    EXPECT_EQ(tags.Deliver(u"$A", CNValue(1.0)), 1);
    EXPECT_EQ(form->GetChildCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"victim:destroyed"}));
}

TEST(PanelObjectModel, RemoveBreakpointHeaders) {
    struct Case {
        const char16_t* script;
        const char16_t* after;
        bool changed;
    };
    const Case cases[] = {
        {u"[BREAKPOINTS:3,7]event OnInitialize()", u"event OnInitialize()", true},
        {u"[BREAKPOINTS:]", u"", true},
        {u"[BREAKPOINTS:3,7 event OnInitialize()", u"[BREAKPOINTS:3,7 event OnInitialize()", false},
        {u"[breakpoints:1]x", u"[breakpoints:1]x", false},
        {u" [BREAKPOINTS:1]x", u" [BREAKPOINTS:1]x", false},
        {u"", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.script));
        Owned<TestObject> object(new TestObject(u"a"));
        object->SetEventScript(c.script);
        EXPECT_EQ(object->RemoveBreakpointHeaders(), c.changed);
        EXPECT_EQ(object->GetEventScript(), c.after);
    }
}

TEST(PanelObjectModel, RemoveBreakpointHeadersWalksTheSubtree) {
    Owned<TestObject> form(new TestObject(u"form"));
    auto* group = AddNew(form.get(), u"group");
    auto* deep = AddNew(group, u"deep");
    deep->SetEventScript(u"[BREAKPOINTS:2]a]b");
    EXPECT_TRUE(form->RemoveBreakpointHeaders());
    EXPECT_EQ(deep->GetEventScript(), u"a]b");
    EXPECT_FALSE(form->RemoveBreakpointHeaders());
}

TEST(PanelObjectModel, BaseAnswersOfTheHooks) {
    Owned<TestObject> form(new TestObject(u"form"));
    auto* child = AddNew(form.get(), u"child");
    EXPECT_TRUE(child->AcceptsFocusNext());
    EXPECT_TRUE(child->AcceptsFocusPrev());
    EXPECT_FALSE(child->HasPointList());
    EXPECT_FALSE(child->EnterTabStop(false));
    EXPECT_FALSE(child->MoveToNextTabStop());
    EXPECT_EQ(child->GetTabOrderMode(), 0);
    int32_t count = 5;
    std::vector<platform::Point> points;
    child->GetPointList(count, points);
    EXPECT_EQ(count, 0);
    child->SetComment(u"pump 3");
    EXPECT_EQ(child->GetComment(), u"pump 3");
}

TEST(PanelObjectModel, FromObjectAcceptsOnlyPanelObjects) {
    Owned<TestObject> object(new TestObject(u"a"));
    EXPECT_EQ(CNPObject::FromObject(object.get()), object.get());
    EXPECT_EQ(CNPObject::FromObject(nullptr), nullptr);
}
