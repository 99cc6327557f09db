// The first chart's share of the program's start-up: its class id bound to its factory before
// the registry is filled. Not here: the sequence itself (base/startup_sequence.h).
#pragma once

#include "base/startup_sequence.h"

namespace chart {

void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace chart
