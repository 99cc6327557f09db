// Script objects compiled by the real parser: names and keys, event and function calls (result
// values, argument counts, by-reference parameters, method fall-back), the object-level name
// look-up, error lines counted in the failing object's own script, and links that survive the
// removal of a parent.
#include <gtest/gtest.h>

#include <charconv>

#include "scriptobj_test_support.h"

namespace {

using namespace scriptobj_test;

// A form with a label and an unnamed panel that holds a button; every script compiled.
class ScriptTree : public ::testing::Test {
protected:
    void Build(std::u16string_view formScript, std::u16string_view labelScript = u"",
               std::u16string_view buttonScript = u"") {
        form = MakeObject(u"form", formScript);
        label = MakeObject(u"label", labelScript, form);
        panel = MakeObject(u"", u"", form);
        button = MakeObject(u"button", buttonScript, panel);
        form->AddProperty(u"Caption", CNValue(u"main"));
        label->AddProperty(u"Text", CNValue(u"hi"));
        button->AddProperty(u"Size", CNValue(3.0));
        root = engine.MakeRoot(form);
        ASSERT_TRUE(script::CompileTree(engine, *root));
        for (CSCObject* s : engine.m_list) EXPECT_EQ(0, s->RunDeclarations());
    }
    ~ScriptTree() override {
        owner.reset();  // the script objects before the objects they point at
        if (form) form->Release();
    }

    std::unique_ptr<TestEngine> owner = std::make_unique<TestEngine>();
    TestEngine& engine = *owner;
    FakeObject* form = nullptr;
    FakeObject* label = nullptr;
    FakeObject* panel = nullptr;
    FakeObject* button = nullptr;
    CSCObject* root = nullptr;
};

TEST_F(ScriptTree, KeysFollowTheNamesAndAnUnnamedObjectTakesItsScriptAddress) {
    Build(u"");
    CSCObject* panelScript = engine.Script(panel);
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof(digits), reinterpret_cast<uintptr_t>(panelScript), 16).ptr;
    const std::string hex(digits, end);
    EXPECT_EQ("form", root->GetPrefix().ToUtf8());
    EXPECT_EQ(root, root->GetRootScript());
    EXPECT_EQ("form.label", engine.Script(label)->GetPrefix().ToUtf8());
    EXPECT_EQ("form." + hex, panelScript->GetPrefix().ToUtf8());
    EXPECT_EQ("form." + hex + ".button", engine.Script(button)->GetPrefix().ToUtf8());
    EXPECT_EQ(root, engine.Script(button)->GetRootScript());

    TestEngine other;
    FakeObject* unnamed = MakeObject(u"", u"");
    EXPECT_EQ("root", other.MakeRoot(unnamed)->GetPrefix().ToUtf8());
    other.RemoveObject(unnamed);
    unnamed->Release();
}

TEST_F(ScriptTree, CallsAnswerTheReturnedValueOrTrue) {
    Build(
        uR"(var count = 0;
var last = 0;
function five() { return 5; }
function none() { five(); }
function empty() { return; }
event OnTwo(a, b) { count = count + 1; last = a + b; })");
    struct Case {
        const char16_t* function;
        const char* value;
    };
    for (const Case& c : {Case{u"five", "5"}, Case{u"none", "T"}, Case{u"empty", "0"}}) {
        CNValue::ArgumentList none;
        EXPECT_EQ(0, root->CallFunction(String(u"form.") + c.function, none)) << exec_test::Utf8(c.function);
        EXPECT_EQ(c.value, Literal(root->GetResultHolder())) << exec_test::Utf8(c.function);
    }

    // A missing event runs nothing and is no failure.
    EXPECT_EQ(0, Call(root, u"OnMissing"));
    EXPECT_EQ("T", Literal(root->GetResultHolder()));

    // Too few arguments: error 19 with the key; the event does not run.
    CNValue one(1.0), two(2.0), three(3.0);
    EXPECT_EQ(1, Call(root, u"OnTwo", {&one}));
    ASSERT_EQ(1u, engine.m_reports.size());
    EXPECT_EQ("Runtime Error|Name : form\nLine : 1\n\nInvalid number of arguments form.OnTwo", engine.m_reports[0]);
    EXPECT_EQ("0", VarLiteral(root, u"count"));

    // More arguments than parameters: the rest stay unbound.
    EXPECT_EQ(0, Call(root, u"OnTwo", {&one, &two, &three}));
    EXPECT_EQ("1", VarLiteral(root, u"count"));
    EXPECT_EQ("3", VarLiteral(root, u"last"));
    EXPECT_EQ(1u, engine.m_reports.size());
}

