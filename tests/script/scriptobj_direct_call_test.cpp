// Calls of a script's own functions made directly: a call site that found no function of its name
// asks again once more functions are filed; the debugger stops and steps inside such a function as
// inside one called through the argument list.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "script/expression_executer.h"
#include "script/tokenizer.h"
#include "scriptobj_test_support.h"

namespace {

using namespace scriptobj_test;

TEST(ScriptObjectDirectCall, AFunctionFiledAfterTheCallFoundNoneAnswersTheNextCall) {
    FakeObject* form = MakeObject(u"form", u"var total = 0;\nevent OnCall() { total = Later(2); }");
    {
        TestEngine engine;
        CSCObject* root = engine.MakeRoot(form);
        ASSERT_TRUE(script::CompileTree(engine, *root));
        EXPECT_EQ(0, root->RunDeclarations());
        EXPECT_EQ(1, Call(root, u"OnCall"));
        ASSERT_FALSE(engine.m_reports.empty());
        EXPECT_EQ("Runtime Error|Name : form\nLine : 1\n\nUnable to Resolve Identifier form.Later",
                  engine.m_reports[0]);
        const size_t reports = engine.m_reports.size();

        CQMTokenizer& tokenizer = root->GetTokenizer();
        tokenizer.SetSource(u"function Later(v) { return v * 5; }");
        ASSERT_TRUE(script::ParseWithObjectParser(tokenizer, *root));
        EXPECT_EQ(0, Call(root, u"OnCall"));
        EXPECT_EQ("10", VarLiteral(root, u"total"));
        EXPECT_EQ(0, Call(root, u"OnCall"));
        EXPECT_EQ("10", VarLiteral(root, u"total"));
        EXPECT_EQ(reports, engine.m_reports.size());
    }
    form->Release();
}

// 0 event OnMain() {   1 var x = 1;   2 x = sub(x);   3 sub(2);   4 Count(x);   5 }
// 6 function sub(v) {   7 Count(v);   8 return v + 1;   9 }
constexpr char16_t kCalls[] =
    u"event OnMain() {\n  var x = 1;\n  x = sub(x);\n  sub(2);\n  Count(x);\n}\n"
    u"function sub(v) {\n  Count(v);\n  return v + 1;\n}";

// 0 event OnMain() {   1 var x = 1;   2 x = add(x);   3 add(2);   4 Count(x);   5 }
// 6 function add(v) {   7 return v + 1;   8 }   9 event OnLoop() {   10 var i = 0;
// 11 while (i < 3) {   12 i = add(i);   13 }   14 }
constexpr char16_t kReturns[] =
    u"event OnMain() {\n  var x = 1;\n  x = add(x);\n  add(2);\n  Count(x);\n}\n"
    u"function add(v) {\n  return v + 1;\n}\nevent OnLoop() {\n  var i = 0;\n  while (i < 3) {\n    i = add(i);\n  "
    u"}\n}";

// 0 event OnMain() {   1 var x = 1;   2 x = none(x);   3 none(2);   4 Count(x);   5 }
// 6 function none(v) {   7 }   8 event OnLoop() {   9 var i = 0;   10 while (i < 3) {
// 11 i = i + 1;   12 none(i);   13 }   14 }
constexpr char16_t kEmpties[] =
    u"event OnMain() {\n  var x = 1;\n  x = none(x);\n  none(2);\n  Count(x);\n}\n"
    u"function none(v) {\n}\nevent OnLoop() {\n  var i = 0;\n  while (i < 3) {\n    i = i + 1;\n    none(i);\n  "
    u"}\n}";

// The stops of one run of OnMain with a breakpoint on line 2 and the dialog's answers; with
// warmUp, OnLoop runs first without a stop, so that the calls meet their ready forms.
std::vector<std::string> Stops(bool direct, std::deque<int32_t> answers, const char16_t* script = kCalls,
                               bool warmUp = false) {
    CExpressionExecuter::SetDirectCallsEnabled(direct);
    FakeObject* form = MakeObject(u"form", script);
    std::vector<std::string> stops;
    {
        TestEngine engine;
        FakeDialog dialog;
        FakeOpener opener(&dialog);
        CSCObject* root = engine.MakeRoot(form);
        EXPECT_TRUE(script::CompileTree(engine, *root));
        if (warmUp) {
            EXPECT_EQ(0, Call(root, u"OnLoop"));
            EXPECT_EQ(0, Call(root, u"OnMain"));
        }
        engine.m_debugger.SetOpener(&opener);
        bool on = false;
        EXPECT_EQ(2, root->GetDebuggerCallback()->GetBreakpoint(nullptr, 2, &on));
        dialog.m_answers = std::move(answers);
        EXPECT_EQ(0, Call(root, u"OnMain"));
        if (warmUp) {
            EXPECT_EQ(0, Call(root, u"OnLoop"));
        }
        EXPECT_TRUE(dialog.m_answers.empty());
        stops = dialog.m_stops;
        engine.m_debugger.SetDebugger(nullptr);
    }
    form->Release();
    CExpressionExecuter::SetDirectCallsEnabled(true);
    return stops;
}

TEST(ScriptObjectDirectCall, TheDebuggerStopsAndStepsInsideAFunctionCalledDirectly) {
    using Lines = std::vector<std::string>;
    // Step in, single step, step out, step in again, run.
    const Lines expected = {"form:2", "form:7", "form:8", "form:3", "form:7"};
    EXPECT_EQ(expected, Stops(true, {2, 1, 3, 2, 0}));
    EXPECT_EQ(expected, Stops(false, {2, 1, 3, 2, 0}));
    // Single steps step over the calls.
    EXPECT_EQ((Lines{"form:2", "form:3", "form:4"}), Stops(true, {1, 1, 0}));
    EXPECT_EQ(Stops(false, {1, 1, 0}), Stops(true, {1, 1, 0}));
}

// A function of one return, which runs without its walk while nothing can stop, stops and steps
// as the walk does once a breakpoint is set.
TEST(ScriptObjectDirectCall, TheDebuggerStopsInsideAFunctionOfOneReturn) {
    using Lines = std::vector<std::string>;
    // Step in, single step, single step, run; then OnLoop runs without a stop.
    const Lines expected = {"form:2", "form:7", "form:3", "form:4"};
    for (const bool warmUp : {false, true}) {
        EXPECT_EQ(expected, Stops(true, {2, 1, 1, 0}, kReturns, warmUp));
        EXPECT_EQ(expected, Stops(false, {2, 1, 1, 0}, kReturns, warmUp));
        EXPECT_EQ(Stops(false, {1, 2, 3, 0}, kReturns, warmUp), Stops(true, {1, 2, 3, 0}, kReturns, warmUp));
    }
}

// A function of nothing, which runs without its walk while nothing can stop, stops at its closing
// brace as the walk does once a breakpoint is set.
TEST(ScriptObjectDirectCall, TheDebuggerStopsInsideAnEmptyFunction) {
    using Lines = std::vector<std::string>;
    // Step in, single step, step in, run.
    const Lines expected = {"form:2", "form:7", "form:3", "form:7"};
    for (const bool warmUp : {false, true}) {
        EXPECT_EQ(expected, Stops(true, {2, 1, 2, 0}, kEmpties, warmUp));
        EXPECT_EQ(expected, Stops(false, {2, 1, 2, 0}, kEmpties, warmUp));
        EXPECT_EQ(Stops(false, {1, 2, 3, 0}, kEmpties, warmUp), Stops(true, {1, 2, 3, 0}, kEmpties, warmUp));
    }
}

}  // namespace
