// What the statement tree asks of its surroundings: the script object it belongs to (names,
// variables, children), the engine's step state that the debugger hook reads and writes, and the
// debugger's three stop operations. The script objects, the engine and the debugger implement or
// own these. Not here: the statements themselves (statement.h).
#pragma once

#include <cstdint>

#include "core/value.h"
#include "platform/string.h"
#include "script/line_map.h"
#include "script/script_links.h"

class CSCStatement;
class CSCDeclareStatement;
class CSCFunctionStatement;

namespace script {

// What a statement's Execute answers. Break, continue and return travel up the tree as these
// codes (the letters of their markers) instead of being thrown.
inline constexpr int32_t kExecCompleted = 0;
inline constexpr int32_t kExecFailed = 1;
inline constexpr int32_t kExecBreak = 'b';
inline constexpr int32_t kExecContinue = 'c';
inline constexpr int32_t kExecReturn = 'r';

// The engine's step modes as the debugger hook reads them.
inline constexpr int32_t kStepRun = 0;
inline constexpr int32_t kStepSingle = 1;
inline constexpr int32_t kStepIn = 2;
inline constexpr int32_t kStepOut = 3;
inline constexpr int32_t kStepRunning = 4;  // running the statement that was single-stepped
// The stop was ended because the project closes: the stopped script unwinds, running nothing more.
inline constexpr int32_t kStepAbort = 5;

}  // namespace script

// The debugger as the hook sees it.
class ISCDebugger {
public:
    // Whether a debugger dialog is attached.
    virtual bool IsAttached() = 0;
    // Opens the dialog (or brings it up); false when it cannot be opened.
    virtual bool OpenDialog() = 0;
    // Shows a stop at the object's 0-based line and returns when the user has chosen, with the
    // choice written into *stepMode; without an attached dialog *stepMode becomes 0 at once.
    virtual void Break(CNObject* object, int32_t line, int32_t* stepMode) = 0;

protected:
    ~ISCDebugger() = default;
};

namespace script {

// The engine's fields that the statements use; the engine owns one and hands it to every
// statement it compiles.
struct StepState {
    CSCStatement* currentStatement = nullptr;
    uint64_t executionCounter = 0;
    int32_t stepMode = kStepRun;
    int32_t stepLine = -1;
    int32_t skipLine = -1;
    CNObject* stopObject = nullptr;  // the object that stepLine and skipLine refer to
    uint64_t stepOutMark = 0;
    bool debuggingOff = false;
    // Set by a stop answered with kStepAbort: every statement fails at once until the outermost
    // call into the engine has returned.
    bool unwinding = false;
    ISCDebugger* debugger = nullptr;  // null: no debugger, nothing ever stops
    // What IsAttached of attachedOwner answers, read by every statement without a call; used
    // only while that is still the debugger above.
    const bool* attached = nullptr;
    const ISCDebugger* attachedOwner = nullptr;
    // The statements of this state whose breakpoint is set.
    uint32_t breakpoints = 0;
    // True only while no statement can stop: the hook then tests nothing else. False (the full
    // test) until Refresh first works it out; whatever may make a stop possible clears it or
    // calls Refresh.
    bool quiet = false;

    void Refresh() {
        quiet = !unwinding && (debuggingOff || !debugger ||
                               (attachedOwner == debugger && attached && !*attached && breakpoints == 0));
    }
};

}  // namespace script

// The compiled script of one object as the statement tree sees it.
class ISCTreeObject : public ISCObject {
public:
    // The parent object's script; null for the root.
    virtual ISCTreeObject* GetParentScript() = 0;
    // The root script (the root answers itself); null when unknown.
    virtual ISCTreeObject* GetRootScript() = 0;
    // The value of the object-level variable prefix + "." + name, no reference added; null
    // when there is none.
    virtual CNValue* FindVariable(const platform::String& name) = 0;
    // The child object's script of that plain name; null when none.
    virtual ISCTreeObject* FindChild(const platform::String& name) = 0;
    // The object-level look-up of a name asked by caller, one reference added for the caller;
    // null when nothing answers.
    virtual CNValue* Resolve(const platform::String& name, CSCStatement* caller) = 0;
    // Resolve of a plain name from the step after the object's own property on (a child, a
    // variable, "parent" or "this" through the caller): for a caller that has read the property
    // and found none.
    virtual CNValue* ResolvePastProperty(const platform::String& name, CSCStatement* caller) = 0;
    // Takes over an object-level declaration (appended in source order); true.
    virtual bool AddVariable(CSCDeclareStatement* declaration) = 0;
    // Whether an object-level variable has that qualified name; false when none.
    virtual bool HasVariable(const platform::String& qualifiedName) = 0;
    // Takes over a function or event, filed under its text2; an existing entry of that key stays
    // (and the statement is still owned). True.
    virtual bool AddFunction(CSCFunctionStatement* function) = 0;
    // Whether a function or event is filed under exactly that key; false when none.
    virtual bool HasFunction(const platform::String& key) = 0;

protected:
    ~ISCTreeObject() = default;
};
