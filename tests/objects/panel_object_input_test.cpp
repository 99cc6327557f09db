// Keyboard and mouse input of the object base: the St* states with their notices, the key flag,
// the order of a left release before another button, mouse events on the root and the object,
// the pointer leaving under capture, and events switched off.
#include <gtest/gtest.h>

#include "objinput_test_support.h"

namespace {

using objects_test::Utf8;
using objinput_test::InputObject;
using objinput_test::Log;
using objinput_test::Scene;

using MouseOp = void (CNPObject::*)(uint32_t, int32_t, int32_t);

bool StateOf(CNPObject* object, std::u16string_view name) {
    CNValue value;
    EXPECT_TRUE(object->GetProperty(name, value)) << Utf8(name);
    return value.GetBool(0) != 0;
}

double KeyCodeOf(CNPObject* object) {
    CNValue value;
    EXPECT_TRUE(object->GetProperty(u"StKeyCode", value));
    return value.GetNumber(0);
}

struct ButtonCase {
    const char* name;
    MouseOp down;
    MouseOp up;
    MouseOp dblClk;
    const char16_t* property;
    const char* button;
};

const ButtonCase kButtons[] = {
    {"left", &CNPObject::OnLButtonDown, &CNPObject::OnLButtonUp, &CNPObject::OnLButtonDblClk, u"StMouseL", "1"},
    {"middle", &CNPObject::OnMButtonDown, &CNPObject::OnMButtonUp, &CNPObject::OnMButtonDblClk, u"StMouseM", "2"},
    {"right", &CNPObject::OnRButtonDown, &CNPObject::OnRButtonUp, &CNPObject::OnRButtonDblClk, u"StMouseR", "3"},
};

TEST(ObjectInputTest, EachButtonSetsItsStateAndRaisesOnRootThenOnObject) {
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.name);
        Scene scene;
        InputObject* lamp = scene.Add<InputObject>(u"Lamp");
        const std::string property = Utf8(c.property);
        const std::string b = c.button;

        (lamp->*c.down)(0, 5, 6);
        EXPECT_TRUE(StateOf(lamp, c.property));
        EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(" + property + ")", "Root.OnMouseDown(@Lamp," + b + ")",
                                     "Lamp.OnMouseDown(" + b + ")"}));

        (lamp->*c.dblClk)(0, 5, 6);
        EXPECT_TRUE(StateOf(lamp, c.property));
        EXPECT_EQ(scene.Take(), (Log{"Root.OnMouseDblClick(@Lamp," + b + ")", "Lamp.OnMouseDblClick(" + b + ")"}));

        (lamp->*c.up)(0, 5, 6);
        EXPECT_FALSE(StateOf(lamp, c.property));
        EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(" + property + ")", "Root.OnMouseUp(@Lamp," + b + ")",
                                     "Lamp.OnMouseUp(" + b + ")"}));

        // A release without a press: the events, but no notice.
        (lamp->*c.up)(0, 5, 6);
        EXPECT_EQ(scene.Take(), (Log{"Root.OnMouseUp(@Lamp," + b + ")", "Lamp.OnMouseUp(" + b + ")"}));
    }
}

