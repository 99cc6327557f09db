// Events of panel objects: the common table and its lookups, the switches that silence events,
// the order and write-back of arguments, compiling scripts and the handler flags, and handlers
// that remove their own object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects_test_support.h"

using namespace objects_test;

namespace {

// An object in a view with an engine; the tree's top is released at the end.
struct EventFixture {
    EventFixture() {
        view.engine = &engine;
        form->AttachToView(nullptr, &view, false);
        object = AddNew(form.get(), u"obj", &log);
        object->AttachToView(nullptr, &view, false);
        log.clear();
    }

    FakeEngine engine;
    FakeView view;
    std::vector<std::string> log;
    Owned<TestObject> form{new TestObject(u"form", &log)};
    TestObject* object = nullptr;
};

std::string Text(const char16_t* text) { return text ? Utf8(text) : "<none>"; }

}  // namespace

TEST(PanelObjectEvents, CommonTableHasTheTwentyEventsInOrder) {
    const char* expected[][2] = {
        {"OnInitialize", "<none>"},     {"OnTerminate", "<none>"},       {"OnLogin", "login,level"},
        {"OnFocusIn", "<none>"},        {"OnFocusOut", "<none>"},        {"OnKeyDown", "keycode,flag"},
        {"OnKeyUp", "keycode,flag"},    {"OnMouseIn", "<none>"},         {"OnMouseMove", "<none>"},
        {"OnMouseOut", "<none>"},       {"OnMouseDown", "button"},       {"OnMouseUp", "button"},
        {"OnMouseDblClick", "button"},  {"OnHeartBeat", "<none>"},       {"OnTagValueChanged", "tagname,value"},
        {"OnTimer", "timerid,counter"}, {"OnAnimateStart", "msg"},       {"OnAnimateDone", "state,msg"},
        {"OnShowToolTip", "&text"},     {"OnCommonEvent", "name,value"},
    };
    Owned<TestObject> object(new TestObject(u"obj"));
    ASSERT_EQ(object->GetEventCount(), 20);
    const CNObject::EVENTINFO* table = object->GetEventTable();
    for (int32_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(table[i].category), "Common");
        EXPECT_EQ(Text(table[i].name), expected[i][0]);
        EXPECT_EQ(Text(table[i].parameters), expected[i][1]);
        EXPECT_EQ(Text(object->GetEventName(i)), expected[i][0]);
    }
    EXPECT_EQ(object->GetEventName(-1), nullptr);
    EXPECT_EQ(object->GetEventName(20), nullptr);
}

