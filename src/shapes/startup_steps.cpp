// Binds the shapes' and meters' class ids. Binding only replaces the stand-in factory of a row; the registry
// itself is filled by the core's step, so nothing here is order-sensitive.
#include "shapes/startup_steps.h"

#include "shapes/meter_common.h"
#include "shapes/shape_common.h"

namespace shapes {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindShapeClasses();
    BindMeterClasses();
}

}  // namespace shapes
