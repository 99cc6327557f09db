// The answer to RectHookNeedOfClass of a class that keeps the base's empty rectangle hook.
#pragma once

#include <typeinfo>

#include "objects/panel_object.h"

namespace controls {

// No store of the rectangle has work in the hook of an object of exactly Class; a subclass may
// hook its own, so every store calls it there until that class answers for itself.
template <class Class>
objects::RectHookNeed RectHookNeverFor(const Class& object) {
    return typeid(object) == typeid(Class) ? objects::RectHookNeed::Never : objects::RectHookNeed::EveryStore;
}

}  // namespace controls
