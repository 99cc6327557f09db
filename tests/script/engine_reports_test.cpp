// What the user sees of failures and of the debugger through the engine: the exact report texts
// (with and without a form, nameless objects), the default message box, the trace copy of every
// report, saved breakpoints that stop an event, and no event while a stop is shown.
#include <gtest/gtest.h>

#include "core/message_box_sink.h"
#include "engine_test_support.h"
#include "scriptobj_test_support.h"

namespace {

using namespace engine_test;
using scriptobj_test::FakeDialog;
using scriptobj_test::FakeOpener;

// Remembers the boxes the core was asked to show.
class BoxRecorder final : public core::MessageBoxSink {
public:
    BoxRecorder() { core::SetMessageBoxSink(this); }
    ~BoxRecorder() override { core::SetMessageBoxSink(nullptr); }
    void ShowMessageBox(const String& text, const String& caption, core::MessageIcon icon) override {
        m_boxes.push_back(caption.ToUtf8() + "|" + text.ToUtf8() + (icon == core::MessageIcon::None ? "" : "|icon"));
    }
    std::vector<std::string> m_boxes;
};

class EngineReports : public EngineFixture {
protected:
    // proj (Root) > main (Form) > [pane (Group) > [lbl (Label)], "" (Label)]
    void Build(std::u16string_view formScript, std::u16string_view labelScript, std::u16string_view nameless = u"") {
        proj = Make(u"Root", u"proj", u"var x = 0; event OnBad() { x = missing; }");
        form = Make(u"Form", u"main", formScript, proj);
        pane = Make(u"Group", u"pane", u"", form);
        label = Make(u"Label", u"lbl", labelScript, pane);
        unnamed = Make(u"Label", u"", nameless, form);
    }

