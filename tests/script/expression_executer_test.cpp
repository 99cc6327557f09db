// The expression executer over a small object model: operators and their grouping, assignment
// into variables, elements and properties, deferred and immediate steps, calls and their
// argument order, members of call results, ranges, lists, `new`, `delete`, re-entrant and
// too-deep evaluations, and the run-time errors with their exact texts.
#include "script/expression_executer.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "core/class_factory.h"
#include "core/registry_test_support.h"
#include "executer_test_support.h"

namespace {

using exec_test::Compile;
using exec_test::FakeEngine;
using exec_test::FakeObject;
using exec_test::FakeScriptObject;
using exec_test::FakeStatement;
using exec_test::Gadget;
using platform::String;

class ExecuterTest : public ::testing::Test {
protected:
    // The variables x, y and s exist from the start.
    ExecuterTest() : self(new FakeObject(u"form", &log)), script(&engine, &tokenizer, self, u"root.form") {
        statement.Var(u"x").SetNumber(1);
        statement.Var(u"y").SetNumber(0);
        statement.Var(u"s").SetString(u"a");
    }
    ~ExecuterTest() override { self->Release(); }

    // Compiles the source into an executer of its own (kept for the test) and evaluates it once.
    bool Run(std::u16string_view source) { return Evaluate(Make(source)); }
    CExpressionExecuter& Make(std::u16string_view source) {
        postfixes.push_back(Compile(tokenizer, source));
        executers.push_back(std::make_unique<CExpressionExecuter>(&tokenizer, &script, &postfixes.back()));
        return *executers.back();
    }
    bool Evaluate(CExpressionExecuter& executer) { return executer.Evaluate(&statement, &result); }

    std::string ResultLiteral() const { return result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8(); }
    std::string LastReport() const { return engine.m_reports.empty() ? std::string() : engine.m_reports.back(); }
    std::string Error() const { return tokenizer.GetError().message.ToUtf8(); }

