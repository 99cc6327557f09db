// Binds the chart's class id. Binding only replaces the stand-in factory of its row, so nothing
// here is order-sensitive.
#include "chart2/startup_steps.h"

#include "chart2/chart2.h"

namespace chart2 {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindChart2Class();
}

}  // namespace chart2
