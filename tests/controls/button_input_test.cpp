// The command button driven by mouse and keyboard: each switch kind over press, release and
// leave sequences with its events and output notices, the order against the base's mouse
// events, the space key with repeats and a lost focus, and the double click.
#include <algorithm>

#include <gtest/gtest.h>

#include "button_test_support.h"
#include "platform/key_codes.h"

namespace {

using button_test::ButtonScene;

enum class Input { Down, Up, Out, In, DblClk };

void Send(CNPCommandButton& b, Input input) {
    switch (input) {
        case Input::Down:
            b.OnLButtonDown(0, 10, 10);
            break;
        case Input::Up:
            b.OnLButtonUp(0, 10, 10);
            break;
        case Input::Out:
            b.OnMouseOut(0, 200, 200);
            break;
        case Input::In:
            b.OnMouseIn(0, 10, 10);
            break;
        case Input::DblClk:
            b.OnLButtonDblClk(0, 10, 10);
            break;
    }
}

struct SwitchCase {
    const char* title;
    const char16_t* kind;
    bool start;
    std::vector<Input> inputs;
    std::vector<std::string> events;
    bool value;
    int outputs;  // change notices of "SwitchValue", each an output bind write
};

TEST(ButtonInputTest, SwitchKindsOverMouseSequences) {
    using enum Input;
    const std::string on = "B.OnSwitchChanged(T)";
    const std::string off = "B.OnSwitchChanged(F)";
    const SwitchCase cases[] = {
        {"A: on while held", u"A_SWITCH", false, {Down, Up}, {on, off}, false, 2},
        {"A: dragged off gives 0 at the leave, the late release once more",
         u"A_SWITCH",
         false,
         {Down, Out, Up},
         {on, off, off},
         false,
         3},
        {"B: off while held", u"B_SWITCH", true, {Down, Up}, {off, on}, true, 2},
        {"ON: every click writes 1", u"ON_SWITCH", true, {Down, Up, Down, Up}, {on, on}, true, 2},
        {"OFF: a click writes 0", u"OFF_SWITCH", true, {Down, Up}, {off}, false, 1},
        {"ALTERNATE: a click inverts", u"ALTERNATE_SWITCH", false, {Down, Up, Down, Up}, {on, off}, false, 2},
        {"ALTERNATE: a leave cancels the press", u"ALTERNATE_SWITCH", false, {Down, Out, In, Up}, {}, false, 0},
        {"ON: a release without press does nothing", u"ON_SWITCH", false, {Up}, {}, false, 0},
        {"A: a double click presses only on its first click",
         u"A_SWITCH",
         false,
         {Down, Up, DblClk, Up},
         {on, off, off},
         false,
         3},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.title);
        ButtonScene s;
        s.Set(u"SwitchType", c.kind);
        s.Set(u"SwitchValue2", c.start ? 1.0 : 0.0);
        s.notices.clear();
        for (Input input : c.inputs) Send(*s.button, input);
        EXPECT_EQ(s.SwitchEvents(), c.events);
        EXPECT_EQ(s.Text(u"SwitchValue"), c.value ? "T" : "F");
        EXPECT_EQ(std::count(s.notices.begin(), s.notices.end(), "notice(SwitchValue)"), c.outputs);
    }
}

TEST(ButtonInputTest, SwitchEventComesBeforeTheBaseMouseEventsAndRepaints) {
    ButtonScene s;
    s.view.dirtyMarks.clear();
    s.button->OnLButtonDown(0, 10, 10);
    std::vector<std::string> calls = s.engine.TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "B.OnSwitchChanged(T)");
    const auto down =
        std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("B.OnMouseDown", 0) == 0; });
    EXPECT_NE(down, calls.end());
    EXPECT_FALSE(s.view.dirtyMarks.empty());
    EXPECT_NE(s.button->GetState() & CNPObject::kStateMouseL, 0);
    s.button->OnLButtonUp(0, 10, 10);
    calls = s.engine.TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "B.OnSwitchChanged(F)");
    EXPECT_EQ(s.button->GetState() & CNPObject::kStateMouseL, 0);
}

TEST(ButtonInputTest, SpaceKeyPressesOnceUntilReleaseOrFocusLoss) {
    constexpr uint32_t kSpace = platform::vk::kSpace;
    ButtonScene s;
    s.button->OnKeyDown(kSpace, 1, 0);
    s.button->OnKeyDown(kSpace, 1, 0);  // a key repeat
    EXPECT_TRUE(s.button->IsSpaceKeyHeld());
    EXPECT_EQ(s.SwitchEvents(), (std::vector<std::string>{"B.OnSwitchChanged(T)"}));
    s.button->OnKeyUp(kSpace, 1, 0);
    EXPECT_FALSE(s.button->IsSpaceKeyHeld());
    EXPECT_EQ(s.SwitchEvents(), (std::vector<std::string>{"B.OnSwitchChanged(F)"}));
    s.button->OnKeyUp(kSpace, 1, 0);  // no press held: nothing
    s.button->OnKeyDown('A', 1, 0);   // other keys only reach the base
    EXPECT_TRUE(s.SwitchEvents().empty());

    // Tabbing away with the key held completes the click.
    s.Set(u"SwitchType", u"ON_SWITCH");
    s.button->OnKeyDown(kSpace, 1, 0);
    EXPECT_TRUE(s.SwitchEvents().empty());
    s.button->OnFocusOut();
    EXPECT_FALSE(s.button->IsSpaceKeyHeld());
    EXPECT_EQ(s.SwitchEvents(), (std::vector<std::string>{"B.OnSwitchChanged(T)"}));
    s.button->OnFocusOut();
    EXPECT_TRUE(s.SwitchEvents().empty());
}

}  // namespace