    std::vector<std::string> log;
    CQMTokenizer tokenizer;
    FakeEngine engine;
    FakeObject* self;
    FakeScriptObject script;
    FakeStatement statement;
    std::deque<script::Postfix> postfixes;
    std::vector<std::unique_ptr<CExpressionExecuter>> executers;
    CNValue result;
};

struct Case {
    const char* name;
    std::u16string source;
    std::string result;                                              // literal of the value left
    std::vector<std::pair<std::u16string, std::string>> after = {};  // variables afterwards
};

TEST_F(ExecuterTest, OperatorsAndAssignments) {
    const std::vector<Case> cases = {
        {"priority", u"1 + 2 * 3", "7"},
        {"parentheses", u"(1 + 2) * 3", "9"},
        {"subtraction groups from the left", u"10 - 4 - 3", "3"},
        {"division", u"7 / 2", "3.5"},
        {"division by zero leaves none", u"1 / 0", "#N/A#"},
        {"strings joined by +", u"\"ab\" + \"cd\"", "\"abcd\""},
        {"strings joined by &", u"\"ab\" & \"cd\"", "\"abcd\""},
        {"bitwise and", u"6 & 3", "2"},
        {"bitwise or", u"6 | 3", "7"},
        {"greater", u"2 > 1", "T"},
        {"greater or equal", u"2 >= 2", "T"},
        {"less", u"1 < 2", "T"},
        {"less or equal", u"2 <= 1", "F"},
        {"equal", u"1 == 1", "T"},
        {"not equal", u"1 != 1", "F"},
        {"not equal written <>", u"1 <> 2", "T"},
        {"logical and", u"T && F", "F"},
        {"logical or", u"T || F", "T"},
        {"not", u"!T", "F"},
        {"unary minus", u"-(2 + 1)", "-3"},
        {"unary plus makes a number", u"+(\"4\")", "4"},
        {"element-wise on arrays", u"c(1, 2) * 3", "c(3,6)"},
        {"list", u"c(1, 2)", "c(1,2)"},
        {"range", u"r[1:3]", "c(11,12,13)"},
        {"range of reals truncates its bounds", u"r[2.7:4.9]", "c(12,13,14)"},
        {"single value range", u"r[2:2]", "12"},
        {"assignment", u"x = 4", "4", {{u"x", "4"}}},
        {"assignment groups from the left", u"x = y = 5", "5", {{u"x", "5"}, {u"y", "2"}}},
        {"add into", u"x += 2", "3", {{u"x", "3"}}},
        {"subtract from", u"x -= 2", "-1", {{u"x", "-1"}}},
        {"multiply into", u"y *= 3", "6", {{u"y", "6"}}},
        {"divide into", u"y /= 4", "0.5", {{u"y", "0.5"}}},
        {"or into", u"y |= 1", "3", {{u"y", "3"}}},
        {"and into", u"s &= \"b\"", "\"ab\"", {{u"s", "\"ab\""}}},
        {"compound on the left of an assignment", u"x += y = 7", "7", {{u"x", "7"}, {u"y", "2"}}},
    };
    for (const Case& c : cases) {
        statement.Var(u"x").SetNumber(1);
        statement.Var(u"y").SetNumber(2);
        statement.Var(u"s").SetString(u"a");
        statement.Var(u"r").ParseLiteral(u"c(10,11,12,13,14)", CNValue::LiteralEscape::Plain);
        result.Clear();
        EXPECT_TRUE(Run(c.source)) << c.name << ": " << Error();
        EXPECT_EQ(ResultLiteral(), c.result) << c.name;
        for (const auto& [name, literal] : c.after) EXPECT_EQ(statement.Literal(name), literal) << c.name;
    }
    EXPECT_TRUE(engine.m_reports.empty());
}

TEST_F(ExecuterTest, AssignmentIntoElements) {
    statement.Var(u"a").ParseLiteral(u"c(1,2,3)", CNValue::LiteralEscape::Plain);
    ASSERT_TRUE(Run(u"a[1] = 5"));
    EXPECT_EQ(statement.Literal(u"a"), "c(1,5,3)");
    EXPECT_EQ(ResultLiteral(), "5");

    ASSERT_TRUE(Run(u"a[0:1] += 10"));
    EXPECT_EQ(statement.Literal(u"a"), "c(11,15,3)");

    ASSERT_TRUE(Run(u"y = a[2] * 2"));
    EXPECT_EQ(statement.Literal(u"y"), "6");
    EXPECT_EQ(statement.Literal(u"a"), "c(11,15,3)") << "a read leaves the variable alone";

    ASSERT_TRUE(Run(u"a[] = 0"));
    EXPECT_EQ(statement.Literal(u"a"), "c(0,0,0)") << "empty brackets select every element";
}

// Selections and temporaries are reused from one evaluation to the next, and an assignment may
// take a temporary's elements instead of copying them: none of that may show.
TEST_F(ExecuterTest, ReusedSelectionsAndMovedTemporariesLeaveNoTrace) {
    statement.Var(u"a").ParseLiteral(u"c(1,2,3)", CNValue::LiteralEscape::Plain);
    ASSERT_TRUE(Run(u"y = a[2]"));
    ASSERT_TRUE(Run(u"x = a[c(F,F,F)]"));
    EXPECT_EQ(statement.Literal(u"x"), "#NOTHING#") << "a selection of nothing starts empty";
    ASSERT_TRUE(Run(u"x = a[1, 0] + a[2]"));
    EXPECT_EQ(statement.Literal(u"x"), "5");

    CExpressionExecuter& grow = Make(u"s = s + \"bc\"");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Evaluate(grow));
    EXPECT_EQ(statement.Literal(u"s"), "\"abcbcbc\"");
    EXPECT_EQ(ResultLiteral(), "\"abcbcbc\"");
    ASSERT_TRUE(Run(u"y = (s = \"one\" + \" two\")"));
    EXPECT_EQ(statement.Literal(u"s"), "\"one two\"");
    EXPECT_EQ(statement.Literal(u"y"), "\"one two\"");
    ASSERT_TRUE(Run(u"\"left\" + \" alone\""));
    EXPECT_EQ(ResultLiteral(), "\"left alone\"");
}

