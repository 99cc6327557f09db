// Compiling script objects: one object added after start, and the whole tree at start (children
// before their parent's own script). The grammar is the parse callback's; this file makes the
// script objects, strips and applies the saved breakpoints and reports failures.
#include "script/script_object.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/object.h"
#include "script/debugger/breakpoint_list.h"
#include "script/parser_declarations.h"
#include "script/statement.h"

using platform::String;

namespace {

// A new script object of object below parent, registered with the engine (which owns it).
CSCObject* MakeScript(ISCObjectEngine& engine, CSCObject& parent, CNObject* object) {
    auto* script = new CSCObject(&engine);
    script->Setup(object, &parent);
    engine.RegisterScriptObject(script);
    return script;
}

// Reads the event script, takes off its saved list and parses the rest; false (reported) when
// the parse failed. *list receives the saved list.
bool ParseOwnScript(CSCObject& script, const script::ParseScript& parse, String* list) {
    CNObject* object = script.GetObject();
    String text = object ? object->GetEventScript() : String();
    *list = ExtractBreakpointList(text);
    StripBreakpointList(text);
    if (text.IsEmpty()) return true;
    CQMTokenizer& tokenizer = script.GetTokenizer();
    tokenizer.SetSource(std::move(text));
    if (parse && parse(tokenizer, script)) {
        // The object keeps the text; the statements hold their own tokens, and later errors
        // need only the line index.
        tokenizer.ReleaseSource();
        return true;
    }
    script.ReportCompileError();
    return false;
}

// Flags every statement of the first line with statements at or after each saved line.
void ApplyBreakpoints(CSCObject& script, const String& list) {
    if (list.IsEmpty()) return;  // a resting script keeps no line map
    const script::LineMap& lines = script.GetLineMap();
    for (const int32_t wanted : script::BreakpointLines(list)) {
        const int32_t line = script.FirstLineFrom(wanted);
        if (line == -1) continue;
        const auto range = lines.equal_range(line);
        for (auto it = range.first; it != range.second; ++it) it->second->SetBreakpoint(true);
    }
}

// Only the language's own parse is known to give the same statements when run again later.
bool IsOwnParse(const script::ParseScript& parse) {
    using Plain = bool (*)(CQMTokenizer&, CSCObject&);
    const Plain* plain = parse.target<Plain>();
    return plain && *plain == &script::ParseWithObjectParser;
}

}  // namespace

// ---- resting ----

bool CSCObject::Rest() {
    // Without a compiled record there is nothing to drop.
    if (m_resting || !m_object || m_cleared || !m_part) return false;
    const Compiled& part = *m_part;
    if (!part.variables.empty() || !part.refused.empty() || part.lastCalled) return false;
    const std::u16string_view prefix = GetPrefix().view();
    std::string names;
    for (const auto& entry : part.functions) {
        const std::u16string_view key = entry.first;
        if (key.size() <= prefix.size() + 1 || key[prefix.size()] != u'.' || !key.starts_with(prefix)) return false;
        const std::u16string_view name = key.substr(prefix.size() + 1);
        if (name.find(u'\n') != std::u16string_view::npos) return false;
        for (const char16_t unit : name) {
            if (unit > 0xFF) return false;  // kept whole: the names are held a byte a unit
            names += static_cast<char>(unit);
        }
        names += '\n';
    }
    if (names.size() > UINT32_MAX / 2 || part.functions.size() > UINT32_MAX) return false;
    if (!part.functions.empty()) {
        m_restingNames = script::FunctionNameList::Hold(names, static_cast<uint32_t>(part.functions.size()));
    }
    m_part.reset();  // the statements, then the tokenizer with its line index
    m_resting = true;
    // The root's prefix has no parent to be made from again.
    if (m_parent) m_prefix.reset();
    m_object->SetScriptResting(true);
    return true;
}

bool CSCObject::RestingHas(std::u16string_view key) const {
    const size_t length = PrefixLength();
    if (key.size() <= length + 1 || key[length] != u'.' || !HasPrefix(key.substr(0, length))) return false;
    return HasRestingName(key.substr(length + 1));
}

