// The script object of one project object: links, names and keys, object-level variables and
// functions, the object-level name look-up, the event and function calls with their parameter
// binding, the line map and the breakpoint callback. Compiling is in script_object_compile.cpp.
#include "script/script_object.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/object.h"
#include "script/debugger/debugger.h"
#include "script/lookup_generation.h"
#include "script/script_value.h"
#include "script/statement.h"

using platform::String;

CSCObject::CSCObject(ISCObjectEngine* engine) : m_result(nullptr), m_engine(engine) {}

CSCObject::Compiled::Compiled() = default;

CSCObject::Compiled& CSCObject::Part() {
    if (!m_part) m_part = std::make_unique<Compiled>();
    return *m_part;
}

CSCObject::Compiled::~Compiled() {
    lastCalled = nullptr;
    functions.clear();
    refused.clear();
    variablesByName.clear();
    variablesByKey.clear();
    variables.clear();
}

CSCObject::~CSCObject() {
    // The statements first: their executers still point at the tokenizer and at this object.
    m_part.reset();
    FreeRestingNames();
    if (m_result) m_result->Release();
    m_result = nullptr;
    if (m_engine && m_object) {
        if (CQMDebugger* debugger = m_engine->GetDebugger()) debugger->RemoveObject(m_object);
    }
    // The engine may delete a parent before its children (or keep the children): links that
    // point here must not outlive this object.
    ForgetRoot(this);
    if (m_family) {
        for (CSCObject* child : m_family->children) {
            // A child without its parent can no longer make its prefix from the parent's.
            if (!child->m_prefix) child->RestorePrefix();
            child->m_parent = nullptr;
        }
    }
    script::LookupChanged();
    if (m_parent) m_parent->DetachChild(this);
}

void CSCObject::ForgetRoot(CSCObject* root) {
    if (!m_family) return;
    for (CSCObject* child : m_family->children) {
        if (child->m_root == root) child->m_root = nullptr;
        child->ForgetRoot(root);
    }
}

void CSCObject::DetachChild(CSCObject* child) {
    script::LookupChanged();
    if (!m_family) return;
    Family& family = *m_family;
    std::erase(family.children, child);
    if (!family.firstChild.Erase(child)) return;
    for (CSCObject* other : family.children) {
        if (other->NameView() == child->NameView()) {
            family.firstChild.Insert(other);
            break;
        }
    }
}

void CSCObject::Setup(CNObject* object, CSCObject* parent) {
    m_object = object;
    m_name.Assign(object ? object->GetName().view() : std::u16string_view());
    m_parent = parent;
    script::LookupChanged();
    m_prefix = std::make_unique<HeldPrefix>();
    if (parent) {
        SetDefaultName();
        m_root = parent->m_root;
        m_prefix->text = parent->GetPrefix();
        m_prefix->text += u'.';
        m_prefix->text += m_name.View();
        if (!parent->m_family) parent->m_family = std::make_unique<Family>();
        parent->m_family->children.push_back(this);
        parent->m_family->firstChild.Insert(this);  // an earlier child of the name stays first
    } else {
        if (m_name.IsEmpty()) m_name.Assign(u"root");
        m_root = this;
        m_prefix->text = String(m_name.View());
    }
}

void CSCObject::SetDefaultName() {
    if (!m_name.IsEmpty()) return;
    char digits[2 * sizeof(uintptr_t) + 1];
    const auto end = std::to_chars(digits, digits + sizeof(digits) - 1, reinterpret_cast<uintptr_t>(this), 16).ptr;
    m_name.Assign(String::FromUtf8(std::string_view(digits, static_cast<size_t>(end - digits))).view());
}

// ---- variables, functions, children ----

bool CSCObject::AddVariable(CSCDeclareStatement* declaration) {
    if (!declaration) return false;
    script::LookupChanged();
    Compiled& part = Part();
    part.variables.emplace_back(declaration);
    const std::u16string_view key = declaration->Text2InOnePiece();
    part.variablesByKey.emplace(key, declaration);
    // The key's head is the prefix and a ".", compared without joining them.
    const std::u16string_view prefix = GetPrefix().view();
    if (key.size() > prefix.size() && key.starts_with(prefix) && key[prefix.size()] == u'.') {
        part.variablesByName.emplace(key.substr(prefix.size() + 1), declaration);
    }
    return true;
}