TEST_F(ScriptTree, ByReferenceParametersChangeTheCallersVariableAndAreUnboundAfterwards) {
    Build(
        uR"(var a = 1;
var b = 1;
function set(&x, y) { x = 10; y = 20; }
event OnGo() { set(a, b); })");
    EXPECT_EQ(0, Call(root, u"OnGo"));
    EXPECT_EQ("10", VarLiteral(root, u"a"));
    EXPECT_EQ("1", VarLiteral(root, u"b"));
    CSCFunctionStatement* set = root->FindFunction(u"form.set");
    ASSERT_NE(nullptr, set);
    EXPECT_EQ(nullptr, set->GetParameters()[0].declaration->GetValue());
    EXPECT_EQ("20", Literal(set->GetParameters()[1].declaration->GetValue()));
}

TEST_F(ScriptTree, AnUndefinedFunctionFallsBackToTheObjectsMethodElseFailsWithItsKey) {
    Build(
        uR"(var total = 0;
event OnSum() { total = Sum(1, 2, 3); }
event OnBad() { Nope(); })");
    EXPECT_EQ(0, Call(root, u"OnSum"));
    EXPECT_EQ("6", VarLiteral(root, u"total"));
    EXPECT_TRUE(engine.m_reports.empty());

    EXPECT_EQ(1, Call(root, u"OnBad"));
    ASSERT_FALSE(engine.m_reports.empty());
    EXPECT_EQ("Runtime Error|Name : form\nLine : 1\n\nUnable to Resolve Identifier form.Nope", engine.m_reports[0]);
}

TEST_F(ScriptTree, NamesResolveInTheOrderOfTheLookUp) {
    Build(
        uR"(var v = 4;
var Caption = 7;
var r = 0;
var o = 0;
event OwnPropertyBeforeVariable() { r = this.Caption; }
event PlainNameIsTheVariable() { r = Caption; }
event ChildProperty() { r = label.Text; }
event ChildThroughThis() { r = this.label.Text; }
event VariableHoldingAnObject() { o = label; r = this.o.Text; }
event ParentOfRoot() { r = parent.Caption; })",
        uR"(var r = 0;
event UpToTheParent() { r = parent.Caption; }
event RootVariable() { r = root.v; })",
        uR"(var r = 0;
event TwoLevelsUp() { r = parent.parent.Caption; }
event OwnPropertyThroughThis() { r = this.Size; })");
    struct Case {
        FakeObject* object;
        const char16_t* event;
        const char* value;  // null: the look-up fails
    };
    const Case cases[] = {
        {form, u"OwnPropertyBeforeVariable", "\"main\""},
        {form, u"PlainNameIsTheVariable", "7"},
        {form, u"ChildProperty", "\"hi\""},
        {form, u"ChildThroughThis", "\"hi\""},
        {form, u"VariableHoldingAnObject", "\"hi\""},
        {form, u"ParentOfRoot", nullptr},
        {label, u"UpToTheParent", "\"main\""},
        {label, u"RootVariable", "4"},
        {button, u"TwoLevelsUp", "\"main\""},
        {button, u"OwnPropertyThroughThis", "3"},
    };
    for (const Case& c : cases) {
        CSCObject* s = engine.Script(c.object);
        engine.m_reports.clear();
        const int32_t r = Call(s, c.event);
        if (c.value) {
            EXPECT_EQ(0, r) << exec_test::Utf8(c.event);
            EXPECT_EQ(c.value, VarLiteral(s, u"r")) << exec_test::Utf8(c.event);
        } else {
            EXPECT_EQ(1, r) << exec_test::Utf8(c.event);
            EXPECT_FALSE(engine.m_reports.empty()) << exec_test::Utf8(c.event);
        }
    }
}