TEST_F(ExecuterTest, AssignmentIntoPropertiesCallsTheSetterOnce) {
    auto* target = new FakeObject(u"target");
    target->AddProperty(u"Value", CNValue(1.0));
    statement.Var(u"o").SetObject(target);

    ASSERT_TRUE(Run(u"o.Value = 5"));
    EXPECT_EQ(target->SetCalls("Value"), 1);
    EXPECT_EQ(target->Property(u"Value").GetNumber(0), 5);

    ASSERT_TRUE(Run(u"o.Value += 2"));
    EXPECT_EQ(target->SetCalls("Value"), 2);
    EXPECT_EQ(target->Property(u"Value").GetNumber(0), 7);

    ASSERT_TRUE(Run(u"y = o.Value * 2"));
    EXPECT_EQ(statement.Literal(u"y"), "14");
    EXPECT_EQ(target->SetCalls("Value"), 2) << "reading sets nothing";

    EXPECT_FALSE(Run(u"o.Missing = 1"));
    EXPECT_EQ(Error(), "Unable to Resolve Identifier o.Missing");
    target->Release();
}

TEST_F(ExecuterTest, PostStepsAreDeferredAndPreStepsImmediate) {
    const std::vector<Case> cases = {
        {"post-increment keeps the old value", u"y = x++ + x", "2", {{u"x", "2"}, {u"y", "2"}}},
        {"pre-increment at once", u"y = ++x + x", "4", {{u"x", "2"}, {u"y", "4"}}},
        {"post-decrement", u"y = x-- * 10", "10", {{u"x", "0"}, {u"y", "10"}}},
        {"pre-decrement", u"y = --x * 10", "0", {{u"x", "0"}, {u"y", "0"}}},
        {"two post-increments", u"x++ + x++", "2", {{u"x", "3"}}},
    };
    for (const Case& c : cases) {
        statement.Var(u"x").SetNumber(1);
        statement.Var(u"y").SetNumber(0);
        EXPECT_TRUE(Run(c.source)) << c.name << ": " << Error();
        EXPECT_EQ(ResultLiteral(), c.result) << c.name;
        for (const auto& [name, literal] : c.after) EXPECT_EQ(statement.Literal(name), literal) << c.name;
    }

    // On a property the step writes back once, at the end.
    auto* target = new FakeObject(u"target");
    target->AddProperty(u"Value", CNValue(1.0));
    statement.Var(u"o").SetObject(target);
    ASSERT_TRUE(Run(u"y = o.Value++"));
    EXPECT_EQ(statement.Literal(u"y"), "1");
    EXPECT_EQ(target->Property(u"Value").GetNumber(0), 2);
    EXPECT_EQ(target->SetCalls("Value"), 1);
    target->Release();

    // A failed evaluation applies none of its deferred steps.
    statement.Var(u"x").SetNumber(1);
    EXPECT_FALSE(Run(u"x++ + nothere"));
    EXPECT_EQ(statement.Literal(u"x"), "1");
}

TEST_F(ExecuterTest, BothSidesOfLogicalOperatorsAreEvaluated) {
    int calls = 0;
    script.AddFunction(u"count", [&](CNValue::ArgumentList&, CNValue& r) {
        ++calls;
        r.SetBool(1);
        return 0;
    });
    ASSERT_TRUE(Run(u"F && count()"));
    EXPECT_EQ(ResultLiteral(), "F");
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(Run(u"T || count()"));
    EXPECT_EQ(ResultLiteral(), "T");
    EXPECT_EQ(calls, 2);
}

