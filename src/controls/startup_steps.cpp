// Binds the basic controls' class ids. Binding only replaces the stand-in factory of a row; the
// registry itself is filled by the core's step, so nothing here is order-sensitive.
#include "controls/startup_steps.h"

#include "browser/views/in_place_edit_hook.h"
#include "controls/calendar.h"
#include "controls/command_button.h"
#include "controls/edit_box.h"
#include "controls/frame.h"
#include "controls/image_controls.h"
#include "controls/in_place_edit.h"
#include "controls/label.h"
#include "controls/list_box.h"
#include "controls/scale_control.h"
#include "controls/scroll_control.h"
#include "controls/slider_control.h"
#include "controls/toggle_button.h"
#include "controls/view_control.h"
#include "controls/web_browser.h"

namespace controls {

namespace {

// Every view of the browser owns one in-place edit window, lent to its edit boxes and grids.
void InstallInPlaceEditHooks() {
    browser::InPlaceEditHooks hooks;
    hooks.create = [](CNPViewConnectionPoint*) -> CNPInPlaceEdit* { return new CNPInPlaceEdit(); };
    hooks.destroy = [](CNPInPlaceEdit* edit) { delete edit; };
    hooks.isEditing = [](CNPInPlaceEdit* edit) { return edit != nullptr && edit->IsEditing(); };
    hooks.isVisible = [](CNPInPlaceEdit* edit) { return edit != nullptr && edit->IsVisible(); };
    hooks.movesFocus = [](CNPInPlaceEdit* edit) { return edit != nullptr && edit->GetFocusGuard(); };
    hooks.endEdit = [](CNPInPlaceEdit* edit, int32_t byEnter) {
        if (edit != nullptr) edit->EndEditNotify(byEnter);
    };
    browser::SetInPlaceEditHooks(hooks);
}

}  // namespace

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    InstallInPlaceEditHooks();
    BindLabelClasses();
    BindEditBoxClasses();
    BindFrameClasses();
    BindCommandButtonClass();
    BindToggleClasses();
    BindListClasses();
    BindScrollBarClasses();
    BindScaleControlClasses();
    BindSliderControlClasses();
    BindCalendarClass();
    BindImageControlClasses();
    BindViewControlClass();
    BindWebBrowserClass();
}

}  // namespace controls
