// CNPObject: the passes every object runs through (attach, initialise, terminate, login, window
// change, form mouse press), the clock passes of alive objects, the breakpoint-header sweep and
// freeing a list of text pairs.
// Not here: what the hooks do in subclasses; the timers behind the heartbeat.
#include "objects/panel_object.h"

#include <vector>

#include "base/ref_count.h"
#include "objects/child_walk.h"

namespace {

// Whether a call that raised script events took the object out of its tree.
class RemovalWatch {
public:
    explicit RemovalWatch(CNObject* object) : m_object(object), m_before(object->IsRemoved() != 0) {}
    bool Removed() const { return !m_before && m_object->IsRemoved() != 0; }

private:
    CNObject* m_object;
    bool m_before;
};

}  // namespace

void CNPObject::AttachToView(platform::Window* window, CNPViewConnectionPoint* view, bool recurse) {
    base::ScopedRef hold(this);
    m_view = view;
    SetVisible(IsVisual());
    OnAttach(window);
    if (recurse) objects::ForEachPanelChild(this, [&](CNPObject* child) { child->AttachToView(window, view, true); });
}

void CNPObject::Initialize(bool recurse) {
    base::ScopedRef hold(this);
    RemovalWatch watch(this);
    if (!(m_state & kStateInitialized)) {
        // Set first: a handler that starts another pass must not initialise the object twice.
        SetState(true, kStateInitialized);
        OnBeforeInitialize();
        CallEvent(u"OnInitialize", {});
    }
    if (recurse && !watch.Removed())
        objects::ForEachPanelChild(this, [](CNPObject* child) { child->Initialize(true); });
}

void CNPObject::InitializeDone(bool recurse) {
    base::ScopedRef hold(this);
    RemovalWatch watch(this);
    CallEvent(u"OnInitializeDone", {});
    if (recurse && !watch.Removed())
        objects::ForEachPanelChild(this, [](CNPObject* child) { child->InitializeDone(true); });
}

void CNPObject::BeforeTerminate(bool recurse) {
    base::ScopedRef hold(this);
    RemovalWatch watch(this);
    if (IsAlive()) OnBeforeTerminate();
    if (recurse && !watch.Removed())
        objects::ForEachPanelChild(this, [](CNPObject* child) { child->BeforeTerminate(true); });
}

void CNPObject::ParentWindowChanged(platform::Window* window) {
    base::ScopedRef hold(this);
    OnParentWindowChanged(window);
    objects::ForEachPanelChild(this, [window](CNPObject* child) { child->ParentWindowChanged(window); });
}

void CNPObject::Terminate(bool recurse) {
    base::ScopedRef hold(this);
    RemovalWatch watch(this);
    if (IsAlive()) {
        CallEvent(u"OnTerminate", {});
        OnTerminateHook();
        SetState(true, kStateTerminated);
    }
    if (recurse && !watch.Removed()) objects::ForEachPanelChild(this, [](CNPObject* child) { child->Terminate(true); });
}

void CNPObject::BroadcastLoginChanged(bool recurse, int32_t loggedIn, int32_t userLevel) {
    base::ScopedRef hold(this);
    OnLoginChanged(loggedIn, userLevel);
    if (recurse)
        objects::ForEachPanelChild(
            this, [loggedIn, userLevel](CNPObject* child) { child->BroadcastLoginChanged(true, loggedIn, userLevel); });
}

void CNPObject::BroadcastLogin(bool recurse, int32_t login, int32_t level) {
    base::ScopedRef hold(this);
    RemovalWatch watch(this);
    OnLogin(login, level);
    if (recurse && !watch.Removed()) {
        objects::ForEachPanelChild(this,
                                   [login, level](CNPObject* child) { child->BroadcastLogin(true, login, level); });
    }
}

void CNPObject::BroadcastFormMouseDown(bool recurse, int32_t pressedId, int32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    OnFormMouseDown(pressedId, flags, x, y);
    if (recurse)
        objects::ForEachPanelChild(
            this, [=](CNPObject* child) { child->BroadcastFormMouseDown(true, pressedId, flags, x, y); });
}

void CNPObject::OnAttach(platform::Window*) {}
void CNPObject::OnBeforeInitialize() {}
void CNPObject::OnBeforeTerminate() {}
void CNPObject::OnTerminateHook() {}
void CNPObject::OnParentWindowChanged(platform::Window*) {}
void CNPObject::OnLoginChanged(int32_t, int32_t) {}
void CNPObject::OnFormMouseDown(int32_t, int32_t, int32_t, int32_t) {}

void CNPObject::OnLogin(int32_t login, int32_t level) {
    base::ScopedRef hold(this);
    CNValue loginValue(static_cast<double>(login));
    CNValue levelValue(static_cast<double>(level));
    CallEvent(u"OnLogin", {&loginValue, &levelValue});
}

// ---- Text-pair lists.

void DeleteStringPairList(StringPairList& list) {
    for (STRINGPAIR* pair : list) delete pair;
    list.clear();
}

// ---- Clock passes.

void CNPObject::OnHeartBeat() {
    // Objects without a handler pay no reference count; FireTimers holds the object itself.
    if (!(m_flags & kFlagHeartBeatHandler)) {
        FireTimers();
        return;
    }
    base::ScopedRef hold(this);
    CallEvent(u"OnHeartBeat", {});
    FireTimers();
}

void CNPObject::OnTick() { AnimateStep(); }

void CNPObject::OnTick2() {}

void CNPObject::HeartBeatIfAlive() {
    if (IsAlive()) OnHeartBeat();
}

void CNPObject::TickIfAlive() {
    if (IsAlive()) OnTick();
}

void CNPObject::Tick2IfAlive() {
    if (IsAlive()) OnTick2();
}

// ---- Breakpoint headers.

bool CNPObject::RemoveBreakpointHeaders() {
    constexpr std::u16string_view kHeader = u"[BREAKPOINTS:";
    bool changed = false;
    const platform::String script = GetEventScript();
    const std::u16string_view text = script.view();
    if (text.substr(0, kHeader.size()) == kHeader) {
        const size_t close = text.find(u']');
        if (close != std::u16string_view::npos) {
            SetEventScript(text.substr(close + 1));
            changed = true;
        }
    }
    for (int32_t i = 0, count = GetChildCount(); i < count; ++i) {
        if (CNPObject* child = FromObject(GetChild(i))) changed = child->RemoveBreakpointHeaders() || changed;
    }
    return changed;
}
