// The graphs' share of the program's start-up: their class ids bound to their factories before
// the registry is filled. Not here: the sequence itself (base/startup_sequence.h).
#pragma once

#include "base/startup_sequence.h"

namespace graphs {

void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace graphs
