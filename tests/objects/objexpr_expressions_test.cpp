// Tests of the named expressions of panel objects: adding and its refusals, stored and forced
// reads, the evaluation pass with its change events, and the ways expressions are removed.
#include <gtest/gtest.h>

#include "objects/expression.h"
#include "objexpr_test_support.h"

namespace {

using objects_test::FakeEngine;
using objects_test::Owned;
using objects_test::TestObject;
using objexpr_test::ExprView;
using objexpr_test::Utf8;

int32_t ExpressionCount(CNPObject* object) {
    const CNPObject::EXPRESSIONS* list = object->GetExpressions();
    return list ? static_cast<int32_t>(list->size()) : 0;
}

std::string Text(const CNValue& value) { return value.IsEmpty() ? "empty" : value.GetText(0).ToUtf8(); }

// One object attached to a view with an engine that records the events.
struct Fixture {
    Fixture() : object(new TestObject(u"Obj")) {
        view.engine = &engine;
        object->AttachToView(nullptr, &view, true);
    }
    ExprView view;
    FakeEngine engine;
    Owned<TestObject> object;
};

TEST(ObjexprExpressions, AddCompilesAndStartsAParserOwnedByTheObject) {
    Fixture f;
    ASSERT_TRUE(f.object->AddExpression(u"Sum", u"T1+T2"));
    EXPECT_EQ(f.view.requests, std::vector<std::string>{"T1+T2:input"});
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"T1+T2:Parse(T1+T2)", "T1+T2:Start"}));
    const CNPObject::EXPRESSION* record = f.object->GetExpressions()->GetAt(0);
    EXPECT_EQ(Utf8(record->name.view()), "Sum");
    EXPECT_EQ(Utf8(record->text.view()), "T1+T2");
    EXPECT_EQ(record->parser->GetOwner(), f.object.get());
    EXPECT_EQ(record->firstValue, 1u);
    EXPECT_EQ(record->lastValue, nullptr);
}

