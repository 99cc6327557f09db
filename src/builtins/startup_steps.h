// The built-in library's share of the program's start-up: the two name tables of the global
// functions, complete before any script calls one (the locale list is built on first use).
// Not here: the sequence itself (base/startup_sequence.h).
#pragma once

#include "base/startup_sequence.h"

namespace builtins {

void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace builtins
