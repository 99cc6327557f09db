// Fakes for the input and switch tests: one log that an engine, the objects' change notices and
// the switch hook all write to, so the order of notices and events can be checked; a view that
// reports the Shift and Ctrl keys; and a switch control with the switch rows in its table.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/script_engine_link.h"
#include "objects/control.h"
#include "objects/view_connection_point.h"
#include "objects_test_support.h"
#include "platform/key_codes.h"

namespace objinput_test {

using objects_test::Utf8;
using Log = std::vector<std::string>;

// Logs "Name.Event(arg,arg)", an object argument as "@Name"; runs a test's handler for a
// "Name.Event" when one is set.
class LogEngine final : public CNScript {
public:
    using Handler = std::function<void(CNObject* object)>;

    explicit LogEngine(Log* log) : m_log(log) {}
    void AddObject(CNObject*) override {}
    void RemoveObject(CNObject*) override {}
    void CallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) override {
        const std::string key = object->GetName().ToUtf8() + "." + Utf8(eventName);
        std::string call = key + "(";
        // The first argument sits at the back of the list.
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
            if (it != arguments.rbegin()) call += ",";
            CNObject* argument = dynamic_cast<CNObject*>((*it)->GetObject(0));
            call += (*it)->IsObjectAt(0) && argument ? "@" + argument->GetName().ToUtf8() : (*it)->GetText().ToUtf8();
        }
        m_log->push_back(call + ")");
        if (auto found = m_handlers.find(key); found != m_handlers.end()) found->second(object);
    }
    bool CallEventWithResult(CNObject*, std::u16string_view, CNValue::ArgumentList&, CNValue&) override {
        return false;
    }
    bool HasEventHandler(CNObject*, std::u16string_view) override { return false; }

    void OnEvent(const std::string& key, Handler handler) { m_handlers[key] = std::move(handler); }

private:
    Log* m_log;
    std::map<std::string, Handler> m_handlers;
};

// A view with a root and an engine whose Shift and Ctrl keys the test holds down.
class KeyView final : public objects_test::FakeView {
public:
    bool IsKeyDown(int32_t virtualKey) override {
        return (virtualKey == platform::vk::kShift && shift) || (virtualKey == platform::vk::kControl && ctrl);
    }

    bool shift = false;
    bool ctrl = false;
};

// Logs "Name:notice(Property)" for every change notice it gets.
class InputObject : public objects_test::TestObject {
public:
    // The log is named in full: TestObject has a member of that name.
    InputObject(std::u16string_view name, objinput_test::Log* log) : TestObject(name), m_noticeLog(log) {}
    bool OnPropertyChanged(std::u16string_view name) override {
        m_noticeLog->push_back(GetName().ToUtf8() + ":notice(" + Utf8(name) + ")");
        return CNPObject::OnPropertyChanged(name);
    }

private:
    objinput_test::Log* m_noticeLog;
};

// A switch control with the switch rows in its table; logs its notices and its hook.
class SwitchObject final : public CNPSwitchControl {
public:
    static constexpr auto kTable = objects::MakeClassPropertyTable(kSwitchPropertyRows);

    SwitchObject(std::u16string_view name, Log* log) : m_log(log) { SetName(name); }
    void Destroy() override { delete this; }
    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(kTable.size()); }
    const PROPERTYINFO* GetPropertyTable() override { return kTable.data(); }
    bool OnPropertyChanged(std::u16string_view name) override {
        m_log->push_back(GetName().ToUtf8() + ":notice(" + Utf8(name) + ")");
        return CNPObject::OnPropertyChanged(name);
    }
    void OnSwitchValueSet(int32_t value) override {
        m_log->push_back(GetName().ToUtf8() + ":set(" + std::to_string(value) + ")");
    }

    SWITCHSTATE& State() { return m_switchState; }

private:
    ~SwitchObject() override = default;
    Log* m_log;
};

// A project of one root with one engine and view; objects are added under the root and attached.
struct Scene {
    Scene() : engine(&log), root(new InputObject(u"Root", &log)) {
        view.engine = &engine;
        view.root = root.get();
        root->AttachToView(nullptr, &view, false);
    }

    template <typename T>
    T* Add(std::u16string_view name) {
        auto* object = new T(name, &log);
        root->AddChild(object);
        object->AttachToView(nullptr, &view, false);
        return object;
    }

    Log Take() { return std::exchange(log, {}); }

    Log log;
    LogEngine engine;
    KeyView view;
    objects_test::Owned<InputObject> root;
};

}  // namespace objinput_test