bool CSCObject::HasVariable(const String& qualifiedName) {
    return m_part && m_part->variablesByKey.count(qualifiedName) != 0;
}

CNValue* CSCObject::FindVariable(const String& name) {
    if (!m_part) return nullptr;
    const auto it = m_part->variablesByName.find(name);
    return it == m_part->variablesByName.end() ? nullptr : it->second->GetValue();
}

bool CSCObject::AddFunction(CSCFunctionStatement* function) {
    if (!function) return false;
    std::unique_ptr<CSCFunctionStatement> owned(function);
    Compiled& part = Part();
    const auto it = part.functions.find(function->Text2InOnePiece());
    if (it != part.functions.end()) {
        part.refused.push_back(std::move(owned));
        return true;
    }
    part.functions.emplace(function->Text2InOnePiece(), std::move(owned));
    // A call site that found no function under this key may find this one now.
    CNObject::NoteResolutionChange();
    return true;
}

bool CSCObject::HasEventFunction(std::u16string_view eventName) const {
    // Asked for several events of every object as it joins the tree. An object has few
    // functions, whose keys share the long prefix: each is passed by its length and its tail
    // before the prefix is compared. Many are searched for the key, joined on the stack when it
    // is as short as keys usually are.
    if (m_resting) return HasRestingName(eventName);
    if (!m_part) return false;
    // Kept whole while not resting (empty before Setup).
    const std::u16string_view prefix = m_prefix ? m_prefix->text.view() : std::u16string_view();
    const size_t length = prefix.size() + 1 + eventName.size();
    const auto& functions = m_part->functions;
    if (functions.size() <= kFewFunctions) {
        for (const auto& entry : functions) {
            const std::u16string_view key = entry.first;
            if (key.size() == length && key.ends_with(eventName) && key[prefix.size()] == u'.' &&
                key.starts_with(prefix))
                return true;
        }
        return false;
    }
    char16_t joined[128];
    if (length > std::size(joined)) {
        String key(prefix);
        key += u'.';
        key += eventName;
        return functions.count(key.view()) != 0;
    }
    std::copy(prefix.begin(), prefix.end(), joined);
    joined[prefix.size()] = u'.';
    std::copy(eventName.begin(), eventName.end(), joined + prefix.size() + 1);
    return functions.count(std::u16string_view(joined, length)) != 0;
}

CSCFunctionStatement* CSCObject::FindFunction(const String& key) const {
    if (m_resting) {
        if (!RestingHas(key.view())) return nullptr;
        WakeIfResting();
    }
    if (!m_part) return nullptr;
    const auto it = m_part->functions.find(key);
    return it == m_part->functions.end() ? nullptr : it->second.get();
}

ISCTreeObject* CSCObject::FindChild(const String& name) {
    return m_family ? m_family->firstChild.Find(name.view()) : nullptr;
}

CNPropertyValue* CSCObject::GetOwnProperty(const String& name) {
    if (!m_object) return nullptr;
    // Read straight into the new value: it starts empty, as a separate temporary would.
    auto* value = new CNPropertyValue(m_object, name);
    if (!m_object->GetProperty(name.view(), *value)) {
        value->Release();
        return nullptr;
    }
    return value;
}

// ---- object-level look-up ----

namespace {

CNValue* ObjectValue(CSCObject* script) {
    auto* value = new CNValue(CNValue::ELEMENT());
    value->SetObject(script->GetObject());
    return value;
}

}  // namespace

CNValue* CSCObject::ResolvePastProperty(const String& name, CSCStatement* caller) {
    if (ISCTreeObject* child = FindChild(name)) return ObjectValue(static_cast<CSCObject*>(child));
    if (CNValue* variable = FindVariable(name)) {
        variable->AddRef();
        return variable;
    }
    if ((name == u"parent" || name == u"this") && caller) return caller->Resolve(name, nullptr);
    return nullptr;
}

