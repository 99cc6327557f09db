// The statement tree on hand-built trees with compiled expressions: loops, if chains and
// switches with break, continue and return, values that outlive calls, by-reference
// parameters, name look-up from a statement, scopes, line collection and failures.
// The debugger hook's step modes are in statement_debug_test.cpp.
#include "script/statement.h"

#include <gtest/gtest.h>

#include <memory>

#include "statement_test_support.h"

namespace {

using exec_test::FakeEngine;
using exec_test::FakeObject;
using platform::String;
using tree_test::FakeTreeObject;
using tree_test::TreeBuilder;

class StatementTest : public ::testing::Test {
protected:
    StatementTest()
        : form(new FakeObject(u"form")),
          script(std::make_unique<FakeTreeObject>(&engine, &tokenizer, form, nullptr)),
          b(&state, &tokenizer, script.get()) {
        script->AddNative(u"Log", [this](CNValue::ArgumentList& arguments, CNValue&) {
            trace.push_back(arguments.empty() ? std::string() : arguments.back()->GetText(0).ToUtf8());
            arguments.clear();
            return 0;
        });
    }
    ~StatementTest() override {
        script.reset();
        form->Release();
    }

    // Calls the function by plain name: the literal of its result, or "failed".
    std::string Call(const String& name, std::vector<double> arguments = {}) {
        std::vector<CNValue*> values;
        CNValue::ArgumentList list;
        for (double a : arguments) {
            values.push_back(new CNValue(a));
            list.push_front(values.back());
        }
        const int32_t r = script->CallFunction(script->GetPrefix() + u"." + name, list);
        for (CNValue* v : values) v->Release();
        if (r != 0) return "failed";
        return script->GetResultHolder()->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
    }
    // Runs an expression statement appended to parent: its result's literal, or "failed".
    std::string Eval(CSCStatement* parent, const std::u16string& source) {
        CSCExpressionStatement* e = b.Expr(parent, source);
        if (e->Execute() != 0) return "failed";
        return e->GetResult()->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
    }

