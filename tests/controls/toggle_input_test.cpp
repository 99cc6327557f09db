// The toggle button, check box and radio button driven by mouse and keyboard on their own (no
// group): the value after each sequence, the switch and group events in order, and the change
// notices that serve the output bind.
#include <gtest/gtest.h>

#include "toggle_test_support.h"

namespace {

using toggle_test::Scene;

enum class Input { Down, Up, Out, SpaceDown, SpaceUp, FocusOut, Draw };

void Send(CNPObject* o, Input input) {
    switch (input) {
        case Input::Down:
            o->OnLButtonDown(0, 5, 5);
            break;
        case Input::Up:
            o->OnLButtonUp(0, 5, 5);
            break;
        case Input::Out:
            o->OnMouseOut(0, 500, 500);
            break;
        case Input::SpaceDown:
            o->OnKeyDown(platform::vk::kSpace, 1, 0);
            break;
        case Input::SpaceUp:
            o->OnKeyUp(platform::vk::kSpace, 1, 0);
            break;
        case Input::FocusOut:
            o->OnFocusOut();
            break;
        case Input::Draw:
            Scene::Render(o, 130, 40);
            break;
    }
}

enum class Kind { Toggle, Check, Radio };

struct InputCase {
    const char* title;
    Kind kind;
    bool start;
    std::vector<Input> inputs;
    std::vector<std::string> events;
    bool value;
};

TEST(ToggleInput, ClicksAndKeysOnASingleControl) {
    using enum Input;
    const InputCase cases[] = {
        {"toggle: each click inverts once drawn; turning on fires its own group event",
         Kind::Toggle,
         false,
         {Draw, Down, Up, Down, Up},
         {"X.OnSwitchChanged(T)", "X.OnGroupValueChanged(0)", "X.OnSwitchChanged(F)"},
         false},
        {"toggle: latching until the first drawing",
         Kind::Toggle,
         false,
         {Down, Up, Down, Up},
         {"X.OnSwitchChanged(T)", "X.OnGroupValueChanged(0)"},
         true},
        {"toggle: a leave cancels the press", Kind::Toggle, false, {Draw, Down, Out, Up}, {}, false},
        {"toggle: the space key clicks once despite repeats",
         Kind::Toggle,
         false,
         {Draw, SpaceDown, SpaceDown, SpaceUp},
         {"X.OnSwitchChanged(T)", "X.OnGroupValueChanged(0)"},
         true},
        {"check box: a click inverts a new (checked) box",
         Kind::Check,
         true,
         {Down, Up},
         {"X.OnSwitchChanged(F)"},
         false},
        {"check box: two clicks",
         Kind::Check,
         false,
         {Down, Up, Down, Up},
         {"X.OnSwitchChanged(T)", "X.OnSwitchChanged(F)"},
         false},
        {"check box: pressing and leaving cancels", Kind::Check, true, {Down, Out, Up}, {}, true},
        {"check box: losing the focus with space held completes the press",
         Kind::Check,
         false,
         {SpaceDown, FocusOut, SpaceUp},
         {"X.OnSwitchChanged(T)"},
         true},
        {"radio: a radio that is on ignores a click", Kind::Radio, true, {Down, Up}, {}, true},
        {"radio: off and clicked turns on, without a group on itself",
         Kind::Radio,
         false,
         {Down, Up, Down, Up},
         {"X.OnSwitchChanged(T)", "X.OnGroupValueChanged(0)"},
         true},
        {"radio: the space key",
         Kind::Radio,
         false,
         {SpaceDown, SpaceUp},
         {"X.OnSwitchChanged(T)", "X.OnGroupValueChanged(0)"},
         true},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.title);
        Scene s;
        CNPObject* o = nullptr;
        if (c.kind == Kind::Toggle) o = s.Add<CNPToggleButton>(u"X");
        if (c.kind == Kind::Check) o = s.Add<CNPCheckBox>(u"X");
        if (c.kind == Kind::Radio) o = s.Add<CNPRadioButton>(u"X");
        Scene::Set(o, u"SwitchValue2", c.start ? 1.0 : 0.0);
        s.Start();
        for (Input input : c.inputs) Send(o, input);
        EXPECT_EQ(s.ControlEvents(), c.events);
        EXPECT_EQ(Scene::Get(o, u"SwitchValue"), c.value ? "T" : "F");
    }
}

// A logged control: every change notice of "SwitchValue" is one output bind write.
template <typename T>
class Noticed : public T {
public:
    bool OnPropertyChanged(std::u16string_view name) override {
        if (name == u"SwitchValue") ++notices;
        return T::OnPropertyChanged(name);
    }
    int notices = 0;
};

TEST(ToggleInput, EveryInputAssignmentServesTheOutputBindAndRepaints) {
    Scene s;
    auto* check = s.Add<Noticed<CNPCheckBox>>(u"C");
    auto* toggle = s.Add<Noticed<CNPToggleButton>>(u"T");
    s.Start();
    Scene::Render(toggle, 130, 40);
    s.view.dirtyMarks.clear();
    Scene::Click(check);
    Scene::Click(check);
    Scene::Click(toggle);
    EXPECT_EQ(check->notices, 2);
    EXPECT_EQ(toggle->notices, 1);
    EXPECT_FALSE(s.view.dirtyMarks.empty());
    // A write from inside the control's own switch event is dropped.
    s.engine.OnEvent("C.OnSwitchChanged",
                     [&](CNObject*, CNValue::ArgumentList&) { Scene::Set(check, u"SwitchValue", 0.0); });
    Scene::Set(check, u"SwitchValue", 1.0);
    EXPECT_EQ(Scene::Get(check, u"SwitchValue"), "T");
}

}  // namespace