TEST(ObjectInputTest, MiddleAndRightOperationsReleaseAHeldLeftButtonFirst) {
    const Log leftRelease{"Lamp:notice(StMouseL)", "Root.OnMouseUp(@Lamp,1)", "Lamp.OnMouseUp(1)"};
    const struct {
        const char* name;
        MouseOp op;
        Log after;
    } cases[] = {
        {"right down",
         &CNPObject::OnRButtonDown,
         {"Lamp:notice(StMouseR)", "Root.OnMouseDown(@Lamp,3)", "Lamp.OnMouseDown(3)"}},
        {"right up", &CNPObject::OnRButtonUp, {"Root.OnMouseUp(@Lamp,3)", "Lamp.OnMouseUp(3)"}},
        {"right double click",
         &CNPObject::OnRButtonDblClk,
         {"Root.OnMouseDblClick(@Lamp,3)", "Lamp.OnMouseDblClick(3)"}},
        {"middle down",
         &CNPObject::OnMButtonDown,
         {"Lamp:notice(StMouseM)", "Root.OnMouseDown(@Lamp,2)", "Lamp.OnMouseDown(2)"}},
        {"middle up", &CNPObject::OnMButtonUp, {"Root.OnMouseUp(@Lamp,2)", "Lamp.OnMouseUp(2)"}},
        {"middle double click",
         &CNPObject::OnMButtonDblClk,
         {"Root.OnMouseDblClick(@Lamp,2)", "Lamp.OnMouseDblClick(2)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        InputObject* lamp = scene.Add<InputObject>(u"Lamp");
        lamp->OnLButtonDown(0, 1, 1);
        scene.Take();
        (lamp->*c.op)(0, 1, 1);
        EXPECT_FALSE(StateOf(lamp, u"StMouseL"));
        Log expected = leftRelease;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(scene.Take(), expected);
    }

    // The left button's own double click keeps it held.
    Scene scene;
    InputObject* lamp = scene.Add<InputObject>(u"Lamp");
    lamp->OnLButtonDown(0, 1, 1);
    scene.Take();
    lamp->OnLButtonDblClk(0, 1, 1);
    EXPECT_TRUE(StateOf(lamp, u"StMouseL"));
    EXPECT_EQ(scene.Take(), (Log{"Root.OnMouseDblClick(@Lamp,1)", "Lamp.OnMouseDblClick(1)"}));
}

TEST(ObjectInputTest, KeyFlagCombinesHeldButtonsWithShiftAndCtrl) {
    const struct {
        bool left, right, middle, shift, ctrl;
        const char* flag;
    } cases[] = {
        {false, false, false, false, false, "0"}, {true, false, false, true, false, "5"},
        {false, true, false, false, false, "2"},  {false, false, false, false, true, "8"},
        {false, false, true, false, false, "16"}, {false, true, true, true, true, "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        Scene scene;
        InputObject* lamp = scene.Add<InputObject>(u"Lamp");
        // Middle and right presses would release the left one, so the left one goes last.
        if (c.middle) lamp->OnMButtonDown(0, 0, 0);
        if (c.right) lamp->OnRButtonDown(0, 0, 0);
        if (c.left) lamp->OnLButtonDown(0, 0, 0);
        scene.view.shift = c.shift;
        scene.view.ctrl = c.ctrl;
        scene.Take();

        lamp->OnKeyDown('A', 1, 0);
        EXPECT_EQ(KeyCodeOf(lamp), 'A');
        EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StKeyCode)", std::string("Lamp.OnKeyDown(65,") + c.flag + ")"}));
        lamp->OnKeyUp('A', 1, 0);
        EXPECT_EQ(KeyCodeOf(lamp), 0);
        EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StKeyCode)", std::string("Lamp.OnKeyUp(65,") + c.flag + ")"}));
    }
}

TEST(ObjectInputTest, KeyCodesReachScriptsUnsignedAndReadBackSigned) {
    objects_test::FakeView plainView;
    Scene scene;
    InputObject* lamp = scene.Add<InputObject>(u"Lamp");
    lamp->OnKeyDown(0xFFFFFFFFu, 1, 0);
    EXPECT_EQ(KeyCodeOf(lamp), -1);
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StKeyCode)", "Lamp.OnKeyDown(4294967295,0)"}));
    // A view that cannot report the keys counts them as up.
    scene.view.shift = true;
    plainView.engine = &scene.engine;
    lamp->AttachToView(nullptr, &plainView, false);
    lamp->OnLButtonDown(0, 0, 0);
    scene.Take();
    lamp->OnKeyUp(13, 1, 0);
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StKeyCode)", "Lamp.OnKeyUp(13,1)"}));
}

