// A small stand-in for the script objects and the debugger around hand-built statement trees:
// a script object with variables, functions (parameter binding and return as the real ones do
// it), children and a parent, native functions for tracing, a debugger that answers a scripted
// list of step modes, and helpers that build statements with compiled expressions.
// Not a compiler: the trees are put together by the tests.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "executer_test_support.h"
#include "script/script_value.h"
#include "script/statement.h"
#include "script/tokenizer.h"

namespace tree_test {

using exec_test::FakeEngine;
using exec_test::FakeObject;
using platform::String;

// One script object: object-level variables it owns, functions by key, native functions by
// plain name, children by name.
class FakeTreeObject final : public ISCTreeObject {
public:
    using Native = std::function<int32_t(CNValue::ArgumentList& arguments, CNValue& result)>;

    FakeTreeObject(FakeEngine* engine, CQMTokenizer* tokenizer, FakeObject* object, FakeTreeObject* parent)
        : m_engine(engine), m_tokenizer(tokenizer), m_object(object), m_parent(parent) {
        m_root = parent ? parent->m_root : this;
        m_prefix = parent ? parent->m_prefix + u"." + object->GetName() : object->GetName();
        if (parent) parent->m_children.push_back(this);
        if (engine) engine->Register(object, this);
    }
    ~FakeTreeObject() { m_result->Release(); }
    FakeTreeObject(const FakeTreeObject&) = delete;
    FakeTreeObject& operator=(const FakeTreeObject&) = delete;

    void AddNative(const String& name, Native native) { m_natives[name] = std::move(native); }

    CNObject* GetObject() override { return m_object; }
    const String& GetPrefix() override { return m_prefix; }
    CNValue* GetResultHolder() override { return m_result; }
    ISCEngine* GetEngine() override { return m_engine; }
    ISCTreeObject* GetParentScript() override { return m_parent; }
    ISCTreeObject* GetRootScript() override { return m_root; }

    CNValue* FindVariable(const String& name) override {
        const String key = m_prefix + u"." + name;
        for (auto& v : m_variables) {
            if (v->GetText2() == key) return v->GetValue();
        }
        return nullptr;
    }
    ISCTreeObject* FindChild(const String& name) override {
        for (FakeTreeObject* child : m_children) {
            if (child->m_prefix == m_prefix + u"." + name) return child;
        }
        return nullptr;
    }
    bool AddVariable(CSCDeclareStatement* declaration) override {
        m_variables.emplace_back(declaration);
        return true;
    }
    bool HasVariable(const String& qualifiedName) override {
        for (auto& v : m_variables) {
            if (v->GetText2() == qualifiedName) return true;
        }
        return false;
    }
    bool AddFunction(CSCFunctionStatement* function) override {
        std::unique_ptr<CSCFunctionStatement> owned(function);
        m_functions.emplace(function->GetText2(), std::move(owned));
        return true;
    }
    bool HasFunction(const String& key) override { return m_functions.count(key) != 0; }

    // Own property, child, variable, then "parent" and "this" through the caller; dotted names
    // through root, parent, this, a property, a child or a variable.
    CNValue* ResolvePastProperty(const String& name, CSCStatement* caller) override {
        if (ISCTreeObject* child = FindChild(name)) {
            auto* v = new CNValue(CNValue::ELEMENT());
            v->SetObject(child->GetObject());
            return v;
        }
        if (CNValue* variable = FindVariable(name)) {
            variable->AddRef();
            return variable;
        }
        if ((name == u"parent" || name == u"this") && caller) return caller->Resolve(name, nullptr);
        return nullptr;
    }
    CNValue* Resolve(const String& name, CSCStatement* caller) override {
        const int dot = name.Find(u'.');
        if (dot < 0) {
            if (CNValue* property = OwnProperty(name)) return property;
            return ResolvePastProperty(name, caller);
        }
        const String head = name.Left(dot);
        const String rest = name.Mid(dot + 1);
        if (head == u"root") return m_root->Resolve(rest, caller);
        if (head == u"parent") return m_parent ? m_parent->Resolve(rest, caller) : nullptr;
        if (head == u"this") return Resolve(rest, caller);
        if (CNValue* property = OwnProperty(head)) {
            CNValue* inner = GetObjectProperty(*property, rest);
            property->Release();
            return inner;
        }
        if (ISCTreeObject* child = FindChild(head)) return child->Resolve(rest, caller);
        if (CNValue* variable = FindVariable(head)) return GetObjectProperty(*variable, rest);
        return nullptr;
    }

