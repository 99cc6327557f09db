// Small fakes for the panel object tests: a view, a script engine that records events and can
// run a test's handler, a tag source that delivers values to subscribers, and a concrete object
// that logs its hooks. Not a framework: only what the objects tests need.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/script_engine_link.h"
#include "core/value.h"
#include "objects/control.h"
#include "objects/panel_object.h"
#include "objects/tag_subscriber.h"
#include "objects/view_connection_point.h"
#include "platform/string.h"

namespace objects_test {

inline std::string Utf8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

// Property names with their UTF-8 forms, converted once: the snapshot checks read every name of
// their table thousands of times.
struct NameTable {
    explicit NameTable(std::span<const std::u16string_view> namesIn) : names(namesIn) {
        for (std::u16string_view name : names) utf8.push_back(Utf8(name));
    }
    std::span<const std::u16string_view> names;
    std::vector<std::string> utf8;
};

// Appends "Name=value;" for each name the object answers and "Name-;" for each it does not.
inline void AppendAnswers(std::string& text, CNPObject* object, const NameTable& table) {
    for (size_t i = 0; i < table.names.size(); ++i) {
        CNValue value;
        text += table.utf8[i];
        if (object->GetProperty(table.names[i], value)) {
            text += '=';
            text += value.GetText(0).ToUtf8();
        } else {
            text += '-';
        }
        text += ';';
    }
}

// Records "Name.Event(arg,arg)" for every event; answers HasEventHandler from a set of
// "Name.Event" texts; runs a test's handler for an event when one is set.
class FakeEngine final : public CNScript {
public:
    using Handler = std::function<void(CNObject* object, CNValue::ArgumentList& arguments)>;

    void AddObject(CNObject* object) override { m_added.push_back(NameOf(object)); }
    void RemoveObject(CNObject*) override {}
    void CallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) override {
        const std::string key = NameOf(object) + "." + Utf8(eventName);
        std::string call = key + "(";
        // The first argument sits at the back of the list.
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
            if (it != arguments.rbegin()) call += ",";
            call += (*it)->GetText().ToUtf8();
        }
        m_calls.push_back(call + ")");
        if (auto found = m_handlers.find(key); found != m_handlers.end()) found->second(object, arguments);
    }
    bool CallEventWithResult(CNObject*, std::u16string_view, CNValue::ArgumentList&, CNValue&) override {
        return false;
    }
    bool HasEventHandler(CNObject* object, std::u16string_view eventName) override {
        return m_declared.count(NameOf(object) + "." + Utf8(eventName)) != 0;
    }

    // "Name.Event" that HasEventHandler answers true for.
    void Declare(const std::string& key) { m_declared.insert(key); }
    // Runs inside CallEvent for "Name.Event".
    void OnEvent(const std::string& key, Handler handler) { m_handlers[key] = std::move(handler); }
    std::vector<std::string> TakeCalls() { return std::exchange(m_calls, {}); }
    const std::vector<std::string>& Added() const { return m_added; }

private:
    static std::string NameOf(CNObject* object) { return object ? object->GetName().ToUtf8() : "null"; }

    std::vector<std::string> m_calls;
    std::vector<std::string> m_added;
    std::set<std::string> m_declared;
    std::map<std::string, Handler> m_handlers;
};

// A view whose answers the test sets; it records repaint marks and messages.
class FakeView : public CNPViewConnectionPoint {
public:
    bool GetViewMode() override { return viewMode; }
    bool IsDesignMode() override { return designMode; }
    void MarkDirty(int32_t all) override { dirtyMarks.push_back(all); }
    CNPInPlaceEdit* GetInPlaceEdit() override { return inPlaceEdit; }
    CNBindScriptParser* CreateBindParser(std::u16string_view, bool) override { return nullptr; }
    CNScript* GetScript() override { return engine; }
    int32_t GetLoginState() override { return loginState; }
    bool SendInfoMessage(std::u16string_view text, int32_t detail) override {
        messages.push_back(Utf8(text) + ":" + std::to_string(detail));
        return takesMessages;
    }
    CNPObject* GetRoot() override { return root; }
    util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats() override { return numberFormats; }
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() override { return dateTimeFormats; }
    platform::String TranslateText(std::u16string_view key, std::u16string_view) override { return key; }
    void BeginAnimation(int32_t speedClass) override { ++animationBegins.at(static_cast<size_t>(speedClass)); }
    void EndAnimation(int32_t speedClass) override { ++animationEnds.at(static_cast<size_t>(speedClass)); }

