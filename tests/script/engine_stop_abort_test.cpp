// A stop of the debugger ended because the project closes: the stopped script unwinds through
// its callers without running another statement or reporting errors, whatever the dialog
// answered, and the next call into the engine runs normally again. The same unwinding when the
// project asks the running scripts to stop, with its callback after the outermost call.
#include <gtest/gtest.h>

#include <string>

#include "engine_test_support.h"

namespace {

using namespace engine_test;

// Answers every stop with its mode; while m_abort is set the close request arrives during the
// stop, as it would in the dialog's event loop.
class ClosingDialog final : public IQMDebugger {
public:
    explicit ClosingDialog(CQMDebugger& debugger) : m_debugger(debugger) {}
    void Trace(const String&) override {}
    void Break(CNObject*, int32_t line, int32_t* stepMode) override {
        m_stops.push_back(line);
        if (m_abort) m_aborted = m_debugger.AbortBreak();
        if (m_closing) {
            // The project closes: the dialog goes, and its breakpoint with it.
            m_closing->ClearBreakpoint(nullptr, line);
            m_debugger.SetDebugger(nullptr);
        }
        *stepMode = m_answer;
    }
    void ObjectAdded(CNObject*, IQMDebuggerCallback*) override {}
    void ObjectRemoved(CNObject*) override {}

    CQMDebugger& m_debugger;
    int32_t m_answer = script::kStepRun;
    bool m_abort = true;
    bool m_aborted = false;
    IQMDebuggerCallback* m_closing = nullptr;  // set: the stop also closes the dialog
    std::vector<int32_t> m_stops;
};

// Runs its own event OnInner when its method Relay is called and answers true, as a setter of
// an object runs an event script and goes on whatever the script did.
class Relay final : public Obj {
public:
    using Obj::Obj;
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method != u"Relay") return Obj::CallMethod(method, arguments, result);
        CNValue::ArgumentList none;
        GetScript()->CallEvent(this, u"OnInner", none);
        result.SetBool(1);
        return true;
    }
};

// 0 function Inner() {   1 Tick();   2 Tick();   3 }   4 event OnA() {   5 Inner();   6 Tick();
// 7 }   8 event OnB() {   9 Tick();   10 }   11 event OnC() {   12 Relay();   13 Tick();   14 }
// 15 event OnInner() {   16 Inner();   17 }
constexpr char16_t kScript[] =
    u"function Inner() {\n  Tick();\n  Tick();\n}\nevent OnA() {\n  Inner();\n  Tick();\n}\n"
    u"event OnB() {\n  Tick();\n}\nevent OnC() {\n  Relay();\n  Tick();\n}\nevent OnInner() {\n  Inner();\n}";

