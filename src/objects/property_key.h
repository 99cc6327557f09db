// PropertyKey: a property name resolved once for an object's class chain, so that a bound
// property's setter is reached by its id without looking the name up at every class. Not here:
// which classes resolve names (their ResolvePropertyKey) or what the ids mean.
#pragma once

#include <cstdint>

namespace objects {

struct PropertyKey {
    // The name table of the class that answers the name; null when the name was not resolved,
    // and the named setter is used.
    const void* table = nullptr;
    // The name's id in that table.
    int32_t id = -1;

    bool IsResolved() const { return table != nullptr; }
};

}  // namespace objects
