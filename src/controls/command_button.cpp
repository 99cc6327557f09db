// CNPCommandButton: its tables and defaults, properties by name, the switch inputs from mouse and
// keyboard, the B_SWITCH start and the image holder's fetch and hand-back.
// Not here: the drawing (command_button_draw.cpp).
#include "controls/command_button.h"

#include <utility>

#include "base/ref_count.h"
#include "core/object_class_registrations.h"
#include "core/value.h"
#include "objects/event_table.h"
#include "objects/property_name_index.h"
#include "objects/view_connection_point.h"
#include "platform/key_codes.h"
#include "project/image_holder.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::PropAttr::kMainValue;
using SwitchInput = CNPSwitchControl::SwitchInput;

constexpr const char16_t* kPushTypeChoices = u"NONE,MOUSE,VALUE";
constexpr const char16_t* kAlignXChoices = u"LEFT,CENTER,RIGHT";
constexpr const char16_t* kBorderStyleChoices = u"FLAT,3D_FRAME,3D_RAISE1,3D_RAISE2";
constexpr const char16_t* kFillStyleChoices = objects::StyleChoices::kMeterFillStyle;
constexpr const char16_t* kFillTypeChoices = u"NONE,FULL,TOP,BOTTOM,LEFT,RIGHT";
constexpr const char16_t* kImageFileFilter =
    u"Image File,Image Files|*.png; *.jpg; *.jpeg; *.jpe; *.bmp; *.gif|PNG files (*.png)|*.png|JPEG Files (*.jpg; "
    u"*.jpeg; *.jpe)|*.jpg; *.jpeg; *.jpe|Bitmap Files (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif|All Files (*.*)|*.*||";

