// The engine side of the debugger with a scripted dialog: attaching, traces, objects coming and
// going, opening through an opener that can fail, the breakpoint callback of a compiled script,
// and the step modes of compiled events stopping where the user asked.
#include <gtest/gtest.h>

#include "scriptobj_test_support.h"

namespace {

using namespace scriptobj_test;

TEST(Debugger, WithoutDialogNothingStopsAndTracesAreDropped) {
    CQMDebugger debugger;
    FakeDialog dialog;
    FakeOpener opener(&dialog);
    int32_t mode = script::kStepSingle;
    debugger.Break(nullptr, 3, &mode);
    EXPECT_EQ(script::kStepRun, mode);
    EXPECT_FALSE(debugger.Trace(u"lost"));
    EXPECT_FALSE(debugger.OpenDialog());  // no opener

    debugger.SetOpener(&opener);
    opener.m_canOpen = false;
    EXPECT_FALSE(debugger.OpenDialog());
    EXPECT_EQ(1, opener.m_calls);
    EXPECT_FALSE(debugger.IsAttached());

    opener.m_canOpen = true;
    EXPECT_TRUE(debugger.OpenDialog());
    EXPECT_TRUE(debugger.IsAttached());
    EXPECT_TRUE(debugger.Trace(u"seen"));
    EXPECT_EQ((std::vector<std::string>{"seen"}), dialog.m_traces);
    dialog.m_answers = {script::kStepOut};
    debugger.Break(nullptr, 3, &mode);
    EXPECT_EQ(script::kStepOut, mode);
    debugger.SetDebugger(nullptr);
    EXPECT_FALSE(debugger.IsAttached());
}

TEST(Debugger, ObjectsKeepTheirFirstCallbackAndTheDialogHearsOfChanges) {
    CQMDebugger debugger;
    FakeDialog dialog;
    FakeObject* a = MakeObject(u"a", u"");
    FakeObject* b = MakeObject(u"b", u"");
    CSCObject first(nullptr), second(nullptr);
    first.Clear();
    second.Clear();
    debugger.AddObject(a, first.GetDebuggerCallback());  // before the dialog: not told
    debugger.SetDebugger(&dialog);
    debugger.AddObject(a, second.GetDebuggerCallback());
    debugger.AddObject(b, second.GetDebuggerCallback());
    EXPECT_EQ(first.GetDebuggerCallback(), debugger.FindCallback(a));
    debugger.RemoveObject(a);
    debugger.RemoveObject(a);  // told again, though gone
    EXPECT_EQ(nullptr, debugger.FindCallback(a));
    EXPECT_EQ(1u, debugger.GetObjects().size());
    EXPECT_EQ((std::vector<std::string>{"added:b", "removed:a", "removed:a"}), dialog.m_events);
    a->Release();
    b->Release();
}

// 0 event OnA() {   1 x = 1; y = 2;   2 z = 3 +   3 4;   4 }
class Breakpoints : public ::testing::Test {
protected:
    Breakpoints() {
        form = MakeObject(u"form", u"event OnA() {\n  x = 1; y = 2;\n  z = 3 +\n    4;\n}");
        root = engine->MakeRoot(form);
        EXPECT_TRUE(script::CompileTree(*engine, *root));
        callback = engine->m_debugger.FindCallback(form);
    }
    ~Breakpoints() override {
        engine.reset();
        form->Release();
    }
    std::vector<int32_t> List() {
        std::vector<int32_t> lines;
        callback->ListBreakpoints(nullptr, lines);
        return lines;
    }

    std::unique_ptr<TestEngine> engine = std::make_unique<TestEngine>();
    FakeObject* form;
    CSCObject* root;
    IQMDebuggerCallback* callback;
};

TEST_F(Breakpoints, ToggleActsOnWholeLinesThatHoldStatementStarts) {
    ASSERT_NE(nullptr, callback);
    EXPECT_EQ(root->GetDebuggerCallback(), callback);
    bool state = false;
    EXPECT_EQ(1, callback->GetBreakpoint(nullptr, 1, &state));
    EXPECT_TRUE(state);
    EXPECT_EQ((std::vector<int32_t>{1, 1}), List());
    EXPECT_EQ(-1, callback->GetBreakpoint(nullptr, 3, &state));  // inside a statement
    EXPECT_EQ(1, callback->GetBreakpoint(nullptr, 1, &state));
    EXPECT_FALSE(state);
    EXPECT_TRUE(List().empty());
}

TEST_F(Breakpoints, SetAndClearActOnTheFirstStatementAtOrAfterTheLine) {
    ASSERT_NE(nullptr, callback);
    EXPECT_EQ(1, callback->SetBreakpoint(nullptr, 1));  // the first statement of the line only
    EXPECT_EQ(3, callback->SetBreakpoint(nullptr, 3));  // lands on the closing brace's line
    EXPECT_EQ(-1, callback->SetBreakpoint(nullptr, 5));
    EXPECT_EQ((std::vector<int32_t>{1, 4}), List());
    EXPECT_EQ(2, callback->ClearBreakpoint(nullptr, 2));  // nothing set there: still the line
    EXPECT_EQ(3, callback->ClearBreakpoint(nullptr, 3));
    EXPECT_EQ(-1, callback->ClearBreakpoint(nullptr, 9));
    EXPECT_EQ((std::vector<int32_t>{1}), List());
}

TEST_F(Breakpoints, RemovingTheScriptObjectTakesItOutOfTheDebugger) {
    FakeDialog dialog;
    engine->m_debugger.SetDebugger(&dialog);
    engine->RemoveObject(form);
    EXPECT_EQ(nullptr, engine->m_debugger.FindCallback(form));
    EXPECT_EQ((std::vector<std::string>{"removed:form"}), dialog.m_events);
}

// 0 event OnMain() {   1 Count(1);   2 Count(2); Count(3);   3 sub();   4 Count(4);   5 }
// 6 function sub() {   7 Count(5);   8 Count(6);   9 }   10 event OnOther() {   11 Count(7);   12 }
constexpr char16_t kSteps[] =
    u"event OnMain() {\n  Count(1);\n  Count(2); Count(3);\n  sub();\n  Count(4);\n}\n"
    u"function sub() {\n  Count(5);\n  Count(6);\n}\nevent OnOther() {\n  Count(7);\n}";

// 0 event OnMain() {   1 for (var i = 0; i < 2; i++) {   2 Count(i);   3 if (i > 0) { Count(9); }
// 4 }   5 var k = 0;   6 while (k < 2) { k = k + 1; }   7 }
constexpr char16_t kLoops[] =
    u"event OnMain() {\n  for (var i = 0; i < 2; i++) {\n    Count(i);\n    if (i > 0) { Count(9); }\n  }\n"
    u"  var k = 0;\n  while (k < 2) { k = k + 1; }\n}";

struct Stepping {
    explicit Stepping(const char16_t* source = kSteps) : opener(&dialog) {
        form = MakeObject(u"form", source);
        root = engine->MakeRoot(form);
        EXPECT_TRUE(script::CompileTree(*engine, *root));
        engine->m_debugger.SetOpener(&opener);
    }
    ~Stepping() {
        engine.reset();
        form->Release();
    }
    void Toggle(int32_t line) {
        bool on = false;
        EXPECT_EQ(line, root->GetDebuggerCallback()->GetBreakpoint(nullptr, line, &on));
    }

