// The global utilities' steps of the program's start-up sequence: the one global utility object
// first of all, and the process's trace log made before anything may write to it.
// Not here: the sequence itself (base/startup_sequence.h).
#pragma once

#include "base/startup_sequence.h"

namespace util {

void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace util
