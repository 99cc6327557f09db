// The count that moves on whenever what a name's look-up finds among the script objects of the
// tree can change: a script object joins or leaves its parent, or an object-level variable is
// filed. A site that resolved a head to a child or the parent keeps it while the count stays.
// Scripts run on the user-interface thread only.
#pragma once

#include <cstdint>

#include "core/object.h"

namespace script {

inline uint64_t g_lookupGeneration = 1;

inline void LookupChanged() {
    ++g_lookupGeneration;
    CNObject::NoteResolutionChange();
}

}  // namespace script