TEST_F(ScriptTree, EventsPutTheStepModeBackToRunAndFunctionsLeaveIt) {
    Build(u"event OnA() { } function f() { }");
    engine.m_state.stepMode = script::kStepOut;
    CNValue::ArgumentList none;
    EXPECT_EQ(0, root->CallFunction(u"form.f", none));
    EXPECT_EQ(script::kStepOut, engine.m_state.stepMode);
    EXPECT_EQ(0, Call(root, u"OnA"));
    EXPECT_EQ(script::kStepRun, engine.m_state.stepMode);
}

TEST_F(ScriptTree, RunTimeErrorsCountLinesInTheFailingObjectsOwnScript) {
    // The label compiles before the form (children first), so the tokenizer of a shared compile
    // would hold the form's one-line script when the label fails on its line 4.
    Build(u"var r = 0;", u"var r = 0;\n\nevent OnA() {\n  r = missing + 1;\n}");
    EXPECT_EQ(1, Call(engine.Script(label), u"OnA"));
    ASSERT_FALSE(engine.m_reports.empty());
    EXPECT_EQ("Runtime Error|Name : label\nLine : 4\n\nUnable to Resolve Identifier missing", engine.m_reports[0]);

    // The same after an object compiled later.
    FakeObject* late = MakeObject(u"late", u"var x = 1;", form);
    ASSERT_TRUE(script::CompileObject(engine, *root, late));
    engine.m_reports.clear();
    EXPECT_EQ(1, Call(engine.Script(label), u"OnA"));
    ASSERT_FALSE(engine.m_reports.empty());
    EXPECT_EQ("Runtime Error|Name : label\nLine : 4\n\nUnable to Resolve Identifier missing", engine.m_reports[0]);
}

TEST_F(ScriptTree, ChildrenOfTheSameNameAreFoundInRegistrationOrderAndLinksSurviveRemoval) {
    Build(u"var X = 1;", u"var r = 0;\nevent OnUp() { r = parent.X; }");
    FakeObject* twin = MakeObject(u"label", u"", form);
    ASSERT_TRUE(script::CompileObject(engine, *root, twin));
    CSCObject* first = engine.Script(label);
    EXPECT_EQ(first, root->FindChild(u"label"));
    engine.RemoveObject(label);
    EXPECT_EQ(engine.Script(twin), root->FindChild(u"label"));

    // The root goes first: its children keep no link to it.
    CSCObject* buttonScript = engine.Script(button);
    CSCObject* panelScript = engine.Script(panel);
    engine.RemoveObject(form);
    EXPECT_EQ(nullptr, panelScript->GetParentScript());
    EXPECT_EQ(nullptr, panelScript->GetRootScript());
    EXPECT_EQ(nullptr, buttonScript->GetRootScript());
    EXPECT_EQ(panelScript, buttonScript->GetParentScript());
}

TEST(ScriptObject, AFunctionRefusedAsDuplicateStaysAliveForItsParser) {
    TestEngine engine;
    FakeObject* form = MakeObject(u"form", u"");
    CSCObject* root = engine.MakeRoot(form);
    auto* first = new CSCFunctionStatement(root->GetStepState());
    first->SetText2(u"form.f");
    auto* second = new CSCFunctionStatement(root->GetStepState());
    second->SetText2(u"form.f");
    EXPECT_TRUE(root->AddFunction(first));
    EXPECT_TRUE(root->AddFunction(second));
    EXPECT_EQ(first, root->FindFunction(u"form.f"));
    EXPECT_TRUE(second->AddChild(new CSCNOPStatement(root->GetStepState())));  // still usable
    EXPECT_FALSE(root->AddFunction(nullptr));
    engine.RemoveObject(form);
    form->Release();
}

}  // namespace