CNValue* CSCObject::Resolve(const String& name, CSCStatement* caller) {
    const int dot = name.Find(u'.');
    if (dot < 0) {
        if (CNPropertyValue* property = GetOwnProperty(name)) return property;
        return ResolvePastProperty(name, caller);
    }
    const String head = name.Left(dot);
    const String rest = name.Mid(dot + 1);
    if (head == u"root") return m_root ? m_root->Resolve(rest, caller) : nullptr;
    if (head == u"parent") return m_parent ? m_parent->Resolve(rest, caller) : nullptr;
    if (head == u"this") return Resolve(rest, caller);
    if (CNPropertyValue* property = GetOwnProperty(head)) {
        CNValue* inner = GetObjectProperty(*property, rest);
        property->Release();
        return inner;
    }
    if (ISCTreeObject* child = FindChild(head)) return child->Resolve(rest, caller);
    if (CNValue* variable = FindVariable(head)) return GetObjectProperty(*variable, rest);
    return nullptr;
}

// ---- calls ----

void CSCObject::SetResultHolder(CNValue* holder) {
    if (m_result) TakeResultOut();
    m_holder.pending = false;
    m_holder.clear = false;
    m_holder.atRest = false;
    if (holder) holder->AddRef();
    if (m_result) m_result->Release();
    m_result = holder;
    m_resultWithdrawn = !holder;
}

// Inline in the bound call, which every direct call of a function takes.
[[gnu::always_inline]] inline int32_t CSCObject::RunBody(CSCFunctionStatement& function, bool resetStepMode) {
    const int32_t r = function.RunBody();
    if (resetStepMode) {
        if (script::StepState* state = GetStepState()) state->stepMode = script::kStepRun;
    }
    if (function.HasReferenceParameter()) {
        for (const auto& p : function.GetParameters()) {
            if (p.byReference) p.declaration->SetValue(nullptr);
        }
    }
    return r;
}

int32_t CSCObject::Invoke(CSCFunctionStatement* function, const String& key, CNValue::ArgumentList& arguments,
                          bool resetStepMode) {
    const auto& parameters = function->GetParameters();
    if (arguments.size() < parameters.size()) {
        Part().tokenizer.RaiseError(script::ErrorCode::WrongArgumentCount, CToken(script::TokenKind::Name, key));
        ReportRuntimeError();
        return 1;
    }
    for (const auto& p : parameters) {
        CNValue* argument = arguments.back();
        arguments.pop_back();
        if (p.byReference) {
            p.declaration->SetValue(argument);
        } else if (CNValue* own = p.declaration->GetValue()) {
            *own = *argument;
        } else {
            // A by-value parameter always has its value; should it ever not, it gets a copy.
            auto* copy = new CNValue(*argument);
            p.declaration->SetValue(copy);
            copy->Release();
        }
    }
    const int32_t r = RunBody(*function, resetStepMode);
    // Calls made by the body write their values into the same holder; the call's own value is
    // the returned one, or true.
    if (!m_result) m_result = new CNValue(0.0);
    TakeResultOut();
    if (r == script::kExecReturn) {
        // Nothing reads the returned value from the function before its next return: moved, but
        // a scalar is copied, so that the function keeps a scalar and its next return assigns
        // it without rebuilding the shape.
        CNValue& returned = *function->GetResult();
        if (returned.GetElementCount() == 1 && returned.GetDimensionCount() == 1 && !returned.IsStringAt(0)) {
            *m_result = returned;
        } else {
            m_result->TakeValue(returned);
        }
        return 0;
    }
    if (r == script::kExecCompleted) {
        m_result->SetBool(1);
        return 0;
    }
    return 1;  // a failure, or a break or continue that no loop took
}

