// Class id "Math": a random number source with the math built-ins as its methods, and a call of a
// method named at run time. No properties beyond the base ones, no property or event table, and
// none of the common object methods. Also the binding of the three utility classes (DateTime,
// Search, Math) to their class ids. Not here: the math built-ins themselves (math_builtins.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "objects/panel_object.h"
#include "platform/string.h"

class CNPMath : public CNPObject {
public:
    // Not seeded yet.
    CNPMath() = default;

    void Destroy() override { delete this; }
    // "Math".
    platform::String GetClassName() override;

    // "Random"; "CallMethod" with the method's name first (false without an argument; "CallMethod"
    // itself gives the bool false); any other name through the math built-ins, so a name they do
    // not know is not handled. A refused call leaves the result and the arguments as they were.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // A math built-in that no name of the object's own comes before: its function's id, which
    // takes the arguments by position. Unresolved for every other name and for a subclass.
    MethodKey ResolveMethodKey(std::u16string_view method) override;
    DirectMethod DirectMethodOf(const MethodKey& key, size_t argumentCount) override;
    bool CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                           CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // A draw of 0..32767 divided by 32767, so 0 and 1 are both possible. The first draw of each
    // object seeds the generator from the clock's time in whole seconds.
    double Random();
    bool IsSeeded() const { return m_seeded != 0; }

protected:
    ~CNPMath() override = default;

private:
    int32_t m_seeded = 0;
};

namespace builtins {

// Binds the class ids "DateTime", "Search" and "Math" to their classes, replacing the stand-ins;
// a start-up step calls it before the classes are registered. Ids already registered stay as
// they are (core::BindObjectClass refuses then).
void BindUtilityObjectClasses();

}  // namespace builtins
