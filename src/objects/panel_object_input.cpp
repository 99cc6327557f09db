// CNPObject: the keyboard and mouse operations of the base: the St* input states with their
// change notices, the key flag, and the input events on the object and on the project root.
// Not here: routing input to an object, focus and capture (the view and the collections).
#include "base/ref_count.h"
#include "objects/panel_object.h"

#include "objects/view_connection_point.h"
#include "platform/key_codes.h"

namespace {

// Key codes reach scripts as unsigned 32-bit numbers.
CNValue UnsignedNumber(uint32_t number) { return CNValue(static_cast<double>(number)); }

}  // namespace

// ---- Events.

int32_t CNPObject::GetKeyFlag() {
    int32_t flag = 0;
    if (m_state & kStateMouseL) flag |= kKeyFlagMouseL;
    if (m_state & kStateMouseR) flag |= kKeyFlagMouseR;
    if (m_view) {
        if (m_view->IsKeyDown(platform::vk::kShift)) flag |= kKeyFlagShift;
        if (m_view->IsKeyDown(platform::vk::kControl)) flag |= kKeyFlagCtrl;
    }
    if (m_state & kStateMouseM) flag |= kKeyFlagMouseM;
    return flag;
}

void CNPObject::RaiseRootEvent(std::u16string_view name) {
    if (!IsEnabledEvent()) return;
    CNPObject* root = m_view ? m_view->GetRoot() : nullptr;
    if (!root) return;
    CNValue object;
    object.SetObject(this);
    root->CallEvent(name, {&object});
}

void CNPObject::RaiseButtonEvent(std::u16string_view name, int32_t button) {
    CNValue number(static_cast<double>(button));
    if (IsEnabledEvent()) {
        if (CNPObject* root = m_view ? m_view->GetRoot() : nullptr) {
            CNValue object;
            object.SetObject(this);
            // A value of its own: the root's handler may change its parameter.
            CNValue rootNumber(static_cast<double>(button));
            root->CallEvent(name, {&object, &rootNumber});
        }
    }
    CallEvent(name, {&number});
}

// ---- Focus and keys.

void CNPObject::OnFocusIn(int32_t, int32_t, int32_t) {
    base::ScopedRef keep(this);
    SetState(true, kStateFocusIn);
    OnPropertyChanged(u"StFocusIn");
    CallEvent(u"OnFocusIn", {});
}

void CNPObject::OnFocusOut() {
    base::ScopedRef keep(this);
    SetState(false, kStateFocusIn);
    OnPropertyChanged(u"StFocusIn");
    CallEvent(u"OnFocusOut", {});
}

void CNPObject::OnKeyDown(uint32_t keyCode, uint32_t, uint32_t) {
    base::ScopedRef keep(this);
    m_keyCode = static_cast<int32_t>(keyCode);
    OnPropertyChanged(u"StKeyCode");
    CNValue code = UnsignedNumber(keyCode);
    CNValue flag(static_cast<double>(GetKeyFlag()));
    CallEvent(u"OnKeyDown", {&code, &flag});
}

void CNPObject::OnChar(uint32_t, uint32_t, uint32_t) {}

void CNPObject::OnKeyUp(uint32_t keyCode, uint32_t, uint32_t) {
    base::ScopedRef keep(this);
    m_keyCode = 0;
    OnPropertyChanged(u"StKeyCode");
    CNValue code = UnsignedNumber(keyCode);
    CNValue flag(static_cast<double>(GetKeyFlag()));
    CallEvent(u"OnKeyUp", {&code, &flag});
}

// ---- Buttons.

void CNPObject::PressButton(uint16_t bit, std::u16string_view property, int32_t button) {
    SetState(true, bit);
    OnPropertyChanged(property);
    RaiseButtonEvent(u"OnMouseDown", button);
}

void CNPObject::ReleaseButton(uint16_t bit, std::u16string_view property, int32_t button) {
    if (m_state & bit) {
        SetState(false, bit);
        OnPropertyChanged(property);
    }
    RaiseButtonEvent(u"OnMouseUp", button);
}

void CNPObject::OnLButtonDblClk(uint32_t, int32_t, int32_t) {
    base::ScopedRef keep(this);
    RaiseButtonEvent(u"OnMouseDblClick", kButtonLeft);
}

void CNPObject::OnLButtonDown(uint32_t, int32_t, int32_t) {
    base::ScopedRef keep(this);
    PressButton(kStateMouseL, u"StMouseL", kButtonLeft);
}

void CNPObject::OnLButtonUp(uint32_t, int32_t, int32_t) {
    base::ScopedRef keep(this);
    ReleaseButton(kStateMouseL, u"StMouseL", kButtonLeft);
}

// The middle and right buttons first release a held left one, through the virtual operation so
// that a class's own release handling runs too.

void CNPObject::OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (m_state & kStateMouseL) OnLButtonUp(flags, x, y);
    RaiseButtonEvent(u"OnMouseDblClick", kButtonMiddle);
}

void CNPObject::OnMButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (m_state & kStateMouseL) OnLButtonUp(flags, x, y);
    PressButton(kStateMouseM, u"StMouseM", kButtonMiddle);
}

void CNPObject::OnMButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (m_state & kStateMouseL) OnLButtonUp(flags, x, y);
    ReleaseButton(kStateMouseM, u"StMouseM", kButtonMiddle);
}

void CNPObject::OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (m_state & kStateMouseL) OnLButtonUp(flags, x, y);
    RaiseButtonEvent(u"OnMouseDblClick", kButtonRight);
}

void CNPObject::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (m_state & kStateMouseL) OnLButtonUp(flags, x, y);
    PressButton(kStateMouseR, u"StMouseR", kButtonRight);
}

void CNPObject::OnRButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (m_state & kStateMouseL) OnLButtonUp(flags, x, y);
    ReleaseButton(kStateMouseR, u"StMouseR", kButtonRight);
}

// ---- The pointer.

void CNPObject::OnMouseIn(uint32_t, int32_t, int32_t) {
    base::ScopedRef keep(this);
    SetState(true, kStateMouseIn);
    OnPropertyChanged(u"StMouseIn");
    RaiseRootEvent(u"OnMouseIn");
    CallEvent(u"OnMouseIn", {});
}

void CNPObject::OnMouseMove(uint32_t, int32_t, int32_t) {
    base::ScopedRef keep(this);
    RaiseRootEvent(u"OnMouseMove");
    CallEvent(u"OnMouseMove", {});
}

void CNPObject::OnMouseWheel(uint32_t, int16_t distance, int32_t, int32_t) {
    base::ScopedRef keep(this);
    CNValue value(static_cast<double>(distance));
    CallEvent(u"OnMouseWheel", {&value});
}

void CNPObject::OnMouseOut(uint32_t, int32_t, int32_t) {
    // The holder of the capture still owns the pointer after it left.
    if (m_state & kStateMouseCapture) return;
    base::ScopedRef keep(this);
    const uint16_t before = m_state;
    // The bits are cleared before the notices, so that whatever a notice reaches reads the new
    // states, as after every other change.
    SetState(false, kStateMouseL | kStateMouseM | kStateMouseR | kStateMouseIn);
    if (before & kStateMouseL) OnPropertyChanged(u"StMouseL");
    if (before & kStateMouseM) OnPropertyChanged(u"StMouseM");
    if (before & kStateMouseR) OnPropertyChanged(u"StMouseR");
    OnPropertyChanged(u"StMouseIn");
    RaiseRootEvent(u"OnMouseOut");
    CNValue object;
    object.SetObject(this);
    CallEvent(u"OnMouseOut", {&object});
}
