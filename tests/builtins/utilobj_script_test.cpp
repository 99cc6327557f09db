// The three utility classes as scripts meet them: bound to their class ids and made with `new`
// through the registry, then used by real compiled expressions: empty parentheses, property
// reads and writes, out arguments passed by reference, and the Math object's indirect call.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "../script/executer_test_support.h"
#include "builtins/builtin_dispatch.h"
#include "builtins/datetime_object.h"
#include "builtins/math_object.h"
#include "builtins/search_object.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "script/expression_executer.h"
#include "utilobj_test_support.h"

namespace {

using exec_test::Compile;
using exec_test::FakeEngine;
using exec_test::FakeObject;
using exec_test::FakeScriptObject;
using exec_test::FakeStatement;
using platform::FileTime;

constexpr const char16_t* kClassIds[] = {u"DateTime", u"Search", u"Math"};

class UtilObjScript : public ::testing::Test {
protected:
    UtilObjScript()
        : clock(FileTime{utilobj_test::Utc(2024, 2, 29, 22, 30)}, 0, platform::TimeZone::FixedOffset(9 * 3600)),
          useClock(clock),
          self(new FakeObject(u"form")),
          script(&engine, &tokenizer, self, u"root.form") {
        builtins::BindUtilityObjectClasses();
        registered = core::RegisterObjectClasses();
    }
    ~UtilObjScript() override {
        self->Release();
        core::UnregisterObjectClasses();
        // Later cases of this program start from the stand-ins again.
        for (const char16_t* id : kClassIds) core::BindObjectClass(id, nullptr);
    }

    bool Run(std::u16string_view source) {
        postfixes.push_back(Compile(tokenizer, source));
        executers.push_back(std::make_unique<CExpressionExecuter>(&tokenizer, &script, &postfixes.back()));
        CNValue result;
        return executers.back()->Evaluate(&statement, &result);
    }
    std::string Literal(std::u16string_view name) { return statement.Literal(name); }
    template <typename T>
    T* ObjectIn(std::u16string_view name) {
        return dynamic_cast<T*>(script::GetObjectAt(statement.Var(name), 0));
    }

