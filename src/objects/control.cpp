// CNPControl's empty drawing and its common method keys; CNPSwitchControl's state machine, its
// input handlers, its start as a B_SWITCH and its three properties by name.
// Not here: any concrete control, or how a class draws its switch.
#include "objects/control.h"
#include "base/ref_count.h"

#include "objects/property_name_index.h"
#include "platform/key_codes.h"

void CNPControl::Draw(platform::DeviceContext*, const platform::Rect&, double, double) {}

CNObject::MethodKey CNPControl::ResolveMethodKey(std::u16string_view method) {
    if (!TakesCommonNamesById() || TakesMethodFirst(method)) return CNPObject::ResolveMethodKey(method);
    return ResolveCommonMethodKey(method);
}

bool CNPControl::TakesMethodFirst(std::u16string_view) const { return false; }

namespace {

constexpr std::u16string_view kSwitchValue = u"SwitchValue";
constexpr std::u16string_view kSwitchChanged = u"OnSwitchChanged";

enum class SwitchName { kType, kValue, kValue2, kCount };
constexpr auto kSwitchNames = objects::MakeNameIndex<SwitchName>({
    {SwitchName::kType, u"SwitchType"},
    {SwitchName::kValue, u"SwitchValue"},
    {SwitchName::kValue2, u"SwitchValue2"},
});

}  // namespace

// ---- The state machine.

void CNPSwitchControl::SetSwitchValue(bool value, std::u16string_view, std::u16string_view eventName,
                                      SWITCHSTATE& state, CNPObject* object) {
    if (state.busy) return;
    base::ScopedRef keep(object);
    state.busy = 1;
    state.value = value ? 1 : 0;
    if (!eventName.empty()) {
        CNValue argument(value);
        object->CallEvent(eventName, {&argument});
        object->OnSwitchValueSet(state.value);
    }
    state.busy = 0;
}

bool CNPSwitchControl::OnSwitchInput(SwitchInput input, std::u16string_view propertyName, std::u16string_view eventName,
                                     SWITCHSTATE& state, CNPObject* object) {
    base::ScopedRef keep(object);
    const auto set = [&](bool value) {
        SetSwitchValue(value, propertyName, eventName, state, object);
        if (!propertyName.empty()) object->OnPropertyChanged(propertyName);
    };
    const bool armed = state.idle == 0;
    const auto arm = [&] { state.idle = 0; };
    const auto disarm = [&] { state.idle = 1; };

    switch (state.type) {
        case A_SWITCH:
        case B_SWITCH: {
            // A_SWITCH is on while held; B_SWITCH is the reverse.
            const bool held = state.type == A_SWITCH;
            switch (input) {
                case SwitchInput::Press:
                    disarm();
                    set(held);
                    return true;
                case SwitchInput::Release:
                    disarm();
                    set(!held);
                    return true;
                case SwitchInput::Leave:
                    if ((state.value != 0) != held) return false;
                    set(!held);
                    return true;
            }
            return false;
        }
        case ON_SWITCH:
        case OFF_SWITCH:
        case ALTERNATE_SWITCH:
            // A complete click on the object: press and release with no leave between them.
            switch (input) {
                case SwitchInput::Press:
                    arm();
                    return true;
                case SwitchInput::Release:
                    disarm();
                    if (!armed) return false;
                    if (state.type == ON_SWITCH)
                        set(true);
                    else if (state.type == OFF_SWITCH)
                        set(false);
                    else
                        set(state.value == 0);
                    return true;
                case SwitchInput::Leave:
                    if (!armed) return false;
                    disarm();
                    return true;
            }
            return false;
        case kToggleSwitch:
            // A click switches it on; only something else switches it off.
            switch (input) {
                case SwitchInput::Press:
                    if (state.value == 0) arm();
                    return true;
                case SwitchInput::Release:
                    if (armed && state.value == 0) {
                        disarm();
                        set(true);
                    }
                    return true;
                case SwitchInput::Leave:
                    if (armed && state.value == 0) disarm();
                    return true;
            }
            return false;
        default:
            return false;
    }
}

// ---- Input.

void CNPSwitchControl::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    OnSwitchInput(SwitchInput::Press, kSwitchValue, kSwitchChanged, m_switchState, this);
    CNPControl::OnLButtonDown(flags, x, y);
}

void CNPSwitchControl::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    OnSwitchInput(SwitchInput::Release, kSwitchValue, kSwitchChanged, m_switchState, this);
    CNPControl::OnLButtonUp(flags, x, y);
}

void CNPSwitchControl::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    OnSwitchInput(SwitchInput::Leave, kSwitchValue, kSwitchChanged, m_switchState, this);
    CNPControl::OnMouseOut(flags, x, y);
}

void CNPSwitchControl::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    if (keyCode == platform::vk::kSpace) {
        OnSwitchInput(SwitchInput::Press, kSwitchValue, kSwitchChanged, m_switchState, this);
    }
    CNPControl::OnKeyDown(keyCode, repeatCount, flags);
}

void CNPSwitchControl::OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    if (keyCode == platform::vk::kSpace) {
        OnSwitchInput(SwitchInput::Release, kSwitchValue, kSwitchChanged, m_switchState, this);
    }
    CNPControl::OnKeyUp(keyCode, repeatCount, flags);
}

// ---- Lifecycle.

void CNPSwitchControl::OnBeforeInitialize() {
    CNPControl::OnBeforeInitialize();
    if (IsDesignMode() || m_switchState.type != B_SWITCH) return;
    SetEnabledEvent(false);
    SetProperty(kSwitchValue, CNValue(true));
    SetEnabledEvent(true);
}

// ---- Properties.

bool CNPSwitchControl::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    switch (kSwitchNames.Lookup(name).value_or(SwitchName::kCount)) {
        case SwitchName::kType:
            m_switchState.type = GetPropertyChoiceIndex(u"SwitchType", value.GetText(0).view());
            break;
        case SwitchName::kValue:
            SetSwitchValue(value.GetBool(0) != 0, kSwitchValue, kSwitchChanged, m_switchState, this);
            break;
        case SwitchName::kValue2:
            SetSwitchValue(value.GetBool(0) != 0, kSwitchValue, {}, m_switchState, this);
            break;
        default:
            return false;
    }
    Invalidate(0);
    return true;
}

bool CNPSwitchControl::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

bool CNPSwitchControl::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    static const SWITCHSTATE kDefaultState;
    const SWITCHSTATE& state = mode == kPropertyCurrent ? m_switchState : kDefaultState;
    switch (kSwitchNames.Lookup(name).value_or(SwitchName::kCount)) {
        case SwitchName::kType:
            value.SetString(GetPropertyChoiceText(u"SwitchType", state.type).view());
            return true;
        case SwitchName::kValue:
        case SwitchName::kValue2:
            value.SetBool(state.value);
            return true;
        default:
            return false;
    }
}
