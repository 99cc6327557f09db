// Scripts run end to end through the engine on a small tree (control flow, results, variables
// without call frames, by-reference parameters, the name look-up across objects), and removals
// of objects whose scripts are still running further up the stack.
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace {

using namespace engine_test;

TEST_F(EngineFixture, ScriptsRunAsWrittenThroughTheEngine) {
    Obj* proj = Make(u"Root", u"proj",
                     u"var v = 4;\n"
                     u"function Loop() { var i = 0, s = 0; while (i < 5) { i++; if (i == 2) continue; s += i; } "
                     u"return s; }\n"
                     u"function For() { var s = 0; for (var i = 0; i < 4; i++) s = s * 10 + i; return s; }\n"
                     u"function Sign(x) { if (x < 0) return -1; else if (x == 0) return 0; else return 1; }\n"
                     u"function Fall(x) { var s = \"\"; switch (x) { case 1: s += \"a\"; case 2: s += \"b\"; break; "
                     u"default: s += \"d\"; } return s; }\n"
                     u"function Five() { return 5; }\n"
                     u"function Nothing() { var y = 1; }\n"
                     u"function Count() { var m; m = m + 1; return m; }\n"
                     u"function Down(n) { if (n > 0) Down(n - 1); return n; }\n"
                     u"function Bump(&r) { r = r + 1; }\n"
                     u"function ByRef() { var a = 1; Bump(a); Bump(a); return a; }\n"
                     u"function ChildSum() { return main.kid.Size + main.kid.k; }\n"
                     u"function Kind(x) { if (x == 0) return 5; if (x == 1) return \"t\"; "
                     u"var a[2]; a[1] = x; return a; }\n"
                     u"function Mix() { var b = Kind(2); var t = Kind(1); "
                     u"var k = Kind(0) * 10 + b[1] + Down(1) * 100; return t + k + Kind(1); }\n"
                     u"function Twin() { var a = Kind(2); var b = Kind(2); a[1] = 7; return b[1] * 10 + a[1]; }\n"
                     u"function Rec(k) { if (k <= 0) return 1; return k + Rec(k - 1) * 2 + k; }\n"
                     u"function Wrap(k) { if (k <= 0) return \"x\"; return \"<\" + Wrap(k - 1) + \">\"; }\n"
                     u"function Empty(k) { if (k > 0) return k; return; }\n"
                     u"function Lt(a, b) { var t = a; return t < b; }\n"
                     u"function Bools() { var b = Lt(1, 2); "
                     u"var n = Lt(1, 2) + Lt(2, 1) * 10 + Lt(0, 5) * 100; return n * 1000 + b; }\n"
                     u"function Stmt() { var w = 0; w = Lt(1, 2); return w; }\n"
                     u"function Inside() { var a[2]; a[0] = Lt(1, 2); return a[0]; }\n"
                     u"function Tag(k) { var m = k; if (m <= 0) return 7; var t = \"s\"; "
                     u"if (Tag(m - 1) > 6) t = \"t\"; return t; }\n"
                     u"function TextOrder() { var a[3]; a[0] = \"ab\"; a[1] = \"abc\"; a[2] = \"abcdefgh\"; "
                     u"var t = \"abd\"; var s = \"\"; if (a[0] < a[1]) s += \"1\"; "
                     u"if (a[1] < t) s += \"2\"; if (t > a[2]) s += \"3\"; "
                     u"if (a[2] == \"abcdefgh\") s += \"4\"; if (\"ab\" != a[0]) s += \"x\"; "
                     u"if (a[1] >= \"abc\") s += \"5\"; if (\"B\" < \"a\") s += \"6\"; "
                     u"if (a[2] < \"abcd\") s += \"x\"; if (\"\" < a[0] && \"\" == \"\") s += \"7\"; "
                     u"switch (t) { case \"ab\": s += \"x\"; break; case \"abd\": s += \"8\"; break; } "
                     u"return s; }");
    Obj* form = Make(u"Form", u"main",
                     u"var Size = 100;\nvar local = 6;\n"
                     u"function Own() { return this.Size; }\n"
                     u"function Plain() { return Size; }\n"
                     u"function Child() { return kid.Size; }\n"
                     u"function Variable() { return local; }\n"
                     u"function Up() { return parent.v + this.Size; }",
                     proj);
    Obj* kid =
        Make(u"Label", u"kid", u"var k = 2;\nfunction Dotted() { return root.main.Size + parent.parent.v; }", form);
    form->AddProperty(u"Size", CNValue(30.0));
    kid->AddProperty(u"Size", CNValue(7.0));
    ASSERT_TRUE(impl->Initialize(proj, 0)) << (sink.m_reports.empty() ? "" : sink.m_reports[0]);

    struct Case {
        Obj* object;
        const char16_t* function;
        std::vector<double> arguments;
        const char* result;
    };
    const Case cases[] = {
        {proj, u"Loop", {}, "13"},
        {proj, u"For", {}, "123"},
        {proj, u"Sign", {-5}, "-1"},
        {proj, u"Sign", {0}, "0"},
        {proj, u"Sign", {9}, "1"},
        {proj, u"Fall", {1}, "\"ab\""},
        {proj, u"Fall", {2}, "\"b\""},
        {proj, u"Fall", {3}, "\"d\""},
        {proj, u"Five", {}, "5"},
        {proj, u"Nothing", {}, "T"},
        {proj, u"Count", {}, "1"},
        {proj, u"Count", {}, "2"},  // no call frames: the function's own var keeps its value
        {proj, u"Down", {3}, "0"},  // recursion shares n
        {proj, u"ByRef", {}, "3"},
        {proj, u"ChildSum", {}, "9"},
        // Returned scalars, texts and arrays in turn, also around a recursion.
        {proj, u"Kind", {0}, "5"},
        {proj, u"Kind", {1}, "\"t\""},
        {proj, u"Mix", {}, "54"},
        {proj, u"Kind", {0}, "5"},
        {proj, u"Kind", {1}, "\"t\""},
        {proj, u"Twin", {}, "27"},  // each returned array a value of its own
        // A walked body's number or bool, through the holder, inside an expression and as a
        // statement's value; a text returned around a recursion that returned a number.
        {proj, u"Lt", {3, 4}, "T"},
        {proj, u"Lt", {4, 3}, "F"},
        {proj, u"Bools", {}, "101001"},
        {proj, u"Stmt", {}, "T"},
        {proj, u"Inside", {}, "T"},
        {proj, u"Tag", {1}, "\"t\""},
        {proj, u"Tag", {0}, "7"},
        {proj, u"Tag", {1}, "\"t\""},
        {proj, u"Wrap", {2}, "\"<<x>>\""},
        {form, u"Own", {}, "30"},     // the object's property before the variable of that name
        {form, u"Plain", {}, "100"},  // a plain name in a statement is the variable
        {form, u"Child", {}, "7"},
        {form, u"Variable", {}, "6"},
        {form, u"Up", {}, "34"},
        {kid, u"Dotted", {}, "34"},
        // Texts by code unit: a prefix before the text it starts, short against longer ones,
        // literals, names and elements on either side, a case label.
        {proj, u"TextOrder", {}, "\"12345678\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, Result(c.object, c.function, c.arguments)) << platform::Utf16ToUtf8(c.function);
    }
    EXPECT_TRUE(sink.m_reports.empty());
}

// root > holder > kid; kid's script object is in use while its object or its parent goes away.
class RunningRemoval : public EngineFixture {
protected:
    void Build(std::u16string_view kidScript) {
        proj = Make(u"Root", u"proj", u"");
        holder = Make(u"Group", u"holder", u"function Kill() { delete kid; Tick(); }", proj);
        kid = Make(u"Label", u"kid", kidScript, holder);
        kid->AddProperty(u"Size", CNValue(1.0));
        ASSERT_TRUE(impl->Initialize(proj, 0));
    }

    Obj* proj = nullptr;
    Obj* holder = nullptr;
    Obj* kid = nullptr;
};

TEST_F(RunningRemoval, TheScriptObjectAndItsObjectLiveUntilTheOutermostCallReturns) {
    struct Case {
        const char* name;
        const char16_t* script;
        std::vector<std::string> destroyed;
    };
    const Case cases[] = {
        // The parent's function deletes the object whose event called it.
        {"deleted by the parent's script",
         u"var n = 0;\nevent OnGo() { parent.Kill(); n = n + 1; this.Size = Tick(); }",
         {"tick:holder", "tick:kid", "destroyed:kid"}},
        // The object's own method takes it out of the tree.
        {"removed by its own method",
         u"var n = 0;\nevent OnGo() { RemoveMe(); n = n + 1; this.Size = Tick(); }",
         {"tick:kid", "destroyed:kid"}},
        // The parent's method removes the parent, and with it the object.
        {"its parent removed",
         u"var n = 0;\nevent OnGo() { parent.RemoveMe(); n = n + 1; this.Size = Tick(); }",
         {"tick:kid", "destroyed:kid", "destroyed:holder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.script);
        EXPECT_TRUE(Event(kid, u"OnGo"));
        EXPECT_EQ(nullptr, impl->FindScript(kid));
        EXPECT_EQ(c.destroyed, log);
        EXPECT_TRUE(sink.m_reports.empty()) << (sink.m_reports.empty() ? "" : sink.m_reports[0]);
        // A fresh engine and tree for the next case.
        engine = nullptr;
        impl->Terminate();
        top->Release();
        top = nullptr;
        log.clear();
        impl = CreateScriptEngine();
        impl->SetErrorSink(&sink);
        engine = impl;
    }
}

TEST_F(RunningRemoval, AnObjectThatIsNotRunningGoesAtOnce) {
    Build(u"var n = 0;\nevent OnGo() { n = n + 1; }");
    log.clear();
    CNValue result;
    CNValue::ArgumentList none;
    // The holder's script runs; kid's does not and is deleted inside the call.
    EXPECT_TRUE(impl->CallEventWithResult(holder, u"Kill", none, result));
    EXPECT_EQ((std::vector<std::string>{"destroyed:kid", "tick:holder"}), log);
    EXPECT_EQ(nullptr, impl->FindScript(kid));
    EXPECT_EQ(2u, impl->GetScriptObjects().size());
}

}  // namespace

namespace {

using namespace engine_test;

// Eight arrays at the largest size one may have once took 2.2 GB; all values the engine's
// scripts hold share one budget now, and the array that would pass it is the run-time error of a
// creation that failed.
TEST_F(EngineFixture, AllArraysOfAnEngineShareOneBudget) {
    std::u16string eight = u"function Big() { ";
    for (int i = 1; i <= 8; ++i) eight += u"var a" + platform::Utf8ToUtf16(std::to_string(i)) + u"[4096, 4096]; ";
    Obj* proj = Make(u"Root", u"proj", eight + u"return 1; }");
    ASSERT_TRUE(impl->Initialize(proj, 0));
    EXPECT_EQ(Result(proj, u"Big"), "failed");
    ASSERT_EQ(sink.m_reports.size(), 1u);
    EXPECT_NE(sink.m_reports[0].find("Cannot Create CNObject"), std::string::npos) << sink.m_reports[0];
    EXPECT_LE(impl->GetValueBudget().Used(), CNScriptImpl::kValueBudgetBytes);
}

// What a value gives back when it is freed can be taken again; a declared array is the engine's.
TEST_F(EngineFixture, AnArrayFreedGivesItsShareBack) {
    Obj* proj = Make(u"Root", u"proj",
                     u"var kept[1000];\n"
                     u"function Again() { var b[3000, 4096]; b[2999, 4095] = 7; var r = b[2999, 4095]; "
                     u"b = 0; var g[3000, 4096]; g = 0; return r; }\n"
                     u"function Twice() { var d[3000, 4096]; var e[3000, 4096]; return 1; }");
    ASSERT_TRUE(impl->Initialize(proj, 0)) << (sink.m_reports.empty() ? "" : sink.m_reports[0]);
    const uint64_t before = impl->GetValueBudget().Used();
    EXPECT_GE(before, 1000 * sizeof(CNValue::ELEMENT));
    EXPECT_EQ(Result(proj, u"Again"), "7");
    EXPECT_EQ(Result(proj, u"Again"), "7");
    EXPECT_TRUE(sink.m_reports.empty()) << sink.m_reports[0];
    EXPECT_EQ(impl->GetValueBudget().Used(), before);
    // Two at once do not fit.
    EXPECT_EQ(Result(proj, u"Twice"), "failed");
    EXPECT_EQ(sink.m_reports.size(), 1u);
}

}  // namespace

// One evaluation that holds more temporaries than the thread keeps for the next ones: call
// results, element reads and sums of texts, each its own value until the evaluation ends. Run
// again, the values given back (and those released past the pool's room) leave no trace.
TEST_F(EngineFixture, AnEvaluationOfManyTemporariesGivesEachBackOnce) {
    constexpr int kTerms = 300;
    std::u16string sum;
    std::string expected;
    for (int k = 0; k < kTerms; ++k) {
        const std::string n = std::to_string(k);
        if (k) sum += u" + ";
        sum += u"Id(\"t" + platform::Utf8ToUtf16(n) + u"\") + w[" + platform::Utf8ToUtf16(std::to_string(k % 3)) + u"]";
        expected += "t" + n + std::string(1, static_cast<char>('a' + k % 3));
    }
    Obj* proj = Make(u"Root", u"proj",
                     u"var w[3];\n"
                     u"function Id(s) { return s; }\n"
                     u"function Fill() { w[0] = \"a\"; w[1] = \"b\"; w[2] = \"c\"; }\n"
                     u"function Many() { return " +
                         sum +
                         u"; }\n"
                         u"function Few() { return Id(\"x\") + w[1] + Id(\"y\"); }");
    ASSERT_TRUE(impl->Initialize(proj, 0)) << (sink.m_reports.empty() ? "" : sink.m_reports[0]);
    EXPECT_EQ(Result(proj, u"Fill"), "T");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Result(proj, u"Many"), "\"" + expected + "\"") << round;
        EXPECT_EQ(Result(proj, u"Few"), "\"xby\"") << round;
    }
    EXPECT_TRUE(sink.m_reports.empty()) << sink.m_reports[0];
}