constexpr std::array<CNObject::PROPERTYINFO, CNPCommandButton::kOwnPropertyCount> kButtonRows{{
    {u"Switch", u"SwitchType", kEnum, CNPSwitchControl::kSwitchTypeChoices, 1, 0, 0},
    {u"Switch", u"SwitchValue", kBool, nullptr, 1, 1, kMainValue},
    {u"Switch", u"PushType", kEnum, kPushTypeChoices, 1, 1, 0},
    {u"Text", u"Text", kMultiLineString, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextLineSpace", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"TextCenterX", kNumber, nullptr, 1, 1, 0},
    {u"Text", u"TextCenterY", kNumber, nullptr, 1, 1, 0},
    {u"Text", u"TextAlignX", kEnum, kAlignXChoices, 1, 1, 0},
    {u"Text", u"TextPaddingLeft", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"TextPaddingRight", kInteger, nullptr, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, objects::StyleChoices::kLineStyle, 1, 1, 0},
    {u"Border", u"Border3DLight", kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderStyle", kBorderStyle, kBorderStyleChoices, 1, 1, 0},
    {u"Border", u"BorderRound", kInteger, u",0", 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kFillStyleChoices, 1, 1, 0},
    {u"Fill", u"FillColorOn", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillType", kEnum, kFillTypeChoices, 1, 1, 0},
    {u"Fill", u"FillSize", kNumber, nullptr, 1, 1, 0},
    {u"Light", u"Light", kBool, nullptr, 1, 1, 0},
    {u"Light", u"LightColorOn", kColor, nullptr, 1, 1, 0},
    {u"Light", u"LightColorOff", kColor, nullptr, 1, 1, 0},
    {u"Light", u"LightValue", kBool, nullptr, 1, 1, 0},
    {u"Light", u"LightLeft", kNumber, nullptr, 1, 1, 0},
    {u"Light", u"LightTop", kNumber, nullptr, 1, 1, 0},
    {u"Light", u"LightRight", kNumber, nullptr, 1, 1, 0},
    {u"Light", u"LightBottom", kNumber, nullptr, 1, 1, 0},
    {u"Image", u"ImageFile", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"ImageColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"ImageLeft", kNumber, nullptr, 1, 1, 0},
    {u"Image", u"ImageTop", kNumber, nullptr, 1, 1, 0},
    {u"Image", u"ImageRight", kNumber, nullptr, 1, 1, 0},
    {u"Image", u"ImageBottom", kNumber, nullptr, 1, 1, 0},
    {u"Image", u"ImageSizeX", kInteger, nullptr, 1, 1, 0},
    {u"Image", u"ImageSizeY", kInteger, nullptr, 1, 1, 0},
}};

enum ButtonName {
    kText,
    kImageFile,
    kDefaultFile,
    kTextFont,
    // Colours.
    kTextColor,
    kBorderColor,
    kBorder3DLight,
    kBorder3DShadow,
    kFillColor,
    kFillColorOn,
    kFillColorPush,
    kFillColorHover,
    kTextColorOn,
    kLightColorOn,
    kLightColorOff,
    kImageColor,
    // Integers.
    kTextLineSpace,
    kBorderWidth,
    kBorderRound,
    kTextPaddingLeft,
    kTextPaddingRight,
    kImageSizeX,
    kImageSizeY,
    // Switches.
    kBorder,
    kLight,
    kLightValue,
    // Doubles.
    kTextCenterX,
    kTextCenterY,
    kFillSize,
    kLightLeft,
    kLightTop,
    kLightRight,
    kLightBottom,
    kImageLeft,
    kImageTop,
    kImageRight,
    kImageBottom,
    // Choice positions.
    kBorderLine,
    kSwitchType,
    kPushType,
    kFillType,
    kTextAlignX,
    // The rest.
    kFillStyle,
    kBorderStyleName,
    kSwitchValue,
    kSwitchValue2,
    kButtonNameCount
};
constexpr auto kButtonNames = objects::MakeNameIndex<ButtonName>({{kText, u"Text"},
                                                                  {kImageFile, u"ImageFile"},
                                                                  {kDefaultFile, u"DefaultFile"},
                                                                  {kTextFont, u"TextFont"},
                                                                  {kTextColor, u"TextColor"},
                                                                  {kBorderColor, u"BorderColor"},
                                                                  {kBorder3DLight, u"Border3DLight"},
                                                                  {kBorder3DShadow, u"Border3DShadow"},
                                                                  {kFillColor, u"FillColor"},
                                                                  {kFillColorOn, u"FillColorOn"},
                                                                  {kFillColorPush, u"FillColorPush"},
                                                                  {kFillColorHover, u"FillColorHover"},
                                                                  {kTextColorOn, u"TextColorOn"},
                                                                  {kLightColorOn, u"LightColorOn"},
                                                                  {kLightColorOff, u"LightColorOff"},
                                                                  {kImageColor, u"ImageColor"},
                                                                  {kTextLineSpace, u"TextLineSpace"},
                                                                  {kBorderWidth, u"BorderWidth"},
                                                                  {kBorderRound, u"BorderRound"},
                                                                  {kTextPaddingLeft, u"TextPaddingLeft"},
                                                                  {kTextPaddingRight, u"TextPaddingRight"},
                                                                  {kImageSizeX, u"ImageSizeX"},
                                                                  {kImageSizeY, u"ImageSizeY"},
                                                                  {kBorder, u"Border"},
                                                                  {kLight, u"Light"},
                                                                  {kLightValue, u"LightValue"},
                                                                  {kTextCenterX, u"TextCenterX"},
                                                                  {kTextCenterY, u"TextCenterY"},
                                                                  {kFillSize, u"FillSize"},
                                                                  {kLightLeft, u"LightLeft"},
                                                                  {kLightTop, u"LightTop"},
                                                                  {kLightRight, u"LightRight"},
                                                                  {kLightBottom, u"LightBottom"},
                                                                  {kImageLeft, u"ImageLeft"},
                                                                  {kImageTop, u"ImageTop"},
                                                                  {kImageRight, u"ImageRight"},
                                                                  {kImageBottom, u"ImageBottom"},
                                                                  {kBorderLine, u"BorderLine"},
                                                                  {kSwitchType, u"SwitchType"},
                                                                  {kPushType, u"PushType"},
                                                                  {kFillType, u"FillType"},
                                                                  {kTextAlignX, u"TextAlignX"},
                                                                  {kFillStyle, u"FillStyle"},
                                                                  {kBorderStyleName, u"BorderStyle"},
                                                                  {kSwitchValue, u"SwitchValue"},
                                                                  {kSwitchValue2, u"SwitchValue2"}});
static_assert(kButtonNames.size() == kButtonNameCount);

// The field of each group by name id, of a record or of a read-only record; null for an id
// outside the group.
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
        case kFillColorOn:
            return &p.fillColorOn;
        case kFillColorPush:
            return &p.fillColorPush;
        case kFillColorHover:
            return &p.fillColorHover;
        case kTextColorOn:
            return &p.textColorOn;
        case kLightColorOn:
            return &p.lightColorOn;
        case kLightColorOff:
            return &p.lightColorOff;
        case kImageColor:
            return &p.imageColor;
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
        case kBorderRound:
            return &p.borderRound;
        case kTextPaddingLeft:
            return &p.textPaddingLeft;
        case kTextPaddingRight:
            return &p.textPaddingRight;
        case kImageSizeX:
            return &p.imageSizeX;
        case kImageSizeY:
            return &p.imageSizeY;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* SwitchField(P& p, int id) {
    using Field = decltype(&p.light);
    switch (id) {
        case kBorder:
            return &p.border.border;
        case kLight:
            return &p.light;
        case kLightValue:
            return &p.lightValue;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* NumberField(P& p, int id) {
    using Field = decltype(&p.fillSize);
    switch (id) {
        case kTextCenterX:
            return &p.textCenterX;
        case kTextCenterY:
            return &p.textCenterY;
        case kFillSize:
            return &p.fillSize;
        case kLightLeft:
            return &p.lightLeft;
        case kLightTop:
            return &p.lightTop;
        case kLightRight:
            return &p.lightRight;
        case kLightBottom:
            return &p.lightBottom;
        case kImageLeft:
            return &p.imageLeft;
        case kImageTop:
            return &p.imageTop;
        case kImageRight:
            return &p.imageRight;
        case kImageBottom:
            return &p.imageBottom;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* ChoiceField(P& p, int id) {
    using Field = decltype(&p.pushType);
    switch (id) {
        case kBorderLine:
            return &p.border.borderLine;
        case kSwitchType:
            return &p.switchState.type;
        case kPushType:
            return &p.pushType;
        case kFillType:
            return &p.fillType;
        case kTextAlignX:
            return &p.textAlignX;
        default:
            return Field{nullptr};
    }
}

constexpr std::u16string_view kSwitchValueName = u"SwitchValue";
constexpr std::u16string_view kSwitchChanged = u"OnSwitchChanged";

}  // namespace

namespace controls {

bool BindCommandButtonClass() { return core::BindObjectClass(u"Button", core::MakeStandardFactory<CNPCommandButton>); }

}  // namespace controls

// ---- Tables and defaults.

const std::array<CNObject::PROPERTYINFO, CNPCommandButton::kPropertyCount> CNPCommandButton::kPropertyTable =
    objects::MakeClassPropertyTable(kButtonRows);

CNPCommandButton::PROPERTY::PROPERTY()
    : textColor(objects::ThemeLink(u"@ButtonTextColor")),
      fillColorOn(objects::ThemeLink(u"@ButtonPushColor")),
      fillColorPush(objects::ThemeLink(u"@ButtonPushColor")),
      fillColorHover(objects::ThemeLink(u"@HoverColor")),
      lightColorOn(objects::ThemeLink(u"@LightOnColor")),
      lightColorOff(objects::ThemeLink(u"@LightOffColor")) {
    border.borderColor = objects::ThemeLink(u"@BorderColor");
    border.borderStyle.SetText(platform::String(u"@BorderStyle3"));
    // The fixed part shows until a theme fills the link.
    fill.fillColor = CNThemeColor(0xFF8080u);
    fill.fillColor.ParseText(platform::String(u"@ButtonColor"));
}

const CNPCommandButton::PROPERTY& CNPCommandButton::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNPCommandButton::CNPCommandButton() = default;

platform::String CNPCommandButton::GetClassName() { return platform::String(u"Button"); }

int32_t CNPCommandButton::GetStyleValue(std::u16string_view name) {
    return kButtonNames.Lookup(name) == kBorderStyleName ? m_property.border.borderStyle.GetValue() : 0;
}

int32_t CNPCommandButton::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPCommandButton::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kSwitchChanged.data(), u"value"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPCommandButton::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPCommandButton::GetPropertyTable() { return kPropertyTable.data(); }

// ---- Properties.

bool CNPCommandButton::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    PROPERTY& p = m_property;
    const int id = kButtonNames.Find(name);
    switch (id) {
        case -1:
            return false;
        case kText:
            p.text = value.GetText(0);
            break;
        case kImageFile:
        case kDefaultFile: {
            platform::String file = value.GetText(0);
            if (file.view() != p.imageFile.view()) {
                p.imageFile = std::move(file);
                m_reloadImage = 1;
            }
            break;
        }
        case kTextFont: {
            platform::FontRecord font = p.textFont.logFont;
            CQGlobal::ParseFontSpec(font, value.GetText(0));
            p.textFont.SetLogFont(font);
            break;
        }
        case kFillStyle: {
            const int32_t at = GetPropertyChoiceIndex(name, value.GetText(0).view());
            p.fill.fillStyle = at == 0 ? objects::FillStyleValue{} : objects::FillStyleValue{1, at - 1};
            break;
        }
        case kBorderStyleName:
            p.border.borderStyle.SetText(value.GetText(0));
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
            } else if (double* number = NumberField(p, id)) {
                *number = value.GetNumber(0);
            } else if (int32_t* choice = ChoiceField(p, id)) {
                *choice = GetPropertyChoiceIndex(name, value.GetText(0).view());
            }
            break;
    }
    Invalidate(0);
    return true;
}

bool CNPCommandButton::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPCommandButton::CommonChainClass() const { return typeid(CNPCommandButton); }

bool CNPCommandButton::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    const PROPERTY& p = current ? m_property : DefaultProperty();
    const int id = kButtonNames.Find(name);
    switch (id) {
        case -1:
        case kDefaultFile:
            return false;
        case kText:
            if (!current && GetClassName() == u"ToggleButton") {
                value.SetString(u"Toggle Button");
            } else {
                value.SetString(p.text.view());
            }
            return true;
        case kImageFile:
            value.SetString(p.imageFile.view());
            return true;
        case kTextFont:
            value.SetString(p.textFont.GetText().view());
            return true;
        case kFillStyle:
            value.SetString(p.fill.fillStyle.GetText(kFillStyleChoices).view());
            return true;
        case kBorderStyleName:
            value.SetString(p.border.borderStyle.ToString().view());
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
    } else if (const double* number = NumberField(p, id)) {
        value.SetNumber(*number);
    } else if (const int32_t* choice = ChoiceField(p, id)) {
        value.SetString(GetPropertyChoiceText(name, *choice).view());
    } else {
        return false;
    }
    return true;
}

// ---- Switch inputs.

bool CNPCommandButton::SendSwitchInput(SwitchInput input) {
    return CNPSwitchControl::OnSwitchInput(input, kSwitchValueName, kSwitchChanged, m_property.switchState, this);
}

void CNPCommandButton::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (SendSwitchInput(SwitchInput::Press)) Invalidate(0);
    CNPControl::OnLButtonDown(flags, x, y);
}

void CNPCommandButton::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (SendSwitchInput(SwitchInput::Release)) Invalidate(0);
    CNPControl::OnLButtonUp(flags, x, y);
}

void CNPCommandButton::OnMouseIn(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (m_property.fillColorHover.GetColor() != CNThemeColor::kNoColor) Invalidate(0);
    CNPControl::OnMouseIn(flags, x, y);
}

void CNPCommandButton::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    const bool repaint = SendSwitchInput(SwitchInput::Leave);
    if (repaint || m_property.fillColorHover.GetColor() != CNThemeColor::kNoColor) Invalidate(0);
    CNPControl::OnMouseOut(flags, x, y);
}

void CNPCommandButton::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    // Key repeats arrive while the flag is set and press nothing.
    if (keyCode == static_cast<uint32_t>(platform::vk::kSpace) && m_spaceKey == 0) {
        if (SendSwitchInput(SwitchInput::Press)) Invalidate(0);
        m_spaceKey = 1;
    }
    CNPControl::OnKeyDown(keyCode, repeatCount, flags);
}

