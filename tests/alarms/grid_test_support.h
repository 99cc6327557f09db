// Pieces for the alarm grid tests: an engine that logs events and answers handler questions, a
// view that carries it, record notifications as a stub would deliver them, and a holder that
// frees an object through its reference count.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "alarms/grid/external_alarm_grid.h"
#include "core/script_engine_link.h"
#include "objects/view_connection_point.h"
#include "platform/file_time.h"

namespace alarmgrid_test {

// Logs "Event(arg,...)"; a handler for "OnBeforeAlarmNotification" may veto records by id.
class EventEngine final : public CNScript {
public:
    void AddObject(CNObject*) override {}
    void RemoveObject(CNObject*) override {}
    void CallEvent(CNObject*, std::u16string_view name, CNValue::ArgumentList& arguments) override {
        std::string call = platform::String(name).ToUtf8() + "(";
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
            if (it != arguments.rbegin()) call += ",";
            call += (*it)->GetTextOrEmpty(0).ToUtf8();
        }
        log.push_back(call + ")");
        // The first argument (at the back) is the keep flag; the id is the fourth.
        if (name == u"OnBeforeAlarmNotification" && arguments.size() == 8 &&
            vetoed.count(arguments[arguments.size() - 4]->GetTextOrEmpty(0).ToUtf8()))
            arguments.back()->AssignBool(0);
    }
    bool CallEventWithResult(CNObject*, std::u16string_view, CNValue::ArgumentList&, CNValue&) override {
        return false;
    }
    bool HasEventHandler(CNObject*, std::u16string_view name) override {
        return handled.count(platform::String(name).ToUtf8()) != 0;
    }

    std::vector<std::string> log;
    std::set<std::string> handled;
    std::set<std::string> vetoed;
};

class TestView final : public CNPViewConnectionPoint {
public:
    bool IsDesignMode() override { return designMode; }
    CNScript* GetScript() override { return &engine; }
    int32_t GetLoginState() override { return loginState; }
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() override { return nullptr; }

    EventEngine engine;
    bool designMode = false;
    int32_t loginState = 1;
};

// One record notification with fresh values, released after the call as the stub does.
inline void Notify(CNAlarmClient& sink, const char16_t* type, const char16_t* id, bool recovered, bool acked,
                   uint64_t date = 133500000000000000ull) {
    CNValue* values[] = {new CNValue(type),  new CNValue(platform::FileTime{date}),
                         new CNValue(id),    new CNValue(recovered),
                         new CNValue(acked), new CNValue(),
                         new CNValue(false)};
    sink.OnAlarmNotification(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
    for (CNValue* v : values) v->Release();
}

inline void NotifyDone(CNAlarmClient& sink, double shown) {
    CNValue* values[] = {new CNValue(true), new CNValue(shown), new CNValue(0.0),
                         new CNValue(0.0),  new CNValue(0.0),   new CNValue(platform::FileTime{2})};
    sink.OnAlarmNotificationDone(values[0], values[1], values[2], values[3], values[4], values[5]);
    for (CNValue* v : values) v->Release();
}

// A script call with the arguments in script order (the engine keeps the first at the back).
struct Call {
    explicit Call(std::vector<CNValue> args) : values(std::move(args)) {
        for (CNValue& v : values) list.push_front(&v);
    }
    std::vector<CNValue> values;
    CNValue::ArgumentList list;
    CNValue result{true};
};

// Frees the object through its reference count.
struct Releaser {
    void operator()(CNObject* object) const { object->Destroy(); }
};

}  // namespace alarmgrid_test
