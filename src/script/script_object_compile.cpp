// Compiling script objects: one object added after start, and the whole tree at start (children
// before their parent's own script). The grammar is the parse callback's; this file makes the
// script objects, strips and applies the saved breakpoints and reports failures.
#include "script/script_object.h"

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
    const script::LineMap& lines = script.GetLineMap();
    for (const int32_t wanted : script::BreakpointLines(list)) {
        const int32_t line = script.FirstLineFrom(wanted);
        if (line == -1) continue;
        const auto range = lines.equal_range(line);
        for (auto it = range.first; it != range.second; ++it) it->second->SetBreakpoint(true);
    }
}

}  // namespace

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
    script.Clear();
    ApplyBreakpoints(script, list);
    return true;
}

}  // namespace script
