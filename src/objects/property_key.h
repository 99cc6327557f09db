// PropertyKey: a property name resolved once for an object's class chain, so that a bound
// property's setter or a script's property site reaches it by its id without looking the name
// up at every class. Not here: which classes resolve names (their ResolvePropertyKey) or what
// the ids mean.
#pragma once

#include "core/object.h"

namespace objects {

using PropertyKey = CNObject::PropertyKey;

}  // namespace objects
