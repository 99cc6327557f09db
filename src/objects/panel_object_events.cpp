// CNPObject: the common event table, table lookup, raising events through the project's script
// engine behind the object's and the project's event switches, and compiling the Event script.
// Not here: who raises which event (input, timers, lifecycle), or the engine itself.
#include "objects/panel_object.h"

#include <iterator>

#include "core/script_engine_link.h"
#include "objects/pending_hold.h"
#include "objects/view_connection_point.h"

namespace {

// The events every panel object knows; every class table begins with these, in this order.
constexpr CNObject::EVENTINFO kCommonEvents[] = {
    {u"Common", u"OnInitialize", nullptr},
    {u"Common", u"OnTerminate", nullptr},
    {u"Common", u"OnLogin", u"login,level"},
    {u"Common", u"OnFocusIn", nullptr},
    {u"Common", u"OnFocusOut", nullptr},
    {u"Common", u"OnKeyDown", u"keycode,flag"},
    {u"Common", u"OnKeyUp", u"keycode,flag"},
    {u"Common", u"OnMouseIn", nullptr},
    {u"Common", u"OnMouseMove", nullptr},
    {u"Common", u"OnMouseOut", nullptr},
    {u"Common", u"OnMouseDown", u"button"},
    {u"Common", u"OnMouseUp", u"button"},
    {u"Common", u"OnMouseDblClick", u"button"},
    {u"Common", u"OnHeartBeat", nullptr},
    {u"Common", u"OnTagValueChanged", u"tagname,value"},
    {u"Common", u"OnTimer", u"timerid,counter"},
    {u"Common", u"OnAnimateStart", u"msg"},
    {u"Common", u"OnAnimateDone", u"state,msg"},
    {u"Common", u"OnShowToolTip", u"&text"},
    {u"Common", u"OnCommonEvent", u"name,value"},
};
static_assert(std::size(kCommonEvents) == 20, "the common table has 20 events");

// The engine takes the first argument from the back of the list; a null pointer ends the values.
CNValue::ArgumentList MakeArgumentList(std::initializer_list<CNValue*> arguments) {
    CNValue::ArgumentList list;
    for (CNValue* value : arguments) {
        if (!value) break;
        list.push_front(value);
    }
    return list;
}

// Hands the event to the engine with a reference held on the object, so that a handler may
// remove and release its own object while it runs; the methods whose holds wait for script to
// run (a set of a place) hold theirs first.
void Dispatch(CNScript* engine, CNObject* object, std::u16string_view name, std::initializer_list<CNValue*> arguments) {
    CNValue::ArgumentList list = MakeArgumentList(arguments);
    objects::PendingHold::TakeAll();
    object->AddRef();
    engine->CallEvent(object, name, list);
    object->Release();
}

}  // namespace

const CNObject::EVENTINFO* CNPObject::GetEventTable() { return kCommonEvents; }

int32_t CNPObject::GetEventCount() { return static_cast<int32_t>(std::size(kCommonEvents)); }

const char16_t* CNPObject::GetEventName(int32_t index) {
    if (index < 0 || index >= GetEventCount()) return nullptr;
    return GetEventTable()[index].name;
}

const CNObject::EVENTINFO* CNPObject::FindEventInfo(std::u16string_view name, const char16_t** parameters) {
    const int32_t index = FindEventIndex(name);
    if (index < 0) return nullptr;
    const EVENTINFO* record = GetEventTable() + index;
    if (parameters) *parameters = record->parameters;
    return record;
}

int32_t CNPObject::FindEventIndex(std::u16string_view name) {
    const EVENTINFO* table = GetEventTable();
    for (int32_t i = 0, count = GetEventCount(); i < count; ++i) {
        if (table[i].name && name == table[i].name) return i;
    }
    return -1;
}

bool CNPObject::CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) {
    CNScript* engine = GetScript();
    if (!engine) return true;
    if (!IsEnabledEvent()) return true;
    // The root's EnabledEvent is the master switch of the whole project.
    if (m_view && !m_view->IsEventEnabled()) return true;
    Dispatch(engine, this, name, arguments);
    return true;
}

bool CNPObject::CallEventWithScript(CNScript* engine, std::u16string_view name,
                                    std::initializer_list<CNValue*> arguments) {
    if (engine) Dispatch(engine, this, name, arguments);
    return true;
}

bool CNPObject::RegisterScript() {
    CNScript* engine = GetScript();
    if (!engine) return true;
    engine->AddObject(this);
    ChangeFlag(engine->HasEventHandler(this, u"OnHeartBeat"), kFlagHeartBeatHandler);
    ChangeFlag(engine->HasEventHandler(this, u"OnTagValueChanged"), kFlagTagChangeHandler);
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        if (CNObject* child = GetChild(i)) child->RegisterScript();
    }
    return true;
}

bool CNPObject::HasEventHandler(std::u16string_view name) {
    CNScript* engine = GetScript();
    return engine && engine->HasEventHandler(this, name);
}

void CNPObject::FireExpressionValueChanged(std::u16string_view name, CNValue& value, bool first) {
    CNValue nameValue(name);
    CNValue firstValue(first);
    CallEvent(u"OnExpressionValueChanged", {&nameValue, &value, &firstValue});
}
