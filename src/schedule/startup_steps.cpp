// Binds the schedule classes' ids. Binding only replaces the stand-in factory of a row; the
// registry itself is filled by the core's step.
#include "schedule/startup_steps.h"

#include "schedule/scheduler_object.h"

namespace schedule {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindScheduleObjectClasses();
}

}  // namespace schedule
