// Binds the alarm classes' ids. Binding only replaces the stand-in factory of a row; the
// registry itself is filled by the core's step.
#include "alarms/startup_steps.h"

#include "alarms/grid/external_alarm_grid.h"
#include "alarms/objects/external_alarm_client_object.h"

namespace alarms {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindAlarmGridClasses();
    BindAlarmObjectClasses();
}

}  // namespace alarms
