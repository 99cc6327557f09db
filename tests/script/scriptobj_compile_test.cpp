// Compiling script objects: children before their parent, failures that stop only their own
// object, declarations run by an object's own compile but not by the tree's, debugger
// registration after success, and the saved breakpoint prefix (read, stripped, applied).
#include <gtest/gtest.h>

#include "script/debugger/breakpoint_list.h"
#include "scriptobj_test_support.h"

namespace {

using namespace scriptobj_test;

class Compile : public ::testing::Test {
protected:
    ~Compile() override {
        owner.reset();
        if (form) form->Release();
    }
    // The real parse, with the order of the objects it was asked for.
    script::ParseScript Recording() {
        return [this](CQMTokenizer& tokenizer, CSCObject& s) {
            order.push_back(s.GetName().ToUtf8());
            return script::ParseWithObjectParser(tokenizer, s);
        };
    }

    std::unique_ptr<TestEngine> owner = std::make_unique<TestEngine>();
    TestEngine& engine = *owner;
    FakeObject* form = nullptr;
    std::vector<std::string> order;
};

TEST_F(Compile, TheTreeCompilesChildrenFirstAndAFailureStopsOnlyItsOwnObject) {
    form = MakeObject(u"form", u"var f = 1;");
    FakeObject* a = MakeObject(u"a", u"var x = 1;", form);
    FakeObject* b = MakeObject(u"b", u"var n = 0;\nevent OnOk() { n = 1; }\nevent OnBad() { n = ; }", form);
    FakeObject* c = MakeObject(u"c", u"var y = 2;", b);
    CSCObject* root = engine.MakeRoot(form);
    engine.m_debugger.SetDebugger(nullptr);

    EXPECT_TRUE(script::CompileTree(engine, *root, Recording()));
    EXPECT_EQ((std::vector<std::string>{"a", "c", "b", "form"}), order);
    ASSERT_EQ(1u, engine.m_reports.size());
    EXPECT_EQ(0u, engine.m_reports[0].rfind("Compilation Error|Name : b\nLine : 3\n\n", 0)) << engine.m_reports[0];

    // Declarations are left for the engine.
    EXPECT_EQ("0", VarLiteral(engine.Script(a), u"x"));
    for (CSCObject* s : engine.m_list) EXPECT_EQ(0, s->RunDeclarations());
    EXPECT_EQ("1", VarLiteral(engine.Script(a), u"x"));
    EXPECT_EQ("2", VarLiteral(engine.Script(c), u"y"));

    // The failed object has no lines and no debugger entry; its complete event still runs.
    CSCObject* bs = engine.Script(b);
    EXPECT_TRUE(bs->GetLineMap().empty());
    EXPECT_EQ(nullptr, bs->GetDebuggerCallback());
    EXPECT_EQ(nullptr, engine.m_debugger.FindCallback(b));
    EXPECT_NE(nullptr, engine.m_debugger.FindCallback(a));
    EXPECT_NE(nullptr, engine.m_debugger.FindCallback(c));
    EXPECT_FALSE(bs->HasFunction(u"form.b.OnBad"));
    EXPECT_EQ(0, Call(bs, u"OnOk"));
    EXPECT_EQ("1", VarLiteral(bs, u"n"));
}

TEST_F(Compile, TheTreeFailsWhenTheRootsOwnScriptFails) {
    form = MakeObject(u"form", u"event OnA() {");
    MakeObject(u"a", u"var x = 1;", form);
    CSCObject* root = engine.MakeRoot(form);
    EXPECT_FALSE(script::CompileTree(engine, *root));
    ASSERT_EQ(1u, engine.m_reports.size());
    EXPECT_EQ(0u, engine.m_reports[0].rfind("Compilation Error|Name : form\n", 0)) << engine.m_reports[0];
    EXPECT_NE(nullptr, engine.Script(form->GetChild(0)));
}

TEST_F(Compile, AnAddedObjectRunsItsDeclarationsAndReportsTheirFailure) {
    form = MakeObject(u"form", u"");
    CSCObject* root = engine.MakeRoot(form);
    ASSERT_TRUE(script::CompileTree(engine, *root));

    FakeObject* good = MakeObject(u"good", u"var x = 2;", form);
    EXPECT_TRUE(script::CompileObject(engine, *root, good));
    EXPECT_EQ("2", VarLiteral(engine.Script(good), u"x"));
    EXPECT_EQ("form.good", engine.Script(good)->GetPrefix().ToUtf8());
    EXPECT_NE(nullptr, engine.m_debugger.FindCallback(good));

    FakeObject* bad = MakeObject(u"bad", u"var y = missing;", form);
    EXPECT_FALSE(script::CompileObject(engine, *root, bad));
    // The initializer's own report and the compile's.
    const std::string expected = "Runtime Error|Name : bad\nLine : 1\n\nUnable to Resolve Identifier missing";
    EXPECT_EQ((std::vector<std::string>{expected, expected}), engine.m_reports);
    ASSERT_NE(nullptr, engine.Script(bad));
    EXPECT_EQ(nullptr, engine.m_debugger.FindCallback(bad));
}

// 0 event OnA() {   1 a = 1;   2 (empty)   3 (empty)   4 b = 2; e = 3;   5 d = 4;   6 }
constexpr char16_t kBody[] = u"event OnA() {\n  a = 1;\n\n\n  b = 2; e = 3;\n  d = 4;\n}";

TEST_F(Compile, SavedBreakpointsMarkTheFirstLinesWithStatementsAtOrAfterThem) {
    struct Case {
        const char16_t* list;
        std::vector<int32_t> flagged;  // lines of the flagged statements, in line order
    };
    const Case cases[] = {
        {u"2 5", {1, 4, 4}},               // every statement of a line
        {u"3", {4, 4}},                    // moved to the next line with statements
        {u"2.9", {1}},                     // truncated
        {u"", {}},           {u"99", {}},  // past the last statement
        {u"6  7", {5, 6}},
    };
    for (const Case& c : cases) {
        TestEngine local;
        FakeObject* object = MakeObject(u"form", String(u"[BREAKPOINTS:") + c.list + u"]" + kBody);
        CSCObject* root = local.MakeRoot(object);
        EXPECT_TRUE(script::CompileTree(local, *root)) << exec_test::Utf8(c.list);
        EXPECT_TRUE(local.m_reports.empty())
            << exec_test::Utf8(c.list) << (local.m_reports.empty() ? "" : local.m_reports[0]);
        std::vector<int32_t> flagged;
        if (IQMDebuggerCallback* callback = root->GetDebuggerCallback()) callback->ListBreakpoints(object, flagged);
        EXPECT_EQ(c.flagged, flagged) << exec_test::Utf8(c.list);
        local.RemoveObject(object);
        object->Release();
    }
}

// Line numbers and their statements' texts, as the debugger reads them.
std::vector<std::string> Lines(const CSCObject& script) {
    std::vector<std::string> lines;
    for (const auto& [line, statement] : script.GetLineMap())
        lines.push_back(std::to_string(line) + ":" + statement->GetText1().ToUtf8());
    return lines;
}

TEST_F(Compile, AScriptOfFunctionsOnlyDropsItsStatementsUntilNeededAndReadsTheSameThen) {
    struct Case {
        const char16_t* script;
        bool rests;
    };
    const Case cases[] = {
        {u"event OnA() {\n  var a = 1;\n}\nfunction Twice(x) {\n  return x * 2;\n}", true},
        {u"function Twice(x) { return x * 2; }\nevent OnA() { var t = Twice(3); }", true},
        {u"", false},                                               // nothing compiled, nothing to drop
        {u"event OnA() {\n  var a = 1;\n  a = missing;\n}", true},  // the run-time error's line
        {u"var n = 0;\nevent OnA() { n = 1; }\nfunction Twice(x) { return x * 2; }", false},  // state
        {u"[BREAKPOINTS:2]event OnA() {\n  var a = 1;\n}\nfunction Twice(x) { return x; }", false},
    };
    for (const Case& c : cases) {
        const std::string label = exec_test::Utf8(c.script);
        // The same text compiled twice: once as at load, once through a parse that keeps all.
        TestEngine resting;
        TestEngine kept;
        FakeObject* restingObject = MakeObject(u"form", c.script);
        FakeObject* keptObject = MakeObject(u"form", c.script);
        CSCObject* r = resting.MakeRoot(restingObject);
        CSCObject* k = kept.MakeRoot(keptObject);
        ASSERT_TRUE(script::CompileTree(resting, *r)) << label;
        ASSERT_TRUE(script::CompileTree(kept, *k, Recording())) << label;
        EXPECT_EQ(c.rests, r->IsResting()) << label;
        EXPECT_FALSE(k->IsResting()) << label;
        EXPECT_NE(nullptr, resting.m_debugger.FindCallback(restingObject)) << label;

        // What the object tree and the callers' caches ask leaves it resting.
        for (const char16_t* event : {u"OnA", u"Twice", u"OnB", u"A", u""})
            EXPECT_EQ(k->HasEventFunction(event), r->HasEventFunction(event)) << label;
        EXPECT_EQ(k->HasFunction(u"form.Twice"), r->HasFunction(u"form.Twice")) << label;
        EXPECT_EQ(k->HasFunction(u"other.Twice"), r->HasFunction(u"other.Twice")) << label;
        EXPECT_EQ(k->GetFunctionCount(), r->GetFunctionCount()) << label;
        EXPECT_EQ(0, Call(r, u"OnNone")) << label;  // no such event: nothing to compile
        EXPECT_EQ(c.rests, r->IsResting()) << label;

        // The debugger's readers and the calls compile it and see what the other one has.
        EXPECT_EQ(Lines(*k), Lines(*r)) << label;
        EXPECT_FALSE(r->IsResting()) << label;
        EXPECT_EQ(Call(k, u"OnA"), Call(r, u"OnA")) << label;
        CNValue three(3.0);
        EXPECT_EQ(Call(k, u"Twice", {&three}), Call(r, u"Twice", {&three})) << label;
        EXPECT_EQ(scriptobj_test::Literal(k->GetResultHolder()), scriptobj_test::Literal(r->GetResultHolder()))
            << label;
        EXPECT_EQ(kept.m_reports, resting.m_reports) << label;
        resting.RemoveObject(restingObject);
        kept.RemoveObject(keptObject);
        restingObject->Release();
        keptObject->Release();
    }
}

TEST_F(Compile, TheDebuggerSetsABreakpointInAScriptThatRests) {
    form = MakeObject(u"form", kBody);
    CSCObject* root = engine.MakeRoot(form);
    ASSERT_TRUE(script::CompileTree(engine, *root));
    ASSERT_TRUE(root->IsResting());
    IQMDebuggerCallback* callback = engine.m_debugger.FindCallback(form);
    ASSERT_NE(nullptr, callback);
    EXPECT_EQ(2, callback->SetBreakpoint(form, 2));
    std::vector<int32_t> flagged;
    callback->ListBreakpoints(form, flagged);
    EXPECT_EQ((std::vector<int32_t>{4}), flagged);  // the next line with statements
    EXPECT_FALSE(root->IsResting());
}

TEST(BreakpointList, TheSavedPrefixIsReadAndStripped) {
    struct Case {
        const char16_t* script;
        const char* list;
        const char* stripped;
    };
    const Case cases[] = {
        {u"[BREAKPOINTS:2 5]var a;", "2 5", "var a;"},
        {u"[BREAKPOINTS:]var a;", "", "var a;"},
        {u"[BREAKPOINTS;4]x", "4", "x"},  // any separator
        {u"[BREAKPOINTS:1]]x", "1", "]x"},
        {u"[BREAKPOINTS:1 2", "1 2", "[BREAKPOINTS:1 2"},  // no "]": the list is the rest, nothing is stripped
        {u"[BREAKPOINTS", "", "[BREAKPOINTS"},
        {u"var a;", "", "var a;"},
        {u" [BREAKPOINTS:1]x", "", " [BREAKPOINTS:1]x"},
        {u"[BREAKPOINTZ:1]x", "", "[BREAKPOINTZ:1]x"},
        {u"", "", ""},
    };
    for (const Case& c : cases) {
        const String script(c.script);
        EXPECT_EQ(c.list, ExtractBreakpointList(script).ToUtf8()) << exec_test::Utf8(c.script);
        String stripped = script;
        StripBreakpointList(stripped);
        EXPECT_EQ(c.stripped, stripped.ToUtf8()) << exec_test::Utf8(c.script);
        EXPECT_EQ(c.stripped, StripBreakpointListText(script).ToUtf8()) << exec_test::Utf8(c.script);
    }
}

TEST(BreakpointList, PartsAreNumbersTruncatedAndMadeZeroBased) {
    struct Case {
        const char16_t* list;
        std::vector<int32_t> lines;
    };
    const Case cases[] = {
        {u"3 7", {2, 6}}, {u"  2.9  ", {1}}, {u"x", {-1}}, {u"", {}}, {u"1e12", {2147483646}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lines, script::BreakpointLines(c.list)) << exec_test::Utf8(c.list);
}

}  // namespace
