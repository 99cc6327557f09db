// A small object model for the executer tests: objects with properties and methods that count
// what they are asked, a statement with variables, script objects whose functions are lambdas,
// and an engine that records every report and every script object it forgets.
// Not a script engine: just enough to run compiled expressions against.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/object.h"
#include "platform/string.h"
#include "platform/string_format.h"
#include "script/expression_parser.h"
#include "script/script_links.h"
#include "script/script_value.h"
#include "script/tokenizer.h"

namespace exec_test {

inline std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

// An object with the properties it was given (only those exist), setter calls counted, and the
// methods "Sum" (adds its numeric arguments), "Count" (the number of arguments) and "Child"
// (the object set with SetChildResult).
class FakeObject : public CNObject {
public:
    explicit FakeObject(std::u16string_view name, std::vector<std::string>* log = nullptr) : m_log(log) {
        SetName(name);
    }
    void Destroy() override { delete this; }
    platform::String GetClassName() override { return u"Fake"; }

    void AddProperty(std::u16string_view name, const CNValue& value) { m_properties[platform::String(name)] = value; }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        const auto it = m_properties.find(platform::String(name));
        if (it == m_properties.end()) return false;
        value = it->second;
        return true;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        const auto it = m_properties.find(platform::String(name));
        if (it == m_properties.end()) return false;
        it->second = value;
        ++m_setCalls[Utf8(name)];
        return true;
    }
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method == u"Sum") {
            double sum = 0;
            while (!arguments.empty()) {
                sum += arguments.back()->GetNumber(0);
                arguments.pop_back();
            }
            result.SetNumber(sum);
            return true;
        }
        if (method == u"Count") {
            result.SetNumber(static_cast<double>(arguments.size()));
            return true;
        }
        if (method == u"Child" && m_childResult) {
            result.SetObject(m_childResult);
            return true;
        }
        return false;
    }
    // Records the first argument's text, as the real objects apply it as property texts.
    bool SetPropertiesFromText(CNValue::ArgumentList& stack, int32_t) override {
        if (stack.empty()) {
            m_applied.push_back("(none)");
            return true;
        }
        m_applied.push_back(stack.back()->GetText(0).ToUtf8());
        stack.pop_back();
        return true;
    }

    int SetCalls(const std::string& name) const {
        const auto it = m_setCalls.find(name);
        return it == m_setCalls.end() ? 0 : it->second;
    }
    const CNValue& Property(std::u16string_view name) { return m_properties[platform::String(name)]; }
    void SetChildResult(CNObject* child) { m_childResult = child; }
    const std::vector<std::string>& Applied() const { return m_applied; }

protected:
    ~FakeObject() override {
        if (m_log) m_log->push_back("destroyed:" + GetName().ToUtf8());
    }

private:
    std::vector<std::string>* m_log;
    std::map<platform::String, CNValue> m_properties;
    std::map<std::string, int> m_setCalls;
    std::vector<std::string> m_applied;
    CNObject* m_childResult = nullptr;
};

// The class that `new Gadget` makes through the registry; counts its live instances.
class Gadget : public FakeObject {
public:
    Gadget() : FakeObject(u"gadget") { ++s_alive; }
    platform::String GetClassName() override { return u"Gadget"; }
    static inline int s_alive = 0;

protected:
    ~Gadget() override { --s_alive; }
};

// Variables by plain name (owned, each starting as the number 0); a dotted name reads one
// property of the object a variable holds, as the statement tree does.
class FakeStatement final : public ISCStatement {
public:
    FakeStatement() = default;
    FakeStatement(const FakeStatement&) = delete;
    FakeStatement& operator=(const FakeStatement&) = delete;
    ~FakeStatement() {
        for (auto& entry : m_variables) entry.second->Release();
    }

    CNValue& Var(std::u16string_view name) {
        CNValue*& slot = m_variables[platform::String(name)];
        if (!slot) slot = new CNValue(0.0);
        return *slot;
    }
    // The variable's literal text ("5", "c(1,2)", "\"a\"", "#N/A#").
    std::string Literal(std::u16string_view name) {
        return Var(name).ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8();
    }

    CNValue* Resolve(const platform::String& name, bool* stable) override {
        ++m_resolveCalls[name.ToUtf8()];
        const int dot = name.Find(u'.');
        if (dot < 0) {
            const auto it = m_variables.find(name);
            if (it == m_variables.end()) return nullptr;
            it->second->AddRef();
            if (stable) *stable = m_stable;
            return it->second;
        }
        const auto it = m_variables.find(name.Left(dot));
        if (it == m_variables.end()) return nullptr;
        if (stable) *stable = false;
        return GetObjectProperty(*it->second, name.Mid(dot + 1));
    }