TEST_F(ExecuterTest, CallsPassArgumentsWithTheFirstAtTheBack) {
    std::vector<std::string> seen;
    script.AddFunction(u"f", [&](CNValue::ArgumentList& arguments, CNValue& r) {
        seen.clear();
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            seen.push_back((*it)->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8());
        r.SetNumber(static_cast<double>(arguments.size()) * 100);
        return 0;
    });
    ASSERT_TRUE(Run(u"y = f(1, \"b\", 3)"));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "\"b\"", "3"}));
    EXPECT_EQ(statement.Literal(u"y"), "300") << "the result holder's value";
    EXPECT_TRUE(script.GetResultHolder()->IsEmpty()) << "the holder is cleared after the copy";

    ASSERT_TRUE(Run(u"f()"));
    EXPECT_EQ(seen, (std::vector<std::string>{"#N/A#"}));

    ASSERT_TRUE(Run(u"f(1, f(2, 3), 4)"));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "200", "4"}));
    EXPECT_EQ(script.Calls().back(), "root.form.f");
}

TEST_F(ExecuterTest, DottedCallsReachScriptObjectsAndObjectMethods) {
    auto* other = new FakeObject(u"other");
    FakeScriptObject otherScript(&engine, &tokenizer, other, u"root.other");
    otherScript.AddFunction(u"g", [](CNValue::ArgumentList& arguments, CNValue& r) {
        r.SetNumber(arguments.back()->GetNumber(0) + 1);
        return 0;
    });
    statement.Var(u"p").SetObject(other);
    ASSERT_TRUE(Run(u"p.g(41)"));
    EXPECT_EQ(ResultLiteral(), "42");
    EXPECT_EQ(otherScript.Calls(), (std::vector<std::string>{"root.other.g"}));

    // An object without a script object answers through its methods.
    auto* plain = new FakeObject(u"plain");
    statement.Var(u"o").SetObject(plain);
    ASSERT_TRUE(Run(u"o.Sum(1, 2, 3)"));
    EXPECT_EQ(ResultLiteral(), "6");
    EXPECT_FALSE(Run(u"o.Nope(1)"));
    EXPECT_EQ(Error(), "Unable to Resolve Identifier o.Nope");
    statement.Var(u"x").SetNumber(1);
    EXPECT_FALSE(Run(u"x.Sum(1)"));
    EXPECT_EQ(Error(), "Unable to Resolve Identifier x.Sum") << "x holds no object";
    EXPECT_FALSE(Run(u"nobody.Sum(1)"));
    EXPECT_EQ(Error(), "Unable to Resolve Identifier nobody.Sum");
    plain->Release();
    other->Release();
}

TEST_F(ExecuterTest, MembersOfCallResults) {
    auto* holder = new FakeObject(u"holder");
    auto* child = new FakeObject(u"child");
    child->AddProperty(u"Value", CNValue(8.0));
    holder->SetChildResult(child);
    statement.Var(u"o").SetObject(holder);

    ASSERT_TRUE(Run(u"y = o.Child().Value"));
    EXPECT_EQ(statement.Literal(u"y"), "8");
    ASSERT_TRUE(Run(u"o.Child().Value = 3"));
    EXPECT_EQ(child->Property(u"Value").GetNumber(0), 3);
    EXPECT_EQ(child->SetCalls("Value"), 1);

    ASSERT_TRUE(Run(u"o.Child().Sum(2, 3)"));
    EXPECT_EQ(ResultLiteral(), "5") << "the object method of the result";

    // No such method: the script function of that name, the result as its first argument.
    std::vector<double> seen;
    bool firstIsChild = false;
    script.AddFunction(u"g", [&](CNValue::ArgumentList& arguments, CNValue& r) {
        firstIsChild = script::GetObjectAt(*arguments.back(), 0) == child;
        seen.clear();
        for (auto it = arguments.rbegin() + 1; it != arguments.rend(); ++it) seen.push_back((*it)->GetNumber(0));
        r.SetNumber(9);
        return 0;
    });
    ASSERT_TRUE(Run(u"o.Child().g(2)"));
    EXPECT_TRUE(firstIsChild);
    EXPECT_EQ(seen, (std::vector<double>{2}));
    EXPECT_EQ(ResultLiteral(), "9");

    EXPECT_FALSE(Run(u"o.Child().Nothing"));
    EXPECT_EQ(Error(), "Unable to Resolve Identifier Nothing");
    child->Release();
    holder->Release();
}

struct ErrorCase {
    const char* name;
    std::u16string source;
    std::string message;
};

