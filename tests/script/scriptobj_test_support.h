// Fixtures for the script object and debugger tests: an engine that owns the script objects it
// registers (as the facade will), records every report and carries the real step state and
// debugger; a scripted debugger dialog; an opener that can fail; and objects with event scripts
// compiled by the real object parser. Not the engine facade: no CNScript, no message boxes.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "executer_test_support.h"
#include "platform/string_format.h"
#include "script/debugger/debugger.h"
#include "script/script_object.h"
#include "script/statement.h"

namespace scriptobj_test {

using exec_test::FakeObject;
using platform::String;

// Reports as "title|text", the text "Name : %s\nLine : %d\n\n%s".
class TestEngine final : public ISCObjectEngine {
public:
    TestEngine() { m_state.debugger = &m_debugger; }
    ~TestEngine() {
        // Parents first, as a terminating engine may do it.
        for (CSCObject* script : m_list) delete script;
    }
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    // The root script of object, registered.
    CSCObject* MakeRoot(CNObject* object) {
        auto* root = new CSCObject(this);
        root->Setup(object, nullptr);
        RegisterScriptObject(root);
        return root;
    }
    CSCObject* Script(CNObject* object) { return static_cast<CSCObject*>(FindScriptObject(object)); }

    ISCObject* FindScriptObject(CNObject* object) override {
        const auto it = m_map.find(object);
        return it == m_map.end() ? nullptr : it->second;
    }
    String FormatErrorText(std::u16string_view message, int32_t line, CNObject* object) override {
        if (!object) return String(message);
        return platform::Format(u"Name : %s\nLine : %d\n\n%s", object->GetName(), line, String(message));
    }
    int32_t ReportError(std::u16string_view title, std::u16string_view text) override {
        m_reports.push_back(exec_test::Utf8(title) + "|" + exec_test::Utf8(text));
        return 1;
    }
    // Deletes the object's script object (not its children's).
    void RemoveObject(CNObject* object) override {
        const auto it = m_map.find(object);
        if (it == m_map.end()) return;
        CSCObject* script = it->second;
        m_map.erase(it);
        std::erase(m_list, script);
        delete script;
    }
    script::StepState* GetStepState() override { return &m_state; }
    CQMDebugger* GetDebugger() override { return &m_debugger; }
    void RegisterScriptObject(CSCObject* script) override {
        m_map.emplace(script->GetObject(), script);
        m_list.push_back(script);
    }

    script::StepState m_state;
    CQMDebugger m_debugger;
    std::vector<std::string> m_reports;
    std::vector<CSCObject*> m_list;

private:
    std::map<CNObject*, CSCObject*> m_map;
};

// Answers each stop with the next scripted mode (run once the list is used up) and records what
// the engine tells it.
class FakeDialog final : public IQMDebugger {
public:
    void Trace(const String& text) override { m_traces.push_back(text.ToUtf8()); }
    void Break(CNObject* object, int32_t line, int32_t* stepMode) override {
        m_stops.push_back((object ? object->GetName().ToUtf8() : std::string("?")) + ":" + std::to_string(line));
        if (m_onBreak) m_onBreak();
        *stepMode = m_answers.empty() ? 0 : m_answers.front();
        if (!m_answers.empty()) m_answers.pop_front();
    }
    void ObjectAdded(CNObject* object, IQMDebuggerCallback*) override {
        m_events.push_back("added:" + object->GetName().ToUtf8());
    }
    void ObjectRemoved(CNObject* object) override {
        m_events.push_back("removed:" + (object ? object->GetName().ToUtf8() : std::string("?")));
    }

    std::deque<int32_t> m_answers;
    std::vector<std::string> m_stops;
    std::vector<std::string> m_traces;
    std::vector<std::string> m_events;
    std::function<void()> m_onBreak;
};

// Attaches its dialog when asked, unless told to fail.
class FakeOpener final : public script::DebuggerDialogOpener {
public:
    explicit FakeOpener(FakeDialog* dialog) : m_dialog(dialog) {}
    bool OpenDebuggerDialog(CQMDebugger& debugger) override {
        ++m_calls;
        if (!m_canOpen) return false;
        debugger.SetDebugger(m_dialog);
        return true;
    }

    FakeDialog* m_dialog;
    bool m_canOpen = true;
    int m_calls = 0;
};

// A named object with an event script; added to parent (which then owns it) when given.
inline FakeObject* MakeObject(std::u16string_view name, std::u16string_view script, FakeObject* parent = nullptr) {
    auto* object = new FakeObject(name);
    object->SetEventScript(script);
    if (parent) parent->AddChild(object);
    return object;
}

// Runs the event of the object's script with the arguments (given first to last); the call's
// answer.
inline int32_t Call(CSCObject* script, std::u16string_view name, std::vector<CNValue*> arguments = {}) {
    CNValue::ArgumentList list(arguments.rbegin(), arguments.rend());
    return script->CallEvent(script->GetPrefix() + u"." + String(name), list);
}

// The literal text of a value ("5", "T", "\"a\"").
inline std::string Literal(const CNValue* value) {
    return value ? value->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() : std::string("(null)");
}

// The literal of the object-level variable of a script.
inline std::string VarLiteral(CSCObject* script, std::u16string_view name) {
    return Literal(script->FindVariable(String(name)));
}

}  // namespace scriptobj_test
