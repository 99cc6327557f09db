// CNPRadioButton: its table, defaults and events, the group names on top of the check box's
// properties, the group's resolve at start and the group step.
// Not here: the group link (toggle_group.cpp) or the box and dot drawing (check_box_draw.cpp).
#include "controls/radio_button.h"

#include "core/value.h"

namespace {

using objects::PropertyInfo;

// The radio's class rows in order; a name takes the check box's row of that name.
struct RadioRow {
    const char16_t* name;
    PropertyInfo own;
};
constexpr PropertyInfo kSame{};
const RadioRow kRadioRows[] = {
    {u"SwitchValue", kSame},
    {nullptr, CNPToggleGroup::kGroupPropertyRows[0]},
    {nullptr, CNPToggleGroup::kGroupPropertyRows[1]},
    {nullptr, CNPToggleGroup::kGroupPropertyRows[2]},
    {u"Text", kSame},
    {u"TextFont", kSame},
    {u"TextColor", kSame},
    {u"TextLineSpace", kSame},
    {u"TextAlign", kSame},
    {u"Border", kSame},
    {u"BorderColor", kSame},
    {u"BorderWidth", kSame},
    {u"BorderLine", kSame},
    {u"BorderStyle", kSame},
    {u"Fill", kSame},
    {u"FillColor", kSame},
    {u"FillStyle", kSame},
    {u"MarkColor", kSame},
    {u"MarkSize", kSame},
};
static_assert(std::size(kRadioRows) == CNPCheckBox::kOwnPropertyCount);

// The check box's row of that name; an empty row when it has none.
PropertyInfo CheckBoxRow(std::u16string_view name) {
    for (const PropertyInfo& row : CNPCheckBox::kPropertyTable) {
        if (row.name && name == row.name) return row;
    }
    return PropertyInfo{};
}

}  // namespace

// ---- Tables and defaults.

const std::array<CNObject::PROPERTYINFO, CNPCheckBox::kPropertyCount>& CNPRadioButton::PropertyTable() {
    static const std::array<PROPERTYINFO, kPropertyCount> table = [] {
        std::array<PROPERTYINFO, kOwnPropertyCount> own{};
        for (size_t i = 0; i < kOwnPropertyCount; ++i) {
            own[i] = kRadioRows[i].name ? CheckBoxRow(kRadioRows[i].name) : kRadioRows[i].own;
        }
        return objects::MakeClassPropertyTable(own);
    }();
    return table;
}

const CNPCheckBox::PROPERTY& CNPRadioButton::DefaultRadioProperty() {
    static const PROPERTY defaults = [] {
        PROPERTY p;
        p.switchState.type = CNPSwitchControl::kToggleSwitch;
        p.roundBox = 1;
        p.markStyle = kMarkDot;
        p.border.borderStyle.SetText(platform::String(u"@BorderStyle4"));
        return p;
    }();
    return defaults;
}

CNPRadioButton::CNPRadioButton() {
    const PROPERTY& defaults = DefaultRadioProperty();
    m_property.switchState.type = defaults.switchState.type;
    m_property.roundBox = defaults.roundBox;
    m_property.markStyle = defaults.markStyle;
    m_property.border.borderStyle = defaults.border.borderStyle;
}

platform::String CNPRadioButton::GetClassName() { return platform::String(u"RadioButton"); }

int32_t CNPRadioButton::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPRadioButton::GetEventTable() {
    static const auto table = CNPToggleGroup::WithGroupEvent<kEventCount>(CNPCheckBox::GetEventTable());
    return table.data();
}

int32_t CNPRadioButton::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyCount); }

const CNObject::PROPERTYINFO* CNPRadioButton::GetPropertyTable() { return PropertyTable().data(); }

// ---- Properties.

bool CNPRadioButton::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPCheckBox::SetPropertyByName(name, value)) return true;
    if (!m_group.SetGroupProperty(this, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPRadioButton::CommonChainClass() const { return typeid(CNPRadioButton); }

bool CNPRadioButton::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (mode != kPropertyCurrent && name == u"BorderStyle") {
        value.SetString(DefaultRadioProperty().border.borderStyle.ToString().view());
        return true;
    }
    if (CNPCheckBox::GetPropertyByName(mode, name, value)) return true;
    return m_group.GetGroupProperty(mode, name, value);
}

bool CNPRadioButton::GetDefaultProperty(std::u16string_view name, CNValue& value) {
    return GetPropertyByName(kPropertyDefault, name, value);
}

// ---- Lifecycle and the group step.

void CNPRadioButton::OnBeforeInitialize() {
    CNPCheckBox::OnBeforeInitialize();
    if (!IsDesignMode()) m_group.Resolve(this);
}

void CNPRadioButton::OnSwitchValueSet(int32_t value) { m_group.OnSwitchValueSet(this, value); }
