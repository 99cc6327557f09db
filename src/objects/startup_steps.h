// The panel object base's share of the program's start-up: the object script method table and
// the default style records of shapes and meters.
// Not here: the sequence itself (base/startup_sequence.h).
#pragma once

#include "base/startup_sequence.h"

namespace objects {

void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace objects