TEST_F(ExecuterTest, RunTimeErrorsAreRecordedAndReported) {
    const std::vector<ErrorCase> cases = {
        {"unresolved name", u"y = nothere + 1", "Unable to Resolve Identifier nothere"},
        {"unresolved index", u"nothere[1] = 2", "Unable to Resolve Identifier nothere"},
        {"descending range", u"y = r[3:1]", "Invalid Index value for colon operator :"},
        {"negative range", u"y = r[-1:2]", "Invalid Index value for colon operator :"},
        {"range past the element cap", u"y = r[0:2000000000]", "Invalid Index value for colon operator :"},
        {"list of unequal shapes", u"c(1, c(1, 2))", "Unable to create array c"},
        {"member of no object", u"y = x.Value", "Unable to Resolve Identifier x.Value"},
    };
    for (const ErrorCase& c : cases) {
        statement.Var(u"x").SetNumber(1);
        statement.Var(u"y").SetNumber(7);
        statement.Var(u"r").ParseLiteral(u"c(1,2,3)", CNValue::LiteralEscape::Plain);
        const size_t before = engine.m_reports.size();
        EXPECT_FALSE(Run(c.source)) << c.name;
        EXPECT_EQ(Error(), c.message) << c.name;
        ASSERT_EQ(engine.m_reports.size(), before + 1) << c.name;
        EXPECT_EQ(LastReport(), "Runtime Error|Name : form\nLine : 1\n\n" + c.message) << c.name;
        EXPECT_EQ(statement.Literal(u"y"), "7") << c.name << ": the failing statement assigns nothing";
    }

    // The line of the failing token.
    EXPECT_FALSE(Run(u"y =\n  1 +\n  nothere"));
    EXPECT_EQ(tokenizer.GetError().line, 3);
    EXPECT_EQ(LastReport(), "Runtime Error|Name : form\nLine : 3\n\nUnable to Resolve Identifier nothere");
}

TEST_F(ExecuterTest, AFailedCallReportsTheCalleeAndThenTheCaller) {
    ASSERT_FALSE(Run(u"missing(1)"));
    EXPECT_EQ(engine.m_reports,
              (std::vector<std::string>{
                  "Runtime Error|Name : form\nLine : 1\n\nUnable to Resolve Identifier root.form.missing",
                  "Runtime Error|Name : form\nLine : 1\n\nFunction execution stops for missing",
              }));
    EXPECT_EQ(tokenizer.GetError().code, 21);

    // Assignments made before the failing token stay made.
    script.AddFunction(u"fails", [](CNValue::ArgumentList&, CNValue&) { return 1; });
    statement.Var(u"x").SetNumber(0);
    EXPECT_FALSE(Run(u"(x = 5) + fails()"));
    EXPECT_EQ(statement.Literal(u"x"), "5");
}

// A registered class for `new`, unregistered again when the test ends.
class CreationTest : public ExecuterTest {
protected:
    CreationTest() : factory(u"Gadget", u"Gadget", 0, u"Test", 1, 0, u"") {}
    ~CreationTest() override { EXPECT_EQ(Gadget::s_alive, 0) << "every object made was deleted"; }
    CNObjectClassFactoryStandard<Gadget> factory;
    registry_test::RecordingSink boxes;
};

