// Binds the browser's own object classes. Binding only replaces the stand-in factory of a row; the
// registry itself is filled by the core's step, so nothing here is order-sensitive.
#include "browser/startup/startup_steps.h"

#include "browser/binds/tag_bind.h"

namespace browser {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindTagBindClass();
}

}  // namespace browser
