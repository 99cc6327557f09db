// Binds the grid control's and the time grids' class ids. Binding only replaces the stand-in factory of a row; the
// registry itself is filled by the core's step.
#include "grids/startup_steps.h"

#include "grids/grid_control.h"
#include "grids/timegrid/time_grid_series.h"

namespace grids {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindGridClasses();
    BindTimeGridClasses();
}

}  // namespace grids
