// Focus among a collection's children, the group's routing of mouse and keyboard input to the
// child concerned, and capture and forgetting up the parent chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "collections_test_support.h"

namespace {

using namespace collections_test;

// A form at the origin holding group G at (10, 10) 100 x 100 with A (left half) and B (right
// half); the form also holds D beside the group.
struct GroupTree {
    GroupTree() {
        view.engine = &engine;
        view.currentForm = form.get();
        group = AddGroup(form.get(), u"G");
        Place(group, 10, 10, 100, 100);
        a = AddChildAt(group, u"A", &log, 0, 0, 50, 100);
        b = AddChildAt(group, u"B", &log, 50, 0, 50, 100);
        d = AddChildAt(form.get(), u"D", &log, 200, 10, 20, 20);
        form->AttachToView(nullptr, &view, true);
        log.clear();
    }
    // The log entries of the named children only.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    FakeEngine engine;
    CollectionView view;
    Owned<TestForm> form{new TestForm(u"F")};
    CNPCollection* group = nullptr;
    RecordingChild* a = nullptr;
    RecordingChild* b = nullptr;
    RecordingChild* d = nullptr;
};

TEST(CollectionsFocus, MovingTheFocusRunsOutThenInAndHoldsAReference) {
    GroupTree t;
    t.group->SetFocusTo(t.a);
    EXPECT_EQ(t.group->GetFocusChild(), t.a);
    EXPECT_TRUE(t.a->GetState() & CNPObject::kStateFocusIn);
    t.group->SetFocusChild(t.b, 1, 70, 20);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"A:FocusIn(0,0,0)", "A:FocusOut", "B:FocusIn(1,70,20)"}));
    EXPECT_FALSE(t.a->GetState() & CNPObject::kStateFocusIn);

    // The focus child itself again changes nothing.
    t.group->SetFocusTo(t.b);
    EXPECT_TRUE(t.Take().empty());

    // The collection's reference keeps the child alive after its parent let it go.
    t.b->AddRef();
    ASSERT_TRUE(t.group->DetachChild(t.b));
    t.b->Release();
    EXPECT_EQ(t.group->GetFocusChild(), t.b);
    t.group->KillFocusOf(t.b);
    EXPECT_EQ(t.group->GetFocusChild(), nullptr);
}

TEST(CollectionsFocus, RefusesChildrenThatCannotTakeTheFocus) {
    struct Case {
        const char* what;
        std::function<void(CNPObject*)> spoil;
    };
    const Case cases[] = {
        {"not focusable", [](CNPObject* o) { o->SetFocusable(false); }},
        {"input disabled", [](CNPObject* o) { o->SetEnabledInput(false); }},
        {"disabled", [](CNPObject* o) { o->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        GroupTree t;
        t.group->SetFocusTo(t.a);
        c.spoil(t.b);
        t.Take();
        t.group->SetFocusTo(t.b);
        EXPECT_EQ(t.group->GetFocusChild(), t.a) << c.what;
        EXPECT_TRUE(t.Take().empty()) << c.what;
    }
}

TEST(CollectionsFocus, LeavingAGroupTakesTheFocusFromEveryNestedLevel) {
    GroupTree t;
    t.form->SetFocusTo(t.group);
    t.group->SetFocusTo(t.a);
    t.Take();
    t.form->SetFocusTo(t.d);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"A:FocusOut", "D:FocusIn(0,0,0)"}));
    EXPECT_EQ(t.group->GetFocusChild(), nullptr);
    EXPECT_FALSE(t.group->GetState() & CNPObject::kStateFocusIn);
}

TEST(CollectionsFocus, AnOpenInPlaceEditEndsWhenAFocusableChildTakesTheFocus) {
    GroupTree t;
    int editStandIn = 0;
    t.group->SetFocusTo(t.a);
    t.view.inPlaceEdit = reinterpret_cast<CNPInPlaceEdit*>(&editStandIn);
    t.group->SetFocusTo(t.b);
    EXPECT_EQ(t.view.editEnds, std::vector<int32_t>{0});
    // Taking the focus away does not end the editing.
    t.group->SetFocusTo(nullptr);
    EXPECT_EQ(t.view.editEnds, std::vector<int32_t>{0});
    EXPECT_EQ(t.group->GetFocusChild(), nullptr);
}

TEST(CollectionsFocus, LeftPressFocusesTheChildUnderThePointer) {
    GroupTree t;
    t.group->OnLButtonDown(0, 20, 20);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"A:FocusIn(1,20,20)", "A:LDown"}));
    EXPECT_EQ(t.group->GetFocusChild(), t.a);

    // A non-focusable child gets the press, the focus stays.
    t.b->SetFocusable(false);
    t.group->OnLButtonDown(0, 70, 20);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"B:LDown"}));
    EXPECT_EQ(t.group->GetFocusChild(), t.a);

    // Middle and right presses do not move the focus.
    t.b->SetFocusable(true);
    t.group->OnRButtonDown(0, 70, 20);
    t.group->OnMButtonDown(0, 70, 20);
    EXPECT_EQ(t.group->GetFocusChild(), t.a);

    // Over a child that is not input-enabled the press takes the focus away.
    t.Take();
    t.b->SetEnabledInput(false);
    t.group->OnLButtonDown(0, 70, 20);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"A:FocusOut"}));
    EXPECT_EQ(t.group->GetFocusChild(), nullptr);
}