void CSCObject::SetResultTrue() {
    if (!m_result) m_result = new CNValue(0.0);
    m_result->SetBool(1);
    m_holder.pending = false;
    m_holder.clear = false;
    m_holder.atRest = false;
}

void CSCObject::BeginBoundRun() {
    // The holder as CallFunction sets it: what a failing body leaves in it stays.
    if (!m_result) {
        m_result = new CNValue(0.0);
        m_holder.clear = false;
    }
    m_holder.atRest = false;
    if (m_holder.lent == 0) {
        m_holder.pending = true;
    } else {
        SetResultTrue();
    }
}

void CSCObject::SettleBoundRun(int32_t code) {
    // A call of the body may have taken the holder away, as after CallFunction's body.
    if (!m_result) {
        m_result = new CNValue(0.0);
        m_holder.pending = false;
        m_holder.clear = false;
        m_holder.atRest = false;
    }
    // The executer takes a call's value out of the holder and clears it.
    if (code == script::kExecReturn || code == script::kExecCompleted) {
        m_holder.pending = false;
        if (!m_holder.clear) {
            m_result->Clear();
            m_holder.clear = m_holder.lent == 0;
        }
        m_holder.atRest = m_holder.clear;
    }
}

int32_t CSCObject::RunBoundFunction(CSCFunctionStatement& function) {
    BeginBoundRun();
    const int32_t r = RunBody(function, false);
    SettleBoundRun(r);
    return r;
}

int32_t CSCObject::CallEvent(const String& key, CNValue::ArgumentList& arguments) {
    SetResultTrue();
    CSCFunctionStatement* function = FindFunction(key);
    if (!function) return 0;
    return Invoke(function, key, arguments, true);
}

int32_t CSCObject::CallFunction(const String& key, CNValue::ArgumentList& arguments) {
    SetResultTrue();
    // A loop calls the same function again and again: one compare instead of a map search, of
    // the bytes at once (the library's compare of UTF-16 texts goes unit by unit, twice).
    Compiled* part = m_part.get();
    const std::u16string_view last = part ? part->lastCallKey.view() : std::u16string_view();
    const bool same = part && part->lastCalled && last.size() == key.view().size() &&
                      std::memcmp(last.data(), key.view().data(), last.size() * sizeof(char16_t)) == 0;
    CSCFunctionStatement* function = same ? part->lastCalled : FindFunction(key);
    if (function) {
        // A function found is in the record (a resting script has made it by now).
        part = m_part.get();
        if (function != part->lastCalled) {
            part->lastCallKey = key;
            part->lastCalled = function;
        }
        return Invoke(function, key, arguments, false);
    }
    // The method's name in place: the root answers the global functions this way, a call each.
    return AnswerByMethod(key, key.view().substr(static_cast<size_t>(key.ReverseFind(u'.') + 1)), arguments);
}

int32_t CSCObject::CallObjectMethod(const String& key, std::u16string_view method, CNObject::KeptMethodKey& kept,
                                    CNValue::ArgumentList& arguments) {
    SetResultTrue();
    return AnswerByMethod(key, method, arguments, &kept);
}

int32_t CSCObject::AnswerByMethod(const String& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                                  CNObject::KeptMethodKey* kept) {
    if (m_object) {
        // The method writes into the holder while scripts it runs may call functions.
        ++m_holder.lent;
        CNValue* const holder = m_result;
        holder->AddRef();
        const bool answered = kept ? m_object->CallMethodAt(*kept, method, arguments, *holder)
                                   : m_object->CallMethod(method, arguments, *holder);
        holder->Release();
        --m_holder.lent;
        m_holder.clear = false;
        m_holder.atRest = false;
        if (answered) return 0;
    }
    return ReportUnanswered(key);
}

int32_t CSCObject::CallObjectMethodInto(const String& key, std::u16string_view method, CNObject::KeptMethodKey& kept,
                                        CNValue::ArgumentList& arguments, CNValue& result) {
    // The result is the caller's own: scripts the method runs may use the holder meanwhile.
    result.SetBool(1);
    if (m_object && m_object->CallMethodAt(kept, method, arguments, result)) return 0;
    return ReportUnanswered(key);
}

