// Pieces for the day report tests: an engine that logs the cell events and may rewrite their
// data, a view that carries it, a script call in script order, and objects on the peer's port.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/script_engine_link.h"
#include "objects/view_connection_point.h"
#include "reports/day_report_client.h"
#include "reports/day_report_grid.h"

namespace reporttest {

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
        if (rewrite && !arguments.empty()) rewrite(name, *arguments.back());
    }
    bool CallEventWithResult(CNObject*, std::u16string_view, CNValue::ArgumentList&, CNValue&) override {
        return false;
    }
    bool HasEventHandler(CNObject*, std::u16string_view) override { return true; }

    size_t CountOf(const std::string& event) const {
        size_t n = 0;
        for (const std::string& call : log) n += call.rfind(event + "(", 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> log;
    // Called with the event's first argument (the data a handler may change).
    std::function<void(std::u16string_view, CNValue&)> rewrite;
};

class TestView final : public CNPViewConnectionPoint {
public:
    bool IsDesignMode() override { return designMode; }
    CNScript* GetScript() override { return &engine; }
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() override { return nullptr; }

    EventEngine engine;
    bool designMode = false;
};

// A script call with the arguments in script order (the engine keeps the first at the back).
struct Call {
    explicit Call(std::vector<CNValue> args) : values(std::move(args)) {
        for (CNValue& v : values) list.push_front(&v);
    }
    std::vector<CNValue> values;
    CNValue::ArgumentList list;
    CNValue result{true};
};

// Runs a method; false when it was not handled. The result stays in call.result.
template <typename Object>
bool Invoke(Object& object, std::u16string_view method, Call& call) {
    return object.CallMethod(method, call.list, call.result);
}

// An object released through its reference count at the end of the scope.
template <typename T>
struct Owned {
    Owned() : object(new T) {}
    ~Owned() { object->Release(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* object;
};

// Points an object's connection properties at a loopback port with short time-outs.
inline void PointAt(CNPObject& object, uint16_t port) {
    object.SetPropertyByName(u"PSNode", CNValue(u"127.0.0.1"));
    object.SetPropertyByName(u"PSPanelPort", CNValue(static_cast<double>(port)));
    object.SetPropertyByName(u"PSTimeOut", CNValue(4.0));
    object.SetPropertyByName(u"PSTimeOutConnect", CNValue(4.0));
}

// A UTC time at noon of the date, so that the local date is the same in every usual zone.
inline CNValue Noon(int year, int month, int day) {
    platform::SystemTime st;
    st.year = static_cast<uint16_t>(year);
    st.month = static_cast<uint16_t>(month);
    st.day = static_cast<uint16_t>(day);
    st.hour = 12;
    return CNValue(*platform::FileTimeFromSystemTime(st));
}

inline std::string Utf8(const platform::String& text) { return text.ToUtf8(); }

}  // namespace reporttest
