// Tests of the tree and view method families: hit tests, children, copying, adding, attaching
// and deleting objects, focus and capture, stacking and redraw, tooltips, dragging by the
// parent, and the arguments of "Animate".
#include <gtest/gtest.h>

#include "core/class_factory.h"
#include "core/class_registry.h"
#include "objmethods_test_support.h"
#include "util/global.h"

namespace {

using objects_test::AddNew;
using objects_test::Owned;
using objects_test::TestObject;
using objects_test::TrackingGroup;
using objmethods_test::Call;
using objmethods_test::DragGroup;
using objmethods_test::ElementTexts;
using objmethods_test::MethodEngine;
using objmethods_test::MethodView;
using objmethods_test::Numbers;

CNValue Holding(CNObject* object) {
    CNValue value;
    value.SetObject(object);
    return value;
}

CNObject* HeldObject(const CNValue& value) {
    return value.IsObjectAt(0) ? dynamic_cast<CNObject*>(value.GetObject(0)) : nullptr;
}

struct ObjMethodTree : ::testing::Test {
    ObjMethodTree() {
        view.engine = &engine;
        form->AttachToView(nullptr, &view, true);
        a->SetRect({0, 0, 10, 10});
    }
    std::string Run(CNObject* target, std::u16string_view method, std::initializer_list<CNValue*> arguments) {
        CNValue result;
        if (!Call(target, method, arguments, result)) return "declined";
        return ElementTexts(result);
    }

