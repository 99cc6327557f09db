// Binds the demand classes' ids. Binding only replaces the stand-in factory of a row; the
// registry itself is filled by the core's step.
#include "demand/startup_steps.h"

#include "demand/demand_master_object.h"

namespace demand {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindDemandObjectClasses();
}

}  // namespace demand