TEST(PanelObjectEvents, LookupComparesWholeNamesWithCase) {
    Owned<TestObject> object(new TestObject(u"obj"));
    struct Case {
        const char16_t* name;
        int32_t index;
        const char* parameters;
    };
    const Case cases[] = {
        {u"OnMouseDown", 10, "button"},
        {u"OnShowToolTip", 18, "&text"},
        {u"OnHeartBeat", 13, "<none>"},
        {u"onmousedown", -1, nullptr},
        {u"OnMouse", -1, nullptr},
        {u"OnMouseDownX", -1, nullptr},
        {u"", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        EXPECT_EQ(object->FindEventIndex(c.name), c.index);
        const char16_t* parameters = u"untouched";
        const CNObject::EVENTINFO* record = object->FindEventInfo(c.name, &parameters);
        if (c.index < 0) {
            EXPECT_EQ(record, nullptr);
            EXPECT_EQ(Text(parameters), "untouched");
        } else {
            EXPECT_EQ(record, object->GetEventTable() + c.index);
            EXPECT_EQ(Text(parameters), c.parameters);
        }
    }
    // The out parameter is optional.
    EXPECT_NE(object->FindEventInfo(u"OnTimer", nullptr), nullptr);
}

TEST(PanelObjectEvents, SwitchesAndAMissingEngineSilenceEvents) {
    struct Case {
        const char* name;
        bool attach;         // the object has a view
        bool engine;         // the view has an engine
        bool objectEnabled;  // the object's EnabledEvent
        int root;            // 0 no root, 1 root enabled, 2 root disabled
        bool delivered;
    };
    const Case cases[] = {
        {"no view", false, true, true, 0, false},         {"view without engine", true, false, true, 0, false},
        {"object disabled", true, true, false, 1, false}, {"root disabled", true, true, true, 2, false},
        {"no root", true, true, true, 0, true},           {"root enabled", true, true, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEngine engine;
        FakeView view;
        view.engine = c.engine ? &engine : nullptr;
        Owned<TestObject> root(new TestObject(u"root"));
        root->SetEnabledEvent(c.root != 2);
        view.root = c.root ? root.get() : nullptr;
        Owned<TestObject> object(new TestObject(u"obj"));
        if (c.attach) object->AttachToView(nullptr, &view, false);
        object->SetEnabledEvent(c.objectEnabled);

        CNValue value(1.0);
        EXPECT_TRUE(object->CallEvent(u"OnCommonEvent", {&value}));
        // The lifecycle raises through the same gate.
        object->Initialize(false);
        const std::vector<std::string> expected =
            c.delivered ? std::vector<std::string>{"obj.OnCommonEvent(1)", "obj.OnInitialize()"}
                        : std::vector<std::string>{};
        EXPECT_EQ(engine.TakeCalls(), expected);
    }
}

TEST(PanelObjectEvents, ArgumentsReachTheEngineInCallOrderFirstAtTheBack) {
    EventFixture f;
    CNValue a(1.0), b(2.0), c(3.0);
    std::vector<CNValue*> seen;
    f.engine.OnEvent("obj.OnTimer", [&](CNObject* object, CNValue::ArgumentList& arguments) {
        EXPECT_EQ(object, f.object);
        seen.assign(arguments.begin(), arguments.end());
    });
    EXPECT_TRUE(f.object->CallEvent(u"OnTimer", {&a, &b}));
    EXPECT_EQ(seen, (std::vector<CNValue*>{&b, &a}));
    // A null pointer ends the values.
    EXPECT_TRUE(f.object->CallEvent(u"OnTimer", {&a, nullptr, &c}));
    EXPECT_EQ(seen, (std::vector<CNValue*>{&a}));
    EXPECT_TRUE(f.object->CallEvent(u"OnTimer", {}));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(f.engine.TakeCalls(), (std::vector<std::string>{"obj.OnTimer(1,2)", "obj.OnTimer(1)", "obj.OnTimer()"}));
}

TEST(PanelObjectEvents, ByReferenceParameterWritesIntoTheCallersValue) {
    EventFixture f;
    f.engine.OnEvent("obj.OnShowToolTip", [](CNObject*, CNValue::ArgumentList& arguments) {
        ASSERT_EQ(arguments.size(), 1u);
        arguments.back()->SetString(u"from the handler");
    });
    CNValue text(u"before");
    f.object->CallEvent(u"OnShowToolTip", {&text});
    EXPECT_EQ(text.GetText().ToUtf8(), "from the handler");
}

TEST(PanelObjectEvents, CallEventWithScriptSkipsTheSwitches) {
    EventFixture f;
    FakeEngine other;
    Owned<TestObject> root(new TestObject(u"root"));
    root->SetEnabledEvent(false);
    f.view.root = root.get();
    f.object->SetEnabledEvent(false);
    CNValue a(5.0);
    EXPECT_TRUE(f.object->CallEventWithScript(&other, u"OnInitializeRoot", {&a}));
    EXPECT_TRUE(f.object->CallEventWithScript(nullptr, u"OnInitializeRoot", {&a}));
    EXPECT_EQ(other.TakeCalls(), (std::vector<std::string>{"obj.OnInitializeRoot(5)"}));
    EXPECT_TRUE(f.engine.TakeCalls().empty());

    // An object that has never seen a view takes the given engine too.
    Owned<TestObject> loose(new TestObject(u"loose"));
    loose->CallEventWithScript(&other, u"OnX", {});
    EXPECT_EQ(other.TakeCalls(), (std::vector<std::string>{"loose.OnX()"}));
}

TEST(PanelObjectEvents, FireExpressionValueChangedHandsNameValueAndFlag) {
    EventFixture f;
    CNValue value(4.0);
    f.engine.OnEvent("obj.OnExpressionValueChanged", [&](CNObject*, CNValue::ArgumentList& arguments) {
        ASSERT_EQ(arguments.size(), 3u);
        EXPECT_EQ(arguments[2]->GetText().ToUtf8(), "expr1");
        EXPECT_EQ(arguments[1], &value);
        EXPECT_TRUE(arguments[0]->IsBoolAt(0));
        EXPECT_EQ(arguments[0]->GetBool(), 1);
    });
    f.object->FireExpressionValueChanged(u"expr1", value, true);
    EXPECT_EQ(f.engine.TakeCalls().size(), 1u);
}

TEST(PanelObjectEvents, HasEventHandlerAsksTheEngine) {
    EventFixture f;
    f.engine.Declare("obj.OnHeartBeat");
    EXPECT_TRUE(f.object->HasEventHandler(u"OnHeartBeat"));
    EXPECT_FALSE(f.object->HasEventHandler(u"OnTimer"));
    Owned<TestObject> loose(new TestObject(u"obj"));
    EXPECT_FALSE(loose->HasEventHandler(u"OnHeartBeat"));
}

TEST(PanelObjectEvents, RegisterScriptCompilesTheSubtreeAndSetsTheHandlerFlags) {
    constexpr uint32_t kHandlers = CNPObject::kFlagHeartBeatHandler | CNPObject::kFlagTagChangeHandler;
    FakeEngine engine;
    FakeView view;
    Owned<TestObject> top(new TestObject(u"top"));
    auto* a = AddNew(top.get(), u"a");
    auto* a1 = AddNew(a, u"a1");
    auto* b = AddNew(top.get(), u"b");
    top->AttachToView(nullptr, &view, true);

    // Without an engine nothing happens.
    a->SetFlags(true, kHandlers);
    EXPECT_TRUE(top->RegisterScript());
    EXPECT_EQ(a->GetFlags() & kHandlers, kHandlers);

    view.engine = &engine;
    engine.Declare("a.OnTagValueChanged");
    engine.Declare("a1.OnHeartBeat");
    engine.Declare("b.OnHeartBeat");
    engine.Declare("b.OnTagValueChanged");
    EXPECT_TRUE(top->RegisterScript());
    EXPECT_EQ(engine.Added(), (std::vector<std::string>{"top", "a", "a1", "b"}));
    EXPECT_EQ(top->GetFlags() & kHandlers, 0u);
    EXPECT_EQ(a->GetFlags() & kHandlers, CNPObject::kFlagTagChangeHandler);
    EXPECT_EQ(a1->GetFlags() & kHandlers, CNPObject::kFlagHeartBeatHandler);
    EXPECT_EQ(b->GetFlags() & kHandlers, kHandlers);

    // A handler the script gains later is not seen until the next registration.
    engine.Declare("top.OnHeartBeat");
    EXPECT_EQ(top->GetFlags() & kHandlers, 0u);
    top->RegisterScript();
    EXPECT_EQ(top->GetFlags() & kHandlers, CNPObject::kFlagHeartBeatHandler);
}

TEST(PanelObjectEvents, AttachChildRegistersTheChild) {
    EventFixture f;
    f.engine.Declare("late.OnHeartBeat");
    auto* child = new TestObject(u"late");
    child->AttachToView(nullptr, &f.view, false);
    EXPECT_TRUE(f.object->AttachChild(child));
    EXPECT_EQ(f.engine.Added().back(), "late");
    EXPECT_TRUE(child->GetFlags() & CNPObject::kFlagHeartBeatHandler);
}

TEST(PanelObjectEvents, HandlerMayRemoveItsOwnObject) {
    // The parent holds the only reference; the handler takes it away while the event runs.
    struct Case {
        const char* name;
        void (*raise)(TestObject* object);
    };
    const Case cases[] = {
        {"CallEvent", [](TestObject* o) { o->CallEvent(u"OnCommonEvent", {}); }},
        {"CallEventWithScript", [](TestObject* o) { o->CallEventWithScript(o->GetScript(), u"OnCommonEvent", {}); }},
        {"FireExpressionValueChanged",
         [](TestObject* o) {
             CNValue value(1.0);
             o->FireExpressionValueChanged(u"e", value, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventFixture f;
        bool stillThere = false;
        auto remove = [&](CNObject* object, CNValue::ArgumentList&) {
            f.form->RemoveChild(object);
            // Still alive while the handler runs.
            stillThere = object->GetName().ToUtf8() == "obj";
        };
        f.engine.OnEvent("obj.OnCommonEvent", remove);
        f.engine.OnEvent("obj.OnExpressionValueChanged", remove);
        c.raise(f.object);
        EXPECT_TRUE(stillThere);
        EXPECT_EQ(f.form->GetChildCount(), 0);
        EXPECT_EQ(f.log, (std::vector<std::string>{"obj:destroyed"}));
    }
}