    MethodView view;
    MethodEngine engine;
    Owned<DragGroup> form{new DragGroup(u"form")};
    TestObject* a = AddNew(form.get(), u"a");
    TestObject* b = AddNew(form.get(), u"b");
};

TEST_F(ObjMethodTree, HitTestAndIntersectTreatTouchingEdgesAsApart) {
    struct Case {
        platform::Rect other;
        const char* hit;
        const char* cut;
    };
    const Case cases[] = {
        {{10, 0, 20, 10}, "F", "0,0,0,0"},                                   // touching on the right edge
        {{0, 10, 10, 20}, "F", "0,0,0,0"},                                   // touching on the bottom edge
        {{5, 5, 15, 15}, "T", "5,5,5,5"},   {{2, 3, 4, 8}, "T", "2,3,2,5"},  // inside
        {{5, 0, 5, 10}, "F", "0,0,0,0"},                                     // no width
        {{30, 30, 40, 40}, "F", "0,0,0,0"},
    };
    for (const Case& c : cases) {
        b->SetRect(c.other);
        CNValue other = Holding(b);
        EXPECT_EQ(Run(a, u"HitTest", {&other}), c.hit);
        EXPECT_EQ(Run(a, u"Intersect", {&other}), c.cut);
    }
    CNValue number(3.0);
    CNValue result;
    ASSERT_TRUE(Call(a, u"HitTest", {&number}, result));
    EXPECT_TRUE(result.IsEmpty());
    ASSERT_TRUE(Call(a, u"Intersect", {&number}, result));
    EXPECT_TRUE(result.IsEmpty());
    // A point: the object's own hit test, right and bottom excluded, coordinates truncated.
    CNValue x(9.9);
    CNValue y(5.0);
    CNValue ten(10.0);
    EXPECT_EQ(Run(a, u"HitTest", {&x, &y}), "T");
    EXPECT_EQ(Run(a, u"HitTest", {&ten, &y}), "F");
}

TEST_F(ObjMethodTree, ChildrenByNameIndexAndParent) {
    CNValue name(u"b");
    CNValue upper(u"B");
    CNValue one(1.0);
    CNValue five(5.0);
    CNValue result;
    ASSERT_TRUE(Call(form.get(), u"GetChildObj", {&name}, result));
    EXPECT_EQ(HeldObject(result), b);
    ASSERT_TRUE(Call(form.get(), u"GetChildObj", {&one}, result));
    EXPECT_EQ(HeldObject(result), b);
    for (CNValue* missing : {&upper, &five}) {
        ASSERT_TRUE(Call(form.get(), u"GetChildObj", {missing}, result));
        EXPECT_TRUE(result.GetElementCount() == 1 && result.IsNoneAt(0));
    }
    EXPECT_EQ(Run(form.get(), u"GetChildObjCount", {}), "2");
    ASSERT_TRUE(Call(a, u"GetParentObj", {}, result));
    EXPECT_EQ(HeldObject(result), form.get());
    ASSERT_TRUE(Call(form.get(), u"GetParentObj", {}, result));
    EXPECT_TRUE(result.IsNoneAt(0));
    CNValue unused;
    ASSERT_TRUE(Call(a, u"GetThisObj", {&unused}, result));
    EXPECT_EQ(HeldObject(result), a);
}

TEST_F(ObjMethodTree, AddObjAndAttachObjRefuseWhatWouldBreakTheTree) {
    auto* child = AddNew(a, u"child");
    Owned<TestObject> lone(new TestObject(u"free"));
    lone->AddRef();  // the reference a successful add takes over
    CNValue self = Holding(a);
    CNValue parent = Holding(form.get());
    CNValue placed = Holding(b);
    CNValue number(1.0);
    for (const char16_t* method : {u"AddObj", u"AttachObj"}) {
        SCOPED_TRACE(objects_test::Utf8(method));
        for (CNValue* refused : {&self, &parent, &placed, &number}) EXPECT_EQ(Run(a, method, {refused}), "F");
        EXPECT_EQ(a->GetChildCount(), 1);
        EXPECT_EQ(b->GetParent(), form.get());
    }
    CNValue loose = Holding(lone.get());
    EXPECT_EQ(Run(a, u"AddObj", {&loose}), "T");
    EXPECT_EQ(lone->GetParent(), a);
    EXPECT_EQ(a->GetChildCount(), 2);
    EXPECT_EQ(engine.added.back(), "free");
    (void)child;
}

TEST_F(ObjMethodTree, AttachObjAttachesTheSubtreeToTheViewAndBuildsItsBinds) {
    auto* loose = new TestObject(u"loose");
    AddNew(loose, u"inner");
    CNValue held = Holding(loose);
    view.window = reinterpret_cast<platform::Window*>(0x10);
    EXPECT_EQ(Run(a, u"AttachObj", {&held}), "T");
    EXPECT_EQ(loose->GetParent(), a);
    EXPECT_EQ(loose->GetView(), &view);
    EXPECT_EQ(CNPObject::FromObject(loose->GetChild(0))->GetView(), &view);
    EXPECT_TRUE(loose->GetState() & CNPObject::kStateBindsBuilt);
    // The child's own script registration: the engine compiles it and its child.
    EXPECT_EQ(engine.added, (std::vector<std::string>{"loose", "inner"}));
}

TEST_F(ObjMethodTree, DelObjRemovesByNameOrIndex) {
    AddNew(form.get(), u"c");
    CNValue name(u"b");
    CNValue zero(0.0);
    CNValue missing(u"zz");
    CNValue seven(7.0);
    EXPECT_EQ(Run(form.get(), u"DelObj", {&name}), "T");
    EXPECT_EQ(form->FindChildIndex(u"b"), -1);
    EXPECT_EQ(Run(form.get(), u"DelObj", {&zero}), "T");
    EXPECT_EQ(form->GetChild(0)->GetName().ToUtf8(), "c");
    EXPECT_EQ(Run(form.get(), u"DelObj", {&missing}), "F");
    EXPECT_EQ(Run(form.get(), u"DelObj", {&seven}), "F");
    EXPECT_EQ(form->GetChildCount(), 1);
}

// Two classes the registry can make, for copying.
class CopyGroup : public TestObject {
public:
    CopyGroup() : TestObject(u"") {}
    platform::String GetClassName() override { return u"ObjMethodsGroup"; }
};
class CopyItem : public TestObject {
public:
    CopyItem() : TestObject(u"") {}
    platform::String GetClassName() override { return u"ObjMethodsItem"; }
};

TEST_F(ObjMethodTree, CopyObjCopiesAGroupWithoutAParentUntilAddObjAddsIt) {
    CNObjectClassFactoryStandard<CopyGroup> groups(u"ObjMethodsGroup", u"", 0, u"", 0, 0, u"");
    CNObjectClassFactoryStandard<CopyItem> items(u"ObjMethodsItem", u"", 0, u"", 0, 0, u"");
    auto* group = new CopyGroup();
    group->SetName(u"g");
    ASSERT_TRUE(form->AddChild(group));
    group->AttachToView(nullptr, &view, false);
    for (const char16_t* name : {u"i1", u"i2"}) {
        auto* item = new CopyItem();
        item->SetName(name);
        ASSERT_TRUE(group->AddChild(item));
    }
    CNValue result;
    ASSERT_TRUE(Call(group, u"CopyObj", {}, result));
    auto* copy = CNPObject::FromObject(HeldObject(result));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, group);
    EXPECT_EQ(copy->GetClassName().ToUtf8(), "ObjMethodsGroup");
    EXPECT_EQ(copy->GetName().ToUtf8(), "g");
    EXPECT_EQ(copy->GetView(), &view);
    ASSERT_EQ(copy->GetChildCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copy->GetChild(i)->GetClassName().ToUtf8(), "ObjMethodsItem");
        EXPECT_EQ(copy->GetChild(i)->GetName(), group->GetChild(i)->GetName());
    }
    CNValue parent;
    ASSERT_TRUE(Call(copy, u"GetParentObj", {}, parent));
    EXPECT_TRUE(parent.IsNoneAt(0));
    // AddObj takes over the copy's reference.
    EXPECT_EQ(Run(form.get(), u"AddObj", {&result}), "T");
    EXPECT_EQ(copy->GetParent(), form.get());
    EXPECT_EQ(form->GetChildCount(), 4);
}

