// Binds the menu control's and the side menu's class ids. Binding only replaces the stand-in
// factory of a row; the registry itself is filled by the core's step.
#include "menus/startup_steps.h"

#include "menus/menu_control.h"
#include "menus/side_menu.h"

namespace menus {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindMenuClasses();
    BindSideMenuClasses();
}

}  // namespace menus
