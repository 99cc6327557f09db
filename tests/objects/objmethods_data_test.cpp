// Tests of the data method families: script tags, read and write requests, expressions,
// timers, properties by name, custom tag properties, bind and event scripts, and the calls
// into the engine (CallCommonEvent, CallMethod).
#include <gtest/gtest.h>

#include "objmethods_test_support.h"

namespace {

using objbinds_test::BindObject;
using objbinds_test::FakeSuite;
using objects_test::AddNew;
using objects_test::Owned;
using objects_test::TestObject;
using objmethods_test::Call;
using objmethods_test::ElementTexts;
using objmethods_test::MethodEngine;
using objmethods_test::MethodView;
using objmethods_test::Numbers;
using objmethods_test::Texts;

struct ObjMethodData : ::testing::Test {
    ObjMethodData() {
        suite.Known("a", 1);
        suite.Known("b", 2);
        view.suite = &suite;
        view.engine = &engine;
        form->AttachToView(nullptr, &view, true);
    }
    // Calls on the object; the result's texts, or "declined".
    std::string Run(std::u16string_view method, std::initializer_list<CNValue*> arguments) {
        CNValue result;
        if (!Call(object, method, arguments, result)) return "declined";
        return ElementTexts(result);
    }
    std::vector<std::string> TakeSuiteCalls() { return std::exchange(suite.calls, {}); }