TEST(ObjectInputTest, FocusAndPointerOperations) {
    Scene scene;
    InputObject* lamp = scene.Add<InputObject>(u"Lamp");

    lamp->OnFocusIn(1, 3, 4);
    EXPECT_TRUE(StateOf(lamp, u"StFocusIn"));
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StFocusIn)", "Lamp.OnFocusIn()"}));
    lamp->OnFocusOut();
    EXPECT_FALSE(StateOf(lamp, u"StFocusIn"));
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StFocusIn)", "Lamp.OnFocusOut()"}));

    lamp->OnMouseIn(0, 3, 4);
    EXPECT_TRUE(StateOf(lamp, u"StMouseIn"));
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StMouseIn)", "Root.OnMouseIn(@Lamp)", "Lamp.OnMouseIn()"}));
    lamp->OnMouseMove(0, 3, 4);
    EXPECT_EQ(scene.Take(), (Log{"Root.OnMouseMove(@Lamp)", "Lamp.OnMouseMove()"}));
    lamp->OnMouseWheel(0, -120, 3, 4);
    EXPECT_EQ(scene.Take(), (Log{"Lamp.OnMouseWheel(-120)"}));
    lamp->OnChar('x', 1, 0);
    EXPECT_EQ(scene.Take(), Log{});

    // Leaving clears every pointer state, with a notice for each held button and for StMouseIn.
    lamp->OnMButtonDown(0, 3, 4);
    lamp->OnRButtonDown(0, 3, 4);
    lamp->OnLButtonDown(0, 3, 4);
    scene.Take();
    lamp->OnMouseOut(0, 3, 4);
    for (const char16_t* name : {u"StMouseL", u"StMouseM", u"StMouseR", u"StMouseIn"}) {
        EXPECT_FALSE(StateOf(lamp, name)) << Utf8(name);
    }
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StMouseL)", "Lamp:notice(StMouseM)", "Lamp:notice(StMouseR)",
                                 "Lamp:notice(StMouseIn)", "Root.OnMouseOut(@Lamp)", "Lamp.OnMouseOut(@Lamp)"}));
}

TEST(ObjectInputTest, PointerLeavingTheCaptureHolderChangesNothing) {
    Scene scene;
    InputObject* lamp = scene.Add<InputObject>(u"Lamp");
    lamp->OnMouseIn(0, 0, 0);
    lamp->OnLButtonDown(0, 0, 0);
    lamp->SetMouseCapture();
    scene.Take();

    lamp->OnMouseOut(0, 0, 0);
    EXPECT_TRUE(StateOf(lamp, u"StMouseIn"));
    EXPECT_TRUE(StateOf(lamp, u"StMouseL"));
    EXPECT_EQ(scene.Take(), Log{});

    lamp->ReleaseMouseCapture();
    lamp->OnMouseOut(0, 0, 0);
    EXPECT_FALSE(StateOf(lamp, u"StMouseL"));
    EXPECT_EQ(scene.Take().size(), 4u);
}

TEST(ObjectInputTest, EventsOffRaiseNothingButStatesAndNoticesFollow) {
    Scene scene;
    InputObject* lamp = scene.Add<InputObject>(u"Lamp");
    lamp->SetEnabledEvent(false);
    lamp->OnMouseIn(0, 0, 0);
    lamp->OnLButtonDown(0, 0, 0);
    lamp->OnRButtonDown(0, 0, 0);
    lamp->OnKeyDown(' ', 1, 0);
    EXPECT_TRUE(StateOf(lamp, u"StMouseR"));
    EXPECT_FALSE(StateOf(lamp, u"StMouseL"));
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StMouseIn)", "Lamp:notice(StMouseL)", "Lamp:notice(StMouseL)",
                                 "Lamp:notice(StMouseR)", "Lamp:notice(StKeyCode)"}));
    lamp->OnMouseOut(0, 0, 0);
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StMouseR)", "Lamp:notice(StMouseIn)"}));

    // The root's own switch stops what is raised on the root and, as the project's master
    // switch, on every object.
    lamp->SetEnabledEvent(true);
    scene.root->SetEnabledEvent(false);
    lamp->OnLButtonDown(0, 0, 0);
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StMouseL)"}));

    // Without a view there is no engine and no root: only the states change.
    auto* loose = new InputObject(u"Loose", &scene.log);
    objects_test::Owned<InputObject> hold(loose);
    loose->OnLButtonDown(0, 0, 0);
    loose->OnMouseMove(0, 0, 0);
    EXPECT_TRUE(StateOf(loose, u"StMouseL"));
    EXPECT_EQ(scene.Take(), (Log{"Loose:notice(StMouseL)"}));
}

TEST(ObjectInputTest, RootHandlerThatRemovesTheObjectLeavesTheOperationWhole) {
    Scene scene;
    InputObject* lamp = scene.Add<InputObject>(u"Lamp");
    scene.engine.OnEvent("Root.OnMouseDown", [&](CNObject*) { scene.root->RemoveChild(lamp); });
    lamp->OnLButtonDown(0, 0, 0);
    // The object's own event still ran on a live object; then it went with its last reference.
    EXPECT_EQ(scene.Take(), (Log{"Lamp:notice(StMouseL)", "Root.OnMouseDown(@Lamp,1)", "Lamp.OnMouseDown(1)"}));
    EXPECT_EQ(scene.root->GetChildCount(), 0);
}

}  // namespace
