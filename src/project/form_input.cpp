// CNPForm: routing the view's mouse and keyboard input to the object concerned (the form's own
// base handlers when that is the form), the pressed object, the left press broadcast, and the
// mouse capture kept by the form or handed to the object hosting an embedded view.
// Not here: the collection's hover tracking, Tab order and drag step (collection.h).
#include "base/ref_count.h"
#include "objects/form_window.h"
#include "objects/view_connection_point.h"
#include "project/form.h"
#include "util/object_registry.h"

namespace {

// Runs call(target, self) with a reference held on the target; self tells that the target is
// the form, whose CNPObject handler then runs: its switch and collection layers take no part
// in the form's own events.
template <typename Call>
void Dispatch(CNPObject* form, CNPObject* target, Call call) {
    base::ScopedRef hold(target);
    call(target, target == form);
}

}  // namespace

CNPObject* CNPForm::ObjectAt(int32_t x, int32_t y) {
    CNPObject* found = GetCaptureHolder();
    if (!found) found = ChildFromPoint({x, y}, false, true);
    if (!found && HitTest({x, y})) found = this;
    if (!found || !found->IsInputEnabledInTree()) return nullptr;
    return found;
}

// ---- Buttons.

CNPObject* CNPForm::HandleLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (m_layoutPending) return this;
    base::ScopedRef holdForm(this);
    CNPObject* target = ObjectAt(x, y);
    // A target that is not focusable leaves the focus; no target takes it away.
    SetFocusChild(target, 1, x, y);
    if (target) {
        Dispatch(this, target, [&](CNPObject* t, bool self) {
            self ? CNPObject::OnLButtonDown(flags, x, y) : t->OnLButtonDown(flags, x, y);
        });
    }
    m_pressed = target;
    // The hook's arguments are numbers: the handled object travels as its live-object id.
    const auto handledId = static_cast<int32_t>(util::ObjectRegistry::GetId(target));
    BroadcastFormMouseDown(true, handledId, static_cast<int32_t>(flags), x, y);
    return target ? target : this;
}

void CNPForm::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) { HandleLButtonDown(flags, x, y); }

void CNPForm::OnMButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (m_layoutPending) return;
    CNPObject* target = ObjectAt(x, y);
    if (target) {
        Dispatch(this, target, [&](CNPObject* t, bool self) {
            self ? CNPObject::OnMButtonDown(flags, x, y) : t->OnMButtonDown(flags, x, y);
        });
    }
    m_pressed = target;
}

void CNPForm::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (m_layoutPending) return;
    CNPObject* target = ObjectAt(x, y);
    if (target) {
        Dispatch(this, target, [&](CNPObject* t, bool self) {
            self ? CNPObject::OnRButtonDown(flags, x, y) : t->OnRButtonDown(flags, x, y);
        });
    }
    m_pressed = target;
}

template <typename Call>
void CNPForm::ReleaseButton(int32_t x, int32_t y, Call call) {
    if (m_layoutPending) return;
    CNPObject* dragged = GetDraggedObject();
    CNPObject* target = dragged ? dragged : ObjectAt(x, y);
    if (target && ((target->GetFlags() & kFlagAllowMouseUpWithoutDown) || target == m_pressed))
        Dispatch(this, target, call);
    m_pressed = nullptr;
    if (CNPObject* running = GetDraggedObject()) StopDrag(running);
}

void CNPForm::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    ReleaseButton(x, y, [&](CNPObject* t, bool self) {
        self ? CNPObject::OnLButtonUp(flags, x, y) : t->OnLButtonUp(flags, x, y);
    });
}

void CNPForm::OnMButtonUp(uint32_t flags, int32_t x, int32_t y) {
    ReleaseButton(x, y, [&](CNPObject* t, bool self) {
        self ? CNPObject::OnMButtonUp(flags, x, y) : t->OnMButtonUp(flags, x, y);
    });
}

void CNPForm::OnRButtonUp(uint32_t flags, int32_t x, int32_t y) {
    ReleaseButton(x, y, [&](CNPObject* t, bool self) {
        self ? CNPObject::OnRButtonUp(flags, x, y) : t->OnRButtonUp(flags, x, y);
    });
}

// ---- Events that go to the object under the pointer.

