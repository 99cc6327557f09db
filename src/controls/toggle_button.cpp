// CNPToggleButton: its table, defaults and events, the group names on top of the button's
// properties, the group's resolve at start, the switch kind and look at each drawing, and the
// binding of the toggle, check box and radio button class ids.
// Not here: the group link (toggle_group.cpp) or the button's own face (command_button_draw.cpp).
#include "controls/toggle_button.h"

#include "controls/check_box.h"
#include "controls/radio_button.h"
#include "core/object_class_registrations.h"
#include "core/value.h"
#include "objects/property_name_index.h"

namespace {

using objects::PropertyInfo;

// The toggle's class rows in order; a null entry takes the button's row of that name.
struct ToggleRow {
    const char16_t* name;
    PropertyInfo own;
};
constexpr const char16_t* kToggleBorderStyleChoices = u"FLAT,3D_FRAME,3D_RAISE1,3D_RAISE2,TABTOP,TABBOTTOM";
constexpr PropertyInfo kSame{};
const ToggleRow kToggleRows[] = {
    {u"SwitchValue", kSame},
    {u"PushType", kSame},
    {nullptr, CNPToggleGroup::kGroupPropertyRows[0]},
    {nullptr, CNPToggleGroup::kGroupPropertyRows[1]},
    {nullptr, CNPToggleGroup::kGroupPropertyRows[2]},
    {u"Text", kSame},
    {u"TextFont", kSame},
    {u"TextColor", kSame},
    {u"TextLineSpace", kSame},
    {nullptr, {u"Text", u"TextColorOn", objects::PropType::kColor, nullptr, 1, 1, objects::PropAttr::kAllowEmpty}},
    {u"TextCenterX", kSame},
    {u"TextCenterY", kSame},
    {u"TextAlignX", kSame},
    {u"TextPaddingLeft", kSame},
    {u"TextPaddingRight", kSame},
    {u"Border", kSame},
    {u"BorderColor", kSame},
    {u"BorderWidth", kSame},
    {u"BorderLine", kSame},
    {u"Border3DLight", kSame},
    {u"Border3DShadow", kSame},
    {nullptr, {u"Border", u"BorderStyle", objects::PropType::kBorderStyle, kToggleBorderStyleChoices, 1, 1, 0}},
    {u"BorderRound", kSame},
    {u"FillColor", kSame},
    {u"FillStyle", kSame},
    {u"FillColorOn", kSame},
    {u"FillColorPush", kSame},
    {u"FillColorHover", kSame},
    {u"FillType", kSame},
    {u"FillSize", kSame},
    {u"ImageFile", kSame},
    {u"ImageLeft", kSame},
    {u"ImageTop", kSame},
    {u"ImageRight", kSame},
    {u"ImageBottom", kSame},
    {u"ImageColor", kSame},
    {u"ImageSizeX", kSame},
    {u"ImageSizeY", kSame},
};
static_assert(std::size(kToggleRows) == CNPToggleButton::kOwnPropertyCount);

// The button's row of that name; an empty row when it has none.
PropertyInfo ButtonRow(std::u16string_view name) {
    for (const PropertyInfo& row : CNPCommandButton::kPropertyTable) {
        if (row.name && name == row.name) return row;
    }
    return PropertyInfo{};
}

// The names that the toggle's own default record answers.
enum DefaultName { kText, kTextColorOn, kFillColorOn, kPushType, kDefaultNameCount };
constexpr auto kDefaultNames = objects::MakeNameIndex<DefaultName>(
    {{kText, u"Text"}, {kTextColorOn, u"TextColorOn"}, {kFillColorOn, u"FillColorOn"}, {kPushType, u"PushType"}});
static_assert(kDefaultNames.size() == kDefaultNameCount);

}  // namespace

namespace controls {

bool BindToggleClasses() {
    bool bound = core::BindObjectClass(u"ToggleButton", core::MakeStandardFactory<CNPToggleButton>);
    bound = core::BindObjectClass(u"CheckBox", core::MakeStandardFactory<CNPCheckBox>) && bound;
    bound = core::BindObjectClass(u"RadioButton", core::MakeStandardFactory<CNPRadioButton>) && bound;
    return bound;
}

}  // namespace controls

