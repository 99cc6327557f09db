// What the expression executer asks of the statement that owns it, of the script object the
// statement belongs to and of the engine: name look-up, script function calls, the script
// object's key and result holder, and the report of a run-time error. The statement tree, the
// script objects and the engine facade implement these. Not here: compiling or running statements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/argument_stack.h"
#include "core/object.h"
#include "core/value.h"
#include "platform/string.h"

class CNObject;
class CSCFunctionStatement;
class ISCEngine;

namespace script {

// The state of a script object's result holder around calls of its functions. A call that binds
// its own parameters sets the holder to true and clears it when it ends well: while no method
// writes into the holder (lent), the true is only noted (pending), and a holder known to be clear
// is not cleared again. Whatever reads or writes the holder takes the true out first. atRest:
// clear and nothing pending, so a call that ends well changes nothing. Whole bytes: callers read
// them through a pointer. Six bytes, so that the script object's other flags share their word.
struct BoundRunHolder {
    // Methods running with the holder as their result; no more than the nesting depth allows.
    int16_t lent = 0;
    bool atRest = false;
    bool pending = false;
    bool clear = false;
};

}  // namespace script

// The statement whose expression is being evaluated: it resolves the names of the expression.
class ISCStatement {
public:
    // The value the name stands for from this statement, with one reference added for the caller;
    // null when nothing answers. *stable (when not null) is set true when the statement keeps
    // returning this same value for this name for the rest of its life (its name cache), so the
    // caller may keep the pointer without a reference; false otherwise.
    virtual CNValue* Resolve(const platform::String& name, bool* stable) = 0;
    // Resolve for a dotted name already split at its first "." into head and rest (both
    // without that dot); the same answer as Resolve(name, stable).
    virtual CNValue* ResolveDotted(const platform::String& name, const platform::String& head,
                                   const platform::String& rest, bool* stable) {
        (void)head;
        (void)rest;
        return Resolve(name, stable);
    }

    // Resolve with *bound (not null) set true when the statement answers this same value for
    // this name for the rest of its life, whether or not Resolve reports it stable: for a plain
    // name, the declaration's own value, a slot the caller may keep without a reference; a
    // dotted name as Resolve. Here: what Resolve reports as stable.
    virtual CNValue* ResolveSlot(const platform::String& name, bool* bound) { return Resolve(name, bound); }

    // For the head of a dotted name: true when no variable answers it and its look-up goes on in
    // a child script object of that name or (head "parent") in the parent script object, with
    // *object set to that script object's object, or null when there is none now. The answer
    // stays the same while script::g_lookupGeneration and the tree generation stay. False (and
    // *object null) for any other head. Here: false.
    virtual bool ResolveHeadObject(const platform::String& head, CNObject** object) {
        (void)head;
        *object = nullptr;
        return false;
    }
    // For such a head whose object has no property rest (a plain name): the rest of the look-up
    // of head.rest after that property, one reference added; null when nothing answers.
    virtual CNValue* ResolveHeadPastProperty(const platform::String& head, const platform::String& rest) {
        (void)head;
        (void)rest;
        return nullptr;
    }
    // For head.middle.last with such a head and plain middle and last: the object of the child
    // named middle of the head's script object, or null when there is none (or it has no
    // object); good for as long as ResolveHeadObject's answer. Here: null.
    virtual CNObject* ResolveHeadChild(const platform::String& head, const platform::String& middle) {
        (void)head;
        (void)middle;
        return nullptr;
    }
    // The look-up of head.middle.last after the head's object was asked for property middle and
    // has none: on in the child middle (after its property last when lastAsked) or a variable
    // middle of the head's script object, one reference added; null when nothing answers.
    virtual CNValue* ResolveHeadChainPast(const platform::String& head, const platform::String& middle,
                                          const platform::String& last, bool lastAsked) {
        (void)head;
        (void)middle;
        (void)last;
        (void)lastAsked;
        return nullptr;
    }

protected:
    ~ISCStatement() = default;
};

// The compiled script of one object.
class ISCObject {
public:
    // The object whose script this is; null for none.
    virtual CNObject* GetObject() = 0;
    // The key of the script object (the dotted path of names from the root); never changes
    // during its life.
    virtual const platform::String& GetPrefix() = 0;
    // Calls the function filed under the key (prefix, ".", name) with the argument list (first
    // argument at the back), falling back to the object's method of that name; 0 when it
    // completed, 1 when it failed (the failure has been reported already).
    virtual int32_t CallFunction(const platform::String& key, CNValue::ArgumentList& arguments) = 0;
    // The value of the last function or method call; null when there is none.
    virtual CNValue* GetResultHolder() = 0;
    // The engine; null when there is none.
    virtual ISCEngine* GetEngine() = 0;

