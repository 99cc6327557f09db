// Binds the first chart's class id. Binding only replaces the stand-in factory of its row, so
// nothing here is order-sensitive.
#include "chart/startup_steps.h"

#include "chart/chart_object.h"

namespace chart {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindChartClass();
}

}  // namespace chart
