// What a class says about its script methods: each name it answers with the argument counts it
// accepts, and the one rule for a method without arguments ("M()" hands in one empty argument).
// A class lists its methods beside its dispatcher; tests and tools read the list through
// CNObject::ListScriptMethods. Not here: what any method does.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace core {

// How a method may be run where nobody watches it (a test of every class, say).
enum class ScriptMethodRun : uint8_t {
    Freely,      // returns at once with placeholder arguments
    Connecting,  // talks to the object's server: run only with the server pointed at a closed port
    Blocking,    // opens a window, waits for a user or ends the program: check its name only
    Refused,     // a base's method the class does not have: not handled, and never listed
};

struct ScriptMethodInfo {
    std::u16string_view name;
    uint8_t minArguments = 0;
    uint8_t maxArguments = 0;  // kAnyArgumentCount: no upper bound
    ScriptMethodRun run = ScriptMethodRun::Freely;
};

inline constexpr uint8_t kAnyArgumentCount = 0xff;

using ScriptMethodList = std::vector<ScriptMethodInfo>;

// True for a call that passes nothing: an empty list, or the single empty argument of empty
// brackets (a null entry, a value without elements, or one none element).
bool IsCallWithoutArguments(const CNValue::ArgumentList& arguments);

// Whether the call's argument count fits the method. A method without arguments also takes the
// empty argument of "M()"; a method with arguments counts it as one argument, as the engine does.
bool AcceptsArguments(const ScriptMethodInfo& method, const CNValue::ArgumentList& arguments);

// Appends the rows; a row whose name the list holds already replaces that row (a derived class
// answering a name of its base in its own way), and a Refused row drops the name (a derived
// class that does not have that method of its base).
void AddScriptMethods(ScriptMethodList& list, std::initializer_list<ScriptMethodInfo> rows);
void AddScriptMethods(ScriptMethodList& list, std::span<const ScriptMethodInfo> rows);
// The row of that exact name; null when the list has none.
const ScriptMethodInfo* FindScriptMethod(const ScriptMethodList& list, std::u16string_view name);

}  // namespace core
