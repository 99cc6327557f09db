// Tests of the common object method table and the dispatcher's routing: every name reaches its
// method, wrong argument counts are declined untouched, and names outside the table go to the
// view's dialog methods, "L" and "TestEnd".
#include <gtest/gtest.h>

#include "objects/object_methods.h"
#include "objmethods_test_support.h"

namespace {

using objects_test::AddNew;
using objects_test::Owned;
using objects_test::TestObject;
using objmethods_test::Call;
using objmethods_test::DragGroup;
using objmethods_test::MethodEngine;
using objmethods_test::MethodView;

TEST(ObjMethodTable, EveryNameHasItsIndex) {
    const char16_t* names[] = {u"GetVal",
                               u"GetValue",
                               u"WriteVal",
                               u"SetValue",
                               u"ReadVal",
                               u"AddTag",
                               u"DelTag",
                               u"ClearAllTag",
                               u"ReadRequest",
                               u"ReadRefresh",
                               u"ReadRequestRefresh",
                               u"WriteRequest",
                               u"WriteRefresh",
                               u"WriteRequestRefresh",
                               u"AddExpression",
                               u"GetExpressionValue",
                               u"DelExpression",
                               u"DelAllExpression",
                               u"HitTest",
                               u"Intersect",
                               u"GetChildObj",
                               u"GetChildObjCount",
                               u"GetParentObj",
                               u"GetThisObj",
                               u"SetTimer",
                               u"KillTimer",
                               u"KillAllTimer",
                               u"CallCommonEvent",
                               u"SetProperty",
                               u"GetProperty",
                               u"GetTagProperty",
                               u"SetTagProperty",
                               u"WriteProperty",
                               u"ReadProperty",
                               u"GetPropertyName",
                               u"CopyProperty",
                               u"CallMethod",
                               u"CallEvent",
                               u"GetBindScript",
                               u"SetBindScript",
                               u"GetEventScript",
                               u"SetEventScript",
                               u"CopyObj",
                               u"AttachObj",
                               u"DetachObj",
                               u"AddObj",
                               u"DelObj",
                               u"SetFocus",
                               u"LostFocus",
                               u"StartDrag",
                               u"StopDrag",
                               u"IsDrag",
                               u"BringToFront",
                               u"BringToBack",
                               u"Animate",
                               u"StopAnimate",
                               u"Redraw",
                               u"ShowToolTip",
                               u"GetAbsoluteRect",
                               u"SetMouseCapture",
                               u"ReleaseMouseCapture"};
    static_assert(std::size(names) == objects::kObjMethodIndexCount);
    OBJMETHOD& table = objects::ObjMethodTable();
    for (int32_t i = 0; i < objects::kObjMethodIndexCount; ++i) {
        EXPECT_EQ(table.Find(names[i]), i) << objects_test::Utf8(names[i]);
    }
    EXPECT_EQ(table.Find(u"StartDragX"), 49);
    EXPECT_EQ(table.Find(u"StartDragY"), 49);
    EXPECT_EQ(table.GetSize(), 63);
}

TEST(ObjMethodTable, NamesCompareWithCaseAndUnknownNamesGiveMinusOne) {
    OBJMETHOD& table = objects::ObjMethodTable();
    for (const char16_t* name : {u"getval", u"GETVAL", u"GetVal ", u"", u"L", u"TestEnd"}) {
        EXPECT_EQ(table.Find(name), -1) << objects_test::Utf8(name);
    }
    EXPECT_EQ(&table, &objects::ObjMethodTable());
}

TEST(ObjMethodTable, FindFillsAnEmptyTableOnceAndKeepsTheFirstIndexOfAName) {
    struct Counting final : SELECTMAP {
        void Fill() override {
            ++calls;
            if (!IsEmpty()) return;
            ++fills;
            Insert(u"A", 1);
            Insert(u"B", 1);
            Insert(u"A", 7);
        }
        int calls = 0;
        int fills = 0;
    } table;
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(table.Find(u"A"), 1);
    EXPECT_EQ(table.Find(u"B"), 1);
    EXPECT_EQ(table.Find(u"a"), -1);
    EXPECT_EQ(table.calls, 3);
    EXPECT_EQ(table.fills, 1);
    EXPECT_EQ(table.GetSize(), 2);
}

// A form holding the object under test and a sibling, attached to a view with an engine.
struct ObjMethodCalls : ::testing::Test {
    ObjMethodCalls() {
        view.engine = &engine;
        form->AttachToView(nullptr, &view, true);
    }
    MethodView view;
    MethodEngine engine;
    Owned<DragGroup> form{new DragGroup(u"form")};
    TestObject* object = AddNew(form.get(), u"obj");
    TestObject* sibling = AddNew(form.get(), u"sib");
};

TEST_F(ObjMethodCalls, EveryTableNameRunsItsOwnMethodWithoutTheView) {
    struct Case {
        const char16_t* name;
        int count;  // arguments, each the number 0 (DelObj gets a name that is not there)
    };
    const Case cases[] = {
        {u"GetVal", 1},
        {u"GetValue", 1},
        {u"WriteVal", 2},
        {u"SetValue", 2},
        {u"ReadVal", 2},
        {u"AddTag", 1},
        {u"DelTag", 1},
        {u"ClearAllTag", 0},
        {u"ReadRequest", 1},
        {u"ReadRefresh", 1},
        {u"ReadRequestRefresh", 1},
        {u"WriteRequest", 2},
        {u"WriteRefresh", 2},
        {u"WriteRequestRefresh", 0},
        {u"AddExpression", 2},
        {u"GetExpressionValue", 2},
        {u"DelExpression", 1},
        {u"DelAllExpression", 0},
        {u"HitTest", 1},
        {u"Intersect", 1},
        {u"GetChildObj", 1},
        {u"GetChildObjCount", 0},
        {u"GetParentObj", 0},
        {u"GetThisObj", 1},
        {u"SetTimer", 2},
        {u"KillTimer", 1},
        {u"KillAllTimer", 0},
        {u"CallCommonEvent", 2},
        {u"SetProperty", 2},
        {u"GetProperty", 2},
        {u"GetTagProperty", 1},
        {u"SetTagProperty", 2},
        {u"WriteProperty", 2},
        {u"ReadProperty", 2},
        {u"GetPropertyName", 0},
        {u"CopyProperty", 1},
        {u"CallMethod", 1},
        {u"GetBindScript", 1},
        {u"SetBindScript", 2},
        {u"GetEventScript", 0},
        {u"SetEventScript", 1},
        {u"AttachObj", 1},
        {u"AddObj", 1},
        {u"DelObj", 1},
        {u"SetFocus", 0},
        {u"LostFocus", 0},
        {u"StartDrag", 0},
        {u"StartDragX", 0},
        {u"StartDragY", 0},
        {u"StopDrag", 0},
        {u"IsDrag", 0},
        {u"BringToFront", 0},
        {u"BringToBack", 0},
        {u"Animate", 1},
        {u"StopAnimate", 0},
        {u"Redraw", 0},
        {u"ShowToolTip", 0},
        {u"GetAbsoluteRect", 0},
        {u"SetMouseCapture", 0},
        {u"ReleaseMouseCapture", 0},
    };
    // CopyObj and the two names without a method are covered by their own tests.
    static_assert(std::size(cases) == 63 - 3);
    engine.Define("obj.0", [](CNValue::ArgumentList&, CNValue&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.name));
        std::vector<CNValue> values(static_cast<size_t>(c.count), CNValue(0.0));
        if (std::u16string_view(c.name) == u"DelObj") values[0] = CNValue(u"nobody");
        CNValue::ArgumentList list;
        for (CNValue& value : values) list.push_front(&value);
        CNValue result(true);
        EXPECT_TRUE(object->CallMethod(c.name, list, result));
        EXPECT_TRUE(view.dialogCalls.empty());
        view.dialogCalls.clear();
    }
    EXPECT_EQ(form->GetChildCount(), 2);
}

