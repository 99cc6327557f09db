// The controls' start-up step: once it has bound the classes and the core has registered its
// rows, every class id of the basic controls makes an object of its own class.
#include <gtest/gtest.h>

#include <functional>

#include "base/startup_sequence.h"
#include "controls/calendar.h"
#include "controls/check_box.h"
#include "controls/combo_box.h"
#include "controls/command_button.h"
#include "controls/edit_box.h"
#include "controls/frame.h"
#include "controls/grid_lines.h"
#include "controls/hyperlink.h"
#include "controls/image_controls.h"
#include "controls/label.h"
#include "controls/list_box.h"
#include "controls/multiline_edit_box.h"
#include "controls/radio_button.h"
#include "controls/scale_control.h"
#include "controls/scroll_control.h"
#include "controls/slider_control.h"
#include "controls/startup_steps.h"
#include "controls/toggle_button.h"
#include "controls/view_control.h"
#include "controls/web_browser.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"

namespace {

template <typename T>
bool Is(CNObject* object) {
    return dynamic_cast<T*>(object) != nullptr;
}

struct ClassCase {
    const char16_t* classId;
    std::function<bool(CNObject*)> isOwnClass;
};

TEST(ControlsStartup, EveryBoundClassIdMakesItsOwnClass) {
    base::StartupSequence sequence;
    controls::AddStartupSteps(sequence);
    ASSERT_TRUE(core::RegisterObjectClasses());
    const ClassCase cases[] = {
        {u"Label", Is<CNPLabel>},
        {u"HyperLink", Is<CNPHyperLink>},
        {u"EditBox", Is<CNPEditBox>},
        {u"MultilineEditBox", Is<CNPMultilineEditBox>},
        {u"Frame", Is<CNPFrame>},
        {u"3DFrame", Is<CNP3DFrame>},
        {u"GridLines", Is<CNPGridLines>},
        {u"Button", Is<CNPCommandButton>},
        {u"ToggleButton", Is<CNPToggleButton>},
        {u"RadioButton", Is<CNPRadioButton>},
        {u"CheckBox", Is<CNPCheckBox>},
        {u"ListBox", Is<CNPListBox>},
        {u"ComboBox", Is<CNPComboBox>},
        {u"HorizontalScrollBar", Is<CNPHScrollControl>},
        {u"VerticalScrollBar", Is<CNPVScrollControl>},
        {u"HorizontalScale", Is<CNPHScaleControl>},
        {u"VerticalScale", Is<CNPVScaleControl>},
        {u"HorizontalSlider", Is<CNPHSliderControl>},
        {u"VerticalSlider", Is<CNPVSliderControl>},
        {u"Calendar", Is<CNPCalendar>},
        {u"Calender", Is<CNPCalendar>},
        {u"Image", Is<CNPImageSimple>},
        {u"ImageLight", Is<CNPImageLight>},
        {u"ImageSwitch", Is<CNPImageSwitch>},
        {u"ImageSelect", Is<CNPImageSelect>},
        {u"ViewControl", Is<CNPViewControl>},
        {u"WebBrowser", Is<CNPWebBrowser>},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(platform::String(c.classId).ToUtf8());
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(c.classId));
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(c.isOwnClass(object));
        object->Release();
    }
    core::UnregisterObjectClasses();
}

}  // namespace
