// The debugger hook of the statements with a scripted debugger: where run, single step, step in
// and step out stop next, breakpoints inside the function being left, an unopenable dialog,
// and the cheap path without breakpoint and dialog.
#include <gtest/gtest.h>

#include <memory>

#include "script/statement.h"
#include "statement_test_support.h"

namespace {

using exec_test::FakeEngine;
using exec_test::FakeObject;
using platform::String;
using tree_test::FakeDebugger;
using tree_test::FakeTreeObject;
using tree_test::TreeBuilder;

// main: line 1 Log(a); line 2 Log(b); Log(c) (at 21); line 3 sub(); line 4 Log(d);
//       line 5 while (T) { break; } line 6 Log(e)
// sub:  line 10 Log(s1); line 11 Log(s2)
class HookTest : public ::testing::Test {
protected:
    HookTest()
        : form(new FakeObject(u"form")),
          script(std::make_unique<FakeTreeObject>(&engine, &tokenizer, form, nullptr)),
          b(&state, &tokenizer, script.get()) {
        state.debugger = &debugger;
        script->AddNative(u"Log", [](CNValue::ArgumentList& arguments, CNValue&) {
            arguments.clear();
            return 0;
        });
        CSCFunctionStatement* main = b.Function(u"main");
        at[1] = b.Expr(main, u"Log(\"a\")", 1);
        at[2] = b.Expr(main, u"Log(\"b\")", 2);
        at[21] = b.Expr(main, u"Log(\"c\")", 2);
        at[3] = b.Expr(main, u"sub()", 3);
        at[4] = b.Expr(main, u"Log(\"d\")", 4);
        CSCWhileStatement* w = b.While(main, u"T", 5);
        at[5] = b.Add<CSCBreakStatement>(w, 5);
        at[6] = b.Expr(main, u"Log(\"e\")", 6);
        CSCFunctionStatement* sub = b.Function(u"sub");
        at[10] = b.Expr(sub, u"Log(\"s1\")", 10);
        at[11] = b.Expr(sub, u"Log(\"s2\")", 11);
    }
    ~HookTest() override {
        script.reset();
        form->Release();
    }

    CQMTokenizer tokenizer;
    FakeEngine engine;
    FakeDebugger debugger;
    script::StepState state;
    FakeObject* form;
    std::unique_ptr<FakeTreeObject> script;
    TreeBuilder b;
    std::map<int, CSCStatement*> at;
};

TEST_F(HookTest, StepModesStopWhereTheUserExpects) {
    struct Case {
        const char* name;
        std::vector<int> breakpoints;
        std::deque<int32_t> answers;
        std::vector<std::string> stops;
    };
    const std::vector<Case> cases = {
        {"run does not stop again on the same line", {2, 21}, {0}, {"form:2"}},
        {"single step stops at each line, not inside called functions",
         {1},
         {1, 1, 1, 1, 0},
         {"form:1", "form:2", "form:3", "form:4", "form:5"}},
        {"single step over a break stops after the loop", {5}, {1, 0}, {"form:5", "form:6"}},
        {"step in stops at the first statement of the called function", {3}, {2, 0}, {"form:3", "form:10"}},
        {"step out stops at the first statement of the caller", {10}, {3, 0}, {"form:10", "form:4"}},
        {"a breakpoint in the function being left does not stop", {10, 11}, {3, 0}, {"form:10", "form:4"}},
        {"a further breakpoint stops a run", {1, 4}, {0, 0}, {"form:1", "form:4"}},
    };
    for (const Case& c : cases) {
        for (auto& [line, s] : at) s->SetBreakpoint(false);
        for (int line : c.breakpoints) at[line]->SetBreakpoint(true);
        debugger.m_attached = false;
        debugger.m_answers = c.answers;
        debugger.m_stops.clear();
        EXPECT_EQ(script->CallEvent(u"main", state), 0) << c.name;
        EXPECT_EQ(debugger.m_stops, c.stops) << c.name;
        EXPECT_TRUE(debugger.m_answers.empty()) << c.name;
        EXPECT_EQ(state.stepMode, script::kStepRun);
    }
}

TEST_F(HookTest, NothingStopsWithoutBreakpointOrWhenTheDialogCannotOpen) {
    // An attached dialog alone does not stop a run.
    debugger.m_attached = true;
    EXPECT_EQ(script->CallEvent(u"main", state), 0);
    EXPECT_TRUE(debugger.m_stops.empty());
    EXPECT_EQ(debugger.m_opened, 0);

    debugger.m_attached = false;
    debugger.m_canOpen = false;
    at[2]->SetBreakpoint(true);
    EXPECT_EQ(script->CallEvent(u"main", state), 0);
    EXPECT_TRUE(debugger.m_stops.empty());
    EXPECT_EQ(debugger.m_opened, 1);

    // Debugging off: not even the breakpoint opens the dialog.
    state.debuggingOff = true;
    debugger.m_canOpen = true;
    EXPECT_EQ(script->CallEvent(u"main", state), 0);
    EXPECT_EQ(debugger.m_opened, 1);
    EXPECT_TRUE(debugger.m_stops.empty());
}

TEST_F(HookTest, StepOutAtObjectLevelStopsAtTheNextObjectLevelStatement) {
    CSCDeclareStatement* first = b.Var(nullptr, u"x", u"sub()", 20);
    CSCDeclareStatement* second = b.Var(nullptr, u"y", u"2", 21);
    first->SetBreakpoint(true);
    debugger.m_answers = {3, 0};
    EXPECT_EQ(first->Execute(), 0);
    EXPECT_EQ(second->Execute(), 0);
    EXPECT_EQ(debugger.m_stops, (std::vector<std::string>{"form:20", "form:21"}));
}

TEST_F(HookTest, CountedExecutionsOrderFunctionsAndStatements) {
    at[1]->SetBreakpoint(true);
    debugger.m_answers = {0};
    EXPECT_EQ(script->CallEvent(u"main", state), 0);
    // The hooked statement and the function bodies count; a later call counts higher.
    EXPECT_LT(script->Function(u"main")->GetLastExecution(), at[1]->GetLastExecution());
    EXPECT_LT(at[1]->GetLastExecution(), script->Function(u"sub")->GetLastExecution());
    EXPECT_EQ(state.currentStatement != nullptr, true);
}

}  // namespace