TEST_F(CreationTest, NewOfVariableAndOfARegisteredClass) {
    for (const char16_t* name : {u"v", u"g", u"h", u"k", u"n"}) statement.Var(name);
    ASSERT_TRUE(Run(u"v = new Variable[2, 3]"));
    const CNValue& v = statement.Var(u"v");
    EXPECT_EQ(v.GetDimensionCount(), 2);
    EXPECT_EQ(v.GetDimensionSize(0), 2u);
    EXPECT_EQ(v.GetDimensionSize(1), 3u);
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) EXPECT_TRUE(v.IsNoneAt(i));
    EXPECT_EQ(v.GetElementCount(), 6u);

    ASSERT_TRUE(Run(u"g = new Gadget[3]"));
    EXPECT_EQ(Gadget::s_alive, 3);
    const CNValue& g = statement.Var(u"g");
    ASSERT_EQ(g.GetElementCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(script::GetObjectAt(g, i)->GetClassName().ToUtf8(), "Gadget");

    ASSERT_TRUE(Run(u"h = new Gadget"));
    EXPECT_EQ(Gadget::s_alive, 4);
    EXPECT_EQ(statement.Var(u"h").GetElementCount(), 1u);

    ASSERT_TRUE(Run(u"k = new Gadget(\"Value:5\")"));
    auto* made = dynamic_cast<FakeObject*>(script::GetObjectAt(statement.Var(u"k"), 0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Applied(), (std::vector<std::string>{"Value:5"}));

    // Objects made with `new` belong to no script: `delete` releases them.
    ASSERT_TRUE(Run(u"delete g"));
    ASSERT_TRUE(Run(u"delete h"));
    ASSERT_TRUE(Run(u"delete k"));
    EXPECT_EQ(Gadget::s_alive, 0);
    EXPECT_EQ(statement.Literal(u"g"), "0");
    EXPECT_TRUE(boxes.m_boxes.empty());

    EXPECT_FALSE(Run(u"n = new Nope(1)"));
    EXPECT_EQ(Error(), "Cannot Create CNObject Nope");
    EXPECT_EQ(boxes.m_boxes, (std::vector<std::string>{"Warning|Can't create control. Nope|none"}));
    EXPECT_FALSE(Run(u"n = new Nope[2]"));
    EXPECT_EQ(Error(), "Cannot Create CNObject Nope");
}

TEST_F(ExecuterTest, DeleteReleasesOnlyObjectsBelowTheRunningScript) {
    // form > kid > grandkid, and another branch beside the form.
    auto* kid = new FakeObject(u"kid", &log);
    auto* grandkid = new FakeObject(u"grandkid", &log);
    auto* other = new FakeObject(u"other", &log);
    ASSERT_TRUE(self->AddChild(kid));
    ASSERT_TRUE(kid->AddChild(grandkid));
    FakeScriptObject kidScript(&engine, &tokenizer, kid, u"root.form.kid");
    FakeScriptObject grandkidScript(&engine, &tokenizer, grandkid, u"root.form.kid.grandkid");
    FakeScriptObject otherScript(&engine, &tokenizer, other, u"root.other");
    auto* loose = new FakeObject(u"loose", &log);  // made by a script, in no tree, no script

    statement.Var(u"k").SetObject(kid);
    statement.Var(u"o").SetObject(other);
    statement.Var(u"l").SetObject(loose);
    statement.Var(u"me").SetObject(self);

    ASSERT_TRUE(Run(u"delete o"));
    ASSERT_TRUE(Run(u"delete me"));
    EXPECT_TRUE(log.empty()) << "other branches and the running object itself stay";
    EXPECT_EQ(statement.Literal(u"o"), "0");

    ASSERT_TRUE(Run(u"delete k"));
    EXPECT_EQ(engine.m_removed, (std::vector<std::string>{"grandkid", "kid"}));
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed:grandkid", "destroyed:kid"}));
    EXPECT_EQ(self->GetChildCount(), 0);

    ASSERT_TRUE(Run(u"delete l"));
    EXPECT_EQ(log.back(), "destroyed:loose");
    other->Release();
}

TEST_F(ExecuterTest, StableNamesAreLookedUpOnce) {
    CExpressionExecuter& e = Make(u"x = x + 1");
    statement.Var(u"x").SetNumber(0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Evaluate(e));
    EXPECT_EQ(statement.Literal(u"x"), "3");
    EXPECT_EQ(statement.ResolveCalls("x"), 2) << "once per token, then kept";

    FakeStatement changing;
    changing.SetStable(false);
    changing.Var(u"x").SetNumber(10);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(e.Evaluate(&changing, &result));
    EXPECT_EQ(changing.Literal(u"x"), "13");
    EXPECT_EQ(changing.ResolveCalls("x"), 6) << "values that may change are looked up each time";
    EXPECT_EQ(statement.Literal(u"x"), "3") << "another statement's names, not the kept ones";
}

TEST_F(ExecuterTest, TemporariesSurviveWhileACalleeHoldsThem) {
    CNValue* kept = nullptr;
    script.AddFunction(u"keep", [&](CNValue::ArgumentList& arguments, CNValue&) {
        kept = arguments.back();
        kept->AddRef();
        return 0;
    });
    CExpressionExecuter& e = Make(u"keep(\"he\" + \"ld\")");
    ASSERT_TRUE(Evaluate(e));
    ASSERT_NE(kept, nullptr);
    // Later evaluations reuse temporaries; the held one must not be among them.
    CExpressionExecuter& other = Make(u"s = \"a\" + \"b\" + \"c\"");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Evaluate(other));
    EXPECT_EQ(kept->GetText(0).ToUtf8(), "held");
    EXPECT_EQ(statement.Literal(u"s"), "\"abc\"");
    kept->Release();
}