    CQMTokenizer tokenizer;
    FakeEngine engine;
    script::StepState state;
    FakeObject* form;
    std::unique_ptr<FakeTreeObject> script;
    TreeBuilder b;
    std::vector<std::string> trace;
};

TEST_F(StatementTest, WhileRunsUntilTheConditionFailsWithBreakAndContinue) {
    CSCFunctionStatement* f = b.Function(u"run");
    b.Var(f, u"i", u"0");
    b.Var(f, u"s", u"0");
    CSCWhileStatement* w = b.While(f, u"i < 10");
    b.Expr(w, u"i = i + 1");
    b.Add<CSCContinueStatement>(b.If(w, u"i == 3"));
    b.Add<CSCBreakStatement>(b.If(w, u"i == 6"));
    b.Expr(w, u"s = s + i");
    b.Return(f, u"s * 100 + i");
    EXPECT_EQ(Call(u"run"), "1206");  // 1 + 2 + 4 + 5, stopped at 6

    CSCFunctionStatement* g = b.Function(u"never");
    CSCWhileStatement* none = b.While(g, u"c(1, 0)");  // every element must be true
    b.Expr(none, u"Log(1)");
    EXPECT_EQ(Call(u"never"), "T");
    EXPECT_TRUE(trace.empty());

    // An empty value counts as true: only the break ends this loop.
    CSCFunctionStatement* h = b.Function(u"empty");
    CSCDeclareStatement* e = b.Var(h, u"e");
    b.Var(h, u"k", u"0");
    CSCWhileStatement* loop = b.While(h, u"e");
    b.Expr(loop, u"k = k + 1");
    b.Add<CSCBreakStatement>(b.If(loop, u"k == 3"));
    b.Return(h, u"k");
    ASSERT_TRUE(e->GetValue()->SetDimensions(0, nullptr));
    ASSERT_TRUE(e->GetValue()->IsEmpty());
    EXPECT_EQ(Call(u"empty"), "3");
}

TEST_F(StatementTest, ForRunsStepsAfterContinueAndWithoutConditionUntilBreak) {
    CSCFunctionStatement* f = b.Function(u"run");
    b.Var(f, u"i", u"0");
    b.Var(f, u"s", u"0");
    CSCForStatement* loop = b.Add<CSCForStatement>(f);
    loop->AddInit(b.Expression(loop, u"i = 0"));
    loop->SetCondition(b.Expression(loop, u"i < 5"));
    loop->AddStep(b.Expression(loop, u"i++"));
    b.Add<CSCContinueStatement>(b.If(loop, u"i == 2"));
    b.Expr(loop, u"s = s + i");
    b.Return(f, u"s * 10 + i");
    EXPECT_EQ(Call(u"run"), "85");  // 0 + 1 + 3 + 4; i ends at 5

    CSCFunctionStatement* g = b.Function(u"endless");
    b.Var(g, u"k", u"0");
    CSCForStatement* forever = b.Add<CSCForStatement>(g);
    forever->AddStep(b.Expression(forever, u"k = k + 1"));
    b.Add<CSCBreakStatement>(b.If(forever, u"k == 4"));
    b.Return(g, u"k");
    EXPECT_EQ(Call(u"endless"), "4");

    CSCFunctionStatement* h = b.Function(u"badStep");
    CSCForStatement* broken = b.Add<CSCForStatement>(h);
    broken->AddStep(b.Expression(broken, u"nothing = nothing + 1"));
    b.Expr(broken, u"Log(1)");
    EXPECT_EQ(Call(u"badStep"), "failed");
    EXPECT_EQ(trace, std::vector<std::string>{"1"});
    EXPECT_EQ(engine.m_reports.size(), 1u);
}

TEST_F(StatementTest, IfChainTakesTheFirstTrueBranch) {
    CSCFunctionStatement* f = b.Function(u"pick", {u"x"});
    auto* chain = b.Add<CSCIfElseIfStatement>(f);
    b.Expr(b.Branch(chain, u"x == 1"), u"Log(\"one\")");
    b.Expr(b.Branch(chain, u"c(x, x) == c(2, 2)"), u"Log(\"two\")");
    b.Expr(b.Branch(chain, u""), u"Log(\"other\")");
    const std::vector<std::pair<double, std::string>> cases = {{1, "one"}, {2, "two"}, {3, "other"}};
    for (const auto& [x, expected] : cases) {
        trace.clear();
        EXPECT_EQ(Call(u"pick", {x}), "T") << x;
        EXPECT_EQ(trace, std::vector<std::string>{expected}) << x;
    }
}

TEST_F(StatementTest, SwitchFallsThroughAndRunsDefaultAloneWhenNothingMatches) {
    // switch (x) { case 1: Log(one); case 2: Log(two); break; default: Log(default); case 3: Log(three); }
    CSCFunctionStatement* f = b.Function(u"sw", {u"x"});
    auto* sw = b.Add<CSCSwitchCaseStatement>(f);
    sw->SetSelector(b.Expression(sw, u"x"));
    b.Expr(b.Case(sw, u"1"), u"Log(\"one\")");
    CSCCaseStatement* two = b.Case(sw, u"2");
    b.Expr(two, u"Log(\"two\")");
    b.Add<CSCBreakStatement>(two);
    b.Expr(b.Case(sw, u""), u"Log(\"default\")");
    b.Expr(b.Case(sw, u"3"), u"Log(\"three\")");
    b.Expr(f, u"Log(\"after\")");
    const std::vector<std::pair<double, std::vector<std::string>>> cases = {
        {1, {"one", "two", "after"}},
        {2, {"two", "after"}},
        {3, {"three", "after"}},
        {9, {"default", "after"}},  // the case after the default does not run
    };
    for (const auto& [x, expected] : cases) {
        trace.clear();
        EXPECT_EQ(Call(u"sw", {x}), "T") << x;
        EXPECT_EQ(trace, expected) << x;
    }
}

TEST_F(StatementTest, ContinueInsideASwitchEndsTheEventWithoutMessage) {
    CSCFunctionStatement* f = b.Function(u"run");
    CSCWhileStatement* w = b.While(f, u"T");
    auto* sw = b.Add<CSCSwitchCaseStatement>(w);
    sw->SetSelector(b.Expression(sw, u"1"));
    b.Add<CSCContinueStatement>(b.Case(sw, u"1"));
    b.Expr(f, u"Log(\"after\")");
    EXPECT_EQ(Call(u"run"), "failed");
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(engine.m_reports.empty());
}

TEST_F(StatementTest, ReturnValuesAndReturnThroughLoopsAndSwitches) {
    b.Return(b.Function(u"five"), u"5");
    b.Return(b.Function(u"bare"));
    b.Expr(b.Function(u"noReturn"), u"1");
    CSCFunctionStatement* deep = b.Function(u"deep");
    CSCWhileStatement* w = b.While(deep, u"T");
    auto* sw = b.Add<CSCSwitchCaseStatement>(w);
    sw->SetSelector(b.Expression(sw, u"\"a\""));
    b.Return(b.Case(sw, u"\"a\""), u"7");
    b.Expr(deep, u"Log(\"not reached\")");

    EXPECT_EQ(Call(u"five"), "5");
    EXPECT_EQ(Call(u"bare"), "0");
    EXPECT_EQ(Call(u"noReturn"), "T");
    EXPECT_EQ(Call(u"deep"), "7");
    EXPECT_TRUE(trace.empty());
}

TEST_F(StatementTest, VariablesKeepTheirValuesBetweenCallsAndRecursionSharesThem) {
    CSCFunctionStatement* count = b.Function(u"count");
    b.Var(count, u"n");
    b.Expr(count, u"n = n + 1");
    b.Return(count, u"n");
    CSCFunctionStatement* again = b.Function(u"again");
    b.Var(again, u"m", u"1");
    b.Expr(again, u"m = m + 1");
    b.Return(again, u"m");
    EXPECT_EQ(Call(u"count"), "1");
    EXPECT_EQ(Call(u"count"), "2");
    EXPECT_EQ(Call(u"again"), "2");
    EXPECT_EQ(Call(u"again"), "2");

    // down(k) { var depth; depth = depth + 1; if (k > 0) down(k - 1); return depth * 10 + k; }
    CSCFunctionStatement* down = b.Function(u"down", {u"k"});
    b.Var(down, u"depth");
    b.Expr(down, u"depth = depth + 1");
    b.Expr(b.If(down, u"k > 0"), u"down(k - 1)");
    b.Return(down, u"depth * 10 + k");
    EXPECT_EQ(Call(u"down", {3}), "40");  // the outer call sees the inner calls' depth and k
}

TEST_F(StatementTest, ByReferenceParametersChangeTheCallersVariable) {
    CSCFunctionStatement* inc = b.Function(u"inc", {u"&v", u"w"});
    b.Expr(inc, u"v = v + 1");
    b.Expr(inc, u"w = w + 1");
    CSCFunctionStatement* main = b.Function(u"main");
    b.Var(main, u"a", u"1");
    b.Var(main, u"q", u"1");
    b.Expr(main, u"inc(a, q)");
    b.Return(main, u"a * 10 + q");
    EXPECT_EQ(Call(u"main"), "21");
    EXPECT_EQ(inc->GetParameters()[0].declaration->GetValue(), nullptr);  // unbound after the call
}

class LookupTest : public StatementTest {
protected:
    LookupTest()
        : top(new FakeObject(u"root")),
          label(new FakeObject(u"label")),
          rootScript(std::make_unique<FakeTreeObject>(&engine, &tokenizer, top, nullptr)) {
        // The fixture's script becomes the form below the root, with a child label.
        script.reset();
        script = std::make_unique<FakeTreeObject>(&engine, &tokenizer, form, rootScript.get());
        labelScript = std::make_unique<FakeTreeObject>(&engine, &tokenizer, label, script.get());
        b = TreeBuilder(&state, &tokenizer, script.get());
        top->AddProperty(u"Title", CNValue(u"top"));
        form->AddProperty(u"Caption", CNValue(u"cap"));
        label->AddProperty(u"Text", CNValue(u"lbl"));
        TreeBuilder(&state, &tokenizer, rootScript.get()).Var(nullptr, u"rv", u"4")->Execute();
        b.Var(nullptr, u"ov", u"3")->Execute();
        b.Var(nullptr, u"holder", u"label")->Execute();
        f = b.Function(u"f", {u"k"});
        b.Var(f, u"fv", u"5")->Execute();
        block = b.Add<CSCBraceStatement>(f);
        b.Var(block, u"bv", u"6")->Execute();
    }
    ~LookupTest() override {
        labelScript.reset();
        script.reset();
        rootScript.reset();
        label->Release();
        top->Release();
    }