    Obj* proj = nullptr;
    Obj* form = nullptr;
    Obj* pane = nullptr;
    Obj* label = nullptr;
    Obj* unnamed = nullptr;
};

TEST_F(EngineReports, ErrorsNameTheObjectItsFormAndIndexPathAndTheLine) {
    Build(u"var a = 1;\nevent OnBad() {\n  a = missing;\n}", u"var a = 1;\nevent OnOk() { }\nevent OnOops() { a = ; }",
          u"var x = 0; event OnBad() { x = missing; }");
    EXPECT_TRUE(impl->Initialize(proj, 0));
    ASSERT_EQ(1u, sink.m_reports.size());
    const std::string compile = sink.m_reports[0];
    EXPECT_EQ(0u, compile.rfind("Compilation Error|ClassId : Label\nName : lbl\nIndex : main[0,0]\nLine : 3\n\n", 0))
        << compile;

    struct Case {
        Obj* object;
        const char* report;
    };
    const Case cases[] = {
        {form, "Runtime Error|ClassId : Form\nName : main\nLine : 3\n\nUnable to Resolve Identifier missing"},
        {unnamed,
         "Runtime Error|ClassId : Label\nName : (no name)\nIndex : main[1]\nLine : 1\n\nUnable to Resolve Identifier "
         "missing"},
        {proj, "Runtime Error|ClassId : Root\nName : root\nLine : 1\n\nUnable to Resolve Identifier missing"},
    };
    for (const Case& c : cases) {
        sink.m_reports.clear();
        EXPECT_FALSE(Event(c.object, u"OnBad"));
        ASSERT_EQ(1u, sink.m_reports.size());
        EXPECT_EQ(c.report, sink.m_reports[0]);
    }
    EXPECT_EQ("hello", impl->FormatErrorText(u"hello", 9, nullptr).ToUtf8());
}

TEST_F(EngineReports, WithoutASinkAReportIsAPlainBoxAndEveryReportIsTraced) {
    Build(u"var a = 0; event OnBad() { a = missing; }", u"");
    ASSERT_TRUE(impl->Initialize(proj, 0));
    FakeDialog dialog;
    FakeOpener opener(&dialog);

    // No opener yet: the dialog cannot be opened and traces are dropped.
    EXPECT_FALSE(impl->OpenDebugger());
    EXPECT_FALSE(impl->Trace(u"lost"));
    impl->GetDebugger()->SetOpener(&opener);
    opener.m_canOpen = false;
    EXPECT_FALSE(impl->OpenDebugger());
    opener.m_canOpen = true;
    EXPECT_TRUE(impl->OpenDebugger());
    EXPECT_TRUE(impl->Trace(u"hi"));

    impl->SetErrorSink(nullptr);
    BoxRecorder boxes;
    EXPECT_FALSE(Event(form, u"OnBad"));
    const std::string text = "ClassId : Form\nName : main\nLine : 1\n\nUnable to Resolve Identifier missing";
    EXPECT_EQ((std::vector<std::string>{"Runtime Error|" + text}), boxes.m_boxes);
    EXPECT_EQ((std::vector<std::string>{"hi", "Runtime Error : " + text}), dialog.m_traces);
    EXPECT_EQ(1, impl->ReportError(u"T", u"x"));
    EXPECT_EQ("T : x", dialog.m_traces.back());
    impl->GetDebugger()->SetDebugger(nullptr);
}

TEST_F(EngineReports, SavedBreakpointsStopTheEventAndNoEventRunsWhileAStopIsShown) {
    Build(
        u"[BREAKPOINTS:2 5]var n = 0;\n"
        u"event OnGo() {\n"
        u"  n = n + 1;\n"
        u"\n"
        u"\n"
        u"  n = n + 10;\n"
        u"}\n"
        u"event OnOther() { n = 1000; }",
        u"[BREAKPOINTS:]event OnOk() { }");
    ASSERT_TRUE(impl->Initialize(proj, 0));
    EXPECT_TRUE(sink.m_reports.empty());  // the empty list was taken off before the compile
    std::vector<int32_t> lines;
    impl->FindScript(form)->GetDebuggerCallback()->ListBreakpoints(form, lines);
    // Saved lines 2 and 5 are 0-based 1 and 4, neither with a statement: the next lines are taken.
    EXPECT_EQ((std::vector<int32_t>{2, 5}), lines);
    lines.clear();
    impl->FindScript(label)->GetDebuggerCallback()->ListBreakpoints(label, lines);
    EXPECT_TRUE(lines.empty());

    FakeDialog dialog;
    FakeOpener opener(&dialog);
    impl->GetDebugger()->SetOpener(&opener);
    ASSERT_TRUE(impl->OpenDebugger());
    std::vector<bool> refused;
    dialog.m_onBreak = [&] {
        CNValue::ArgumentList none;
        CNValue result;
        refused.push_back(!impl->TryCallEvent(form, u"OnOther", none));
        refused.push_back(!impl->CallEventWithResult(form, u"OnOther", none, result));
    };
    dialog.m_answers = {1, 0};  // single step from the breakpoint to the next statement, then run
    EXPECT_TRUE(Event(form, u"OnGo"));
    EXPECT_EQ("11", Var(form, u"n"));
    EXPECT_EQ((std::vector<std::string>{"main:2", "main:5"}), dialog.m_stops);
    EXPECT_EQ(std::vector<bool>(4, true), refused);

    // Switched off, the hooks never stop; the script still runs.
    impl->Enable(false);
    dialog.m_stops.clear();
    EXPECT_TRUE(Event(form, u"OnGo"));
    EXPECT_EQ("22", Var(form, u"n"));
    EXPECT_TRUE(dialog.m_stops.empty());
    impl->GetDebugger()->SetDebugger(nullptr);
}

TEST_F(EngineReports, ABreakpointOrADialogThatComesWhileAnEventRunsActsOnItsLaterStatements) {
    Build(u"var n = 0;\nevent OnGo() {\n  this.Hook();\n  n = 1;\n  n = 2;\n}", u"");
    ASSERT_TRUE(impl->Initialize(proj, 0));
    FakeDialog dialog;
    FakeOpener opener(&dialog);
    impl->GetDebugger()->SetOpener(&opener);
    IQMDebuggerCallback* callback = impl->FindScript(form)->GetDebuggerCallback();

    // Set before, without a dialog; set by the method while the event runs.
    EXPECT_EQ(3, callback->SetBreakpoint(form, 3));
    dialog.m_answers = {0};
    EXPECT_TRUE(Event(form, u"OnGo"));
    callback->ClearBreakpoint(form, 3);
    impl->GetDebugger()->SetDebugger(nullptr);
    form->m_onHook = [&] { EXPECT_EQ(4, callback->SetBreakpoint(form, 4)); };
    dialog.m_answers = {0};
    EXPECT_TRUE(Event(form, u"OnGo"));
    EXPECT_EQ((std::vector<std::string>{"main:3", "main:4"}), dialog.m_stops);
    callback->ClearBreakpoint(form, 4);
    impl->GetDebugger()->SetDebugger(nullptr);

    // Opened by the method: the statements after it are counted, the last one is the closing
    // brace's.
    form->m_onHook = [&] { impl->OpenDebugger(); };
    EXPECT_TRUE(Event(form, u"OnGo"));
    const CSCStatement* last = impl->GetStepState()->currentStatement;
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(5, last->GetLine());
    EXPECT_EQ("2", Var(form, u"n"));
    impl->GetDebugger()->SetDebugger(nullptr);
}

}  // namespace