TEST_F(ExecuterTest, EvaluationsAreReentrant) {
    // The function evaluates the same executer again, three levels deep, while the outer
    // evaluation waits with its own stack.
    CExpressionExecuter* e = nullptr;
    int depth = 0;
    int calls = 0;
    script.AddFunction(u"nest", [&](CNValue::ArgumentList& arguments, CNValue& r) {
        ++calls;
        const double level = arguments.back()->GetNumber(0);
        if (++depth < 4) {
            CNValue inner;
            if (!e->Evaluate(&statement, &inner)) return 1;
        }
        r.SetNumber(level * 100);
        return 0;
    });
    statement.Var(u"n").SetNumber(0);
    e = &Make(u"n = (n + 1) + nest(n + 1) - n * 0");
    ASSERT_TRUE(Evaluate(*e)) << Error();
    EXPECT_EQ(calls, 4);
    // Each level computed n + 1 before its call, from the n it saw then: 0 at every level, as
    // the inner levels run before any level assigns.
    EXPECT_EQ(statement.Literal(u"n"), "101");
}

TEST_F(ExecuterTest, TooDeepANestingFailsInsteadOfCrashing) {
    CExpressionExecuter* e = nullptr;
    int calls = 0;
    script.AddFunction(u"deeper", [&](CNValue::ArgumentList&, CNValue&) {
        ++calls;
        CNValue inner;
        return e->Evaluate(&statement, &inner) ? 0 : 1;
    });
    e = &Make(u"deeper()");
    EXPECT_FALSE(Evaluate(*e));
    EXPECT_EQ(calls, CExpressionExecuter::kMaxNesting - 1);
    ASSERT_FALSE(engine.m_reports.empty());
    EXPECT_EQ(engine.m_reports.front(), "Runtime Error|Name : form\nLine : 1\n\nFunction execution stops for deeper");
    EXPECT_EQ(engine.m_reports.size(), static_cast<size_t>(CExpressionExecuter::kMaxNesting));

    // The thread's evaluations work again afterwards.
    ASSERT_TRUE(Run(u"1 + 1"));
    EXPECT_EQ(ResultLiteral(), "2");
}

TEST_F(ExecuterTest, EmptyPostfixAndMissingResult) {
    result.SetNumber(5);
    CExpressionExecuter empty(&tokenizer, &script, nullptr);
    EXPECT_TRUE(empty.Evaluate(&statement, &result));
    EXPECT_EQ(ResultLiteral(), "5");

    statement.Var(u"x").SetNumber(1);
    ASSERT_TRUE(Run(u"delete x"));
    EXPECT_EQ(ResultLiteral(), "5") << "nothing left on the stack: the result is not touched";

    CExpressionExecuter& e = Make(u"x = 9");
    EXPECT_TRUE(e.Evaluate(&statement, nullptr));
    EXPECT_EQ(statement.Literal(u"x"), "9");
    EXPECT_FALSE(e.Evaluate(nullptr, &result)) << "without a statement no name resolves";
    EXPECT_EQ(Error(), "Unable to Resolve Identifier x");
}

}  // namespace
