// CNScript: what the object core asks of the project's script engine. The core only declares it;
// the engine in src/script/ implements it, and an object reaches it through CNObject::GetScript.
// Not here: compiling, running or debugging scripts; the engine's own facade and its lifetime.
#pragma once

#include <string_view>

#include "core/value.h"

class CNObject;

class CNScript {
public:
    virtual ~CNScript() = default;

    // Creates and compiles the script object of the object's Event script under its parent's
    // script object; compile errors are the engine's to report. Nothing happens for null.
    virtual void AddObject(CNObject* object) = 0;
    // Releases the object's script object; nothing happens when it has none.
    virtual void RemoveObject(CNObject* object) = 0;
    // Runs the object's handler of that name with the arguments (the first argument at the back
    // of the list); nothing runs when the object has no script object or no such handler.
    virtual void CallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) = 0;
    // Runs the function and stores its return value in result; false when the object has no
    // script object or no such function.
    virtual bool CallEventWithResult(CNObject* object, std::u16string_view functionName,
                                     CNValue::ArgumentList& arguments, CNValue& result) = 0;
    // Whether the object's script object defines that handler; false without a script object.
    virtual bool HasEventHandler(CNObject* object, std::u16string_view eventName) = 0;
    // The object's Event text is about to change. An engine that dropped the statements of a
    // compiled script until they are needed compiles them again here from the text they came
    // from, as a changed text takes effect only at the next compile; an engine that keeps every
    // compiled script has nothing to do.
    virtual void EventScriptChanging(CNObject* object) { (void)object; }
};