void CNPCommandButton::OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    if (keyCode == static_cast<uint32_t>(platform::vk::kSpace) && m_spaceKey != 0) {
        if (SendSwitchInput(SwitchInput::Release)) Invalidate(0);
        m_spaceKey = 0;
    }
    CNPControl::OnKeyUp(keyCode, repeatCount, flags);
}

void CNPCommandButton::OnFocusOut() {
    base::ScopedRef keep(this);
    // Tabbing away with the key held completes the press rather than cancelling it.
    if (m_spaceKey != 0) {
        if (SendSwitchInput(SwitchInput::Release)) Invalidate(0);
        m_spaceKey = 0;
    }
    CNPControl::OnFocusOut();
}

// ---- Lifecycle.

void CNPCommandButton::OnBeforeInitialize() {
    CNPControl::OnBeforeInitialize();
    if (IsDesignMode() || m_property.switchState.type != CNPSwitchControl::B_SWITCH) return;
    // Events are held back only for this write; a project that switched them off keeps them off.
    const bool events = IsEnabledEvent();
    SetEnabledEvent(false);
    SetProperty(kSwitchValueName, CNValue(true));
    SetEnabledEvent(events);
}

void CNPCommandButton::OnTerminateHook() {
    CNPControl::OnTerminateHook();
    ReleaseImage();
    m_reloadImage = 0;
}

// ---- The image.

void CNPCommandButton::ReleaseImage() {
    if (m_imageHolder == nullptr) return;
    CNImageHolder* holder = m_imageHolder;
    m_imageHolder = nullptr;
    CNPViewConnectionPoint* host = GetView();
    if (!host || !host->ReleaseImage(holder)) holder->Release();
}

void CNPCommandButton::FetchImage() {
    if (m_reloadImage == 0) return;
    ReleaseImage();
    if (!m_property.imageFile.IsEmpty()) {
        if (CNPViewConnectionPoint* host = GetView()) {
            m_imageHolder = host->GetImage(host->ResolveFilePath(m_property.imageFile.view(), 0).view());
            if (m_imageHolder) m_imageHolder->EnsureLoaded();
        }
    }
    m_reloadImage = 0;
}