    FakeObject* top;
    FakeObject* label;
    std::unique_ptr<FakeTreeObject> rootScript;
    std::unique_ptr<FakeTreeObject> labelScript;
    CSCFunctionStatement* f = nullptr;
    CSCBraceStatement* block = nullptr;
};

TEST_F(LookupTest, NamesResolveThroughScopesObjectsAndDottedPaths) {
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"bv", "6"},                  // block variable
        {u"fv", "5"},                  // the function's own variable
        {u"ov", "3"},                  // object-level variable
        {u"label.Text", "\"lbl\""},    // a child's property through its script
        {u"holder.Text", "\"lbl\""},   // the property of the object a variable holds
        {u"this.Caption", "\"cap\""},  // own property
        {u"root.rv", "4"},
        {u"root.Title", "\"top\""},
        {u"parent.Title", "\"top\""},
        {u"Caption", "failed"},  // plain names do not reach properties
        {u"nothing", "failed"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(Eval(block, name), expected) << exec_test::Utf8(name);
    EXPECT_EQ(engine.m_reports.size(), 2u);

    // The root's script has no parent.
    TreeBuilder rb(&state, &tokenizer, rootScript.get());
    CSCFunctionStatement* g = rb.Function(u"g");
    CSCExpressionStatement* e = rb.Expr(g, u"parent.Title");
    EXPECT_EQ(e->Execute(), 1);
    EXPECT_EQ(e->Resolve(u"parent", nullptr), nullptr);
}

TEST_F(LookupTest, InnerDeclarationsShadowAndOnlyCachedValuesAreStable) {
    b.Var(block, u"fv", u"50")->Execute();
    EXPECT_EQ(Eval(block, u"fv"), "50");
    EXPECT_EQ(Eval(f, u"fv"), "5");

    CSCExpressionStatement* e = b.Expr(block, u"0");
    struct Probe {
        std::u16string name;
        bool stable;
    };
    for (const Probe& p : std::vector<Probe>{{u"bv", true},
                                             {u"this", true},
                                             {u"root", true},
                                             {u"ov", false},
                                             {u"k", false},
                                             {u"fv", true},
                                             {u"label", false}}) {
        bool stable = !p.stable;
        CNValue* first = e->Resolve(String(p.name), &stable);
        ASSERT_NE(first, nullptr) << exec_test::Utf8(p.name);
        EXPECT_EQ(stable, p.stable) << exec_test::Utf8(p.name);
        CNValue* second = e->Resolve(String(p.name), nullptr);
        if (p.stable) {
            EXPECT_EQ(first, second) << exec_test::Utf8(p.name);
        }
        first->Release();
        second->Release();
    }
    CNValue* self = e->Resolve(u"this", nullptr);
    EXPECT_EQ(script::GetObjectAt(*self, 0), form);
    self->Release();
}

TEST_F(LookupTest, DeclareAndLookupUseTheNearestScope) {
    CSCExpressionStatement* inner = b.Expr(block, u"0");
    EXPECT_TRUE(inner->Lookup(u"root.form.f.bv"));
    EXPECT_FALSE(f->Lookup(u"root.form.f.bv"));
    EXPECT_TRUE(f->Lookup(u"root.form.f.k"));
    EXPECT_TRUE(b.Expr(f, u"0")->Lookup(u"root.form.f.fv"));
    EXPECT_TRUE(script->Variables().front()->Lookup(u"root.form.ov"));  // no parent: the script object
    EXPECT_FALSE(script->Variables().front()->Lookup(u"root.form.missing"));

    // A second declaration of the same name keeps the first entry.
    CSCDeclareStatement* first = block->GetDeclaredNames().at(u"root.form.f.bv");
    b.Var(block, u"bv", u"7");
    EXPECT_EQ(block->GetDeclaredNames().at(u"root.form.f.bv"), first);
    EXPECT_FALSE(block->Declare(nullptr));
    EXPECT_FALSE(block->AddChild(nullptr));
}

TEST_F(StatementTest, CollectLinesVisitsHeldStatementsFirstAndSkipsUnpositioned) {
    CSCFunctionStatement* fn = b.Function(u"f", {u"p"});  // the function and its parameter: no position
    CSCWhileStatement* w = b.While(fn, u"T", 1);
    b.Expr(w, u"1", 2);
    CSCForStatement* loop = b.Add<CSCForStatement>(fn, 3);
    loop->AddInit(b.Expression(loop, u"1", 3));
    loop->SetCondition(b.Expression(loop, u"1", 3));
    loop->AddStep(b.Expression(loop, u"1", 3));
    b.Var(fn, u"v", u"", 4);
    script::LineMap lines;
    fn->CollectLines(lines);
    std::vector<std::pair<int32_t, script::StatementKind>> got;
    for (const auto& [line, s] : lines) got.emplace_back(line, s->GetKind());
    using K = script::StatementKind;
    const std::vector<std::pair<int32_t, script::StatementKind>> expected = {
        {1, K::Expression}, {1, K::While},                                        // condition first
        {2, K::Expression},                                                       //
        {3, K::Expression}, {3, K::Expression}, {3, K::Expression}, {3, K::For},  // init, condition, step
        {4, K::Declare},    {4, K::Declare},                                      // as a child and as a declared name
    };
    EXPECT_EQ(got, expected);
}

TEST_F(StatementTest, AnExpressionRunsWhatWasLastSetAndAStatementWithoutOneFails) {
    CSCFunctionStatement* fn = b.Function(u"f");
    b.Var(fn, u"v", u"9");
    CSCExpressionStatement* e = b.Expr(fn, u"v + 1");
    EXPECT_EQ(Call(u"f"), "T");
    EXPECT_EQ(e->GetResult()->GetNumber(0), 10);
    e->SetExpression(exec_test::Compile(tokenizer, u"v * 2"), &tokenizer);
    EXPECT_EQ(Call(u"f"), "T");
    EXPECT_EQ(e->GetResult()->GetNumber(0), 18);

    CSCExpressionStatement bare(&state);
    EXPECT_EQ(bare.GetExecuter(), nullptr);
    EXPECT_EQ(bare.Execute(), script::kExecFailed);
    EXPECT_EQ(bare.GetResult()->GetNumber(0), 0);
}

// The object-level declarations let go of their initializer's run after the start; a later run
// of it works from the same tokens.
TEST_F(StatementTest, AnInitializerRunsTheSameAfterItsCacheIsDropped) {
    CSCFunctionStatement* fn = b.Function(u"f");
    CSCDeclareStatement* n = b.Var(fn, u"n", u"7 * 6 + 1");
    CSCDeclareStatement* t = b.Var(fn, u"t", u"\"Grüße \U0001D11E, a text longer than a short one\"");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Call(u"f"), "T");
        EXPECT_EQ(n->GetValue()->GetNumber(0), 43);
        EXPECT_EQ(t->GetValue()->GetText(0), u"Grüße \U0001D11E, a text longer than a short one");
        n->DropInitializerCache();
        if (round == 1) t->DropInitializerCache();
    }
}

