// CNPLabel: the default record, the property table, properties by name and the class binding
// of the label and the hyperlink.
// Not here: drawing (label_draw.cpp), the hyperlink itself (hyperlink.cpp).
#include "controls/label.h"

#include <utility>

#include "controls/hyperlink.h"
#include "core/object_class_registrations.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "util/double_text.h"
#include "util/global.h"

namespace {

using objects::PropAttr::kAllowEmpty;
using objects::PropType::kBool;
using objects::PropType::kColor;
using objects::PropType::kEnum;
using objects::PropType::kFont;
using objects::PropType::kInteger;
using objects::PropType::kMultiLineString;

constexpr const char16_t* kAlignXChoices = u"LEFT,CENTER,RIGHT";
constexpr const char16_t* kAlignYChoices = u"TOP,CENTER,BOTTOM";
constexpr const char16_t* kBorderStyleChoices = u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2";
constexpr const char16_t* kFillStyleChoices = objects::StyleChoices::kMeterFillStyle;
constexpr const char16_t* kLineChoices = objects::StyleChoices::kLineStyle;
// Hidden and not copied: the margin names only write the paddings.
constexpr uint32_t kMarginAttributes = objects::PropAttr::kNotCopied | objects::PropAttr::kInternal;

constexpr std::array<CNObject::PROPERTYINFO, 27> kLabelRows{{
    {u"Text", u"Text", kMultiLineString, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextLineSpace", kInteger, nullptr, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLineChoices, 1, 1, 0},
    {u"Border", u"BorderStyle", objects::PropType::kBorderStyle, kBorderStyleChoices, 1, 1, 0},
    {u"Border", u"Border3DLight", kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", kColor, nullptr, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kFillStyleChoices, 1, 1, 0},
    {u"Text", u"TextAlignX", kEnum, kAlignXChoices, 1, 1, 0},
    {u"Text", u"TextAlignY", kEnum, kAlignYChoices, 1, 1, 0},
    {u"Text", u"PaddingLeft", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"PaddingRight", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"TextMarginLeft", kInteger, nullptr, 0, 0, kMarginAttributes},
    {u"Text", u"TextMarginRight", kInteger, nullptr, 0, 0, kMarginAttributes},
    {u"Text", u"VerticallWriting", kBool, nullptr, 1, 1, 0},
    {u"Text", u"RightToLeft", kBool, nullptr, 1, 1, 0},
    {u"Text", u"TextBorderColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Text", u"TextBorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Text", u"TextBorderColor2", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Text", u"TextBorderWidth2", kInteger, u",1", 1, 1, 0},
    {u"Text", u"WordBreak", kBool, nullptr, 1, 1, 0},
}};

enum Name {
    kText,
    kTextFont,
    kTextColor,
    kTextLineSpace,
    kBorder,
    kBorderColor,
    kBorderWidth,
    kBorderLine,
    kBorderStyle,
    kBorder3DLight,
    kBorder3DShadow,
    kFill,
    kFillColor,
    kFillStyle,
    kTextAlignX,
    kTextAlignY,
    kPaddingLeft,
    kPaddingRight,
    kTextMarginLeft,
    kTextMarginRight,
    kVerticallWriting,
    kRightToLeft,
    kTextBorderColor,
    kTextBorderWidth,
    kTextBorderColor2,
    kTextBorderWidth2,
    kWordBreak,
    kAlpha,
    kAngle,
    kPaddingTop,
    kPaddingBottom,
    kNameCount
};
constexpr auto kNames = objects::MakeNameIndex<Name>({{kText, u"Text"},
                                                      {kTextFont, u"TextFont"},
                                                      {kTextColor, u"TextColor"},
                                                      {kTextLineSpace, u"TextLineSpace"},
                                                      {kBorder, u"Border"},
                                                      {kBorderColor, u"BorderColor"},
                                                      {kBorderWidth, u"BorderWidth"},
                                                      {kBorderLine, u"BorderLine"},
                                                      {kBorderStyle, u"BorderStyle"},
                                                      {kBorder3DLight, u"Border3DLight"},
                                                      {kBorder3DShadow, u"Border3DShadow"},
                                                      {kFill, u"Fill"},
                                                      {kFillColor, u"FillColor"},
                                                      {kFillStyle, u"FillStyle"},
                                                      {kTextAlignX, u"TextAlignX"},
                                                      {kTextAlignY, u"TextAlignY"},
                                                      {kPaddingLeft, u"PaddingLeft"},
                                                      {kPaddingRight, u"PaddingRight"},
                                                      {kTextMarginLeft, u"TextMarginLeft"},
                                                      {kTextMarginRight, u"TextMarginRight"},
                                                      {kVerticallWriting, u"VerticallWriting"},
                                                      {kRightToLeft, u"RightToLeft"},
                                                      {kTextBorderColor, u"TextBorderColor"},
                                                      {kTextBorderWidth, u"TextBorderWidth"},
                                                      {kTextBorderColor2, u"TextBorderColor2"},
                                                      {kTextBorderWidth2, u"TextBorderWidth2"},
                                                      {kWordBreak, u"WordBreak"},
                                                      {kAlpha, u"Alpha"},
                                                      {kAngle, u"Angle"},
                                                      {kPaddingTop, u"PaddingTop"},
                                                      {kPaddingBottom, u"PaddingBottom"}});
static_assert(kNames.size() == kNameCount);

// The placement.s fields by id (all integers): set as truncated numbers, booleans or choices.
template <typename L>
auto PlacementInteger(L& l, int id) -> decltype(&l.paddingLeft) {
    switch (id) {
        case kPaddingLeft:
        case kTextMarginLeft:
            return &l.paddingLeft;
        case kPaddingTop:
            return &l.paddingTop;
        case kPaddingRight:
        case kTextMarginRight:
            return &l.paddingRight;
        case kPaddingBottom:
            return &l.paddingBottom;
        default:
            return nullptr;
    }
}

template <typename L>
auto PlacementBool(L& l, int id) -> decltype(&l.wordBreak) {
    switch (id) {
        case kWordBreak:
            return &l.wordBreak;
        case kVerticallWriting:
            return &l.verticallWriting;
        case kRightToLeft:
            return &l.rightToLeft;
        default:
            return nullptr;
    }
}

template <typename L>
auto PlacementChoice(L& l, int id) -> decltype(&l.textAlignX) {
    switch (id) {
        case kTextAlignX:
            return &l.textAlignX;
        case kTextAlignY:
            return &l.textAlignY;
        default:
            return nullptr;
    }
}

// The integer fields of the look that are set as truncated numbers and read as numbers.
template <typename R>
auto IntegerField(R& p, int id) -> decltype(&p.textLineSpace) {
    switch (id) {
        case kTextLineSpace:
            return &p.textLineSpace;
        case kBorderWidth:
            return &p.border.borderWidth;
        case kTextBorderWidth:
            return &p.textBorderWidth;
        case kTextBorderWidth2:
            return &p.textBorderWidth2;
        default:
            return nullptr;
    }
}

template <typename R>
auto BoolField(R& p, int id) -> decltype(&p.border.border) {
    switch (id) {
        case kBorder:
            return &p.border.border;
        case kFill:
            return &p.fill.fill;
        default:
            return nullptr;
    }
}

template <typename R>
auto ChoiceField(R& p, int id) -> decltype(&p.border.borderLine) {
    return id == kBorderLine ? &p.border.borderLine : nullptr;
}

template <typename R>
auto ColorField(R& p, int id) -> decltype(&p.textColor) {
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
        case kTextBorderColor:
            return &p.textBorderColor;
        case kTextBorderColor2:
            return &p.textBorderColor2;
        default:
            return nullptr;
    }
}

template <typename R>
auto NumberField(R& p, int id) -> decltype(&p.alpha) {
    switch (id) {
        case kAlpha:
            return &p.alpha;
        case kAngle:
            return &p.angle;
        default:
            return nullptr;
    }
}

}  // namespace

namespace controls {

bool BindLabelClasses() {
    const bool label = core::BindObjectClass(u"Label", core::MakeStandardFactory<CNPLabel>);
    const bool link = core::BindObjectClass(u"HyperLink", core::MakeStandardFactory<CNPHyperLink>);
    return label && link;
}

}  // namespace controls

const std::array<CNObject::PROPERTYINFO, CNPLabel::kPropertyCount> CNPLabel::kPropertyTable =
    objects::MakeClassPropertyTable(kLabelRows);

CNPLabel::PROPERTY::PROPERTY() : textColor(objects::ThemeLink(u"@TextColor")) {
    // The label's border is off, though the record's own default is on.
    border.border = 0;
    border.borderColor = objects::ThemeLink(u"@BorderColor");
    fill.fillColor = objects::ThemeLink(u"@FormColor");
}

const CNPLabel::PROPERTY& CNPLabel::DefaultRecord() {
    // Built on first use, so that the theme holders it links to exist by then.
    static const PROPERTY record;
    return record;
}

CNPLabel::PROPERTY& CNPLabel::WritableRecord() {
    if (!m_ownRecord) m_ownRecord = std::make_unique<PROPERTY>(DefaultRecord());
    return *m_ownRecord;
}

CNPLabel::CNPLabel() = default;

platform::String CNPLabel::GetClassName() { return platform::String(u"Label"); }

int32_t CNPLabel::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPLabel::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPLabel::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    const int id = kNames.Find(name);
    if (id < 0) return false;
    SetOwnProperty(id, name, value);
    return true;
}

CNPObject::SweepFetchHint CNPLabel::GetSweepFetchHint() const {
    // The flag and the text's own bytes (its characters when they fit there), which a set compares.
    const char* flag = reinterpret_cast<const char*>(&m_textChanged);
    const char* end = reinterpret_cast<const char*>(&m_text + 1);
    return {flag, static_cast<uint32_t>(end - flag)};
}

objects::PropertyKey CNPLabel::ResolvePropertyKey(std::u16string_view name) {
    if (IsCommonPropertyName(name)) return CNPControl::ResolvePropertyKey(name);
    if (GetPropertyTable() != kPropertyTable.data()) return {};
    const int id = kNames.Find(name);
    if (id < 0) return {};
    return {&kNames, id};
}

bool CNPLabel::SetPropertyByKey(const objects::PropertyKey& key, std::u16string_view name, const CNValue& value) {
    if (key.table != &kNames) return SetPropertyByName(name, value);
    // Of the base's chain only the custom properties can answer a name that is not a common one.
    if (SetCustomPropertyValue(name, value)) {
        Invalidate(0);
        return true;
    }
    // The bound text, the usual set, as SetOwnProperty does it but without the frame the other
    // properties need.
    if (key.id == kText) {
        if (SetTextFrom(value)) Invalidate(0);
        return true;
    }
    SetOwnProperty(key.id, name, value);
    return true;
}

bool CNPLabel::SetTextFrom(const CNValue& value) {
    std::u16string& text = m_text.str();
    // Numbers and texts, what bound tags give, are compared in place and copied into the
    // text's own buffer; an equal text keeps its split lines and layouts.
    std::u16string_view given;
    util::DoubleText number;
    if (value.GetKindAt(0) == CNValue::Kind::Number) {
        given = util::FormatDoubleText(value.GetNumber(0), number);
    } else if (value.IsStringAt(0)) {
        given = *value.GetStringView(0);
    } else {
        platform::String other = value.GetTextOrEmpty(0);
        if (m_text == other) return false;
        m_text = std::move(other);
        m_textChanged = 1;
        return true;
    }
    if (text == given) return false;
    text.assign(given);
    m_textChanged = 1;
    return true;
}

void CNPLabel::SetOwnProperty(int id, std::u16string_view name, const CNValue& value) {
    if (id == kText) {
        if (SetTextFrom(value)) Invalidate(0);
        return;
    }
    platform::String text = value.GetTextOrEmpty(0);
    if (int8_t* choice = PlacementChoice(m_placement, id)) {
        *choice = static_cast<int8_t>(GetPropertyChoiceIndex(name, text.view()));
    } else if (int8_t* flag = PlacementBool(m_placement, id)) {
        *flag = value.GetBool(0) ? 1 : 0;
    } else if (int32_t* integer = PlacementInteger(m_placement, id)) {
        *integer = CQGlobal::DoubleToLong(value.GetNumber(0));
    } else {
        SetRecordProperty(id, name, text, value);
    }
    Invalidate(0);
}

void CNPLabel::SetRecordProperty(int id, std::u16string_view name, const platform::String& text, const CNValue& value) {
    PROPERTY& p = WritableRecord();
    if (int32_t* choice = ChoiceField(p, id)) {
        *choice = GetPropertyChoiceIndex(name, text.view());
    } else if (int32_t* flag = BoolField(p, id)) {
        *flag = value.GetBool(0) ? 1 : 0;
    } else if (int32_t* integer = IntegerField(p, id)) {
        *integer = CQGlobal::DoubleToLong(value.GetNumber(0));
    } else if (double* number = NumberField(p, id)) {
        *number = value.GetNumber(0);
    } else if (CNThemeColor* color = ColorField(p, id)) {
        color->ParseText(text);
    } else if (id == kTextFont) {
        platform::FontRecord font;
        CQGlobal::ParseFontSpec(font, text);
        p.textFont.SetLogFont(font);
    } else if (id == kBorderStyle) {
        p.border.borderStyle.SetText(text);
    } else if (id == kFillStyle) {
        const int32_t position = GetPropertyChoiceIndex(name, text.view());
        p.fill.fillStyle.patterned = position > 0 ? 1 : 0;
        p.fill.fillStyle.pattern = position > 0 ? position - 1 : 0;
    }
}

bool CNPLabel::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

bool CNPLabel::SetsCommonThenRepaints(int32_t) const { return typeid(*this) == typeid(CNPLabel); }

const std::type_info& CNPLabel::CommonChainClass() const { return typeid(CNPLabel); }

bool CNPLabel::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const int id = kNames.Find(name);
    return id >= 0 && GetOwnProperty(mode, id, name, value);
}