TEST_F(ObjMethodCalls, AWrongArgumentCountIsDeclinedWithTheResultUntouched) {
    struct Case {
        const char16_t* name;
        int count;
    };
    const Case cases[] = {
        {u"GetVal", 0},
        {u"GetVal", 2},
        {u"WriteVal", 1},
        {u"SetValue", 3},
        {u"ReadVal", 1},
        {u"AddTag", 0},
        {u"DelTag", 2},
        {u"ReadRequest", 0},
        {u"ReadRefresh", 0},
        {u"ReadRequestRefresh", 0},
        {u"ReadRequestRefresh", 2},
        {u"WriteRequest", 1},
        {u"WriteRefresh", 3},
        {u"AddExpression", 1},
        {u"GetExpressionValue", 1},
        {u"DelExpression", 0},
        {u"HitTest", 0},
        {u"HitTest", 3},
        {u"Intersect", 2},
        {u"GetChildObj", 0},
        {u"GetThisObj", 0},
        {u"GetThisObj", 2},
        {u"SetTimer", 1},
        {u"KillTimer", 0},
        {u"CallCommonEvent", 1},
        {u"SetProperty", 1},
        {u"GetProperty", 3},
        {u"GetTagProperty", 0},
        {u"SetTagProperty", 1},
        {u"WriteProperty", 3},
        {u"ReadProperty", 1},
        {u"CopyProperty", 0},
        {u"CallMethod", 0},
        {u"GetBindScript", 2},
        {u"SetBindScript", 1},
        {u"SetEventScript", 0},
        {u"AttachObj", 0},
        {u"AddObj", 2},
        {u"DelObj", 0},
        {u"Animate", 0},
    };
    object->SetEventScript(u"kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.name) + "/" + std::to_string(c.count));
        std::vector<CNValue> values(static_cast<size_t>(c.count), CNValue(u"x"));
        CNValue::ArgumentList list;
        for (CNValue& value : values) list.push_front(&value);
        CNValue result(u"untouched");
        EXPECT_FALSE(object->CallMethod(c.name, list, result));
        EXPECT_EQ(result.GetText(0).ToUtf8(), "untouched");
        EXPECT_EQ(list.size(), static_cast<size_t>(c.count));
        for (const CNValue& value : values) EXPECT_EQ(value.GetText(0).ToUtf8(), "x");
        EXPECT_TRUE(view.dialogCalls.empty());
    }
    EXPECT_EQ(object->GetEventScript().ToUtf8(), "kept");
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(ObjMethodCalls, ResizeDragsHaveNoOneAxisForm) {
    for (const char16_t* name : {u"StartDragX", u"StartDragY"}) {
        CNValue mode(u"Resize");
        CNValue result(u"untouched");
        CNValue::ArgumentList list{&mode};
        EXPECT_FALSE(object->CallMethod(name, list, result));
        EXPECT_EQ(result.GetText(0).ToUtf8(), "untouched");
    }
    EXPECT_TRUE(form->drags.empty());
}

TEST_F(ObjMethodCalls, NamesOutsideTheTableGoToTheViewsDialogMethods) {
    view.dialogMethods = {"OpenDialog", "CallEvent"};
    CNValue a(u"FormA");
    CNValue result;
    EXPECT_TRUE(Call(object, u"OpenDialog", {&a}, result));
    EXPECT_EQ(result.GetText(0).ToUtf8(), "dialog");
    // Lower case is no method of the table: the view is asked and declines.
    EXPECT_FALSE(Call(object, u"getval", {&a}, result));
    EXPECT_EQ(result.GetText(0).ToUtf8(), "T");
    // In the table without a method: only the view's dispatcher can take them.
    EXPECT_TRUE(Call(object, u"CallEvent", {&a}, result));
    EXPECT_FALSE(Call(object, u"DetachObj", {&a}, result));
    EXPECT_EQ(form->GetChildCount(), 2);
    EXPECT_EQ(view.dialogCalls, (std::vector<std::string>{"OpenDialog@main(FormA)", "getval@main(FormA)",
                                                          "CallEvent@main(FormA)", "DetachObj@main(FormA)"}));
}

TEST_F(ObjMethodCalls, TestEndIsHandledAndOtherUnknownNamesAreNot) {
    CNValue result;
    EXPECT_TRUE(Call(object, u"TestEnd", {}, result));
    EXPECT_EQ(result.GetText(0).ToUtf8(), "T");
    EXPECT_FALSE(Call(object, u"NoSuchMethod", {}, result));
    EXPECT_EQ(view.dialogCalls, (std::vector<std::string>{"TestEnd@main()", "NoSuchMethod@main()"}));
}

TEST(ObjMethodDispatch, WithoutAViewUnknownNamesAreDeclinedAndLTranslatesToNothing) {
    Owned<TestObject> lone(new TestObject(u"lone"));
    CNValue key(u"Hello");
    CNValue result;
    EXPECT_TRUE(Call(lone.get(), u"L", {&key}, result));
    EXPECT_EQ(result.GetText(0).ToUtf8(), "");
    EXPECT_FALSE(Call(lone.get(), u"OpenDialog", {}, result));
    EXPECT_TRUE(Call(lone.get(), u"TestEnd", {}, result));
}

TEST_F(ObjMethodCalls, LTranslatesTheKeyInTheLanguage) {
    CNValue key(u"Hello");
    CNValue language(u"ja");
    CNValue result;
    EXPECT_TRUE(Call(object, u"L", {&key, &language}, result));
    EXPECT_EQ(result.GetText(0).ToUtf8(), "Hello@ja");
    EXPECT_TRUE(Call(object, u"L", {&key}, result));
    EXPECT_EQ(result.GetText(0).ToUtf8(), "Hello@");
    EXPECT_TRUE(Call(object, u"L", {}, result));
    EXPECT_EQ(result.GetText(0).ToUtf8(), "@");
    EXPECT_EQ(object->TranslateText(u"k", u"en").ToUtf8(), "k@en");
}

}  // namespace
