// The common names by id and the common methods by key against by name for every control class
// (common_keys_check.h); label subclasses that take Width or GetProperty before their chain keep
// their own answers, and subclasses with a rectangle hook of their own meet it at every store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../objects/common_keys_check.h"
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
#include "controls/toggle_button.h"
#include "controls/view_control.h"
#include "controls/web_browser.h"

namespace {

using common_keys_check::Class;
using common_keys_check::HookedOf;
using common_keys_check::Of;

// A label that answers Width itself before its chain, in both directions.
class OwnWidthLabel : public CNPLabel {
public:
    void Destroy() override { delete this; }
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (name == u"Width") {
            ownWidth = value.GetText(0).ToUtf8();
            return true;
        }
        return CNPLabel::SetPropertyByName(name, value);
    }
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (name == u"Width") {
            value.SetString(u"own");
            return true;
        }
        return CNPLabel::GetPropertyByName(mode, name, value);
    }
    std::string ownWidth = "-";

protected:
    ~OwnWidthLabel() override = default;
};

// A label that answers GetProperty itself before its chain.
class OwnMethodLabel : public CNPLabel {
public:
    void Destroy() override { delete this; }
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method == u"GetProperty") {
            result.SetString(u"own");
            return true;
        }
        return CNPLabel::CallMethod(method, arguments, result);
    }

protected:
    ~OwnMethodLabel() override = default;
};

// A label that vouches for a chain of its own, which counts the common names it takes: a site's
// key must go down that chain, not the label's straight way to the common setter and its repaint.
class CountingLabel : public CNPLabel {
public:
    void Destroy() override { delete this; }
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (!CNPLabel::SetPropertyByName(name, value)) return false;
        if (CommonPropertyId(name) >= 0) ++commonSets;
        return true;
    }
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override {
        if (!CNPLabel::SetCommonChain(id, name, value)) return false;
        ++commonSets;
        return true;
    }
    const std::type_info& CommonChainClass() const override { return typeid(CountingLabel); }
    int commonSets = 0;

protected:
    ~CountingLabel() override = default;
};

// An image turns about a centre that its rectangle hook moves with it.
std::string RotateCentre(CNPObject* image) {
    CNValue x;
    CNValue y;
    image->GetProperty(u"RotateX", x);
    image->GetProperty(u"RotateY", y);
    return "rotate:" + x.GetText(0).ToUtf8() + "," + y.GetText(0).ToUtf8();
}

template <typename T>
Class ImageOf(const char* name) {
    Class c = Of<T>(name);
    c.extra = RotateCentre;
    return c;
}

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPLabel>("Label"),
        Of<CNPHyperLink>("HyperLink"),
        Of<CNPCommandButton>("Button"),
        Of<CNPToggleButton>("ToggleButton"),
        Of<CNPCheckBox>("CheckBox"),
        Of<CNPRadioButton>("RadioButton"),
        Of<CNPEditBox>("EditBox"),
        Of<CNPMultilineEditBox>("MultilineEditBox"),
        Of<CNPComboBox>("ComboBox"),
        Of<CNPListBox>("ListBox"),
        Of<CNPCalendar>("Calendar"),
        Of<CNPFrame>("Frame"),
        Of<CNP3DFrame>("3DFrame"),
        Of<CNPGridLines>("GridLines"),
        ImageOf<CNPImageSimple>("Image"),
        ImageOf<CNPImageLight>("ImageLight"),
        ImageOf<CNPImageSwitch>("ImageSwitch"),
        ImageOf<CNPImageSelect>("ImageSelect"),
        Of<CNPHSliderControl>("HorizontalSlider"),
        Of<CNPVSliderControl>("VerticalSlider"),
        Of<CNPHScaleControl>("HorizontalScale"),
        Of<CNPVScaleControl>("VerticalScale"),
        Of<CNPViewControl>("ViewControl"),
        Of<CNPWebBrowser>("WebBrowser"),
        Of<CNPHScrollControl>("HorizontalScrollBar"),
        Of<CNPVScrollControl>("VerticalScrollBar"),
        {"own-width label", [] { return new OwnWidthLabel; }, false,
         [](CNPObject* o) { return "own:" + dynamic_cast<OwnWidthLabel*>(o)->ownWidth; }},
        {"own-method label", [] { return new OwnMethodLabel; }, false},
        {"counting label", [] { return new CountingLabel; }, true,
         [](CNPObject* o) { return "sets:" + std::to_string(dynamic_cast<CountingLabel*>(o)->commonSets); }},
        HookedOf<CNPLabel>("hooked label"),
        HookedOf<CNPCheckBox>("hooked check box"),
        HookedOf<CNPRadioButton>("hooked radio button"),
        HookedOf<CNPViewControl>("hooked view control"),
        HookedOf<CNPImageSimple>("hooked image"),
    };
    return classes;
}

COMMON_KEYS_TESTS(ControlCommonKeys, Classes)

}  // namespace
