// The method table is complete before any script looks a name up; the style records take their
// theme links once the global utilities exist.
#include "objects/startup_steps.h"

#include "objects/object_methods.h"
#include "objects/style_defaults.h"

namespace objects {

void AddStartupSteps(base::StartupSequence& sequence) {
    sequence.Add(base::StartupStage::MethodTables, "object methods", [] { ObjMethodTable(); });
    sequence.Add(
        base::StartupStage::StyleDefaults, "shape and meter styles", [] { StyleDefaults::Build(); },
        [] { StyleDefaults::Destroy(); });
}

}  // namespace objects