    FakeSuite suite;
    MethodView view;
    MethodEngine engine;
    Owned<TestObject> form{new TestObject(u"form")};
    BindObject* object = AddNew<BindObject>(form.get(), u"obj");
};

TEST_F(ObjMethodData, ScriptTags) {
    CNValue ab = Texts({u"a", u"b"});
    CNValue az = Texts({u"a", u"zz"});
    CNValue a(u"a");
    CNValue zz(u"zz");
    CNValue five(5.0);
    CNValue azb = Texts({u"a", u"zz", u"b"});
    EXPECT_EQ(Run(u"GetVal", {&a}), "F");  // not added yet
    EXPECT_EQ(Run(u"AddTag", {&ab}), "T");
    EXPECT_EQ(suite.At("a").linkMode, 1u);
    // A failing name does not stop the others.
    suite.Known("c", 3);
    CNValue cz = Texts({u"zz", u"c"});
    CNValue two(2.0);
    EXPECT_EQ(Run(u"AddTag", {&cz, &two}), "F");
    EXPECT_EQ(suite.At("c").linkMode, 2u);
    EXPECT_EQ(Run(u"AddTag", {&az}), "F");

    EXPECT_EQ(Run(u"GetVal", {&a}), "1");
    EXPECT_EQ(Run(u"GetValue", {&zz}), "F");
    EXPECT_EQ(Run(u"GetVal", {&azb}), "1,,2");
    EXPECT_EQ(Run(u"WriteVal", {&a, &five}), "T");
    EXPECT_EQ(Run(u"GetVal", {&a}), "5");
    EXPECT_EQ(Run(u"SetValue", {&zz, &five}), "F");
    suite.writeOk = false;
    EXPECT_EQ(Run(u"WriteVal", {&a, &five}), "F");

    CNValue out;
    CNValue device(u"Device");
    TakeSuiteCalls();
    EXPECT_EQ(Run(u"ReadVal", {&a, &out}), "T");
    EXPECT_EQ(out.GetText(0).ToUtf8(), "5");
    EXPECT_EQ(Run(u"ReadVal", {&a, &out, &device}), "T");
    CNValue untouched(u"kept");
    EXPECT_EQ(Run(u"ReadVal", {&zz, &untouched}), "F");
    EXPECT_EQ(untouched.GetText(0).ToUtf8(), "kept");
    EXPECT_EQ(TakeSuiteCalls(), (std::vector<std::string>{"ReadValue:a:0", "ReadValue:a:2"}));

    EXPECT_EQ(Run(u"DelTag", {&a}), "T");
    EXPECT_EQ(Run(u"GetVal", {&a}), "F");
    EXPECT_EQ(Run(u"ClearAllTag", {}), "T");
    CNValue b(u"b");
    EXPECT_EQ(Run(u"GetVal", {&b}), "F");
}

TEST_F(ObjMethodData, ReadRequestsAndRefreshes) {
    CNValue ab = Texts({u"a", u"b"});
    CNValue a(u"a");
    CNValue b(u"b");
    CNValue zz(u"zz");
    CNValue bz = Texts({u"b", u"zz"});
    CNValue cache(u"servercache");
    CNValue plain(u"");
    ASSERT_EQ(Run(u"AddTag", {&ab}), "T");
    TakeSuiteCalls();
    struct Step {
        std::u16string_view method;
        std::vector<CNValue*> arguments;
        std::string result;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        {u"ReadRequest", {&ab}, "T", {}},
        {u"ReadRequestRefresh", {&cache}, "T", {"ReadTags:1:a:b"}},
        // Only names: read mode 1.
        {u"ReadRefresh", {&a}, "T", {"ReadTags:1:a"}},
        {u"ReadRefresh", {&b, &plain}, "T", {"ReadTags:0:b"}},
        // A failure takes back this call's requests and leaves those queued before.
        {u"ReadRequest", {&a}, "T", {}},
        {u"ReadRequest", {&bz}, "F", {}},
        {u"ReadRequest", {&zz}, "F", {}},
        {u"ReadRequestRefresh", {&plain}, "T", {"ReadTags:0:a"}},
        {u"ReadRefresh", {&bz}, "F", {}},
        {u"ReadRequestRefresh", {&plain}, "T", {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(objects_test::Utf8(step.method));
        CNValue result;
        CNValue::ArgumentList list(step.arguments.rbegin(), step.arguments.rend());
        result.SetBool(1);
        ASSERT_TRUE(object->CallMethod(step.method, list, result));
        EXPECT_EQ(ElementTexts(result), step.result);
        EXPECT_EQ(TakeSuiteCalls(), step.calls);
    }
    ASSERT_EQ(Run(u"ReadRequest", {&a}), "T");
    suite.readOk = false;
    EXPECT_EQ(Run(u"ReadRequestRefresh", {&plain}), "F");
    suite.readOk = true;
    TakeSuiteCalls();
    EXPECT_EQ(Run(u"ReadRequestRefresh", {&plain}), "T");
    EXPECT_EQ(TakeSuiteCalls(), (std::vector<std::string>{"ReadTags:0:a"}));  // kept after the failure
}

TEST_F(ObjMethodData, WriteRequestsPairNamesWithRepeatingValues) {
    CNValue ab = Texts({u"a", u"b"});
    ASSERT_EQ(Run(u"AddTag", {&ab}), "T");
    TakeSuiteCalls();
    CNValue aba = Texts({u"a", u"b", u"a"});
    CNValue oneTwo = Numbers({1, 2});
    CNValue five(5.0);
    EXPECT_EQ(Run(u"WriteRequest", {&aba, &oneTwo}), "T");
    EXPECT_EQ(Run(u"WriteRequestRefresh", {}), "T");
    EXPECT_EQ(Run(u"WriteRefresh", {&ab, &five}), "T");
    EXPECT_EQ(TakeSuiteCalls(), (std::vector<std::string>{"WriteTags:a=1:b=2:a=1", "WriteTags:a=5:b=5"}));

    // A failing name takes back only this call's pairs.
    CNValue a(u"a");
    CNValue bz = Texts({u"b", u"zz"});
    EXPECT_EQ(Run(u"WriteRequest", {&a, &five}), "T");
    EXPECT_EQ(Run(u"WriteRequest", {&bz, &oneTwo}), "F");
    EXPECT_EQ(Run(u"WriteRefresh", {&bz, &oneTwo}), "F");
    EXPECT_EQ(Run(u"WriteRequestRefresh", {}), "T");
    EXPECT_EQ(TakeSuiteCalls(), (std::vector<std::string>{"WriteTags:a=5"}));

    // A failed refresh: WriteRequestRefresh keeps the queue, WriteRefresh drops all of it.
    suite.writeOk = false;
    EXPECT_EQ(Run(u"WriteRequest", {&a, &five}), "T");
    EXPECT_EQ(Run(u"WriteRequestRefresh", {}), "F");
    EXPECT_EQ(Run(u"WriteRefresh", {&ab, &oneTwo}), "F");
    suite.writeOk = true;
    TakeSuiteCalls();
    EXPECT_EQ(Run(u"WriteRequestRefresh", {}), "T");
    EXPECT_TRUE(TakeSuiteCalls().empty());
}

TEST_F(ObjMethodData, Expressions) {
    CNValue names = Texts({u"e1", u"e2"});
    CNValue one = Texts({u"x"});
    CNValue none;
    EXPECT_EQ(Run(u"AddExpression", {&names, &none}), "F");
    EXPECT_TRUE(view.parsers.empty());
    EXPECT_EQ(Run(u"AddExpression", {&names, &one}), "T");
    ASSERT_EQ(view.parsers.size(), 2u);
    EXPECT_EQ(view.parsers[1]->Text(), "x");
    // A duplicate and a failed compile: false, the others still added.
    view.failingTexts = {"bad"};
    CNValue e3 = Texts({u"e1", u"e3", u"e4"});
    CNValue texts = Texts({u"y", u"bad"});
    EXPECT_EQ(Run(u"AddExpression", {&e3, &texts}), "F");
    ASSERT_EQ(view.parsers.size(), 4u);
    EXPECT_EQ(view.parserLog, (std::vector<std::string>{"bad:Delete"}));  // parsers[2] is gone
    EXPECT_EQ(view.parsers[3]->Text(), "y");                              // e4 takes the first text again

    CNValue e1(u"e1");
    CNValue e4(u"e4");
    CNValue out(u"kept");
    CNValue no(false);
    CNValue yes(1.0);
    EXPECT_EQ(Run(u"GetExpressionValue", {&e1, &out}), "F");  // nothing stored yet
    EXPECT_EQ(Run(u"GetExpressionValue", {&e1, &out, &no}), "F");
    EXPECT_EQ(out.GetText(0).ToUtf8(), "kept");
    view.parsers[0]->Arrive(CNValue(7.0));
    EXPECT_EQ(Run(u"GetExpressionValue", {&e1, &out, &no}), "T");
    EXPECT_EQ(out.GetText(0).ToUtf8(), "7");
    view.parsers[3]->Arrive(CNValue(9.0));
    object->EvaluateExpressionsRecursive(false);
    EXPECT_EQ(Run(u"GetExpressionValue", {&e4, &out, &yes}), "T");
    EXPECT_EQ(out.GetText(0).ToUtf8(), "9");

    EXPECT_EQ(Run(u"DelExpression", {&e1}), "T");
    EXPECT_EQ(Run(u"GetExpressionValue", {&e1, &out, &no}), "F");
    // DelAllExpression removes the object's own, not its children's.
    auto* child = AddNew<TestObject>(object, u"child");
    child->AttachToView(nullptr, &view, false);
    ASSERT_TRUE(child->AddExpression(u"c", u"z"));
    EXPECT_EQ(Run(u"DelAllExpression", {}), "T");
    EXPECT_EQ(object->GetExpressions(), nullptr);
    EXPECT_NE(child->GetExpressions(), nullptr);
}

TEST_F(ObjMethodData, Timers) {
    CNValue id(1.0);
    CNValue interval(100.0);
    EXPECT_EQ(Run(u"SetTimer", {&id, &interval}), "T");
    EXPECT_EQ(Run(u"SetTimer", {&id, &interval}), "F");  // id in use
    CNValue id2(2.0);
    CNValue count(3.0);
    CNValue factor(0.5);
    CNValue limit(500.0);
    EXPECT_EQ(Run(u"SetTimer", {&id2, &interval, &count, &factor, &limit}), "T");
    EXPECT_EQ(Run(u"KillTimer", {&id}), "T");
    EXPECT_EQ(Run(u"KillTimer", {&id}), "F");
    EXPECT_EQ(Run(u"KillAllTimer", {}), "T");
    EXPECT_EQ(Run(u"KillTimer", {&id2}), "F");
    // An id outside 16 bits becomes 0.
    CNValue big(70000.0);
    CNValue zero(0.0);
    EXPECT_EQ(Run(u"SetTimer", {&big, &interval}), "T");
    EXPECT_EQ(Run(u"KillTimer", {&zero}), "T");
}

TEST_F(ObjMethodData, PropertiesByName) {
    CNValue value(u"Value");
    CNValue nothing(u"NoSuch");
    CNValue twelve(12.0);
    CNValue out(u"kept");
    EXPECT_EQ(Run(u"SetProperty", {&value, &twelve}), "T");
    EXPECT_EQ(Run(u"GetProperty", {&value, &out}), "T");
    EXPECT_EQ(out.GetText(0).ToUtf8(), "12");
    EXPECT_EQ(Run(u"SetProperty", {&nothing, &twelve}), "F");
    CNValue kept(u"kept");
    EXPECT_EQ(Run(u"GetProperty", {&nothing, &kept}), "F");
    EXPECT_EQ(Run(u"ReadProperty", {&nothing, &kept}), "F");
    EXPECT_EQ(kept.GetText(0).ToUtf8(), "kept");
    CNValue text(u"Text");
    CNValue hello(u"hello");
    EXPECT_EQ(Run(u"WriteProperty", {&text, &hello}), "T");
    EXPECT_EQ(Run(u"ReadProperty", {&text, &out}), "T");
    EXPECT_EQ(out.GetText(0).ToUtf8(), "hello");
    EXPECT_EQ(Run(u"WriteProperty", {&nothing, &hello}), "F");
}

// A class table with rows that GetPropertyName leaves out: not saved, and attribute bit 4.
class ListedObject : public TestObject {
public:
    using TestObject::TestObject;
    int32_t GetPropertyTableSize() override { return 4; }
    const PROPERTYINFO* GetPropertyTable() override { return kTable; }

private:
    static constexpr PROPERTYINFO kTable[] = {
        {u"Basic", u"Saved", 3, nullptr, 1, 1, 0},
        {u"Basic", u"Unsaved", 3, nullptr, 0, 1, 0},
        {u"Basic", u"Hidden", 3, nullptr, 1, 1, 0x4},
        {u"Basic", u"Other", 3, nullptr, 1, 0, 0x1},
    };
};

TEST_F(ObjMethodData, GetPropertyNameListsOnlyTheClassTablesSavedVisibleRows) {
    auto* listed = AddNew<ListedObject>(form.get(), u"listed");
    listed->AttachToView(nullptr, &view, false);
    CNValue result;
    ASSERT_TRUE(Call(listed, u"GetPropertyName", {}, result));
    EXPECT_EQ(ElementTexts(result), "Saved,Other");
    // Custom properties never join the list.
    ASSERT_TRUE(listed->SetProperty(u"Customize", CNValue(u"Speed=[number]\nAlarm=[tag_in]\nOn,[bool]")));
    ASSERT_NE(listed->FindPropertyInfo(u"Speed"), nullptr);
    ASSERT_TRUE(Call(listed, u"GetPropertyName", {}, result));
    EXPECT_EQ(ElementTexts(result), "Saved,Other");
    // No rows: the empty value.
    ASSERT_TRUE(Call(form.get(), u"GetPropertyName", {}, result));
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(ObjMethodData, TagPropertiesKeepTheShapeOfTheNames) {
    ASSERT_TRUE(object->SetProperty(u"Customize", CNValue(u"Alarm=[tag_in]\nLevel=[tag_out]\nSpeed=[number]")));
    CNValue names = Texts({u"Alarm", u"Nope", u"Level"});
    CNValue texts = Texts({u"T1", u"T2", u"T3"});
    CNValue result;
    ASSERT_TRUE(Call(object, u"SetTagProperty", {&names, &texts}, result));
    EXPECT_EQ(result.GetElementCount(), 3u);
    EXPECT_TRUE(result.IsNoneAt(0) && result.IsNoneAt(2));
    ASSERT_TRUE(Call(object, u"GetTagProperty", {&names}, result));
    EXPECT_EQ(ElementTexts(result), "T1,,T3");
    EXPECT_TRUE(result.IsNoneAt(1));
    // Fewer texts than names: the names without a text stay as they are.
    CNValue one = Texts({u"N1"});
    ASSERT_TRUE(Call(object, u"SetTagProperty", {&names, &one}, result));
    ASSERT_TRUE(Call(object, u"GetTagProperty", {&names}, result));
    EXPECT_EQ(ElementTexts(result), "N1,,T3");
    // A single name gives a single element.
    CNValue level(u"Level");
    ASSERT_TRUE(Call(object, u"GetTagProperty", {&level}, result));
    EXPECT_EQ(result.GetElementCount(), 1u);
    EXPECT_EQ(ElementTexts(result), "T3");
}

TEST_F(ObjMethodData, CopyPropertyCopiesTheClassTableFromAnotherObject) {
    auto* source = AddNew<BindObject>(form.get(), u"src");
    ASSERT_TRUE(source->SetProperty(u"Value", CNValue(42.0)));
    CNValue held;
    held.SetObject(source);
    CNValue number(3.0);
    EXPECT_EQ(Run(u"CopyProperty", {&held}), "T");
    CNValue out;
    ASSERT_TRUE(object->GetProperty(u"Value", out));
    EXPECT_EQ(out.GetText(0).ToUtf8(), "42");
    EXPECT_EQ(Run(u"CopyProperty", {&number}), "F");
}

TEST_F(ObjMethodData, BindAndEventScripts) {
    CNValue names = Texts({u"Value", u"Text"});
    CNValue oneText = Texts({u"tag1"});
    CNValue none;
    EXPECT_EQ(Run(u"SetBindScript", {&names, &none}), "F");
    EXPECT_EQ(Run(u"SetBindScript", {&names, &oneText}), "T");
    EXPECT_EQ(Run(u"GetBindScript", {&names}), "tag1,tag1");
    CNValue two = Texts({u"tagA", u"tagB"});
    EXPECT_EQ(Run(u"SetBindScript", {&names, &two}), "T");
    CNValue text(u"Text");
    EXPECT_EQ(Run(u"GetBindScript", {&text}), "tagB");
    // While the binds are built a text that does not compile is reported.
    object->BuildBindsRecursive();
    view.failingTexts = {"broken"};
    CNValue broken(u"IN:broken");
    CNValue value(u"Value");
    EXPECT_EQ(Run(u"SetBindScript", {&value, &broken}), "F");

    CNValue script(u"function OnClick() {}");
    EXPECT_EQ(Run(u"SetEventScript", {&script}), "T");
    EXPECT_EQ(Run(u"GetEventScript", {}), "function OnClick() {}");
    EXPECT_TRUE(engine.added.empty() || engine.added.back() != "obj");  // not compiled again
}

TEST_F(ObjMethodData, CallCommonEventAndCallMethodGoToTheEngine) {
    CNValue name(u"ping");
    CNValue value(3.0);
    object->SetEnabledEvent(false);  // the event switches are not asked
    EXPECT_EQ(Run(u"CallCommonEvent", {&name, &value}), "T");
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"obj.OnCommonEvent(ping,3)"}));
    engine.calls.clear();

    engine.Define("obj.Sum", [](CNValue::ArgumentList& arguments, CNValue& result) {
        result.SetNumber(arguments.back()->GetNumber(0) + arguments.front()->GetNumber(0));
    });
    CNValue sum(u"Sum");
    CNValue one(1.0);
    CNValue two(2.0);
    EXPECT_EQ(Run(u"CallMethod", {&sum, &one, &two}), "3");
    CNValue self(u"CallMethod");
    EXPECT_EQ(Run(u"CallMethod", {&self, &one}), "F");
    CNValue missing(u"Missing");
    EXPECT_EQ(Run(u"CallMethod", {&missing}), "declined");
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"obj.Sum(1,2)", "obj.Missing()"}));
}

}  // namespace