TEST_F(EngineFixture, AnAbortedStopUnwindsWithoutRunningOnAndTheNextCallRuns) {
    auto* form = new Relay(&engine, u"Form", u"form", &log);
    form->SetEventScript(kScript);
    top = form;
    ASSERT_TRUE(impl->Initialize(form, 0));
    CQMDebugger& debugger = *impl->GetDebugger();
    ClosingDialog dialog(debugger);
    debugger.SetDebugger(&dialog);
    bool on = false;
    ASSERT_EQ(1, impl->FindScript(form)->GetDebuggerCallback()->GetBreakpoint(nullptr, 1, &on));
    EXPECT_FALSE(debugger.AbortBreak()) << "no stop is shown";

    // Stopped in the called function, whatever the dialog answers: neither its next line nor a
    // caller's runs, also above an object that ignored the failed event, and the failures of
    // the unwinding are not reported.
    struct Case {
        const char16_t* event;
        int32_t answer;
    };
    for (const Case& c : {Case{u"OnA", script::kStepRun}, Case{u"OnA", script::kStepSingle},
                          Case{u"OnA", script::kStepIn}, Case{u"OnC", script::kStepRun}}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.event) + " " + std::to_string(c.answer));
        const int ticks = form->Ticks();
        dialog.m_answer = c.answer;
        dialog.m_aborted = false;
        EXPECT_FALSE(Event(form, c.event));
        EXPECT_TRUE(dialog.m_aborted);
        EXPECT_EQ(ticks, form->Ticks());
        EXPECT_TRUE(sink.m_reports.empty()) << sink.m_reports[0];
        EXPECT_FALSE(debugger.IsInBreak());
        // The next call runs.
        EXPECT_TRUE(Event(form, u"OnB"));
        EXPECT_EQ(ticks + 1, form->Ticks());
    }
    EXPECT_EQ((std::vector<int32_t>{1, 1, 1, 1}), dialog.m_stops);

    // The dialog closing during the aborted stop leaves nothing that could stop: the unwinding
    // still runs nothing more, also above the object that ignored the failed event.
    dialog.m_closing = impl->FindScript(form)->GetDebuggerCallback();
    const int before = form->Ticks();
    EXPECT_FALSE(Event(form, u"OnC"));
    EXPECT_EQ(before, form->Ticks());
    dialog.m_closing = nullptr;
    debugger.SetDebugger(&dialog);
    ASSERT_EQ(1, impl->FindScript(form)->GetDebuggerCallback()->GetBreakpoint(nullptr, 1, &on));

    // A stop that is not aborted goes on as before.
    dialog.m_abort = false;
    dialog.m_answer = script::kStepRun;
    const int ticks = form->Ticks();
    EXPECT_TRUE(Event(form, u"OnC"));
    EXPECT_EQ(ticks + 3, form->Ticks());
    debugger.SetDebugger(nullptr);
}

}  // namespace

// Asks the engine to stop its scripts when its method Stop is called, as the project does when
// a close arrives while a script is on the stack, and records what the engine then said.
class Stopper final : public Obj {
public:
    using Obj::Obj;
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method != u"Stop") return Obj::CallMethod(method, arguments, result);
        m_runningAtStop = m_impl->IsRunning();
        m_impl->StopRunning([this] { m_returned.push_back(m_impl->IsRunning()); });
        result.SetBool(1);
        return true;
    }

    CNScriptImpl* m_impl = nullptr;
    bool m_runningAtStop = false;
    std::vector<bool> m_returned;  // IsRunning as each callback saw it
};

TEST_F(EngineFixture, StopRunningEndsTheScriptsAtTheNextStatementAndCallsBackAfterTheOutermostCall) {
    auto* form = new Stopper(&engine, u"Form", u"form", &log);
    form->m_impl = impl;
    form->SetEventScript(
        u"function Inner() {\n  Tick();\n  Stop();\n  Tick();\n}\n"
        u"event OnA() {\n  Inner();\n  for (var i = 0; i < 1000; i++) { Tick(); }\n  Tick();\n}\n"
        u"event OnB() {\n  Tick();\n}");
    top = form;
    ASSERT_TRUE(impl->Initialize(form, 0));
    EXPECT_FALSE(impl->IsRunning());

    EXPECT_FALSE(Event(form, u"OnA"));
    EXPECT_TRUE(form->m_runningAtStop);
    EXPECT_EQ(1, form->Ticks()) << "nothing after Stop ran";
    EXPECT_EQ(std::vector<bool>{false}, form->m_returned) << "called once, with no call under way";
    EXPECT_TRUE(sink.m_reports.empty()) << sink.m_reports[0];
    EXPECT_FALSE(impl->IsRunning());

    // The next call runs; without a call under way the callback comes at once.
    EXPECT_TRUE(Event(form, u"OnB"));
    EXPECT_EQ(2, form->Ticks());
    EXPECT_EQ(std::vector<bool>{false}, form->m_returned);
    bool called = false;
    impl->StopRunning([&called] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(Event(form, u"OnB"));
    EXPECT_EQ(3, form->Ticks());
}
