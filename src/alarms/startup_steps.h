// The alarms folder's share of the program's start-up: the remote alarm grid's and the remote
// alarm client's class ids bound to their factories before the registry is filled.
// Not here: the sequence itself (base/startup_sequence.h).
#pragma once

#include "base/startup_sequence.h"

namespace alarms {

void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace alarms