    platform::FixedClock clock;
    platform::ScopedClockOverride useClock;
    bool registered = false;
    CQMTokenizer tokenizer;
    FakeEngine engine;
    FakeObject* self;
    FakeScriptObject script;
    FakeStatement statement;
    std::deque<script::Postfix> postfixes;
    std::vector<std::unique_ptr<CExpressionExecuter>> executers;
};

TEST_F(UtilObjScript, RegisteredClassesAreTheRealOnes) {
    ASSERT_TRUE(registered);
    const struct {
        const char16_t* classId;
        bool (*isReal)(CNObject*);
    } cases[] = {
        {u"DateTime", [](CNObject* o) { return dynamic_cast<CNPDateTime*>(o) != nullptr; }},
        {u"Search", [](CNObject* o) { return dynamic_cast<CNPSearch*>(o) != nullptr; }},
        {u"Math", [](CNObject* o) { return dynamic_cast<CNPMath*>(o) != nullptr; }},
    };
    for (const auto& c : cases) {
        CNObject* object = CPanelControls::CreateObjectByClassId(c.classId);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(c.isReal(object)) << platform::String(c.classId).ToUtf8();
        EXPECT_EQ(object->GetClassName(), platform::String(c.classId));
        object->Release();
    }
}

TEST_F(UtilObjScript, DateTimeFromAScript) {
    ASSERT_TRUE(registered);
    for (const char16_t* name : {u"d", u"h", u"t", u"y"}) statement.Var(name);
    ASSERT_TRUE(Run(u"d = new DateTime"));
    ASSERT_NE(ObjectIn<CNPDateTime>(u"d"), nullptr);
    ASSERT_TRUE(Run(u"y = d.Year"));
    EXPECT_EQ(Literal(u"y"), "1601");
    ASSERT_TRUE(Run(u"d.SetCurrentTime()"));
    ASSERT_TRUE(Run(u"h = d.Hour"));
    ASSERT_TRUE(Run(u"t = d.DateTimeStr"));
    EXPECT_EQ(Literal(u"h"), "22");
    EXPECT_EQ(Literal(u"t"), "\"#2024/03/01 07:30:00#\"");
    // 31 February (in UTC) is refused; the day stays 29.
    ASSERT_TRUE(Run(u"d.Day = 31"));
    ASSERT_TRUE(Run(u"y = d.Month * 100 + d.Day"));
    EXPECT_EQ(Literal(u"y"), "229");
    ASSERT_TRUE(Run(u"d.IncSeconds(-1)"));
    ASSERT_TRUE(Run(u"t = d.DateTimeStr"));
    EXPECT_EQ(Literal(u"t"), "\"#2024/03/01 07:29:59#\"");
    ASSERT_TRUE(Run(u"delete d"));
}

TEST_F(UtilObjScript, SearchFiltersHandChoicesBackIntoVariables) {
    ASSERT_TRUE(registered);
    for (const char16_t* name : {u"s", u"p", u"q", u"w", u"r"}) statement.Var(name);
    statement.Var(u"items") =
        utilobj_test::Texts({u"Tokyo,Shinjuku,Pump 1", u"Tokyo,Shibuya,Fan 2", u"Osaka,Umeda,Pump 3"});
    ASSERT_TRUE(Run(u"s = new Search"));
    ASSERT_TRUE(Run(u"s.Separator = \",\""));
    ASSERT_TRUE(Run(u"s.SetTextList(items)"));
    ASSERT_TRUE(Run(u"s.Filter(0, p, q, w)"));
    EXPECT_EQ(Literal(u"p"), "c(\"Osaka\",\"Tokyo\")");
    EXPECT_EQ(Literal(u"q"), "c(\"Shibuya\",\"Shinjuku\",\"Umeda\")");
    EXPECT_EQ(Literal(u"w"), "#NOTHING#");
    ASSERT_TRUE(Run(u"s.Filter(1, \"Tokyo\", q, w)"));
    EXPECT_EQ(Literal(u"q"), "c(\"Shibuya\",\"Shinjuku\")");
    ASSERT_TRUE(Run(u"r = s.GetSearchResult()"));
    EXPECT_EQ(Literal(u"r"), "c(\"Tokyo,Shinjuku,Pump 1\",\"Tokyo,Shibuya,Fan 2\")");
    ASSERT_TRUE(Run(u"r = s.IsEnableFilter()"));
    EXPECT_EQ(Literal(u"r"), "T");
    ASSERT_TRUE(Run(u"delete s"));
}

TEST_F(UtilObjScript, MathFromAScript) {
    ASSERT_TRUE(registered);
    for (const char16_t* name : {u"m", u"r"}) statement.Var(name);
    ASSERT_TRUE(Run(u"m = new Math"));
    ASSERT_TRUE(Run(u"r = m.Random()"));
    const double r = statement.Var(u"r").GetNumber(0);
    EXPECT_GE(r, 0.0);
    EXPECT_LE(r, 1.0);
    ASSERT_TRUE(Run(u"r = m.CallMethod(\"Max\", c(1, 5, 3))"));
    EXPECT_EQ(Literal(u"r"), "5");
    ASSERT_TRUE(Run(u"r = m.CallMethod(\"CallMethod\")"));
    EXPECT_EQ(Literal(u"r"), "F");
    ASSERT_TRUE(Run(u"delete m"));
}

// A site of a math function asks the object by name the first time and reaches the function by
// its id with the arguments by position afterwards: every evaluation answers as the first, a
// declined count fails each time, and the object's own names and a wrongly cased name keep
// their answers.
TEST_F(UtilObjScript, AMathSiteAnswersEveryCallAsItsFirst) {
    ASSERT_TRUE(registered);
    for (const char16_t* name : {u"m", u"r", u"x", u"v"}) statement.Var(name);
    ASSERT_TRUE(Run(u"m = new Math"));
    ASSERT_TRUE(Run(u"x = 6.25"));
    ASSERT_TRUE(Run(u"v = c(4, -2, 9)"));
    struct Case {
        const char16_t* source;
        bool ok;
        const char* literal;  // of r after the call
    };
    const Case cases[] = {
        {u"r = m.Sqrt(x)", true, "2.5"},      {u"r = m.Max(v) + m.Abs(-3)", true, "12"},
        {u"r = m.Pow(2, 10)", true, "1024"},  {u"r = m.Abs(v)", true, "c(4,2,9)"},
        {u"r = m.Pow(2)", false, "c(4,2,9)"}, {u"r = m.CallMethod(\"Min\", v)", true, "-2"},
        {u"r = m.sqrt(x)", false, "-2"},
    };
    for (const Case& c : cases) {
        postfixes.push_back(Compile(tokenizer, c.source));
        CExpressionExecuter executer(&tokenizer, &script, &postfixes.back());
        for (int round = 0; round < 3; ++round) {
            CNValue result;
            EXPECT_EQ(executer.Evaluate(&statement, &result), c.ok) << platform::Utf16ToUtf8(c.source) << round;
            EXPECT_EQ(Literal(u"r"), c.literal) << platform::Utf16ToUtf8(c.source) << round;
        }
    }
    // A site that runs the function itself follows a change of the table: a stand-in installed
    // after its first rounds answers the next one, and the function put back the one after.
    postfixes.push_back(Compile(tokenizer, u"r = m.Sqrt(x)"));
    CExpressionExecuter executer(&tokenizer, &script, &postfixes.back());
    const auto roundGives = [&](const char* literal) {
        CNValue result;
        EXPECT_TRUE(executer.Evaluate(&statement, &result));
        EXPECT_EQ(Literal(u"r"), literal);
    };
    roundGives("2.5");
    roundGives("2.5");
    const builtins::MathFunctionEntry original = builtins::GetMathFunction(builtins::MathMethod::Sqrt);
    ASSERT_NE(original.function, nullptr);
    builtins::SetMathFunction({builtins::MathMethod::Sqrt, builtins::Exactly(1),
                               [](CNArgumentStack& args, CNValue& r, const BUILTINCONTEXT*) {
                                   args.clear();
                                   r.SetPlainNumber(7);
                                   return int32_t{1};
                               }});
    roundGives("7");
    builtins::SetMathFunction(original);
    roundGives("2.5");
    ASSERT_TRUE(Run(u"delete m"));
}

}  // namespace
