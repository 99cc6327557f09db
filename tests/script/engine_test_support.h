// Fixtures for the engine facade tests: project objects that reach the engine through GetScript
// (so the object tree tells it about added and removed children), with a class id, properties
// and a few methods, and a root that answers the built-ins; a recorder for the error sink; a
// fixture that owns one real engine.
// Not a fake engine: every test runs the real CNScriptImpl with the real parsers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "builtins/builtin_context.h"
#include "builtins/builtin_dispatch.h"
#include "core/argument_stack.h"
#include "core/object.h"
#include "platform/string.h"
#include "script/expression_executer.h"
#include "script/script_engine.h"
#include "script/script_value.h"

namespace engine_test {

using platform::String;

// A project object with the class id it was given. Methods: "Tick" counts its calls, logs
// "tick:" and the name and answers the count, "Twice" answers twice its argument, "RemoveMe" takes the object out of
// its parent, "Hook" runs m_onHook.
class Obj : public CNObject {
public:
    Obj(CNScript* const* engine, std::u16string_view classId, std::u16string_view name, std::vector<std::string>* log)
        : m_engine(engine), m_classId(classId), m_log(log) {
        SetName(name);
    }
    void Destroy() override { delete this; }
    CNScript* GetScript() override { return m_engine ? *m_engine : nullptr; }
    String GetClassName() override { return m_classId; }

    void AddProperty(std::u16string_view name, const CNValue& value) { m_properties[String(name)] = value; }
    const CNValue& Property(std::u16string_view name) { return m_properties[String(name)]; }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        const auto it = m_properties.find(String(name));
        if (it == m_properties.end()) return false;
        value = it->second;
        return true;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        const auto it = m_properties.find(String(name));
        if (it == m_properties.end()) return false;
        it->second = value;
        return true;
    }
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method == u"Tick") {
            if (m_log) m_log->push_back("tick:" + GetName().ToUtf8());
            result.SetNumber(++m_ticks);
            return true;
        }
        if (method == u"Twice" && !arguments.empty()) {
            result.SetNumber(2 * arguments.back()->GetNumber(0));
            arguments.pop_back();
            return true;
        }
        if (method == u"Hook") {
            if (m_onHook) m_onHook();
            return true;
        }
        if (method == u"RemoveMe") {
            CNObject* parent = GetParent();
            result.SetBool(parent && parent->RemoveChild(this));
            return true;
        }
        return false;
    }
    int Ticks() const { return m_ticks; }
    // What "Hook" does while a script runs.
    std::function<void()> m_onHook;

protected:
    ~Obj() override {
        if (m_log) m_log->push_back("destroyed:" + GetName().ToUtf8());
    }

private:
    CNScript* const* m_engine;
    String m_classId;
    std::vector<std::string>* m_log;
    std::map<String, CNValue> m_properties;
    int m_ticks = 0;
};

// A project root that answers the common built-ins ("::Name(...)") as the run-time root does: by
// name, by key, by position and straight from a call site, the number form included; past them
// as Obj. No formats, dialogs or root methods of its own.
class BuiltinsRoot : public Obj {
public:
    using Obj::Obj;

    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (Obj::CallMethod(method, arguments, result)) return true;
        return ExecuteCommonMethod(method, arguments, result, &m_context) != 0;
    }
    MethodKey ResolveMethodKey(std::u16string_view method) override {
        const int32_t id = FindCommonMethodId(method);
        if (id < 0) return Obj::ResolveMethodKey(method);
        MethodKey key{&kCommonKeys, id};
        key.byIndex = true;
        return key;
    }
    bool CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                           CNValue& result) override {
        if (key.table != &kCommonKeys) return Obj::CallMethodByIndex(key, method, arguments, result);
        // A built-in that declines takes nothing; no name past the built-ins answers here.
        return ExecuteCommonMethodById(key.id, arguments, result, &m_context) != 0;
    }
    DirectMethod DirectMethodOf(const MethodKey& key, size_t argumentCount) override {
        if (key.table != &kCommonKeys) return Obj::DirectMethodOf(key, argumentCount);
        return builtins::DirectCommonFunction(key.id, argumentCount);
    }
    bool CallMethodWithKey(const MethodKey& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                           CNValue& result) override {
        if (key.table != &kCommonKeys) return Obj::CallMethodWithKey(key, method, arguments, result);
        return ExecuteCommonMethodById(key.id, arguments, result, &m_context) != 0;
    }