// ---- Tables and defaults.

const std::array<CNObject::PROPERTYINFO, CNPToggleButton::kPropertyCount>& CNPToggleButton::PropertyTable() {
    static const std::array<PROPERTYINFO, kPropertyCount> table = [] {
        std::array<PROPERTYINFO, kOwnPropertyCount> own{};
        for (size_t i = 0; i < kOwnPropertyCount; ++i) {
            own[i] = kToggleRows[i].name ? ButtonRow(kToggleRows[i].name) : kToggleRows[i].own;
        }
        return objects::MakeClassPropertyTable(own);
    }();
    return table;
}

const CNPCommandButton::PROPERTY& CNPToggleButton::DefaultToggleProperty() {
    static const PROPERTY defaults = [] {
        PROPERTY p;
        p.text = platform::String(u"Toggle Button");
        p.pushType = kPushValue;
        return p;
    }();
    return defaults;
}

CNPToggleButton::CNPToggleButton() {
    const PROPERTY& defaults = DefaultToggleProperty();
    m_property.text = defaults.text;
    m_property.pushType = defaults.pushType;
    m_property.fillColorOn = defaults.fillColorOn;
    // Latching until the first drawing chooses the kind by the group.
    m_property.switchState.type = CNPSwitchControl::kToggleSwitch;
}

platform::String CNPToggleButton::GetClassName() { return platform::String(u"ToggleButton"); }

int32_t CNPToggleButton::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPToggleButton::GetEventTable() {
    static const auto table = CNPToggleGroup::WithGroupEvent<kEventCount>(CNPCommandButton::GetEventTable());
    return table.data();
}

int32_t CNPToggleButton::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyCount); }

const CNObject::PROPERTYINFO* CNPToggleButton::GetPropertyTable() { return PropertyTable().data(); }

// ---- Properties.

bool CNPToggleButton::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPCommandButton::SetPropertyByName(name, value)) return true;
    if (!m_group.SetGroupProperty(this, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPToggleButton::CommonChainClass() const { return typeid(CNPToggleButton); }

bool CNPToggleButton::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (mode != kPropertyCurrent) {
        const PROPERTY& p = DefaultToggleProperty();
        switch (kDefaultNames.Find(name)) {
            case kText:
                value.SetString(p.text.view());
                return true;
            case kTextColorOn:
                value.SetString(p.textColorOn.GetText().view());
                return true;
            case kFillColorOn:
                value.SetString(p.fillColorOn.GetText().view());
                return true;
            case kPushType:
                value.SetString(GetPropertyChoiceText(u"PushType", p.pushType).view());
                return true;
            default:
                break;
        }
    }
    if (CNPCommandButton::GetPropertyByName(mode, name, value)) return true;
    return m_group.GetGroupProperty(mode, name, value);
}

bool CNPToggleButton::GetDefaultProperty(std::u16string_view name, CNValue& value) {
    return GetPropertyByName(kPropertyDefault, name, value);
}

// ---- Lifecycle, drawing and the group step.

void CNPToggleButton::OnBeforeInitialize() {
    if (!IsDesignMode()) m_group.Resolve(this);
    CNPCommandButton::OnBeforeInitialize();
}

void CNPToggleButton::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    CNPSwitchControl::SWITCHSTATE& state = m_property.switchState;
    state.type = m_group.GetLeader() ? CNPSwitchControl::kToggleSwitch : CNPSwitchControl::ALTERNATE_SWITCH;
    const bool value = state.value != 0;
    const bool pressed = state.idle == 0 || value;
    bool pushed = false;
    if (m_property.pushType == kPushMouse) pushed = (GetState() & kStateMouseL) != 0 || m_spaceKey != 0;
    if (m_property.pushType == kPushValue) pushed = pressed;
    DrawButton(*dc, viewRect, zoomX, zoomY, pressed, pushed, value);
}

void CNPToggleButton::OnSwitchValueSet(int32_t value) { m_group.OnSwitchValueSet(this, value); }