TEST_F(ObjMethodTree, CopyObjOfAClassTheRegistryCannotMakeIsFalse) {
    const bool hadRegistry = CPanelControls::PeekInstance() != nullptr;
    // "a" has no class id the registry knows.
    EXPECT_EQ(Run(a, u"CopyObj", {}), "F");
    // The lookup made the process's (empty) registry; it goes again as it came.
    if (!hadRegistry) CPanelControls::DeleteInstance();
}

TEST(ObjMethodFocus, FocusAndCaptureGoThroughTheParent) {
    Owned<TrackingGroup> group(new TrackingGroup(u"group"));
    TestObject* object = AddNew(group.get(), u"obj");
    CNValue result;
    ASSERT_TRUE(Call(object, u"SetFocus", {}, result));
    EXPECT_EQ(group->focus, object);
    ASSERT_TRUE(Call(object, u"LostFocus", {}, result));
    EXPECT_EQ(group->focus, nullptr);
    ASSERT_TRUE(Call(object, u"SetMouseCapture", {}, result));
    EXPECT_EQ(group->capture, object);
    EXPECT_TRUE(object->GetState() & CNPObject::kStateMouseCapture);
    ASSERT_TRUE(Call(object, u"ReleaseMouseCapture", {}, result));
    EXPECT_EQ(group->capture, nullptr);
    EXPECT_FALSE(object->GetState() & CNPObject::kStateMouseCapture);
    EXPECT_EQ(ElementTexts(result), "T");
}

TEST_F(ObjMethodTree, StackingRedrawTooltipAndAbsoluteRect) {
    EXPECT_EQ(Run(a, u"BringToFront", {}), "T");
    EXPECT_EQ(form->GetChild(1), a);
    EXPECT_EQ(Run(a, u"BringToFront", {}), "F");
    EXPECT_EQ(Run(a, u"BringToBack", {}), "T");
    EXPECT_EQ(Run(a, u"BringToBack", {}), "F");
    EXPECT_EQ(form->GetChild(0), a);
    view.dirtyMarks.clear();
    EXPECT_EQ(Run(a, u"Redraw", {}), "T");
    EXPECT_EQ(view.dirtyMarks, std::vector<int32_t>{0});

    ASSERT_TRUE(a->SetProperty(u"ToolTipText", CNValue(u"Hint")));
    EXPECT_EQ(Run(a, u"ShowToolTip", {}), "T");
    EXPECT_EQ(view.toolTips, std::vector<std::string>{"Hint@a"});

    form->SetRect({100, 50, 300, 250});
    a->SetRect({5, 6, 25, 46});
    CNValue left(u"x");
    CNValue top(u"x");
    CNValue width(u"x");
    CNValue height(u"x");
    EXPECT_EQ(Run(a, u"GetAbsoluteRect", {&left, &top, &width, &height}), "T");
    EXPECT_EQ(ElementTexts(left) + "," + ElementTexts(top) + "," + ElementTexts(width) + "," + ElementTexts(height),
              "105,56,20,40");
    CNValue onlyLeft(u"x");
    EXPECT_EQ(Run(a, u"GetAbsoluteRect", {&onlyLeft}), "T");
    EXPECT_EQ(ElementTexts(onlyLeft), "105");
}