TEST(CollectionsFocus, GroupRoutesEachInputToOneChild) {
    using Input = std::function<void(CNPCollection*, int32_t, int32_t)>;
    struct Case {
        const char* what;
        Input input;
        const char* expected;  // the log entry of A, the child under the pointer
    };
    const Case cases[] = {
        {"left double", [](CNPCollection* g, int32_t x, int32_t y) { g->OnLButtonDblClk(0, x, y); }, "A:LDbl"},
        {"middle press", [](CNPCollection* g, int32_t x, int32_t y) { g->OnMButtonDown(0, x, y); }, "A:MDown"},
        {"middle double", [](CNPCollection* g, int32_t x, int32_t y) { g->OnMButtonDblClk(0, x, y); }, "A:MDbl"},
        {"right press", [](CNPCollection* g, int32_t x, int32_t y) { g->OnRButtonDown(0, x, y); }, "A:RDown"},
        {"right double", [](CNPCollection* g, int32_t x, int32_t y) { g->OnRButtonDblClk(0, x, y); }, "A:RDbl"},
        {"left release", [](CNPCollection* g, int32_t x, int32_t y) { g->OnLButtonUp(0, x, y); }, "A:LUp"},
        {"middle release", [](CNPCollection* g, int32_t x, int32_t y) { g->OnMButtonUp(0, x, y); }, "A:MUp"},
        {"right release", [](CNPCollection* g, int32_t x, int32_t y) { g->OnRButtonUp(0, x, y); }, "A:RUp"},
        {"wheel", [](CNPCollection* g, int32_t x, int32_t y) { g->OnMouseWheel(0, -120, x, y); }, "A:Wheel(-120)"},
    };
    for (const Case& c : cases) {
        GroupTree t;
        c.input(t.group, 20, 30);
        const std::vector<std::string> log = t.Take();
        EXPECT_EQ(log, std::vector<std::string>{c.expected}) << c.what;
        // Nothing reaches a child when the point hits none.
        t.b->SetVisible(false);
        c.input(t.group, 80, 30);
        EXPECT_TRUE(t.Take().empty()) << c.what;
    }
}

TEST(CollectionsFocus, KeysGoToTheFocusChildAndMouseInStaysWithTheGroup) {
    GroupTree t;
    t.group->SetFocusTo(t.b);
    t.Take();
    t.group->OnKeyDown('A', 1, 0);
    t.group->OnChar('a', 1, 0);
    t.group->OnKeyUp('A', 1, 0);
    t.group->OnMouseIn(0, 20, 20);
    t.group->OnFocusIn(0, 0, 0);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"B:KeyDown", "B:Char", "B:KeyUp"}));
}

TEST(CollectionsFocus, MoveGoesToTheCaptureHolderElseTheHoveredChild) {
    GroupTree t;
    t.group->OnMouseMove(0, 20, 20);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"A:MouseIn", "A:Move"}));
    EXPECT_EQ(t.group->GetHoverChild(), t.a);

    // A captures: the move over B goes to A, while the hover follows the pointer.
    t.a->SetMouseCapture();
    EXPECT_EQ(t.group->GetCaptureHolder(), t.a);
    EXPECT_EQ(t.form->GetCaptureHolder(), t.group);
    t.group->OnMouseMove(0, 70, 20);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"A:MouseOut", "B:MouseIn", "A:Move"}));
    // Presses and releases follow the capture too.
    t.group->OnRButtonDown(0, 70, 20);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"A:RDown"}));

    t.a->ReleaseMouseCapture();
    EXPECT_EQ(t.group->GetCaptureHolder(), nullptr);
    EXPECT_EQ(t.form->GetCaptureHolder(), nullptr);
    t.group->OnMouseMove(0, 71, 20);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"B:Move"}));

    // Leaving the group lets the hover child go.
    t.group->OnMouseOut(0, 500, 500);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"B:MouseOut"}));
    EXPECT_EQ(t.group->GetHoverChild(), nullptr);
}

TEST(CollectionsFocus, ReleasesAndForgettingOfOtherObjectsChangeNothingHere) {
    GroupTree t;
    t.a->SetMouseCapture();
    t.form->TrackMouseMove(0, 20, 20);
    t.group->OnMouseMove(0, 20, 20);
    ASSERT_EQ(t.group->GetHoverChild(), t.a);
    ASSERT_EQ(t.form->GetHoverChild(), t.group);

    t.group->ReleaseMouseCaptureOf(t.b);
    EXPECT_EQ(t.group->GetCaptureHolder(), t.a);
    t.group->ForgetObject(t.b);
    EXPECT_EQ(t.group->GetHoverChild(), t.a);

    // Forgetting climbs: the form forgets the group as its hover child.
    t.a->ForgetThis();
    EXPECT_EQ(t.group->GetHoverChild(), nullptr);
    EXPECT_EQ(t.form->GetHoverChild(), nullptr);
}

}  // namespace