private:
    // The key table of the common built-ins; the key's id is the function's.
    static constexpr char kCommonKeys = 0;
    BUILTINCONTEXT m_context;
};

// Keeps every report as "title|text".
class RecordingSink final : public script::ErrorSink {
public:
    void ShowError(std::u16string_view title, std::u16string_view text) override {
        m_reports.push_back(platform::Utf16ToUtf8(title) + "|" + platform::Utf16ToUtf8(text));
    }
    std::vector<std::string> m_reports;
};

// One real engine, reporting into the recorder, for a test that builds its own tree: Start runs
// it on the tree's root, and the end terminates the engine, then releases the root. Derived
// worlds pass &engine to their objects, which asks null once the engine is going.
struct EngineWorld {
    EngineWorld() {
        engine = impl = CreateScriptEngine();
        impl->SetErrorSink(&sink);
    }
    ~EngineWorld() {
        engine = nullptr;
        impl->Terminate();
        if (root) root->Release();
    }
    EngineWorld(const EngineWorld&) = delete;
    EngineWorld& operator=(const EngineWorld&) = delete;

    void Start(CNObject* tree) {
        root = tree;
        started = impl->Initialize(tree, 0);
    }
    // The log lines, then the reports, a line each.
    std::string LogAndReports() const {
        std::string out;
        for (const std::string& line : log) out += line + "\n";
        for (const std::string& report : sink.m_reports) out += report + "\n";
        return out;
    }

    CNScriptImpl* impl = nullptr;
    CNScript* engine = nullptr;
    RecordingSink sink;
    std::vector<std::string> log;
    CNObject* root = nullptr;
    bool started = false;
};

// A tree of one form with the given script. Run calls its Run twice (the second call finds every
// executer made) and gives each result, a line each, then the log and the reports.
struct OneFormWorld : EngineWorld {
    explicit OneFormWorld(std::u16string_view script) {
        main = new Obj(&engine, u"Form", u"main", &log);
        main->SetEventScript(script);
        Start(main);
    }
    std::string Run() {
        std::string out = started ? "" : "not started\n";
        for (int round = 0; started && round < 2; ++round) {
            CNValue::ArgumentList none;
            CNValue result;
            out += impl->CallEventWithResult(main, u"Run", none, result)
                       ? result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8()
                       : std::string("failed");
            out += "\n";
        }
        return out + LogAndReports();
    }
    Obj* main = nullptr;
};

// proj > main > kid, each with a script of its own (main's is the one under test); proj answers
// "Q" and the built-ins, main "P" and "T", kid "P". Values are described so that two worlds can be compared.
struct FamilyWorld : EngineWorld {
    FamilyWorld(std::u16string_view projScript, std::u16string_view mainScript, std::u16string_view kidScript) {
        proj = new BuiltinsRoot(&engine, u"Root", u"proj", &log);
        proj->SetEventScript(projScript);
        proj->AddProperty(u"Q", CNValue(10.0));
        main = new Obj(&engine, u"Form", u"main", &log);
        main->SetEventScript(mainScript);
        main->AddProperty(u"P", CNValue(1.0));
        main->AddProperty(u"T", CNValue(u"t"));
        proj->AddChild(main);
        kid = new Obj(&engine, u"Label", u"kid", &log);
        kid->SetEventScript(kidScript);
        kid->AddProperty(u"P", CNValue(7.0));
        main->AddChild(kid);
        Start(proj);
    }
    // An object by its name: its literal is an address that differs between the worlds.
    static std::string Describe(const CNValue& value) {
        if (CNObject* object = script::GetObjectAt(value, 0)) return "object " + object->GetName().ToUtf8();
        return value.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
    }
    // An object-level variable of the object's script, described; "(none)" without one.
    std::string Var(CNObject* object, std::u16string_view name) {
        CSCObject* script = impl->FindScript(object);
        CNValue* value = script ? script->FindVariable(String(name)) : nullptr;
        return value ? Describe(*value) : std::string("(none)");
    }

