// The two interfaces between the engine and the debugger dialog: IQMDebugger, which the dialog
// implements and the engine calls (traces, stops, scripted objects coming and going), and
// IQMDebuggerCallback, which each compiled script object offers the dialog for its breakpoints.
// Not here: the engine's side of the stop (debugger.h) or the dialog itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/string.h"

class CNObject;
class IQMDebuggerCallback;

class IQMDebugger {
public:
    virtual ~IQMDebugger() = default;

    // Puts the text into the trace pane and returns at once.
    virtual void Trace(const platform::String& text) = 0;
    // Shows the stop at the object's 0-based line and returns when the user has chosen how to go
    // on (a nested event loop on the GUI thread), with the choice in *stepMode: 0 run, 1 single
    // step, 2 step in, 3 step out. Line -1 writes 0 and returns at once.
    virtual void Break(CNObject* object, int32_t line, int32_t* stepMode) = 0;
    // A scripted object became known; the callback need not be kept (the debugger's objects map
    // has it).
    virtual void ObjectAdded(CNObject* object, IQMDebuggerCallback* callback) = 0;
    // The object is gone; a stop waiting on it is released.
    virtual void ObjectRemoved(CNObject* object) = 0;
};

// The breakpoints of one script object, by 0-based line. The object argument is the one the
// dialog works on and is not used.
class IQMDebuggerCallback {
public:
    virtual ~IQMDebuggerCallback() = default;

    // Toggles the line: when statements start on exactly that line they all take the negation
    // of the first one's flag, *newState gets it and the line is returned; -1 (nothing changes)
    // when no statement starts on the line.
    virtual int32_t GetBreakpoint(CNObject* object, int32_t line, bool* newState) = 0;
    // Sets the flag of the first statement at or after the line; the line, or -1 when no
    // statement lies at or after it.
    virtual int32_t SetBreakpoint(CNObject* object, int32_t line) = 0;
    // Clears the flag of the first statement at or after the line; as SetBreakpoint.
    virtual int32_t ClearBreakpoint(CNObject* object, int32_t line) = 0;
    // Appends the line of every flagged statement in line order (a line may repeat); appends
    // nothing when none is flagged.
    virtual void ListBreakpoints(CNObject* object, std::vector<int32_t>& lines) = 0;
};
