// The switch control: the state machine over its six rules and input sequences, the order within
// one change, the input handlers (left button, space key, leave under capture), the start of a
// B_SWITCH, and SwitchType, SwitchValue and SwitchValue2 by name.
#include <gtest/gtest.h>

#include "objinput_test_support.h"

namespace {

using objinput_test::Log;
using objinput_test::Scene;
using objinput_test::SwitchObject;
using Input = CNPSwitchControl::SwitchInput;

bool ValueOf(CNPObject* object, std::u16string_view name = u"SwitchValue") {
    CNValue value;
    EXPECT_TRUE(object->GetProperty(name, value));
    return value.GetBool(0) != 0;
}

// The values "OnSwitchChanged" carried, in order ("TF").
std::string SwitchEvents(const Log& log) {
    std::string values;
    for (const std::string& line : log) {
        const std::string prefix = "Sw.OnSwitchChanged(";
        if (line.rfind(prefix, 0) == 0) values += line.substr(prefix.size(), 1);
    }
    return values;
}

TEST(SwitchMachineTest, SixRulesOverPressReleaseLeaveSequences) {
    // inputs: P press, R release, L leave; answers: the machine's answer per input.
    const struct {
        int32_t type;
        bool start;
        const char* inputs;
        const char* answers;
        const char* events;
        bool end;
        int32_t idle;
    } cases[] = {
        // A_SWITCH: on while held; off on release or leave.
        {CNPSwitchControl::A_SWITCH, false, "PLR", "111", "TFF", false, 1},
        {CNPSwitchControl::A_SWITCH, false, "PR", "11", "TF", false, 1},
        {CNPSwitchControl::A_SWITCH, false, "L", "0", "", false, 1},
        // B_SWITCH: the reverse.
        {CNPSwitchControl::B_SWITCH, true, "PLR", "111", "FTT", true, 1},
        {CNPSwitchControl::B_SWITCH, true, "L", "0", "", true, 1},
        // ON_SWITCH and OFF_SWITCH act on a complete click, also when already there.
        {CNPSwitchControl::ON_SWITCH, true, "PRPR", "1111", "TT", true, 1},
        {CNPSwitchControl::ON_SWITCH, false, "P", "1", "", false, 0},
        {CNPSwitchControl::ON_SWITCH, false, "PLR", "110", "", false, 1},
        {CNPSwitchControl::ON_SWITCH, false, "RL", "00", "", false, 1},
        {CNPSwitchControl::OFF_SWITCH, true, "PR", "11", "F", false, 1},
        {CNPSwitchControl::OFF_SWITCH, true, "PLR", "110", "", true, 1},
        // ALTERNATE_SWITCH toggles per complete click; a leave between disarms it.
        {CNPSwitchControl::ALTERNATE_SWITCH, false, "PRPR", "1111", "TF", false, 1},
        {CNPSwitchControl::ALTERNATE_SWITCH, false, "PLR", "110", "", false, 1},
        // The sixth rule: a click switches it on, never off; every input belongs to it.
        {CNPSwitchControl::kToggleSwitch, false, "PR", "11", "T", true, 1},
        {CNPSwitchControl::kToggleSwitch, true, "PR", "11", "", true, 1},
        {CNPSwitchControl::kToggleSwitch, false, "PLR", "111", "", false, 1},
        {CNPSwitchControl::kToggleSwitch, false, "RL", "11", "", false, 1},
        // A type outside the rules takes nothing.
        {7, false, "PRL", "000", "", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.inputs + (c.start ? " from on" : " from off"));
        Scene scene;
        auto* sw = scene.Add<SwitchObject>(u"Sw");
        sw->State().type = c.type;
        sw->State().value = c.start ? 1 : 0;
        std::string answers;
        for (const char* at = c.inputs; *at; ++at) {
            const Input input = *at == 'P' ? Input::Press : *at == 'R' ? Input::Release : Input::Leave;
            answers +=
                CNPSwitchControl::OnSwitchInput(input, u"SwitchValue", u"OnSwitchChanged", sw->State(), sw) ? '1' : '0';
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(SwitchEvents(scene.Take()), c.events);
        EXPECT_EQ(sw->State().value != 0, c.end);
        EXPECT_EQ(sw->State().idle, c.idle);
        EXPECT_EQ(sw->State().busy, 0);
    }
}

TEST(SwitchMachineTest, ValueAndIdleAreStoredBeforeTheEventAndTheNoticeFollowsTheHook) {
    Scene scene;
    auto* sw = scene.Add<SwitchObject>(u"Sw");
    sw->State().type = CNPSwitchControl::ON_SWITCH;
    scene.engine.OnEvent("Sw.OnSwitchChanged", [&](CNObject*) {
        scene.log.push_back("value " + std::to_string(sw->State().value) + " idle " + std::to_string(sw->State().idle));
    });
    CNPSwitchControl::OnSwitchInput(Input::Press, u"SwitchValue", u"OnSwitchChanged", sw->State(), sw);
    CNPSwitchControl::OnSwitchInput(Input::Release, u"SwitchValue", u"OnSwitchChanged", sw->State(), sw);
    EXPECT_EQ(scene.Take(), (Log{"Sw.OnSwitchChanged(T)", "value 1 idle 1", "Sw:set(1)", "Sw:notice(SwitchValue)"}));

    // Without names: the value alone, no event, no hook, no notice.
    sw->State().type = CNPSwitchControl::A_SWITCH;
    EXPECT_TRUE(CNPSwitchControl::OnSwitchInput(Input::Release, {}, {}, sw->State(), sw));
    EXPECT_FALSE(ValueOf(sw));
    EXPECT_EQ(scene.Take(), Log{});
}

TEST(SwitchMachineTest, AHandlerSettingTheSameSwitchChangesNothing) {
    Scene scene;
    auto* sw = scene.Add<SwitchObject>(u"Sw");
    scene.engine.OnEvent("Sw.OnSwitchChanged",
                         [&](CNObject*) { EXPECT_TRUE(sw->SetProperty(u"SwitchValue", CNValue(false))); });
    EXPECT_TRUE(sw->SetProperty(u"SwitchValue", CNValue(true)));
    EXPECT_TRUE(ValueOf(sw));
    // The inner set was taken as a name (with its notice) but left the value alone.
    EXPECT_EQ(scene.Take(),
              (Log{"Sw.OnSwitchChanged(T)", "Sw:notice(SwitchValue)", "Sw:set(1)", "Sw:notice(SwitchValue)"}));
}

TEST(SwitchControlTest, LeftButtonAndSpaceKeyDriveTheSwitchBeforeTheBase) {
    Scene scene;
    auto* sw = scene.Add<SwitchObject>(u"Sw");
    sw->OnLButtonDown(0, 1, 1);
    EXPECT_EQ(scene.Take(), (Log{"Sw.OnSwitchChanged(T)", "Sw:set(1)", "Sw:notice(SwitchValue)", "Sw:notice(StMouseL)",
                                 "Root.OnMouseDown(@Sw,1)", "Sw.OnMouseDown(1)"}));
    sw->OnLButtonUp(0, 1, 1);
    EXPECT_EQ(SwitchEvents(scene.Take()), "F");

    // The space key acts like the left button; other keys do not touch the switch.
    sw->OnKeyDown(' ', 1, 0);
    EXPECT_TRUE(ValueOf(sw));
    EXPECT_EQ(scene.Take(), (Log{"Sw.OnSwitchChanged(T)", "Sw:set(1)", "Sw:notice(SwitchValue)", "Sw:notice(StKeyCode)",
                                 "Sw.OnKeyDown(32,0)"}));
    sw->OnKeyUp('A', 1, 0);
    sw->OnKeyDown('A', 1, 0);
    EXPECT_TRUE(ValueOf(sw));
    EXPECT_EQ(SwitchEvents(scene.Take()), "");
    sw->OnKeyUp(' ', 1, 0);
    EXPECT_FALSE(ValueOf(sw));
    EXPECT_EQ(SwitchEvents(scene.Take()), "F");

    // A right press releases the left button through the switch's own handler.
    sw->OnLButtonDown(0, 1, 1);
    sw->OnRButtonDown(0, 1, 1);
    EXPECT_FALSE(ValueOf(sw));
    EXPECT_EQ(SwitchEvents(scene.Take()), "TF");
}

TEST(SwitchControlTest, LeaveReachesTheSwitchAlsoUnderCapture) {
    Scene scene;
    auto* sw = scene.Add<SwitchObject>(u"Sw");
    sw->OnMouseIn(0, 0, 0);
    sw->OnLButtonDown(0, 0, 0);
    sw->SetMouseCapture();
    scene.Take();
    sw->OnMouseOut(0, 0, 0);
    // The A_SWITCH went off; the base left the pointer states and raised nothing.
    EXPECT_FALSE(ValueOf(sw));
    EXPECT_TRUE(ValueOf(sw, u"StMouseL"));
    EXPECT_EQ(scene.Take(), (Log{"Sw.OnSwitchChanged(F)", "Sw:set(0)", "Sw:notice(SwitchValue)"}));
}

TEST(SwitchControlTest, BSwitchStartsOnWhenRunning) {
    const struct {
        const char* name;
        const char16_t* type;
        bool design;
        bool value;
    } cases[] = {
        {"running B_SWITCH", u"B_SWITCH", false, true},
        {"B_SWITCH in design", u"B_SWITCH", true, false},
        {"running A_SWITCH", u"A_SWITCH", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.view.designMode = c.design;
        auto* sw = scene.Add<SwitchObject>(u"Sw");
        EXPECT_TRUE(sw->SetProperty(u"SwitchType", CNValue(c.type)));
        sw->SetEnabledEvent(false);
        scene.Take();
        sw->Initialize(false);
        EXPECT_EQ(ValueOf(sw), c.value);
        const Log log = scene.Take();
        EXPECT_EQ(SwitchEvents(log), "");
        if (c.value) {
            EXPECT_EQ(log, (Log{"Sw:set(1)", "Sw:notice(SwitchValue)", "Sw.OnInitialize()"}));
            EXPECT_TRUE(sw->IsEnabledEvent());
        } else {
            EXPECT_FALSE(sw->IsEnabledEvent());
        }
    }
}

TEST(SwitchControlTest, SwitchPropertiesByName) {
    Scene scene;
    auto* sw = scene.Add<SwitchObject>(u"Sw");
    CNValue value;

    const struct {
        const char16_t* text;
        int32_t type;
        const char16_t* answer;
    } types[] = {
        {u"ON_SWITCH", CNPSwitchControl::ON_SWITCH, u"ON_SWITCH"},
        {u"alternate_switch", CNPSwitchControl::ALTERNATE_SWITCH, u"ALTERNATE_SWITCH"},
        {u"NO_SUCH_SWITCH", CNPSwitchControl::A_SWITCH, u"A_SWITCH"},
    };
    for (const auto& t : types) {
        EXPECT_TRUE(sw->SetPropertyByName(u"SwitchType", CNValue(t.text)));
        EXPECT_EQ(sw->State().type, t.type);
        EXPECT_TRUE(sw->GetProperty(u"SwitchType", value));
        EXPECT_EQ(value.GetText(0), platform::String(t.answer));
    }

    // SwitchValue2 sets the value without event or hook; both names read it.
    scene.Take();
    const size_t repaints = scene.view.dirtyMarks.size();
    EXPECT_TRUE(sw->SetPropertyByName(u"SwitchValue2", CNValue(true)));
    EXPECT_TRUE(ValueOf(sw, u"SwitchValue2"));
    EXPECT_TRUE(ValueOf(sw, u"SwitchValue"));
    EXPECT_EQ(scene.Take(), Log{});
    EXPECT_TRUE(sw->SetPropertyByName(u"SwitchValue", CNValue(false)));
    EXPECT_EQ(scene.Take(), (Log{"Sw.OnSwitchChanged(F)", "Sw:set(0)"}));
    EXPECT_EQ(scene.view.dirtyMarks.size(), repaints + 2);

    // Defaults: type A_SWITCH, value false, whatever the object holds.
    sw->State().type = CNPSwitchControl::OFF_SWITCH;
    sw->State().value = 1;
    EXPECT_TRUE(sw->GetDefaultProperty(u"SwitchType", value));
    EXPECT_EQ(value.GetText(0), platform::String(u"A_SWITCH"));
    EXPECT_TRUE(sw->GetDefaultProperty(u"SwitchValue2", value));
    EXPECT_TRUE(value.IsBoolAt(0));
    EXPECT_EQ(value.GetBool(0), 0);

    // The common names still come first (and repaint); names are case-sensitive.
    EXPECT_TRUE(sw->SetPropertyByName(u"Left", CNValue(7.0)));
    EXPECT_EQ(sw->GetRect().left, 7);
    EXPECT_EQ(scene.view.dirtyMarks.size(), repaints + 3);
    EXPECT_FALSE(sw->SetPropertyByName(u"switchvalue", CNValue(true)));
    EXPECT_FALSE(sw->GetProperty(u"SwitchValue3", value));
}

}  // namespace