bool CNPLabel::GetPropertyWithKey(const objects::PropertyKey& key, std::u16string_view name, CNValue& value) {
    if (key.table != &kNames) return CNPControl::GetPropertyWithKey(key, name, value);
    // As for the setter: of the base's chain only the custom properties answer such a name.
    if (GetCustomPropertyValue(name, value)) return true;
    return GetOwnProperty(kPropertyCurrent, key.id, name, value);
}

bool CNPLabel::GetOwnProperty(int32_t mode, int id, std::u16string_view name, CNValue& value) {
    // The margin names only write.
    if (id == kTextMarginLeft || id == kTextMarginRight) return false;
    const bool current = mode == kPropertyCurrent;
    static const PLACEMENT kDefaultPlacement;
    const PLACEMENT& l = current ? m_placement : kDefaultPlacement;
    const PROPERTY& p = current ? GetRecord() : DefaultRecord();
    if (const int8_t* choice = PlacementChoice(l, id)) {
        value.SetString(GetPropertyChoiceText(name, *choice).view());
    } else if (const int8_t* flag = PlacementBool(l, id)) {
        value.SetBool(*flag ? 1 : 0);
    } else if (const int32_t* integer = PlacementInteger(l, id)) {
        value.SetNumber(*integer);
    } else if (const int32_t* borderLine = ChoiceField(p, id)) {
        value.SetString(GetPropertyChoiceText(name, *borderLine).view());
    } else if (const int32_t* on = BoolField(p, id)) {
        value.SetBool(*on ? 1 : 0);
    } else if (const int32_t* number = IntegerField(p, id)) {
        value.SetNumber(*number);
    } else if (const double* real = NumberField(p, id)) {
        value.SetNumber(*real);
    } else if (const CNThemeColor* color = ColorField(p, id)) {
        value.SetString(color->GetText().view());
    } else if (id == kText) {
        value.SetString(current ? m_text.view() : std::u16string_view(kDefaultText));
    } else if (id == kTextFont) {
        value.SetString(CQGlobal::FormatFontSpec(p.textFont.logFont).view());
    } else if (id == kBorderStyle) {
        value.SetString(p.border.borderStyle.GetText().view());
    } else {
        value.SetString(p.fill.fillStyle.GetText(kFillStyleChoices).view());
    }
    return true;
}