TEST_F(StatementTest, ResetZeroesValuesAndDestructionForgetsTheCurrentStatement) {
    CSCFunctionStatement* fn = b.Function(u"f");
    CSCDeclareStatement* v = b.Var(fn, u"v", u"9");
    CSCExpressionStatement* e = b.Expr(fn, u"v + 1");
    EXPECT_EQ(Call(u"f"), "T");
    EXPECT_EQ(v->GetValue()->GetNumber(0), 9);
    EXPECT_EQ(e->GetResult()->GetNumber(0), 10);
    EXPECT_EQ(fn->Reset(), 0);
    EXPECT_EQ(v->GetValue()->GetNumber(0), 0);
    EXPECT_EQ(e->GetResult()->GetNumber(0), 0);
    EXPECT_GT(fn->GetLastExecution(), 0u);

    auto* lone = new CSCNOPStatement(&state);
    lone->Execute();
    state.currentStatement = lone;
    delete lone;
    EXPECT_EQ(state.currentStatement, nullptr);
}

TEST_F(StatementTest, AFailureStopsEveryEnclosingStatement) {
    CSCFunctionStatement* fn = b.Function(u"f");
    CSCWhileStatement* w = b.While(fn, u"T");
    b.Expr(w, u"Log(1)");
    b.Expr(w, u"missing + 1");
    b.Expr(w, u"Log(2)");
    b.Expr(fn, u"Log(3)");
    EXPECT_EQ(Call(u"f"), "failed");
    EXPECT_EQ(trace, std::vector<std::string>{"1"});
    ASSERT_EQ(engine.m_reports.size(), 1u);
    EXPECT_NE(engine.m_reports[0].find("Unable to Resolve Identifier missing"), std::string::npos)
        << engine.m_reports[0];

    CSCFunctionStatement* bad = b.Function(u"badCondition");
    b.Expr(b.While(bad, u"missing"), u"Log(4)");
    auto* sw = b.Add<CSCSwitchCaseStatement>(b.Function(u"noSelector"));
    b.Expr(b.Case(sw, u"1"), u"Log(5)");
    EXPECT_EQ(Call(u"badCondition"), "failed");
    EXPECT_EQ(Call(u"noSelector"), "failed");
    EXPECT_EQ(trace, std::vector<std::string>{"1"});
}

}  // namespace
