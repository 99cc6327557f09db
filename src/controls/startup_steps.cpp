// Binds the basic controls' class ids. Binding only replaces the stand-in factory of a row; the
// registry itself is filled by the core's step, so nothing here is order-sensitive.
#include "controls/startup_steps.h"

#include "controls/edit_box.h"
#include "controls/scale_control.h"
#include "controls/slider_control.h"

namespace controls {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindEditBoxClasses();
    BindScaleControlClasses();
    BindSliderControlClasses();
}

}  // namespace controls
