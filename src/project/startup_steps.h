// The project model's share of the program's start-up: its classes bound to their registration
// rows, and the default settings records built before the application starts.
// Not here: the sequence itself (base/startup_sequence.h) or the registrations (core).
#pragma once

#include "base/startup_sequence.h"

namespace project {

// Binds the project classes to their rows at once (binding must precede registration) and adds
// the default-settings step.
void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace project