TEST_F(ObjMethodTree, DragsAreHandedToTheParentWithModeAnchorAxisAndLimits) {
    struct Case {
        const char16_t* method;
        std::vector<CNValue> arguments;
        const char* drag;  // mode,anchor,axis:x1,y1,x2,y2
    };
    const Case cases[] = {
        {u"StartDrag", {}, "0,0,0:0,0,0,0"},
        {u"StartDrag",
         {CNValue(u"Center"), CNValue(10.0), CNValue(20.0), CNValue(30.0), CNValue(-5.0)},
         "0,1,0:10,20,40,20"},
        {u"StartDrag", {CNValue(u"lefttop center")}, "0,1,0:0,0,0,0"},  // the list's order decides
        {u"StartDrag",
         {CNValue(u"RESIZE rightbottom"), CNValue(5.0), CNValue(-1.0), CNValue(50.0), CNValue(60.0)},
         "1,5,0:5,0,50,60"},
        {u"StartDragX", {CNValue(u"lefttop"), CNValue(3.0)}, "0,2,1:3,0,4,0"},
        {u"StartDragX", {CNValue(u""), CNValue(3.0), CNValue(0.0)}, "0,0,1:3,0,4,0"},
        {u"StartDragX", {CNValue(u"x"), CNValue(3.0), CNValue(7.0)}, "0,0,1:3,0,10,0"},
        {u"StartDragY", {CNValue(u"leftbottom"), CNValue(7.0), CNValue(9.0)}, "0,3,2:0,7,0,16"},
        {u"StartDragY", {CNValue(u"righttop current")}, "0,0,2:0,0,0,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.method) + " " + c.drag);
        std::vector<CNValue> values = c.arguments;
        CNValue::ArgumentList list;
        for (CNValue& value : values) list.push_front(&value);
        CNValue result(true);
        form->drags.clear();
        ASSERT_TRUE(a->CallMethod(c.method, list, result));
        EXPECT_EQ(ElementTexts(result), "T");
        EXPECT_EQ(form->drags, std::vector<std::string>{c.drag});
    }
    EXPECT_EQ(Run(a, u"IsDrag", {}), "T");
    EXPECT_EQ(Run(b, u"IsDrag", {}), "F");
    form->drags.clear();
    EXPECT_EQ(Run(a, u"StopDrag", {}), "T");
    EXPECT_EQ(form->drags, std::vector<std::string>{"stop"});
    EXPECT_EQ(Run(a, u"IsDrag", {}), "F");
    // Without a parent there is nobody to drag.
    EXPECT_EQ(Run(form.get(), u"StartDrag", {}), "F");
    EXPECT_EQ(Run(form.get(), u"IsDrag", {}), "F");
    EXPECT_EQ(Run(form.get(), u"StopDrag", {}), "T");
}

// Records what Animate and StopAnimate are given instead of animating.
class AnimateProbe : public TestObject {
public:
    using TestObject::TestObject;
    void Animate(uint32_t duration, int32_t speedClass, int32_t easing, const platform::Rect& start,
                 const platform::Rect& end, std::u16string_view message, const CNValue* properties) override {
        calls.push_back(std::to_string(duration) + "," + std::to_string(speedClass) + "," + std::to_string(easing) +
                        ":" + Edges(start) + ">" + Edges(end) + ":" + objects_test::Utf8(message) + ":" +
                        (properties ? ElementTexts(*properties) : "null"));
    }
    void StopAnimate(int32_t reason) override { calls.push_back("stop" + std::to_string(reason)); }

    std::vector<std::string> calls;

private:
    static std::string Edges(const platform::Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
};

TEST_F(ObjMethodTree, AnimateArguments) {
    auto* probe = AddNew<AnimateProbe>(form.get(), u"probe");
    probe->SetRect({10, 20, 110, 70});
    const std::string quad = std::to_string(CQGlobal::Instance().GetEasingNumber(u"easeOutQuad"));
    const std::string expo = std::to_string(CQGlobal::Instance().GetEasingNumber(u"easeOutExpo"));
    ASSERT_NE(quad, expo);
    CNValue keepLeftAndWidth;
    keepLeftAndWidth.SetArraySize(4);
    keepLeftAndWidth.SetNumberAt(40, 1);
    keepLeftAndWidth.SetNumberAt(200, 3);
    struct Case {
        std::vector<CNValue> arguments;
        std::string call;  // empty: nothing animates
    };
    const Case cases[] = {
        {{keepLeftAndWidth, CNValue(300.0), CNValue(u"1:easeOutQuad")},
         "300,1," + quad + ":10,20,110,70>10,40,110,240::null"},
        {{Numbers({5})}, "0,0," + expo + ":10,20,110,70>5,20,105,70::null"},
        {{Numbers({1, 2, 3, 4}), CNValue(50.0), CNValue(u""), CNValue(u"go"), objmethods_test::Texts({u"Text:x"})},
         "50,0," + expo + ":10,20,110,70>1,2,4,6:go:Text:x"},
        {{Numbers({1, 2}), CNValue(0.0), CNValue(u"7:easeOutQuad")}, "0,0," + quad + ":10,20,110,70>1,2,101,52::null"},
        {{Numbers({1, 2}), CNValue(0.0), CNValue(u"easeOutQuad")}, "0,0," + quad + ":10,20,110,70>1,2,101,52::null"},
        {{CNValue()}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        std::vector<CNValue> values = c.arguments;
        CNValue::ArgumentList list;
        for (CNValue& value : values) list.push_front(&value);
        CNValue result(true);
        probe->calls.clear();
        ASSERT_TRUE(probe->CallMethod(u"Animate", list, result));
        EXPECT_EQ(ElementTexts(result), "T");
        EXPECT_EQ(probe->calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
    }
    probe->calls.clear();
    EXPECT_EQ(Run(probe, u"StopAnimate", {}), "T");
    EXPECT_EQ(probe->calls, std::vector<std::string>{"stop2"});
}

}  // namespace
