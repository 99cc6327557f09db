// Shared pieces of the object tests: a script engine that records what the tree asks of it, a
// concrete node class that logs its destruction, and a node with a small property table.
// Not a framework: just what the object test files (and the registry tests) need.
#pragma once

#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/object.h"
#include "core/script_engine_link.h"
#include "core/value.h"
#include "platform/string.h"

namespace object_test {

inline std::string Utf8(const platform::String& text) { return text.ToUtf8(); }

// Records the engine calls in order as "add:Name", "remove:Name", "event:Name.Event".
class RecordingScript final : public CNScript {
public:
    void AddObject(CNObject* object) override { m_calls.push_back("add:" + NameOf(object)); }
    void RemoveObject(CNObject* object) override { m_calls.push_back("remove:" + NameOf(object)); }
    void CallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList&) override {
        m_calls.push_back("event:" + NameOf(object) + "." + Utf8(platform::String(eventName)));
    }
    bool CallEventWithResult(CNObject*, std::u16string_view, CNValue::ArgumentList&, CNValue&) override {
        return false;
    }
    bool HasEventHandler(CNObject*, std::u16string_view) override { return false; }

    std::vector<std::string> TakeCalls() { return std::exchange(m_calls, {}); }

private:
    static std::string NameOf(CNObject* object) { return object ? Utf8(object->GetName()) : std::string("null"); }
    std::vector<std::string> m_calls;
};

// A plain tree node. Its engine is the one set on the top of its tree, as every object of a
// project reaches the one project engine. Destruction appends the name to the log, if any.
class TestNode : public CNObject {
public:
    explicit TestNode(std::u16string_view name, std::vector<std::string>* destroyed = nullptr,
                      std::u16string_view classId = u"Node")
        : m_destroyed(destroyed), m_classId(classId) {
        SetName(name);
    }
    void Destroy() override { delete this; }

    CNScript* GetScript() override {
        auto* top = dynamic_cast<TestNode*>(GetTopParent());
        return top ? top->m_engine : nullptr;
    }
    platform::String GetClassName() override { return m_classId; }
    bool IsIndexPathRoot() override { return m_indexPathRoot; }
    // Counts the calls, and answers what the test chose.
    bool RegisterScript() override {
        ++m_registerCalls;
        return m_registerAnswer;
    }

    void SetEngine(CNScript* engine) { m_engine = engine; }
    void SetIndexPathRoot(bool on) { m_indexPathRoot = on; }
    void SetRegisterAnswer(bool answer) { m_registerAnswer = answer; }
    int RegisterCalls() const { return m_registerCalls; }

protected:
    ~TestNode() override {
        if (m_destroyed) m_destroyed->push_back(Utf8(GetName()));
    }

private:
    std::vector<std::string>* m_destroyed;
    platform::String m_classId;
    CNScript* m_engine = nullptr;
    bool m_indexPathRoot = false;
    bool m_registerAnswer = true;
    int m_registerCalls = 0;
};

// A node with the properties Name, Caption, Value (saved) and StMouse (run-time only). Values
// are kept by name; defaults are Caption "" and Value 0, and Name has none.
class PropertyNode final : public TestNode {
public:
    using TestNode::TestNode;

    int32_t GetPropertyCount() override { return static_cast<int32_t>(std::size(kTable)); }
    const PROPERTYINFO* GetPropertyInfo(int32_t index) override {
        return index >= 0 && index < GetPropertyCount() ? &kTable[index] : nullptr;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        if (name == u"Name") {
            SetName(value.GetText(0).view());
            return true;
        }
        if (!IsKnown(name)) return false;
        m_values[platform::String(name)] = value;
        return true;
    }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        if (name == u"Name") {
            value.SetString(GetName().view());
            return true;
        }
        if (!IsKnown(name)) return false;
        const auto it = m_values.find(platform::String(name));
        if (it != m_values.end()) {
            value = it->second;
            return true;
        }
        return GetDefaultProperty(name, value);
    }
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override {
        if (name == u"Caption" || name == u"StMouse") {
            value.SetString(u"");
            return true;
        }
        if (name == u"Value") {
            value.SetNumber(0);
            return true;
        }
        return false;
    }

private:
    static constexpr PROPERTYINFO kTable[] = {
        {u"Basic", u"Name", 4, nullptr, 1, 0, 0},
        {u"Text", u"Caption", 4, nullptr, 1, 1, 0},
        {u"Basic", u"Value", 3, nullptr, 1, 1, 0x80},
        {u"State", u"StMouse", 1, nullptr, 0, 0, 0},
    };
    bool IsKnown(std::u16string_view name) const {
        for (const PROPERTYINFO& info : kTable) {
            if (name == info.name) return true;
        }
        return false;
    }
    std::map<platform::String, CNValue> m_values;
};

}  // namespace object_test
