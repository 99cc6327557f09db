// Binds the graph class ids. Binding only replaces the stand-in factory of a row; the registry
// itself is filled by the core's step, so nothing here is order-sensitive.
#include "graphs/startup_steps.h"

#include "graphs/plotter.h"

namespace graphs {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindGraphClasses();
}

}  // namespace graphs
