// The engine facade on a small project tree: start-up (compile order, declarations once, the
// root renamed while the keys keep its old name, the result), event and function calls with
// their answers, calls by key, objects added and removed through the tree, unknown objects,
// and the hexadecimal handle texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "engine_test_support.h"
#include "script/debugger/debugger.h"
#include "script/function_name_list.h"
#include "script/script_engine_hex.h"

namespace {

using namespace engine_test;

// proj (Root) > main (Form) > lbl (Label) > dot (Shape); every declaration counts its run.
class EngineStart : public EngineFixture {
protected:
    void Build(std::u16string_view rootScript = u"var t = Tick();\nvar v = 4;",
               std::u16string_view formScript = u"var t = Tick();",
               std::u16string_view labelScript = u"var t = Tick();\nfunction Get() { return root.v + parent.Size; }",
               std::u16string_view dotScript = u"var t = Tick();") {
        proj = Make(u"Root", u"proj", rootScript);
        form = Make(u"Form", u"main", formScript, proj);
        label = Make(u"Label", u"lbl", labelScript, form);
        dot = Make(u"Shape", u"dot", dotScript, label);
        form->AddProperty(u"Size", CNValue(3.0));
    }

    Obj* proj = nullptr;
    Obj* form = nullptr;
    Obj* label = nullptr;
    Obj* dot = nullptr;
};

TEST_F(EngineStart, TheRootIsRenamedWhileTheKeysKeepItsOldNameAndDeclarationsRunOnce) {
    Build();
    ASSERT_TRUE(impl->Initialize(proj, 0));
    EXPECT_EQ(proj, impl->GetHost());
    EXPECT_EQ("root", proj->GetName().ToUtf8());
    std::vector<std::string> keys;
    for (CSCObject* s : impl->GetScriptObjects()) keys.push_back(s->GetPrefix().ToUtf8());
    EXPECT_EQ((std::vector<std::string>{"proj", "proj.main", "proj.main.lbl", "proj.main.lbl.dot"}), keys);

    // The dotted names go through the links, not through the names.
    EXPECT_EQ("7", Result(label, u"Get"));
    CNValue::ArgumentList none;
    CNValue result;
    EXPECT_TRUE(impl->CallEventByName(u"proj.main.lbl", u"Get", none, result));
    EXPECT_EQ(7.0, result.GetNumber(0));
    EXPECT_FALSE(impl->CallEventByName(u"root.main.lbl", u"Get", none, result));
    EXPECT_FALSE(impl->CallEventByName(u"lbl", u"Get", none, result));

    // Each declaration ran once; an object added later runs only its own.
    for (Obj* o : {proj, form, label, dot}) EXPECT_EQ(1, o->Ticks()) << o->GetName().ToUtf8();
    Obj* late = Make(u"Label", u"late", u"var t = Tick();", form);
    EXPECT_EQ("proj.main.late", impl->FindScript(late)->GetPrefix().ToUtf8());
    EXPECT_EQ(1, late->Ticks());
    for (Obj* o : {proj, form, label, dot}) EXPECT_EQ(1, o->Ticks()) << o->GetName().ToUtf8();
    EXPECT_TRUE(sink.m_reports.empty());
}

TEST_F(EngineStart, ChildrenCompileBeforeTheirParentAndOnlyTheRootsFailureOrADeclarationFailsTheStart) {
    struct Case {
        const char* name;
        const char16_t* rootScript;
        const char16_t* formScript;
        bool started;
        std::vector<std::string> failedObjects;  // in report order
    };
    const Case cases[] = {
        {"all compile", u"var v = 1;", u"var t = 1;", true, {}},
        {"children first", u"var v = ;", u"var t = ;", false, {"main", "root"}},
        {"a child's failure", u"var v = 1;", u"var t = ;", true, {"main"}},
        {"a declaration fails", u"var v = nothing + 1;", u"var t = 1;", false, {"root"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNScriptImpl* own = CreateScriptEngine();
        RecordingSink reports;
        own->SetErrorSink(&reports);
        Obj* p = new Obj(nullptr, u"Root", u"proj", nullptr);
        p->SetEventScript(c.rootScript);
        Obj* f = new Obj(nullptr, u"Form", u"main", nullptr);
        f->SetEventScript(c.formScript);
        p->AddChild(f);
        EXPECT_EQ(c.started, own->Initialize(p, 0));
        std::vector<std::string> names;
        for (const std::string& r : reports.m_reports) {
            const size_t at = r.find("Name : ");
            names.push_back(r.substr(at + 7, r.find('\n', at) - at - 7));
        }
        EXPECT_EQ(c.failedObjects, names);
        own->Terminate();
        p->Release();
    }
}

TEST_F(EngineStart, EventsAndFunctionsAnswerWhatTheScriptDid) {
    Build(
        u"var n = 0;\n"
        u"event OnCount(k) { n = n + k; }\n"
        u"event OnFail() { n = missing; }\n"
        u"function Five() { return 5; }\n"
        u"function NoReturn() { n = n + 100; }");
    ASSERT_TRUE(impl->Initialize(proj, 0));
    CNValue two(2.0);
    CNValue::ArgumentList arguments{&two};
    EXPECT_TRUE(impl->TryCallEvent(proj, u"OnCount", arguments));
    EXPECT_EQ("2", Var(proj, u"n"));
    // The objects' own form of the call.
    CNValue::ArgumentList again{&two};
    engine->CallEvent(proj, u"OnCount", again);
    EXPECT_EQ("4", Var(proj, u"n"));

    // A missing event runs nothing and is no failure, but there is no handler for it.
    EXPECT_TRUE(Event(proj, u"OnMissing"));
    EXPECT_FALSE(impl->HasEventHandler(proj, u"OnMissing"));
    EXPECT_TRUE(impl->HasEventHandler(proj, u"OnCount"));
    EXPECT_FALSE(Event(proj, u"OnFail"));
    EXPECT_EQ(1u, sink.m_reports.size());

    EXPECT_EQ("5", Result(proj, u"Five"));
    EXPECT_EQ("T", Result(proj, u"NoReturn"));
    // No script function: the object's method answers, else the call fails with a report.
    EXPECT_EQ("14", Result(proj, u"Twice", {7}));
    EXPECT_EQ("failed", Result(proj, u"Nope"));
    EXPECT_EQ(2u, sink.m_reports.size());
    // The caller's holder is handed back: the script object keeps none.
    EXPECT_EQ(nullptr, impl->FindScript(proj)->GetResultHolder());
}

// A method of the object runs a function of the same script with a result of its own while a
// call of that script is running: the running call still answers its own value.
TEST_F(EngineStart, ACallWithAResultInsideARunningCallLeavesThatCallsValue) {
    Build(
        u"var n = 0;\n"
        u"function Hop() { n = n + 1; return 9; }\n"
        u"function Run() { var x = Hook(); return 5; }\n"
        u"function Inner() { Hook(); return 7; }\n"
        u"function Outer() { return Inner() + 1; }\n"
        u"event OnGo() { n = Twice(Inner()); }");
    std::vector<std::string> hops;
    proj->m_onHook = [&] {
        CNValue::ArgumentList none;
        CNValue result;
        hops.push_back(impl->CallEventWithResult(proj, u"Hop", none, result)
                           ? result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8()
                           : "failed");
    };
    ASSERT_TRUE(impl->Initialize(proj, 0));
    EXPECT_EQ("5", Result(proj, u"Run"));
    EXPECT_EQ("8", Result(proj, u"Outer"));
    EXPECT_TRUE(Event(proj, u"OnGo"));
    EXPECT_EQ("14", Var(proj, u"n"));
    EXPECT_EQ((std::vector<std::string>{"9", "9", "9"}), hops);
    EXPECT_TRUE(sink.m_reports.empty());
}

TEST_F(EngineStart, ObjectsTheEngineDoesNotKnowAnswerFalse) {
    Build();
    Obj* stray = Make(u"Label", u"stray", u"event OnA() { }");
    Obj* orphan = Make(u"Label", u"orphan", u"event OnA() { }", stray);
    ASSERT_TRUE(impl->Initialize(proj, 0));
    CNValue::ArgumentList none;
    CNValue result;
    for (CNObject* o :
         {static_cast<CNObject*>(stray), static_cast<CNObject*>(orphan), static_cast<CNObject*>(nullptr)}) {
        EXPECT_FALSE(impl->TryCallEvent(o, u"OnA", none));
        EXPECT_FALSE(impl->CallEventWithResult(o, u"OnA", none, result));
        EXPECT_FALSE(impl->HasEventHandler(o, u"OnA"));
        EXPECT_FALSE(impl->TryRemoveObject(o));
        EXPECT_EQ(nullptr, impl->FindScriptObject(o));
    }
    // Its parent has no script object.
    EXPECT_FALSE(impl->TryAddObject(orphan));
    stray->Release();
}

TEST_F(EngineStart, TheHandlerCheckFindsTheObjectsOwnEventsWhateverTheKeysLength) {
    // Keys from a few units to beyond any short buffer, among few functions and among many: the
    // object's own event, never a neighbour's, a prefix of it or one that is longer.
    const std::u16string names[] = {u"k", std::u16string(60, u'n'), std::u16string(126, u'n'),
                                    std::u16string(300, u'n')};
    Build();
    ASSERT_TRUE(impl->Initialize(proj, 0));
    for (const bool many : {false, true}) {
        std::u16string more;
        for (int i = 0; many && i < 12; ++i)
            more += u"function F" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"() { }\n";
        for (const std::u16string& name : names) {
            const std::u16string own = name + (many ? u"m" : u"");
            Obj* object = Make(u"Label", own, more + u"function OnA() { }\nfunction OnAB() { }", form);
            Obj* neighbour = Make(u"Label", own + u"x", more + u"function OnC() { }", form);
            SCOPED_TRACE(std::to_string(own.size()) + (many ? " many" : " few"));
            EXPECT_TRUE(impl->HasEventHandler(object, u"OnA"));
            EXPECT_TRUE(impl->HasEventHandler(object, u"OnAB"));
            EXPECT_FALSE(impl->HasEventHandler(object, u"On"));
            EXPECT_FALSE(impl->HasEventHandler(object, u"OnABC"));
            EXPECT_FALSE(impl->HasEventHandler(object, u"OnC"));
            EXPECT_TRUE(impl->HasEventHandler(neighbour, u"OnC"));
            EXPECT_FALSE(impl->HasEventHandler(neighbour, u"OnA"));
            EXPECT_FALSE(impl->HasEventHandler(object, std::u16string(200, u'O')));
        }
    }
    EXPECT_TRUE(sink.m_reports.empty());
}

TEST_F(EngineStart, TheTreeAddsAndRemovesScriptObjectsAndARemovalLeavesTheChildrenAlone) {
    Build();
    ASSERT_TRUE(impl->Initialize(proj, 0));
    Obj* added = Make(u"Label", u"added", u"var x = 1;\nfunction Get() { x = x + 1; return x; }", form);
    EXPECT_EQ("2", Result(added, u"Get"));

    // The engine forgets exactly the object it is told about.
    EXPECT_TRUE(impl->TryRemoveObject(label));
    EXPECT_EQ(nullptr, impl->FindScript(label));
    ASSERT_NE(nullptr, impl->FindScript(dot));
    EXPECT_EQ(nullptr, impl->FindScript(dot)->GetParent());
    EXPECT_EQ("failed", Result(label, u"Get"));

    // Removing from the tree drops the script objects of the subtree, the deepest first.
    EXPECT_TRUE(form->RemoveChild(added));
    EXPECT_EQ(nullptr, impl->FindScript(added));
    EXPECT_TRUE(proj->RemoveChild(form));
    EXPECT_EQ(nullptr, impl->FindScript(dot));
    EXPECT_EQ(nullptr, impl->FindScript(form));
    EXPECT_EQ(1u, impl->GetScriptObjects().size());
}

TEST_F(EngineStart, ScriptsAtRestAnswerByTheirKeysAlsoAfterTheirParentWent) {
    Build(u"function Top() { return 1; }", u"function Form() { return 2; }", u"function Get() { return 3; }",
          u"function Dot() { return 4; }");
    ASSERT_TRUE(impl->Initialize(proj, 0));
    ASSERT_TRUE(impl->FindScript(dot)->IsResting());
    const auto byName = [&](std::u16string_view key, std::u16string_view name) {
        CNValue::ArgumentList none;
        CNValue result;
        if (!impl->CallEventByName(key, name, none, result)) return std::string("failed");
        return result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
    };
    // Keys of the same length that differ in the object's own name or in a parent's.
    EXPECT_EQ("failed", byName(u"proj.main.lbl.dox", u"Dot"));
    EXPECT_EQ("failed", byName(u"proj.main.lbx.dot", u"Dot"));
    EXPECT_EQ("failed", byName(u"proj.main.lbl.do", u"Dot"));
    EXPECT_TRUE(impl->FindScript(dot)->IsResting());
    EXPECT_EQ("3", byName(u"proj.main.lbl", u"Get"));
    EXPECT_TRUE(impl->FindScript(dot)->IsResting());

    // The parent's script goes while the child's rests: the child keeps its key.
    EXPECT_TRUE(impl->TryRemoveObject(label));
    ASSERT_EQ(nullptr, impl->FindScript(dot)->GetParent());
    EXPECT_EQ("proj.main.lbl.dot", impl->FindScript(dot)->GetPrefix().ToUtf8());
    EXPECT_EQ("4", byName(u"proj.main.lbl.dot", u"Dot"));
    EXPECT_EQ("4", Result(dot, u"Dot"));
    EXPECT_TRUE(sink.m_reports.empty()) << sink.m_reports[0];
}

TEST_F(EngineStart, ScriptsAtRestWithTheSameFunctionNamesShareOneListUntilTheLastGoes) {
    const size_t before = script::FunctionNameList::ListsKept();
    Build(u"function Other() { return 1; }", u"function A() { return 2; }\nfunction B() { return 3; }",
          u"function B() { return 4; }\nfunction A() { return 5; }",
          u"function A() { return 6; }\nfunction Bb() { return 7; }");
    ASSERT_TRUE(impl->Initialize(proj, 0));
    for (Obj* o : {proj, form, label, dot}) ASSERT_TRUE(impl->FindScript(o)->IsResting()) << o->GetName().ToUtf8();
    // The form's and the label's names, in another order in their texts, are one list.
    EXPECT_EQ(before + 3, script::FunctionNameList::ListsKept());
    const std::vector<std::tuple<Obj*, std::u16string_view, bool>> checks = {
        {form, u"A", true},     {form, u"B", true},  {form, u"Bb", false}, {label, u"A", true},
        {label, u"B", true},    {dot, u"Bb", true},  {dot, u"B", false},   {dot, u"A", true},
        {proj, u"Other", true}, {proj, u"A", false}, {label, u"Ab", false}};
    for (const auto& [object, name, has] : checks) {
        EXPECT_EQ(has, impl->HasEventHandler(object, name)) << object->GetName().ToUtf8() << " " << has;
    }
    // One of the two wakes: the other keeps the list and answers from it.
    EXPECT_EQ("4", Result(label, u"B"));
    EXPECT_FALSE(impl->FindScript(label)->IsResting());
    EXPECT_TRUE(impl->FindScript(form)->IsResting());
    EXPECT_TRUE(impl->HasEventHandler(form, u"B"));
    EXPECT_EQ(before + 3, script::FunctionNameList::ListsKept());
    EXPECT_EQ("2", Result(form, u"A"));
    EXPECT_EQ(before + 2, script::FunctionNameList::ListsKept());
    // The dot's script goes with the form: its list with it.
    EXPECT_TRUE(proj->RemoveChild(form));
    EXPECT_EQ(before + 1, script::FunctionNameList::ListsKept());
    EXPECT_EQ("1", Result(proj, u"Other"));
    EXPECT_EQ(before, script::FunctionNameList::ListsKept());
    EXPECT_TRUE(sink.m_reports.empty()) << sink.m_reports[0];
}

TEST_F(EngineStart, FunctionNamesOfAnyLettersAnswerTheHandlerCheckAtRestOrWhole) {
    Build(u"function Top() { return 1; }", u"function Form() { return 2; }",
          u"function \u00DCber() { return 3; }\nfunction G\u00FCt() { return 5; }",
          u"function \u03A9mega() { return 4; }");
    ASSERT_TRUE(impl->Initialize(proj, 0));
    // Names of one byte a unit rest; a name beyond keeps its script whole.
    EXPECT_TRUE(impl->FindScript(label)->IsResting());
    EXPECT_FALSE(impl->FindScript(dot)->IsResting());
    const std::vector<std::pair<std::u16string_view, bool>> labelChecks = {
        {u"\u00DCber", true}, {u"G\u00FCt", true},    {u"Uber", false},      {u"\u00FCber", false},
        {u"\u00DCbe", false}, {u"\u00DCberr", false}, {u"\u01DCber", false},
    };
    for (const auto& [name, has] : labelChecks) EXPECT_EQ(has, impl->HasEventHandler(label, name)) << has;
    EXPECT_TRUE(impl->HasEventHandler(dot, u"\u03A9mega"));
    EXPECT_FALSE(impl->HasEventHandler(dot, u"\u00A9mega"));
    EXPECT_TRUE(impl->FindScript(label)->IsResting());
    EXPECT_EQ("3", Result(label, u"\u00DCber"));
    EXPECT_EQ("5", Result(label, u"G\u00FCt"));
    EXPECT_EQ("4", Result(dot, u"\u03A9mega"));
    EXPECT_TRUE(sink.m_reports.empty()) << sink.m_reports[0];
}

// Tells what the debugger told its dialog.
class ListeningDialog final : public IQMDebugger {
public:
    void Trace(const String&) override {}
    void Break(CNObject*, int32_t, int32_t* stepMode) override { *stepMode = 0; }
    void ObjectAdded(CNObject* object, IQMDebuggerCallback*) override {
        events.push_back("added:" + object->GetName().ToUtf8());
    }
    void ObjectRemoved(CNObject* object) override { events.push_back("removed:" + object->GetName().ToUtf8()); }
    std::vector<std::string> events;
};

TEST_F(EngineStart, TheDebuggerListsTheCompiledScriptsWhenAskedAndFollowsThemWhileShown) {
    Build(u"function R() { return 1; }", u"var f = 2;", u"function Get( { }", u"function Dot() { return 4; }");
    impl->Initialize(proj, 0);
    CQMDebugger& debugger = *impl->GetDebugger();
    const auto listed = [&] {
        std::vector<std::string> names;
        for (const auto& [object, callback] : debugger.GetObjects()) {
            EXPECT_EQ(impl->FindScript(object)->GetDebuggerCallback(), callback);
            names.push_back(object->GetName().ToUtf8());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    // The label's script did not compile: it was never entered.
    using Names = std::vector<std::string>;
    EXPECT_EQ(nullptr, debugger.FindCallback(label));
    EXPECT_EQ(impl->FindScript(dot)->GetDebuggerCallback(), debugger.FindCallback(dot));
    EXPECT_EQ((Names{"dot", "main", "root"}), listed());

    ListeningDialog dialog;
    debugger.SetDebugger(&dialog);
    Obj* added = Make(u"Label", u"added", u"function A() { return 5; }", form);
    EXPECT_TRUE(form->RemoveChild(added));
    EXPECT_EQ((Names{"added:added", "removed:added"}), dialog.events);
    EXPECT_EQ((Names{"dot", "main", "root"}), listed());
    debugger.SetDebugger(nullptr);

    // Changes while nobody looks show at the next look.
    Obj* later = Make(u"Label", u"later", u"function A() { return 6; }", form);
    EXPECT_TRUE(impl->TryRemoveObject(dot));
    EXPECT_EQ((Names{"later", "main", "root"}), listed());
    EXPECT_EQ(nullptr, debugger.FindCallback(dot));
    EXPECT_EQ(impl->FindScript(later)->GetDebuggerCallback(), debugger.FindCallback(later));
    EXPECT_EQ((Names{"added:added", "removed:added"}), dialog.events);
}

TEST_F(EngineStart, ModeAndDebuggingSwitchesAreKept) {
    EXPECT_EQ(0, impl->GetMode());
    EXPECT_EQ(3, impl->SetMode(3));
    EXPECT_EQ(3, impl->GetMode());
    EXPECT_TRUE(impl->IsEnabled());
    EXPECT_EQ(1, impl->Enable(false));
    EXPECT_FALSE(impl->IsEnabled());
    EXPECT_TRUE(impl->GetStepState()->debuggingOff);
    impl->Enable(true);
    EXPECT_FALSE(impl->GetStepState()->debuggingOff);
}

TEST(HexHandles, AreWrittenWithEveryDigitAndReadBackWhole) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(&address);
    EXPECT_EQ(address, ParseHexNumber(FormatHexPointer(address).view()));
    EXPECT_EQ(std::string(2 * sizeof(uintptr_t) - 2, '0') + "AB", FormatHexPointer(0xAB).ToUtf8());
    struct Case {
        const char16_t* text;
        uintptr_t value;
    };
    const Case cases[] = {
        {u"1f", 0x1F},   {u"  \t00C0FFEEz", 0xC0FFEE},
        {u"0x10", 0x10}, {u"0xg", 0},
        {u"", 0},        {u"zz", 0},
        {u"7 8", 7},     {u"FFFFFFFFFFFFFFFFFF", std::numeric_limits<uintptr_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, ParseHexNumber(c.text)) << platform::Utf16ToUtf8(c.text);
}

}  // namespace