    std::unique_ptr<TestEngine> engine = std::make_unique<TestEngine>();
    FakeDialog dialog;
    FakeOpener opener;
    FakeObject* form;
    CSCObject* root;
};

TEST(DebuggerStepping, EachChoiceStopsWhereTheUserAsked) {
    struct Case {
        const char* name;
        std::vector<int32_t> breakpoints;
        std::deque<int32_t> answers;
        std::vector<std::string> stops;
        const char16_t* source = kSteps;
    };
    const Case cases[] = {
        {"run", {1}, {0}, {"form:1"}},
        {"run does not stop again on the same line", {2}, {0}, {"form:2"}},
        {"single step steps over calls and the rest of a line",
         {1},
         {1, 1, 1, 1, 1},
         {"form:1", "form:2", "form:3", "form:4", "form:5"}},
        {"step in stops in the called function", {1}, {1, 1, 2, 0}, {"form:1", "form:2", "form:3", "form:7"}},
        {"step out stops in the caller", {1}, {1, 1, 2, 3, 0}, {"form:1", "form:2", "form:3", "form:7", "form:4"}},
        {"a breakpoint in the function being left does not stop",
         {1, 8},
         {1, 1, 2, 3, 0},
         {"form:1", "form:2", "form:3", "form:7", "form:4"}},
        {"a breakpoint in a body stops in each round", {2}, {0, 0}, {"form:2", "form:2"}, kLoops},
        {"a breakpoint on a condition stops in each round", {3}, {0, 0}, {"form:3", "form:3"}, kLoops},
        {"a loop on one line stops once, the rest of its line runs on", {6}, {0}, {"form:6"}, kLoops},
        {"single step walks the rounds and steps over the rest of a line",
         {1},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
         {"form:1", "form:2", "form:3", "form:1", "form:2", "form:3", "form:1", "form:5", "form:6", "form:7"},
         kLoops},
    };
    for (const Case& c : cases) {
        Stepping s(c.source);
        for (int32_t line : c.breakpoints) s.Toggle(line);
        s.dialog.m_answers = c.answers;
        EXPECT_EQ(0, Call(s.root, u"OnMain")) << c.name;
        EXPECT_EQ(c.stops, s.dialog.m_stops) << c.name;
        EXPECT_TRUE(s.dialog.m_answers.empty()) << c.name;
        EXPECT_TRUE(s.engine->m_debugger.IsAttached()) << c.name;  // opened by the first breakpoint
        EXPECT_EQ(script::kStepRun, s.engine->m_state.stepMode) << c.name;
    }
}

TEST(DebuggerStepping, ADialogThatCannotOpenLetsTheScriptRun) {
    Stepping s;
    s.opener.m_canOpen = false;
    s.Toggle(1);
    s.Toggle(4);
    EXPECT_EQ(0, Call(s.root, u"OnMain"));
    EXPECT_TRUE(s.dialog.m_stops.empty());
    EXPECT_EQ(2, s.opener.m_calls);
}

TEST(DebuggerStepping, AStopAskedDuringAStopRunsOnInsteadOfNesting) {
    Stepping s;
    s.Toggle(1);
    s.Toggle(11);
    int32_t inner = -1;
    s.dialog.m_onBreak = [&] {
        EXPECT_TRUE(s.engine->m_debugger.IsInBreak());
        if (inner == -1) inner = Call(s.root, u"OnOther");
    };
    EXPECT_EQ(0, Call(s.root, u"OnMain"));
    EXPECT_EQ(0, inner);
    EXPECT_EQ((std::vector<std::string>{"form:1"}), s.dialog.m_stops);
    EXPECT_FALSE(s.engine->m_debugger.IsInBreak());
}

}  // namespace