    // Parameter binding and the return code as the real script objects handle them.
    int32_t CallFunction(const String& key, CNValue::ArgumentList& arguments) override {
        m_result->SetBool(1);
        const auto it = m_functions.find(key);
        if (it == m_functions.end()) {
            const String method = key.Mid(key.ReverseFind(u'.') + 1);
            const auto native = m_natives.find(method);
            if (native != m_natives.end()) return native->second(arguments, *m_result);
            if (m_object->CallMethod(method.view(), arguments, *m_result)) return 0;
            m_tokenizer->RaiseError(script::ErrorCode::UnresolvedIdentifier, CToken(script::TokenKind::Name, key));
            Report();
            return 1;
        }
        CSCFunctionStatement* function = it->second.get();
        if (arguments.size() < function->GetParameters().size()) {
            m_tokenizer->RaiseError(script::ErrorCode::WrongArgumentCount, CToken(script::TokenKind::Name, key));
            Report();
            return 1;
        }
        for (const auto& p : function->GetParameters()) {
            CNValue* argument = arguments.back();
            arguments.pop_back();
            if (p.byReference)
                p.declaration->SetValue(argument);
            else
                *p.declaration->GetValue() = *argument;
        }
        const int32_t r = function->Execute();
        for (const auto& p : function->GetParameters()) {
            if (p.byReference) p.declaration->SetValue(nullptr);
        }
        if (r == script::kExecReturn) {
            *m_result = *function->GetResult();
            return 0;
        }
        m_result->SetBool(1);  // the calls inside may have left their values here
        return r == script::kExecCompleted ? 0 : 1;
    }

    // The event call: the same, and the step mode back to run afterwards.
    int32_t CallEvent(const String& name, script::StepState& state) {
        CNValue::ArgumentList none;
        const int32_t r = CallFunction(m_prefix + u"." + name, none);
        state.stepMode = script::kStepRun;
        return r;
    }

    CSCFunctionStatement* Function(const String& name) {
        const auto it = m_functions.find(m_prefix + u"." + name);
        return it == m_functions.end() ? nullptr : it->second.get();
    }
    const std::vector<std::unique_ptr<CSCDeclareStatement>>& Variables() const { return m_variables; }

private:
    CNValue* OwnProperty(const String& name) {
        CNValue temp;
        if (!m_object->GetProperty(name.view(), temp)) return nullptr;
        auto* v = new CNPropertyValue(m_object, name);
        *static_cast<CNValue*>(v) = temp;
        return v;
    }
    void Report() {
        const CCompilerError& error = m_tokenizer->GetError();
        m_engine->ReportError(u"Runtime Error", m_engine->FormatErrorText(error.message, error.line, m_object).view());
    }

    FakeEngine* m_engine;
    CQMTokenizer* m_tokenizer;
    FakeObject* m_object;
    FakeTreeObject* m_parent;
    FakeTreeObject* m_root;
    String m_prefix;
    CNValue* m_result = new CNValue(0.0);
    std::vector<FakeTreeObject*> m_children;
    std::vector<std::unique_ptr<CSCDeclareStatement>> m_variables;
    std::map<String, std::unique_ptr<CSCFunctionStatement>> m_functions;
    std::map<String, Native> m_natives;
};

// Answers each stop with the next scripted mode (run once the list is used up) and records
// the stops as "object:line".
class FakeDebugger final : public ISCDebugger {
public:
    bool IsAttached() override { return m_attached; }
    bool OpenDialog() override {
        ++m_opened;
        m_attached = m_canOpen;
        return m_attached;
    }
    void Break(CNObject* object, int32_t line, int32_t* stepMode) override {
        if (!m_attached) {
            *stepMode = 0;
            return;
        }
        m_stops.push_back((object ? object->GetName().ToUtf8() : std::string("?")) + ":" + std::to_string(line));
        *stepMode = m_answers.empty() ? 0 : m_answers.front();
        if (!m_answers.empty()) m_answers.pop_front();
    }

    bool m_attached = false;
    bool m_canOpen = true;
    int m_opened = 0;
    std::deque<int32_t> m_answers;
    std::vector<std::string> m_stops;
};

// Builds statements of one script object: each is linked to its parent, function, object and
// engine, and gets the given line (with a position, so it is collected).
class TreeBuilder {
public:
    TreeBuilder(script::StepState* state, CQMTokenizer* tokenizer, FakeTreeObject* object)
        : m_state(state), m_tokenizer(tokenizer), m_object(object) {}

    // A function filed in the script object, with its parameters (a leading "&": by reference).
    CSCFunctionStatement* Function(const String& name, std::vector<String> parameters = {}) {
        auto* f = new CSCFunctionStatement(m_state);
        f->SetText1(name);
        f->SetText2(m_object->GetPrefix() + u"." + name);
        f->SetScriptObject(m_object);
        for (String p : parameters) {
            const bool byReference = p.Left(1) == u"&";
            if (byReference) p = p.Mid(1);
            auto* d = new CSCDeclareStatement(m_state);
            Link(d, f, f, -1);
            d->SetText1(p);
            d->SetText2(f->GetText2() + u"." + p);
            d->SetInitializer({}, m_tokenizer);
            f->Declare(d);
            f->AddParameter(d, p, byReference);
        }
        m_object->AddFunction(f);
        return f;
    }