    // For a caller that binds the parameters itself: the script function filed under the key;
    // null when none (CallFunction then answers the call).
    virtual CSCFunctionStatement* FindFunctionForCall(const platform::String& key) {
        (void)key;
        return nullptr;
    }
    // How many functions are filed; they are only ever added, so a look-up that found none
    // answers the same while the count stays.
    virtual size_t GetFunctionCount() { return 0; }
    // CallFunction for a key under which FindFunctionForCall found no function while the count
    // stays, so the object's method answers; method is the key's last part, kept the call site's
    // method key (CNObject::CallMethodAt). Whoever has nothing faster gives the call to CallFunction.
    virtual int32_t CallObjectMethod(const platform::String& key, std::u16string_view method,
                                     CNObject::KeptMethodKey& kept, CNValue::ArgumentList& arguments) {
        (void)method;
        (void)kept;
        return CallFunction(key, arguments);
    }
    // CallObjectMethod with the answer in result (set true first) instead of the result holder,
    // which the call leaves alone. Whoever has nothing faster takes it out of the holder and
    // clears that, as the caller of CallObjectMethod does.
    virtual int32_t CallObjectMethodInto(const platform::String& key, std::u16string_view method,
                                         CNObject::KeptMethodKey& kept, CNValue::ArgumentList& arguments,
                                         CNValue& result) {
        const int32_t called = CallObjectMethod(key, method, kept, arguments);
        if (called != 0) return called;
        if (CNValue* holder = GetResultHolder()) {
            result.TakeValue(*holder);
            holder->Clear();
        } else {
            result.SetBool(1);
        }
        return 0;
    }
    // CallObjectMethodInto with the arguments by position, for a site whose kept key says the
    // object's method takes them so (CNObject::MethodKey::byIndex). Whoever has nothing faster
    // gives the call a list of them.
    virtual int32_t CallObjectMethodByIndex(const platform::String& key, std::u16string_view method,
                                            CNObject::KeptMethodKey& kept, CNArgumentStack& arguments,
                                            CNValue& result) {
        CNValue::ArgumentList list = arguments.ToList();
        const int32_t called = CallObjectMethodInto(key, method, kept, list, result);
        arguments.KeepAsMany(list);
        return called;
    }
    // The object whose CallMethodAt CallObjectMethodByIndex is, with the result set true first and
    // nothing else around it but the count of running calls (GetRunningCount), so that a caller
    // may run a method the object gives it straight (CNObject::DirectMethod); null where the call
    // does more.
    virtual CNObject* GetObjectOfMethodCalls() { return nullptr; }
    // The count of calls running in this script object, which its removal and a call with a
    // result inside them heed, for such a caller to count a method it runs while it runs; null
    // where there is none.
    virtual int32_t* GetRunningCount() { return nullptr; }
    // Runs a function found so, its parameters bound by the caller, as CallFunction runs it: the
    // body, then the by-reference parameters unbound, the result holder left as a call through
    // CallFunction and the executer leave it. The body's code: completed, return or a failure.
    virtual int32_t RunBoundFunction(CSCFunctionStatement& function) {
        (void)function;
        return 1;
    }
    // The flags of the result holder that a caller running a bound body itself reads and sets
    // around the body, as RunBoundFunction does; null when there is none.
    virtual script::BoundRunHolder* GetBoundRunHolder() { return nullptr; }
    // For such a caller after the body, when the holder is no longer known clear: what
    // RunBoundFunction does to the holder after the body, with the body's code. A script object
    // without the flags has no holder to settle.
    virtual void SettleBoundRun(int32_t code) { (void)code; }

protected:
    ~ISCObject() = default;
};

// The engine's services for the executer.
class ISCEngine {
public:
    // The script object registered for the object; null when none.
    virtual ISCObject* FindScriptObject(CNObject* object) = 0;
    // The location text of an error: class id, object name, form and index path, line and the
    // message; the message alone for a null object.
    virtual platform::String FormatErrorText(std::u16string_view message, int32_t line, CNObject* object) = 0;
    // Shows (or hands to the installed sink) a report under the title; returns 1.
    virtual int32_t ReportError(std::u16string_view title, std::u16string_view text) = 0;
    // Forgets the object's script object; nothing happens when it has none. The same operation
    // as CNScript::RemoveObject, so one override serves an engine that implements both.
    virtual void RemoveObject(CNObject* object) = 0;

protected:
    ~ISCEngine() = default;
};