int32_t CSCObject::ReportUnanswered(const String& key) {
    Part().tokenizer.RaiseError(script::ErrorCode::UnresolvedIdentifier, CToken(script::TokenKind::Name, key));
    ReportRuntimeError();
    return 1;
}

int32_t CSCObject::RunDeclarations() {
    if (!m_part) return 0;
    for (auto& declaration : m_part->variables) {
        const int32_t r = declaration->ExecuteOnce();
        if (r != script::kExecCompleted) return r;
    }
    return 0;
}

// ---- reports ----

void CSCObject::Report(std::u16string_view title) {
    if (!m_engine) return;
    const CCompilerError& error = Part().tokenizer.GetError();
    const String text = m_engine->FormatErrorText(error.message.view(), error.line, m_object);
    m_engine->ReportError(title, text.view());
}

void CSCObject::ReportRuntimeError() { Report(u"Runtime Error"); }

void CSCObject::ReportCompileError() { Report(u"Compilation Error"); }

// ---- lines and the debugger ----

void CSCObject::Clear() {
    if (m_cleared) return;
    CollectLines();
    m_cleared = true;
    if (m_engine) {
        if (CQMDebugger* debugger = m_engine->GetDebugger()) debugger->AddObject(m_object, this);
    }
}

void CSCObject::CollectLines() {
    if (!m_part) return;  // no statements, no lines
    Compiled& part = *m_part;
    // Gathered in the thread's map, whose room grows to the longest script once, then copied
    // at its exact size: a project has many scripts, each of a few lines.
    thread_local script::LineMap t_gathered;
    script::LineMap& lines = part.lines.empty() ? t_gathered : part.lines;
    if (&lines == &t_gathered) t_gathered.clear();
    for (auto& declaration : part.variables) declaration->CollectLines(lines);
    for (auto& entry : part.functions) entry.second->CollectLines(lines);
    if (&lines == &t_gathered) {
        part.lines.AssignExact(t_gathered);
        t_gathered.clear();
    }
}

const script::LineMap& CSCObject::GetLineMap() const {
    WakeIfResting();
    static const script::LineMap kNone;
    return m_part ? m_part->lines : kNone;
}

const std::vector<std::unique_ptr<CSCDeclareStatement>>& CSCObject::GetVariables() const {
    static const std::vector<std::unique_ptr<CSCDeclareStatement>> kNone;
    return m_part ? m_part->variables : kNone;
}

int32_t CSCObject::FirstLineFrom(int32_t line) const {
    const script::LineMap& lines = GetLineMap();
    const auto it = lines.lower_bound(line);
    return it == lines.end() ? -1 : it->first;
}

IQMDebuggerCallback* CSCObject::GetDebuggerCallback() const {
    return m_cleared ? const_cast<CSCObject*>(this) : nullptr;
}

int32_t CSCObject::GetBreakpoint(CNObject*, int32_t line, bool* newState) {
    const auto range = GetLineMap().equal_range(line);
    if (range.first == range.second) return -1;
    const bool on = !range.first->second->HasBreakpoint();
    for (auto it = range.first; it != range.second; ++it) it->second->SetBreakpoint(on);
    if (newState) *newState = on;
    return line;
}

int32_t CSCObject::MarkBreakpoint(int32_t line, bool on) {
    const script::LineMap& lines = GetLineMap();
    const auto it = lines.lower_bound(line);
    if (it == lines.end()) return -1;
    it->second->SetBreakpoint(on);
    return line;
}

int32_t CSCObject::SetBreakpoint(CNObject*, int32_t line) { return MarkBreakpoint(line, true); }

int32_t CSCObject::ClearBreakpoint(CNObject*, int32_t line) { return MarkBreakpoint(line, false); }

void CSCObject::ListBreakpoints(CNObject*, std::vector<int32_t>& lines) {
    for (const auto& entry : GetLineMap()) {
        if (entry.second->HasBreakpoint()) lines.push_back(entry.first);
    }
}
