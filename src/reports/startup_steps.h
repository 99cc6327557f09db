// The reports folder's share of the program's start-up: the report classes' ids bound to their factories before the
// registry is filled. Not here: the sequence itself (base/startup_sequence.h).
#pragma once

#include "base/startup_sequence.h"

namespace reports {

void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace reports