TEST(ObjexprExpressions, RefusalsLeaveNothingBehind) {
    struct Case {
        const char* label;
        const char16_t* name;
        const char16_t* text;
        bool attached;
        bool makesParsers;
        bool parseOk;
        bool startOk;
        std::vector<std::string> log;  // of the refused parser
    };
    const std::vector<Case> cases = {
        {"empty name", u"", u"T1", true, true, true, true, {}},
        {"empty text", u"A", u"", true, true, true, true, {}},
        {"no view", u"A", u"T1", false, true, true, true, {}},
        {"no parser", u"A", u"T1", true, false, true, true, {}},
        {"does not compile", u"A", u"T1", true, true, false, true, {"T1:Parse(T1)", "T1:Delete"}},
        {"does not start", u"A", u"T1", true, true, true, false, {"T1:Parse(T1)", "T1:Start", "T1:Stop", "T1:Delete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExprView view;
        view.makesParsers = c.makesParsers;
        view.parseOk = c.parseOk;
        view.startOk = c.startOk;
        Owned<TestObject> object(new TestObject(u"Obj"));
        if (c.attached) object->AttachToView(nullptr, &view, false);
        EXPECT_FALSE(object->AddExpression(c.name, c.text));
        EXPECT_EQ(object->GetExpressions(), nullptr);
        EXPECT_EQ(view.log, c.log);
    }
}

TEST(ObjexprExpressions, ADuplicateNameKeepsTheOldFormula) {
    Fixture f;
    ASSERT_TRUE(f.object->AddExpression(u"A", u"Old"));
    f.view.parsers["Old"]->current = CNValue(1.0);
    EXPECT_FALSE(f.object->AddExpression(u"A", u"New"));
    // Exact comparison: another case is another name.
    EXPECT_TRUE(f.object->AddExpression(u"a", u"Other"));
    EXPECT_EQ(ExpressionCount(f.object.get()), 2);
    EXPECT_EQ(f.view.requests, (std::vector<std::string>{"Old:input", "Other:input"}));
    CNValue value;
    ASSERT_TRUE(f.object->GetExpressionValue(u"A", value, false));
    EXPECT_EQ(Text(value), "1");
}

TEST(ObjexprExpressions, StoredAndForcedReads) {
    Fixture f;
    ASSERT_TRUE(f.object->AddExpression(u"A", u"T1"));
    auto* parser = f.view.parsers["T1"];
    CNValue value(u"untouched");

    // Unknown names, and a stored read before the pass stored anything, leave the value alone.
    EXPECT_FALSE(f.object->GetExpressionValue(u"Nope", value, false));
    EXPECT_FALSE(f.object->GetExpressionValue(u"A", value, true));
    // A forced evaluation without a result.
    EXPECT_FALSE(f.object->GetExpressionValue(u"A", value, false));
    EXPECT_EQ(Text(value), "untouched");

    // Forced: computed now, whether or not something changed; nothing is stored.
    parser->current = CNValue(7.0);
    ASSERT_TRUE(f.object->GetExpressionValue(u"A", value, false));
    EXPECT_EQ(Text(value), "7");
    EXPECT_FALSE(f.object->GetExpressionValue(u"A", value, true));

    parser->Change(CNValue(8.0));
    f.object->EvaluateExpressionsRecursive(false);
    parser->current = CNValue(9.0);
    ASSERT_TRUE(f.object->GetExpressionValue(u"A", value, true));
    EXPECT_EQ(Text(value), "8");
    ASSERT_TRUE(f.object->GetExpressionValue(u"A", value, false));
    EXPECT_EQ(Text(value), "9");
}

TEST(ObjexprExpressions, ThePassRaisesFirstAndChangedValuesOnly) {
    Fixture f;
    ASSERT_TRUE(f.object->AddExpression(u"A", u"TA"));
    ASSERT_TRUE(f.object->AddExpression(u"B", u"TB"));
    auto* a = f.view.parsers["TA"];
    auto* b = f.view.parsers["TB"];

    f.object->EvaluateExpressionsRecursive(false);  // nothing changed yet
    EXPECT_TRUE(f.engine.TakeCalls().empty());

    a->Change(CNValue(1.0));
    b->Change(CNValue(u"x"));
    f.object->EvaluateExpressionsRecursive(false);
    EXPECT_EQ(f.engine.TakeCalls(),
              (std::vector<std::string>{"Obj.OnExpressionValueChanged(A,1,T)", "Obj.OnExpressionValueChanged(B,x,T)"}));

    a->Change(CNValue(1.0));  // the same elements again
    b->Change(CNValue(u"y"));
    f.object->EvaluateExpressionsRecursive(false);
    EXPECT_EQ(f.engine.TakeCalls(), std::vector<std::string>{"Obj.OnExpressionValueChanged(B,y,F)"});
    CNValue value;
    ASSERT_TRUE(f.object->GetExpressionValue(u"B", value, true));
    EXPECT_EQ(Text(value), "y");
}

TEST(ObjexprExpressions, TheHandlerGetsACopyOfTheStoredValue) {
    Fixture f;
    ASSERT_TRUE(f.object->AddExpression(u"A", u"TA"));
    f.engine.OnEvent("Obj.OnExpressionValueChanged", [](CNObject*, CNValue::ArgumentList& arguments) {
        // The value is the second argument; the first sits at the back.
        arguments[1]->AssignNumber(99.0);
    });
    f.view.parsers["TA"]->Change(CNValue(5.0));
    f.object->EvaluateExpressionsRecursive(false);
    CNValue value;
    ASSERT_TRUE(f.object->GetExpressionValue(u"A", value, true));
    EXPECT_EQ(Text(value), "5");
}

TEST(ObjexprExpressions, HandlersThatDeleteExpressionsEndThePassCleanly) {
    struct Case {
        const char* label;
        bool deleteAll;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"own expression", false, {"Obj.OnExpressionValueChanged(A,1,T)", "Obj.OnExpressionValueChanged(B,2,T)"}},
        {"every expression", true, {"Obj.OnExpressionValueChanged(A,1,T)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        ASSERT_TRUE(f.object->AddExpression(u"A", u"TA"));
        ASSERT_TRUE(f.object->AddExpression(u"B", u"TB"));
        f.view.parsers["TA"]->Change(CNValue(1.0));
        f.view.parsers["TB"]->Change(CNValue(2.0));
        const bool deleteAll = c.deleteAll;
        f.engine.OnEvent("Obj.OnExpressionValueChanged", [deleteAll](CNObject* object, CNValue::ArgumentList&) {
            auto* panel = CNPObject::FromObject(object);
            if (deleteAll) {
                panel->DeleteExpressionsRecursive(false);
            } else {
                panel->DelExpression(u"A");
            }
        });
        f.object->EvaluateExpressionsRecursive(false);
        EXPECT_EQ(f.engine.TakeCalls(), c.calls);
    }
}

TEST(ObjexprExpressions, DeleteOneStopsAndDeletesItsParser) {
    Fixture f;
    ASSERT_TRUE(f.object->AddExpression(u"A", u"TA"));
    ASSERT_TRUE(f.object->AddExpression(u"B", u"TB"));
    f.view.log.clear();
    f.object->DelExpression(u"Nope");
    EXPECT_TRUE(f.view.log.empty());
    f.object->DelExpression(u"A");
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"TA:Stop", "TA:Delete"}));
    ASSERT_EQ(ExpressionCount(f.object.get()), 1);
    EXPECT_EQ(Utf8(f.object->GetExpressions()->GetAt(0)->name.view()), "B");
    // The name is free again.
    EXPECT_TRUE(f.object->AddExpression(u"A", u"TA2"));
}