    Obj* proj = nullptr;
    Obj* main = nullptr;
    Obj* kid = nullptr;
};

// One engine (reports into the recorder) and the object tree it is started on.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        impl = CreateScriptEngine();
        engine = impl;
        impl->SetErrorSink(&sink);
    }
    ~EngineFixture() override {
        // The script objects go before the objects they point at; the objects then no longer
        // reach an engine.
        engine = nullptr;
        if (impl) impl->Terminate();
        if (top) top->Release();
    }

    // A new object with the script, appended to parent (which owns it) when given; the first
    // object made without parent is the tree's top, released by the fixture.
    Obj* Make(std::u16string_view classId, std::u16string_view name, std::u16string_view script,
              Obj* parent = nullptr) {
        auto* object = new Obj(&engine, classId, name, &log);
        object->SetEventScript(script);
        if (parent) {
            parent->AddChild(object);
        } else if (!top) {
            top = object;
        }
        return object;
    }

    // Runs the function through CallEventWithResult; the result's literal, "failed" when the call
    // failed.
    std::string Result(CNObject* object, std::u16string_view name, std::vector<double> arguments = {}) {
        std::vector<CNValue> values(arguments.begin(), arguments.end());
        CNValue::ArgumentList list;
        for (CNValue& v : values) list.push_front(&v);
        CNValue result;
        if (!impl->CallEventWithResult(object, name, list, result)) return "failed";
        return result.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
    }
    // The literal of an object-level variable of the object's script; "(none)" without one.
    std::string Var(CNObject* object, std::u16string_view name) {
        CSCObject* script = impl->FindScript(object);
        CNValue* value = script ? script->FindVariable(String(name)) : nullptr;
        return value ? value->ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() : std::string("(none)");
    }
    bool Event(CNObject* object, std::u16string_view name) {
        CNValue::ArgumentList none;
        return impl->TryCallEvent(object, name, none);
    }

    CNScriptImpl* impl = nullptr;
    CNScript* engine = nullptr;  // what the objects reach; null once the engine is gone
    RecordingSink sink;
    std::vector<std::string> log;
    Obj* top = nullptr;
};

// A run that compares nothing fails: one whose script did not compile, or that called a built-in
// no one answered (the world's root is no BuiltinsRoot).
inline void ExpectAMeaningfulRun(const std::string& out, const String& script) {
    EXPECT_EQ(out.find("Compilation Error"), std::string::npos) << script.ToUtf8() << "\n" << out;
    static const std::string kUnresolved = "Unable to Resolve Identifier ";
    for (size_t at = out.find(kUnresolved); at != std::string::npos; at = out.find(kUnresolved, at + 1)) {
        const size_t from = at + kUnresolved.size();
        std::string name = out.substr(from, out.find_first_of(" \n", from) - from);
        name = name.substr(name.rfind('.') + 1);  // the method of a call on the root
        EXPECT_LT(FindCommonMethodId(platform::Utf8ToUtf16(name)), 0) << name << " unanswered in\n" << script.ToUtf8();
    }
}

// What a World built on the script reports (its Run), through the postfix loop and then through
// the compiled form, expected alike; the compiled form is on again afterwards.
template <class World>
void ExpectSameInBothForms(const String& script) {
    struct Restore {
        ~Restore() { CExpressionExecuter::SetCompiledFormEnabled(true); }
    } restore;
    const auto run = [&script](bool compiled) {
        CExpressionExecuter::SetCompiledFormEnabled(compiled);
        World world(script.view());
        return world.Run();
    };
    const std::string loop = run(false);
    ExpectAMeaningfulRun(loop, script);
    const std::string compiled = run(true);
    EXPECT_EQ(loop, compiled) << script.ToUtf8();
}

}  // namespace engine_test
