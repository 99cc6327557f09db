// The browser's share of the program's start-up: the class ids of its own object classes bound to
// their factories before the registry is filled. Not here: the sequence itself
// (base/startup_sequence.h).
#pragma once

#include "base/startup_sequence.h"

namespace browser {

void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace browser
