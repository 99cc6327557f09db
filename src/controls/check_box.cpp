// CNPCheckBox: its table, defaults and events, properties by name, and the switch inputs from
// mouse and keyboard. Not here: the drawing (check_box_draw.cpp).
#include "controls/check_box.h"

#include "base/ref_count.h"
#include "core/value.h"
#include "objects/event_table.h"
#include "objects/property_name_index.h"
#include "platform/key_codes.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::PropAttr::kMainValue;
using SwitchInput = CNPSwitchControl::SwitchInput;

constexpr const char16_t* kTextAlignChoices = u"LEFT,RIGHT";
constexpr const char16_t* kBorderStyleChoices = u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2";
constexpr const char16_t* kFillStyleChoices = objects::StyleChoices::kMeterFillStyle;
constexpr const char16_t* kMarkStyleChoices = u"TICK,CROSS";

constexpr std::array<CNObject::PROPERTYINFO, CNPCheckBox::kOwnPropertyCount> kCheckBoxRows{{
    {u"Switch", u"SwitchValue", kBool, nullptr, 1, 1, kMainValue},
    {u"Text", u"Text", kMultiLineString, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextLineSpace", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"TextAlign", kEnum, kTextAlignChoices, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, objects::StyleChoices::kLineStyle, 1, 1, 0},
    {u"Border", u"BorderStyle", kBorderStyle, kBorderStyleChoices, 1, 1, 0},
    {u"Border", u"Border3DLight", kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", kColor, nullptr, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kFillStyleChoices, 1, 1, 0},
    {u"Mark", u"MarkColor", kColor, nullptr, 1, 1, 0},
    {u"Mark", u"MarkSize", kInteger, nullptr, 1, 1, 0},
    {u"Mark", u"MarkStyle", kEnum, kMarkStyleChoices, 1, 1, 0},
}};

enum CheckName {
    kText,
    kTextFont,
    // Colours.
    kTextColor,
    kBorderColor,
    kBorder3DLight,
    kBorder3DShadow,
    kFillColor,
    kMarkColor,
    // Integers.
    kTextLineSpace,
    kBorderWidth,
    kMarkSize,
    // Switches.
    kBorder,
    kFill,
    // Choice positions of the table's rows.
    kBorderLine,
    kTextAlign,
    // The rest.
    kBorderStyleName,
    kFillStyle,
    kMarkStyle,
    kSwitchType,
    kSwitchValue,
    kSwitchValue2,
    kCheckNameCount
};
constexpr auto kCheckNames = objects::MakeNameIndex<CheckName>({{kText, u"Text"},
                                                                {kTextFont, u"TextFont"},
                                                                {kTextColor, u"TextColor"},
                                                                {kBorderColor, u"BorderColor"},
                                                                {kBorder3DLight, u"Border3DLight"},
                                                                {kBorder3DShadow, u"Border3DShadow"},
                                                                {kFillColor, u"FillColor"},
                                                                {kMarkColor, u"MarkColor"},
                                                                {kTextLineSpace, u"TextLineSpace"},
                                                                {kBorderWidth, u"BorderWidth"},
                                                                {kMarkSize, u"MarkSize"},
                                                                {kBorder, u"Border"},
                                                                {kFill, u"Fill"},
                                                                {kBorderLine, u"BorderLine"},
                                                                {kTextAlign, u"TextAlign"},
                                                                {kBorderStyleName, u"BorderStyle"},
                                                                {kFillStyle, u"FillStyle"},
                                                                {kMarkStyle, u"MarkStyle"},
                                                                {kSwitchType, u"SwitchType"},
                                                                {kSwitchValue, u"SwitchValue"},
                                                                {kSwitchValue2, u"SwitchValue2"}});
static_assert(kCheckNames.size() == kCheckNameCount);

template <typename P>
auto* ColorField(P& p, int id) {
    using Field = decltype(&p.textColor);
    switch (id) {
        case kTextColor:
            return &p.textColor;
        case kBorderColor:
            return &p.border.borderColor;
        case kBorder3DLight:
            return &p.border.border3DLight;
        case kBorder3DShadow:
            return &p.border.border3DShadow;
        case kFillColor:
            return &p.fill.fillColor;
        case kMarkColor:
            return &p.markColor;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* IntegerField(P& p, int id) {
    using Field = decltype(&p.textLineSpace);
    switch (id) {
        case kTextLineSpace:
            return &p.textLineSpace;
        case kBorderWidth:
            return &p.border.borderWidth;
        case kMarkSize:
            return &p.markSize;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* SwitchField(P& p, int id) {
    using Field = decltype(&p.fill.fill);
    switch (id) {
        case kBorder:
            return &p.border.border;
        case kFill:
            return &p.fill.fill;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* ChoiceField(P& p, int id) {
    using Field = decltype(&p.textAlign);
    switch (id) {
        case kBorderLine:
            return &p.border.borderLine;
        case kTextAlign:
            return &p.textAlign;
        default:
            return Field{nullptr};
    }
}

constexpr std::u16string_view kSwitchValueName = u"SwitchValue";
constexpr std::u16string_view kSwitchChanged = u"OnSwitchChanged";

}  // namespace

// ---- Tables and defaults.

const std::array<CNObject::PROPERTYINFO, CNPCheckBox::kPropertyCount> CNPCheckBox::kPropertyTable =
    objects::MakeClassPropertyTable(kCheckBoxRows);

CNPCheckBox::PROPERTY::PROPERTY()
    : textColor(objects::ThemeLink(u"@TextColor")), markColor(objects::ThemeLink(u"@TextColor")) {
    switchState.type = CNPSwitchControl::ALTERNATE_SWITCH;
    switchState.value = 1;
    border.borderColor = objects::ThemeLink(u"@TextColor");
    border.borderStyle.SetText(platform::String(u"@BorderStyle5"));
    // The fixed part shows until a theme fills the link.
    fill.fillColor = CNThemeColor(0xFF8080u);
    fill.fillColor.ParseText(platform::String(u"@FillColor"));
}

const CNPCheckBox::PROPERTY& CNPCheckBox::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNPCheckBox::CNPCheckBox() = default;

platform::String CNPCheckBox::GetClassName() { return platform::String(u"CheckBox"); }

int32_t CNPCheckBox::GetStyleValue(std::u16string_view name) {
    return kCheckNames.Lookup(name) == kBorderStyleName ? m_property.border.borderStyle.GetValue() : 0;
}

int32_t CNPCheckBox::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPCheckBox::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kSwitchChanged.data(), u"value"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPCheckBox::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPCheckBox::GetPropertyTable() { return kPropertyTable.data(); }

// ---- Properties.

bool CNPCheckBox::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    PROPERTY& p = m_property;
    const int id = kCheckNames.Find(name);
    switch (id) {
        case -1:
            return false;
        case kText:
            p.text = value.GetText(0);
            break;
        case kTextFont: {
            platform::FontRecord font = p.textFont.logFont;
            CQGlobal::ParseFontSpec(font, value.GetText(0));
            p.textFont.SetLogFont(font);
            break;
        }
        case kBorderStyleName:
            p.border.borderStyle.SetText(value.GetText(0));
            break;
        case kFillStyle: {
            const int32_t at = GetPropertyChoiceIndex(name, value.GetText(0).view());
            p.fill.fillStyle = at == 0 ? objects::FillStyleValue{} : objects::FillStyleValue{1, at - 1};
            break;
        }
        case kMarkStyle:
            p.markStyle = value.GetText(0).EqualsNoCase(u"TICK") ? kMarkTick : kMarkCross;
            break;
        case kSwitchType:
            // Hidden: the row is not in the table, so the button's list is read directly.
            p.switchState.type =
                CQGlobal::FindInCommaList(CNPSwitchControl::kSwitchTypeChoices, value.GetText(0).view(), 0);
            break;
        case kSwitchValue:
            CNPSwitchControl::SetSwitchValue(value.GetBool(0) != 0, kSwitchValueName, kSwitchChanged, p.switchState,
                                             this);
            break;
        case kSwitchValue2:
            CNPSwitchControl::SetSwitchValue(value.GetBool(0) != 0, kSwitchValueName, {}, p.switchState, this);
            break;
        default:
            if (CNThemeColor* color = ColorField(p, id)) {
                color->ParseText(value.GetText(0));
            } else if (int32_t* integer = IntegerField(p, id)) {
                *integer = CQGlobal::DoubleToLong(value.GetNumber(0));
            } else if (int32_t* on = SwitchField(p, id)) {
                *on = value.GetBool(0) != 0 ? 1 : 0;
            } else if (int32_t* choice = ChoiceField(p, id)) {
                *choice = GetPropertyChoiceIndex(name, value.GetText(0).view());
            }
            break;
    }
    Invalidate(0);
    return true;
}

bool CNPCheckBox::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPCheckBox::CommonChainClass() const { return typeid(CNPCheckBox); }

bool CNPCheckBox::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const PROPERTY& p = mode == kPropertyCurrent ? m_property : DefaultProperty();
    const int id = kCheckNames.Find(name);
    switch (id) {
        case -1:
            return false;
        case kText:
            value.SetString(p.text.view());
            return true;
        case kTextFont:
            value.SetString(p.textFont.GetText().view());
            return true;
        case kBorderStyleName:
            value.SetString(p.border.borderStyle.ToString().view());
            return true;
        case kFillStyle:
            value.SetString(p.fill.fillStyle.GetText(kFillStyleChoices).view());
            return true;
        case kMarkStyle:
            value.SetString(p.markStyle == kMarkTick ? u"TICK" : u"CROSS");
            return true;
        case kSwitchType:
            value.SetString(
                CQGlobal::GetCommaListItem(CNPSwitchControl::kSwitchTypeChoices, p.switchState.type).view());
            return true;
        case kSwitchValue:
        case kSwitchValue2:
            value.SetBool(p.switchState.value);
            return true;
        default:
            break;
    }
    if (const CNThemeColor* color = ColorField(p, id)) {
        value.SetString(color->GetText().view());
    } else if (const int32_t* integer = IntegerField(p, id)) {
        value.SetNumber(*integer);
    } else if (const int32_t* on = SwitchField(p, id)) {
        value.SetBool(*on != 0);
    } else if (const int32_t* choice = ChoiceField(p, id)) {
        // The radio button's table has the same two rows.
        value.SetString(GetPropertyChoiceText(name, *choice).view());
    } else {
        return false;
    }
    return true;
}

// ---- Switch inputs.

bool CNPCheckBox::SendSwitchInput(SwitchInput input) {
    return CNPSwitchControl::OnSwitchInput(input, kSwitchValueName, kSwitchChanged, m_property.switchState, this);
}

void CNPCheckBox::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (SendSwitchInput(SwitchInput::Press)) Invalidate(0);
    CNPControl::OnLButtonDown(flags, x, y);
}

void CNPCheckBox::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (SendSwitchInput(SwitchInput::Release)) Invalidate(0);
    CNPControl::OnLButtonUp(flags, x, y);
}

void CNPCheckBox::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (SendSwitchInput(SwitchInput::Leave)) Invalidate(0);
    CNPControl::OnMouseOut(flags, x, y);
}

void CNPCheckBox::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    // Key repeats arrive while the flag is set and press nothing.
    if (keyCode == static_cast<uint32_t>(platform::vk::kSpace) && m_spaceKey == 0) {
        if (SendSwitchInput(SwitchInput::Press)) Invalidate(0);
        m_spaceKey = 1;
    }
    CNPControl::OnKeyDown(keyCode, repeatCount, flags);
}

void CNPCheckBox::OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    if (keyCode == static_cast<uint32_t>(platform::vk::kSpace) && m_spaceKey != 0) {
        if (SendSwitchInput(SwitchInput::Release)) Invalidate(0);
        m_spaceKey = 0;
    }
    CNPControl::OnKeyUp(keyCode, repeatCount, flags);
}

void CNPCheckBox::OnFocusOut() {
    base::ScopedRef keep(this);
    // Tabbing away with the key held completes the press rather than cancelling it.
    if (m_spaceKey != 0) {
        if (SendSwitchInput(SwitchInput::Release)) Invalidate(0);
        m_spaceKey = 0;
    }
    CNPControl::OnFocusOut();
}