    int ResolveCalls(const std::string& name) const {
        const auto it = m_resolveCalls.find(name);
        return it == m_resolveCalls.end() ? 0 : it->second;
    }
    void SetStable(bool on) { m_stable = on; }

private:
    std::map<platform::String, CNValue*> m_variables;
    std::map<std::string, int> m_resolveCalls;
    bool m_stable = true;
};

class FakeEngine;

// A script object: functions by key, falling back to the object's methods; a failed look-up
// records code 16 for the key and reports it, as the script objects do.
class FakeScriptObject final : public ISCObject {
public:
    using Function = std::function<int32_t(CNValue::ArgumentList& arguments, CNValue& result)>;

    FakeScriptObject(FakeEngine* engine, CQMTokenizer* tokenizer, CNObject* object, std::u16string_view prefix);
    FakeScriptObject(const FakeScriptObject&) = delete;
    FakeScriptObject& operator=(const FakeScriptObject&) = delete;
    ~FakeScriptObject() { m_result->Release(); }

    void AddFunction(std::u16string_view name, Function function) {
        m_functions[m_prefix + u"." + platform::String(name)] = std::move(function);
    }

    CNObject* GetObject() override { return m_object; }
    const platform::String& GetPrefix() override { return m_prefix; }
    int32_t CallFunction(const platform::String& key, CNValue::ArgumentList& arguments) override;
    CNValue* GetResultHolder() override { return m_result; }
    ISCEngine* GetEngine() override;

    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    FakeEngine* m_engine;
    CQMTokenizer* m_tokenizer;
    CNObject* m_object;
    platform::String m_prefix;
    CNValue* m_result = new CNValue(0.0);
    std::map<platform::String, Function> m_functions;
    std::vector<std::string> m_calls;
};

// Reports as "title|text" with the text "Name : %s\nLine : %d\n\n%s"; forgotten objects by name.
class FakeEngine final : public ISCEngine {
public:
    void Register(CNObject* object, ISCObject* script) { m_scripts[object] = script; }

    ISCObject* FindScriptObject(CNObject* object) override {
        const auto it = m_scripts.find(object);
        return it == m_scripts.end() ? nullptr : it->second;
    }
    platform::String FormatErrorText(std::u16string_view message, int32_t line, CNObject* object) override {
        if (!object) return platform::String(message);
        return platform::Format(u"Name : %s\nLine : %d\n\n%s", object->GetName(), line, platform::String(message));
    }
    int32_t ReportError(std::u16string_view title, std::u16string_view text) override {
        m_reports.push_back(Utf8(title) + "|" + Utf8(text));
        return 1;
    }
    void RemoveObject(CNObject* object) override {
        m_removed.push_back(object->GetName().ToUtf8());
        m_scripts.erase(object);
    }

    std::vector<std::string> m_reports;
    std::vector<std::string> m_removed;

private:
    std::map<CNObject*, ISCObject*> m_scripts;
};

inline FakeScriptObject::FakeScriptObject(FakeEngine* engine, CQMTokenizer* tokenizer, CNObject* object,
                                          std::u16string_view prefix)
    : m_engine(engine), m_tokenizer(tokenizer), m_object(object), m_prefix(prefix) {
    if (engine && object) engine->Register(object, this);
}

inline ISCEngine* FakeScriptObject::GetEngine() { return m_engine; }

inline int32_t FakeScriptObject::CallFunction(const platform::String& key, CNValue::ArgumentList& arguments) {
    m_calls.push_back(key.ToUtf8());
    m_result->SetBool(1);
    const auto it = m_functions.find(key);
    if (it != m_functions.end()) return it->second(arguments, *m_result);
    const platform::String method = key.Mid(key.ReverseFind(u'.') + 1);
    if (m_object && m_object->CallMethod(method.view(), arguments, *m_result)) return 0;
    m_tokenizer->RaiseError(script::ErrorCode::UnresolvedIdentifier, CToken(script::TokenKind::Name, key));
    const CCompilerError& error = m_tokenizer->GetError();
    m_engine->ReportError(u"Runtime Error", m_engine->FormatErrorText(error.message, error.line, m_object).view());
    return 1;
}

// One expression compiled as a statement parser does it (the closing ";" added); the test fails
// when it does not compile.
inline script::Postfix Compile(CQMTokenizer& tokenizer, std::u16string_view source) {
    tokenizer.SetSource(platform::String(source) + u";");
    CExpressionParser parser(tokenizer);
    CToken t;
    tokenizer.GetNextToken(t);
    parser.Append(t);
    if (!parser.ParseExpression(t)) {
        ADD_FAILURE() << "does not compile: " << Utf8(source) << ": " << tokenizer.GetError().message.ToUtf8();
        return {};
    }
    parser.ToPostfix();
    return parser.TakePostfix();
}

}  // namespace exec_test