    bool viewMode = false;
    bool designMode = false;
    CNPInPlaceEdit* inPlaceEdit = nullptr;
    CNScript* engine = nullptr;
    int32_t loginState = 0;
    bool takesMessages = true;
    CNPObject* root = nullptr;
    util::NumberFormatOps::NUMBERFORMATTABLE* numberFormats = nullptr;
    util::DateTimeTableOps::DATETIMEFORMATTABLE* dateTimeFormats = nullptr;
    std::vector<int32_t> dirtyMarks;
    std::vector<std::string> messages;
    std::array<int, 3> animationBegins{};  // per speed class
    std::array<int, 3> animationEnds{};
};

// A tag source: subscribers get each delivered value while they want values.
class FakeTagSource {
public:
    void Subscribe(CNPTagServer::ServerConnectionPoint* subscriber) { m_subscribers.push_back(subscriber); }
    // Returns how many subscribers took the value.
    int Deliver(std::u16string_view tagName, const CNValue& value) {
        int taken = 0;
        for (auto* subscriber : m_subscribers) {
            if (!subscriber->WantsValue()) continue;
            subscriber->OnTagValueChanged(nullptr, tagName, value, true);
            ++taken;
        }
        return taken;
    }

private:
    std::vector<CNPTagServer::ServerConnectionPoint*> m_subscribers;
};

// A concrete object that appends "Name:Hook" to a shared log for every hook of the passes,
// and "Name:destroyed" when it goes.
class TestObject : public CNPControl {
public:
    explicit TestObject(std::u16string_view name, std::vector<std::string>* log = nullptr) : m_log(log) {
        SetName(name);
    }
    void Destroy() override { delete this; }

    bool IsVisual() override { return visual; }
    void OnAttach(platform::Window*) override { Log("OnAttach"); }
    void OnBeforeInitialize() override { Log("OnBeforeInitialize"); }
    void OnBeforeTerminate() override { Log("OnBeforeTerminate"); }
    void OnTerminateHook() override { Log("OnTerminateHook"); }
    void OnParentWindowChanged(platform::Window*) override { Log("OnParentWindowChanged"); }
    void OnLoginChanged(int32_t loggedIn, int32_t userLevel) override {
        Log("OnLoginChanged(" + std::to_string(loggedIn) + "," + std::to_string(userLevel) + ")");
    }
    void OnFormMouseDown(int32_t pressedId, int32_t flags, int32_t x, int32_t y) override {
        Log("OnFormMouseDown(" + std::to_string(pressedId) + "," + std::to_string(flags) + "," + std::to_string(x) +
            "," + std::to_string(y) + ")");
    }
    void OnTick2() override { Log("OnTick2"); }

    bool visual = true;

protected:
    ~TestObject() override { Log("destroyed"); }

    void Log(const std::string& what) {
        if (m_log) m_log->push_back(GetName().ToUtf8() + ":" + what);
    }

private:
    std::vector<std::string>* m_log;
};

// Stands in for a collection: keeps the object it was given for focus and capture (the child
// directly below it) and hands itself on, as groups and forms do.
class TrackingGroup : public TestObject {
public:
    using TestObject::TestObject;

    void SetFocusTo(CNPObject* object) override {
        focus = object;
        CNPObject::SetFocusTo(object);
    }
    void KillFocusOf(CNPObject* object) override {
        if (focus == object) focus = nullptr;
        CNPObject::KillFocusOf(object);
    }
    void SetMouseCaptureTo(CNPObject* object) override {
        capture = object;
        CNPObject::SetMouseCaptureTo(object);
    }
    void ReleaseMouseCaptureOf(CNPObject* object) override {
        released.push_back(object);
        if (capture && IsAtOrAbove(capture, object)) capture = nullptr;
        CNPObject::ReleaseMouseCaptureOf(object);
    }
    void ForgetObject(CNPObject* object) override {
        forgotten.push_back(object);
        CNPObject::ForgetObject(object);
    }

    CNPObject* focus = nullptr;
    CNPObject* capture = nullptr;
    std::vector<CNPObject*> released;
    std::vector<CNPObject*> forgotten;

private:
    // Whether holder is the object or one of its ancestors.
    static bool IsAtOrAbove(CNObject* holder, CNObject* object) {
        for (CNObject* o = object; o; o = o->GetParent()) {
            if (o == holder) return true;
        }
        return false;
    }
};

// Owns the top of a test tree; releasing it releases the whole tree.
template <typename T>
class Owned {
public:
    explicit Owned(T* object) : m_object(object) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        if (m_object) m_object->Release();
    }
    T* operator->() const { return m_object; }
    T* get() const { return m_object; }

private:
    T* m_object;
};

// Adds a new child and returns it (the parent owns it).
template <typename T = TestObject>
T* AddNew(CNPObject* parent, std::u16string_view name, std::vector<std::string>* log = nullptr) {
    auto* child = new T(name, log);
    parent->AddChild(child);
    return child;
}

}  // namespace objects_test