size_t CSCObject::PrefixLength() const {
    if (m_prefix) return m_prefix->text.view().size();
    return m_parent ? m_parent->PrefixLength() + 1 + m_name.View().size() : 0;
}

bool CSCObject::HasPrefix(std::u16string_view text) const {
    if (m_prefix) return m_prefix->text.view() == text;
    if (!m_parent) return text.empty();  // before Setup
    // Dropped only below a parent: the parent's prefix, ".", the name.
    const std::u16string_view name = m_name.View();
    if (text.size() < name.size() + 1 || !text.ends_with(name)) return false;
    const size_t head = text.size() - name.size() - 1;
    return text[head] == u'.' && m_parent->HasPrefix(text.substr(0, head));
}

void CSCObject::RestorePrefix() {
    if (m_prefix) return;
    auto prefix = std::make_unique<HeldPrefix>();
    if (m_parent) {
        prefix->text = m_parent->GetPrefix();
        prefix->text += u'.';
        prefix->text += m_name.View();
    }
    m_prefix = std::move(prefix);
}

bool CSCObject::HasRestingName(std::u16string_view name) const {
    if (!m_restingNames) return false;
    const std::string_view names = m_restingNames->Names();
    const auto same = [](char16_t unit, char byte) { return unit == static_cast<unsigned char>(byte); };
    for (size_t at = 0; at < names.size();) {
        const size_t end = names.find('\n', at);
        if (end - at == name.size() && std::equal(name.begin(), name.end(), names.begin() + at, same)) return true;
        at = end + 1;
    }
    return false;
}

void CSCObject::FreeRestingNames() {
    script::FunctionNameList::Drop(m_restingNames);
    m_restingNames = nullptr;
}

void CSCObject::Wake() {
    if (!m_resting) return;
    RestorePrefix();
    m_resting = false;
    FreeRestingNames();
    if (m_object) m_object->SetScriptResting(false);
    // The text is the one compiled at load: a new text tells the engine before it is stored.
    String text = m_object ? m_object->GetEventScript() : String();
    StripBreakpointList(text);
    CQMTokenizer& tokenizer = GetTokenizer();
    tokenizer.SetSource(std::move(text));
    if (!script::ParseWithObjectParser(tokenizer, *this)) {
        // It compiled once; should it not now, the error is shown as any compile error is.
        ReportCompileError();
        return;
    }
    tokenizer.ReleaseSource();
    CollectLines();
}

namespace script {

bool ParseWithObjectParser(CQMTokenizer& tokenizer, CSCObject& script) {
    return CObjectParser::Compile(tokenizer, &script, script.GetStepState());
}

bool CompileObject(ISCObjectEngine& engine, CSCObject& parent, CNObject* object, const ParseScript& parse) {
    CSCObject* script = MakeScript(engine, parent, object);
    String list;
    if (!ParseOwnScript(*script, parse, &list)) return false;
    if (script->RunDeclarations() != 0) {
        // The failing initializer has reported its own error; the compile reports it as well.
        script->ReportRuntimeError();
        return false;
    }
    if (list.IsEmpty() && IsOwnParse(parse)) script->Rest();
    script->Clear();
    ApplyBreakpoints(*script, list);
    return true;
}

bool CompileTree(ISCObjectEngine& engine, CSCObject& script, const ParseScript& parse) {
    if (CNObject* object = script.GetObject()) {
        const int32_t count = object->GetChildCount();
        for (int32_t i = 0; i < count; ++i) {
            CNObject* child = object->GetChild(i);
            if (!child) continue;
            CompileTree(engine, *MakeScript(engine, script, child), parse);
        }
    }
    String list;
    if (!ParseOwnScript(script, parse, &list)) return false;
    if (list.IsEmpty() && IsOwnParse(parse)) script.Rest();
    script.Clear();
    ApplyBreakpoints(script, list);
    return true;
}

}  // namespace script
