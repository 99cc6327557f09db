// CNPControl: the common base of the form controls and of the service objects; it draws nothing
// of its own. CNPSwitchControl: a control with a two-valued switch state that the left button
// or the space key drives by one of six rules, and the state machine the button classes share.
// Not here: any concrete control, or the property tables of the classes that carry a switch.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "objects/panel_object.h"
#include "objects/property_types.h"

class CNPControl : public CNPObject {
public:
    // Exactly a new CNPObject.
    CNPControl() = default;

    // Draws nothing.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // A common method's key when the class vouches for its whole chain (CommonChainClass) and no
    // class of it takes the name first (TakesMethodFirst); unresolved otherwise (CallMethod serves).
    MethodKey ResolveMethodKey(std::u16string_view method) override;

protected:
    ~CNPControl() override = default;

    // Whether a class of the chain answers the name in its CallMethod before the common methods
    // do; none here. Each class with its own methods adds its names to its base's.
    virtual bool TakesMethodFirst(std::u16string_view method) const;
};

class CNPSwitchControl : public CNPControl {
public:
    // The switching rules ("SwitchType"); Toggle has no entry in the choice list: the toggle
    // button takes it for itself.
    enum SwitchType : int32_t {
        A_SWITCH = 0,
        B_SWITCH = 1,
        ON_SWITCH = 2,
        OFF_SWITCH = 3,
        ALTERNATE_SWITCH = 4,
        kToggleSwitch = 5,
    };

    // The inputs of the state machine.
    enum class SwitchInput : int32_t { Press = 0, Leave = 1, Release = 2 };

    // The switch state; every class that holds one starts from these values.
    struct SWITCHSTATE {
        int32_t type = A_SWITCH;
        int32_t value = 0;  // "SwitchValue"
        int32_t idle = 1;   // 0 while a press waits for its release (armed)
        int32_t busy = 0;   // 1 while SetSwitchValue runs
    };

    static constexpr const char16_t* kSwitchTypeChoices = u"A_SWITCH,B_SWITCH,ON_SWITCH,OFF_SWITCH,ALTERNATE_SWITCH";
    // The two rows that every class deriving this one carries in its property table.
    static constexpr std::array<objects::PropertyInfo, 2> kSwitchPropertyRows{{
        {u"Switch", u"SwitchType", objects::PropType::kEnum, kSwitchTypeChoices, 1, 0, 0},
        {u"Switch", u"SwitchValue", objects::PropType::kBool, nullptr, 1, 1, objects::PropAttr::kMainValue},
    }};

    CNPSwitchControl() = default;

    // Sets the value and, when an event name is given (not empty), raises the event with the
    // value as a bool and calls the object's OnSwitchValueSet, also for an unchanged value.
    // Nothing at all while the state is busy (a change from inside the event). The property
    // name is not used.
    static void SetSwitchValue(bool value, std::u16string_view propertyName, std::u16string_view eventName,
                               SWITCHSTATE& state, CNPObject* object);
    // Runs one input through the state's rule; a value it sets goes through SetSwitchValue, then
    // the object's change notice for the property name (when one is given). Whether the input
    // belonged to the switch; false for a type outside the six rules (nothing changes).
    static bool OnSwitchInput(SwitchInput input, std::u16string_view propertyName, std::u16string_view eventName,
                              SWITCHSTATE& state, CNPObject* object);

    // Each feeds the machine ("SwitchValue", "OnSwitchChanged") and then runs the base handler;
    // the keys only for the space key, the leave also while the mouse is captured.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;

    // A B_SWITCH that runs (not in design mode) starts switched on, with the property's change
    // notice but without "OnSwitchChanged"; EnabledEvent is set afterwards.
    void OnBeforeInitialize() override;

    // The base's names first (then a repaint); then "SwitchType" (a text not in the choice list
    // selects A_SWITCH), "SwitchValue" and "SwitchValue2" (the value without event or hook),
    // each with a repaint. False for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first; then "SwitchType" as its choice text, "SwitchValue" and
    // "SwitchValue2" as a bool, from a default state (A_SWITCH, false) in default mode. False
    // (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id, then the repaint the setter above gives.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;

protected:
    ~CNPSwitchControl() override = default;

    SWITCHSTATE m_switchState;
};