template <typename Call>
void CNPForm::ToObjectAt(int32_t x, int32_t y, Call call) {
    if (m_layoutPending) return;
    if (CNPObject* target = ObjectAt(x, y)) Dispatch(this, target, call);
}

void CNPForm::OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    ToObjectAt(x, y, [&](CNPObject* t, bool self) {
        self ? CNPObject::OnLButtonDblClk(flags, x, y) : t->OnLButtonDblClk(flags, x, y);
    });
}

void CNPForm::OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    ToObjectAt(x, y, [&](CNPObject* t, bool self) {
        self ? CNPObject::OnMButtonDblClk(flags, x, y) : t->OnMButtonDblClk(flags, x, y);
    });
}

void CNPForm::OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    ToObjectAt(x, y, [&](CNPObject* t, bool self) {
        self ? CNPObject::OnRButtonDblClk(flags, x, y) : t->OnRButtonDblClk(flags, x, y);
    });
}

void CNPForm::OnMouseIn(uint32_t flags, int32_t x, int32_t y) {
    ToObjectAt(x, y,
               [&](CNPObject* t, bool self) { self ? CNPObject::OnMouseIn(flags, x, y) : t->OnMouseIn(flags, x, y); });
}

void CNPForm::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    ToObjectAt(
        x, y, [&](CNPObject* t, bool self) { self ? CNPObject::OnMouseOut(flags, x, y) : t->OnMouseOut(flags, x, y); });
}

void CNPForm::OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) {
    ToObjectAt(x, y, [&](CNPObject* t, bool self) {
        self ? CNPObject::OnMouseWheel(flags, distance, x, y) : t->OnMouseWheel(flags, distance, x, y);
    });
}

void CNPForm::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    if (m_layoutPending) return;
    base::ScopedRef holdForm(this);
    CNPObject* child = TrackMouseMove(flags, x, y);
    CNPObject* target = GetCaptureHolder() ? GetCaptureHolder() : child;
    if (!target) {
        if (!HitTest({x, y})) return;
        target = this;
    }
    if (!target->IsInputEnabledInTree()) return;
    Dispatch(this, target, [&](CNPObject* t, bool self) {
        self ? CNPObject::OnMouseMove(flags, x, y) : t->OnMouseMove(flags, x, y);
    });
}

// ---- Keys go to the focus child.

template <typename Call>
void CNPForm::ToFocusChild(Call call) {
    if (CNPObject* focus = GetFocusChild()) Dispatch(this, focus, call);
}

void CNPForm::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    if (OnKeyTab(keyCode)) return;
    ToFocusChild([&](CNPObject* t, bool self) {
        self ? CNPObject::OnKeyDown(keyCode, repeatCount, flags) : t->OnKeyDown(keyCode, repeatCount, flags);
    });
}

void CNPForm::OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) {
    ToFocusChild([&](CNPObject* t, bool self) {
        self ? CNPObject::OnChar(character, repeatCount, flags) : t->OnChar(character, repeatCount, flags);
    });
}

void CNPForm::OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    ToFocusChild([&](CNPObject* t, bool self) {
        self ? CNPObject::OnKeyUp(keyCode, repeatCount, flags) : t->OnKeyUp(keyCode, repeatCount, flags);
    });
}

// ---- Mouse capture.

void CNPForm::SetMouseCaptureTo(CNPObject* object) {
    CNPViewConnectionPoint* host = GetView();
    if (host && host->IsControlView()) {
        if (CNPObject* hosting = host->GetOwnerControl()) hosting->SetMouseCaptureTo(object);
        return;
    }
    CNPCollectionBase::SetMouseCaptureTo(object);
    if (!object || !host) return;
    if (objects::FormFrameWindow* frame = host->GetFormFrameWindow()) frame->CaptureMouse();
}

void CNPForm::ReleaseMouseCaptureOf(CNPObject* object) {
    CNPViewConnectionPoint* host = GetView();
    if (host && host->IsControlView()) {
        if (CNPObject* hosting = host->GetOwnerControl()) hosting->ReleaseMouseCaptureOf(object);
        return;
    }
    if (!object || object != GetCaptureHolder()) return;
    CNPCollectionBase::ReleaseMouseCaptureOf(object);
    if (!host) return;
    if (objects::FormFrameWindow* frame = host->GetFormFrameWindow()) frame->ReleaseMouse();
}