    // `var name = init;` in scope (null: object level); an empty init declares without value.
    CSCDeclareStatement* Var(CSCStatement* scope, const String& name, const std::u16string& init = u"", int line = 0) {
        auto* d = new CSCDeclareStatement(m_state);
        CSCFunctionStatement* function = FunctionOf(scope);
        Link(d, scope, function, line);
        d->SetText1(name);
        d->SetText2((function ? function->GetText2() : m_object->GetPrefix()) + u"." + name);
        d->SetInitializer(
            init.empty() ? script::Postfix() : exec_test::Compile(*m_tokenizer, name.str() + u" = " + init),
            m_tokenizer);
        if (scope) {
            scope->AddChild(d);
            scope->Declare(d);
        } else {
            d->Declare(d);  // no parent: the script object takes it over
        }
        return d;
    }

    // An expression statement appended to parent.
    CSCExpressionStatement* Expr(CSCStatement* parent, const std::u16string& source, int line = 0) {
        CSCExpressionStatement* e = Expression(parent, source, line);
        parent->AddChild(e);
        return e;
    }
    // An expression statement linked below parent but not appended (a condition, selector, step).
    CSCExpressionStatement* Expression(CSCStatement* parent, const std::u16string& source, int line = 0) {
        auto* e = new CSCExpressionStatement(m_state);
        Link(e, parent, FunctionOf(parent), line);
        e->SetExpression(exec_test::Compile(*m_tokenizer, source), m_tokenizer);
        return e;
    }
    // `return source;` (empty: "return;").
    CSCReturnStatement* Return(CSCStatement* parent, const std::u16string& source = u"", int line = 0) {
        auto* r = new CSCReturnStatement(m_state);
        Link(r, parent, FunctionOf(parent), line);
        r->SetExpression(source.empty() ? script::Postfix() : exec_test::Compile(*m_tokenizer, source), m_tokenizer);
        parent->AddChild(r);
        return r;
    }
    // Any other statement appended to parent.
    template <typename T>
    T* Add(CSCStatement* parent, int line = 0) {
        T* s = new T(m_state);
        Link(s, parent, FunctionOf(parent), line);
        parent->AddChild(s);
        return s;
    }
    // `while (condition)`.
    CSCWhileStatement* While(CSCStatement* parent, const std::u16string& condition, int line = 0) {
        auto* w = Add<CSCWhileStatement>(parent, line);
        w->SetCondition(Expression(w, condition, line));
        return w;
    }
    // `if (condition) body` as a one-branch chain; returns the branch.
    CSCIfStatement* If(CSCStatement* parent, const std::u16string& condition, int line = 0) {
        auto* chain = Add<CSCIfElseIfStatement>(parent, line);
        return Branch(chain, condition, line);
    }
    // A further branch of a chain (empty condition: `else`).
    CSCIfStatement* Branch(CSCIfElseIfStatement* chain, const std::u16string& condition, int line = 0) {
        auto* b = Add<CSCIfStatement>(chain, line);
        if (!condition.empty()) b->SetCondition(Expression(b, condition, line));
        return b;
    }
    // A case of a switch; an empty literal is `default`.
    CSCCaseStatement* Case(CSCSwitchCaseStatement* sw, const std::u16string& literal, int line = 0) {
        auto* c = Add<CSCCaseStatement>(sw, line);
        if (literal.empty()) {
            sw->SetDefaultCase(c);
        } else {
            CNValue v;
            v.ParseLiteral(literal, CNValue::LiteralEscape::Plain);
            c->SetCaseValue(v);
        }
        return c;
    }

    static CSCFunctionStatement* FunctionOf(CSCStatement* s) {
        if (!s) return nullptr;
        if (s->GetKind() == script::StatementKind::Function) return static_cast<CSCFunctionStatement*>(s);
        return s->GetFunction();
    }

private:
    void Link(CSCStatement* s, CSCStatement* parent, CSCFunctionStatement* function, int line) {
        s->SetParent(parent);
        s->SetFunction(function);
        s->SetScriptObject(m_object);
        s->SetLine(line);
        if (line >= 0) s->SetPositions(line * 10, line * 10 + 5);
    }

    script::StepState* m_state;
    CQMTokenizer* m_tokenizer;
    FakeTreeObject* m_object;
};

}  // namespace tree_test