TEST(ObjexprExpressions, DeletingAllReachesChildrenOnlyWhenAsked) {
    Fixture f;
    auto* child = objects_test::AddNew(f.object.get(), u"Child");
    auto* grandchild = objects_test::AddNew(child, u"Grandchild");
    f.object->AttachToView(nullptr, &f.view, true);
    for (CNPObject* o : {static_cast<CNPObject*>(f.object.get()), static_cast<CNPObject*>(child),
                         static_cast<CNPObject*>(grandchild)}) {
        ASSERT_TRUE(o->AddExpression(u"A", (o->GetName() + u"T").view()));
    }

    f.object->DeleteExpressionsRecursive(false);
    EXPECT_EQ(f.object->GetExpressions(), nullptr);
    EXPECT_EQ(ExpressionCount(child), 1);

    // The list comes back with the next addition.
    ASSERT_TRUE(f.object->AddExpression(u"A", u"Again"));
    EXPECT_EQ(ExpressionCount(f.object.get()), 1);

    f.view.log.clear();
    f.object->DeleteExpressionsRecursive(true);
    EXPECT_EQ(f.object->GetExpressions(), nullptr);
    EXPECT_EQ(child->GetExpressions(), nullptr);
    EXPECT_EQ(grandchild->GetExpressions(), nullptr);
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"Again:Stop", "Again:Delete", "ChildT:Stop", "ChildT:Delete",
                                                    "GrandchildT:Stop", "GrandchildT:Delete"}));
}

TEST(ObjexprExpressions, ThePassReachesChildrenOnlyWhenAsked) {
    Fixture f;
    auto* child = objects_test::AddNew(f.object.get(), u"Child");
    f.object->AttachToView(nullptr, &f.view, true);
    ASSERT_TRUE(child->AddExpression(u"C", u"TC"));
    f.view.parsers["TC"]->Change(CNValue(3.0));
    f.object->EvaluateExpressionsRecursive(false);
    EXPECT_TRUE(f.engine.TakeCalls().empty());
    f.object->EvaluateExpressionsRecursive(true);
    EXPECT_EQ(f.engine.TakeCalls(), std::vector<std::string>{"Child.OnExpressionValueChanged(C,3,T)"});
}

TEST(ObjexprExpressions, ReleasingTheObjectStopsAndDeletesItsParsers) {
    ExprView view;
    {
        Owned<TestObject> object(new TestObject(u"Obj"));
        object->AttachToView(nullptr, &view, false);
        ASSERT_TRUE(object->AddExpression(u"A", u"TA"));
        view.parsers["TA"]->Change(CNValue(1.0));
        object->EvaluateExpressionsRecursive(false);
        view.log.clear();
    }
    EXPECT_EQ(view.log, (std::vector<std::string>{"TA:Stop", "TA:Delete"}));
}

}  // namespace
