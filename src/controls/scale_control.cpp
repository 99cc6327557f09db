// CNPScaleControl and its two registered variants: the default record, the three property
// tables, the properties by name, the marker texts and the class binding.
// Not here: the drawing (scale_control_draw.cpp).
#include "controls/scale_control.h"

#include <algorithm>

#include "core/object_class_registrations.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/style_fields.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using Info = CNObject::PROPERTYINFO;

constexpr const char16_t* kHMarkerChoices = u"LOWER,CENTER,UPPER";
constexpr const char16_t* kVMarkerChoices = u"LEFT,CENTER,RIGHT";
constexpr const char16_t* kHTextChoices = u"LOWER,UPPER";
constexpr const char16_t* kVTextChoices = u"LEFT,RIGHT";
constexpr const char16_t* kBaseMarkerChoices = u"POS1,POS2,POS3";
constexpr const char16_t* kBaseTextChoices = u"POS1,POS2";
constexpr const char16_t* kBaseOrientationChoices = u"VERTICAL,HORIZONTAL";

// The scale's rows of a registered class; only the two choice lists differ between them.
constexpr std::array<Info, 23> ScaleRows(const char16_t* markerChoices, const char16_t* textChoices) {
    return {{
        {u"Value", u"Value1", kNumber, nullptr, 1, 1, 0},
        {u"Value", u"Value2", kNumber, nullptr, 1, 1, 0},
        {u"Value", u"NumberFormat", kNumberFormat, nullptr, 1, 1, 0},
        {u"Value", u"Decimal", kInteger, nullptr, 1, 1, 0},
        {u"BarLine", u"ShowBarLine", kBool, nullptr, 1, 1, 0},
        {u"BarLine", u"BarLineColor", kColor, nullptr, 1, 1, 0},
        {u"BarLine", u"BarLineWidth", kInteger, nullptr, 1, 1, 0},
        {u"Marker", u"MarkerPosition", kEnum, markerChoices, 1, 1, 0},
        {u"MajorMarker", u"ShowMajorMarker", kBool, nullptr, 1, 1, 0},
        {u"MajorMarker", u"ShowMajorText", kBool, nullptr, 1, 1, 0},
        {u"MajorMarker", u"MajorDivisions", kInteger, nullptr, 1, 1, 0},
        {u"MajorMarker", u"MajorMarkerWidth", kInteger, nullptr, 1, 1, 0},
        {u"MajorMarker", u"MajorMarkerColor", kColor, nullptr, 1, 1, 0},
        {u"MinorMarker", u"ShowMinorMarker", kBool, nullptr, 1, 1, 0},
        {u"MinorMarker", u"ShowMinorText", kBool, nullptr, 1, 1, 0},
        {u"MinorMarker", u"MinorDivisions", kInteger, nullptr, 1, 1, 0},
        {u"MinorMarker", u"MinorMarkerColor", kColor, nullptr, 1, 1, 0},
        {u"MinorMarker", u"MinorMarkerWidth", kInteger, nullptr, 1, 1, 0},
        {u"MinorMarker", u"MinorMarkerRatio", kNumber, nullptr, 1, 1, 0},
        {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
        {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
        {u"Text", u"TextSpacing", kInteger, nullptr, 1, 1, 0},
        {u"Text", u"TextPosition", kEnum, textChoices, 1, 1, 0},
    }};
}

// The base class's rows: the same, with neutral choice lists and the orientation row.
constexpr std::array<Info, 24> BaseRows() {
    const std::array<Info, 23> rows = ScaleRows(kBaseMarkerChoices, kBaseTextChoices);
    std::array<Info, 24> all{};
    for (size_t i = 0; i < rows.size(); ++i) all[i] = rows[i];
    all[23] = {u"Position", u"Orientation", kEnum, kBaseOrientationChoices, 1, 1, 0};
    return all;
}

enum ScaleName {
    kOrientation,
    kMarkerPosition,
    kTextPosition,
    kShowBarLine,
    kShowMajorMarker,
    kShowMinorMarker,
    kShowMajorText,
    kShowMinorText,
    kValue1,
    kValue2,
    kMinorMarkerRatio,
    kDecimal,
    kMajorDivisions,
    kMinorDivisions,
    kBarLineWidth,
    kMajorMarkerWidth,
    kMinorMarkerWidth,
    kTextSpacing,
    kBarLineColor,
    kMajorMarkerColor,
    kMinorMarkerColor,
    kTextColor,
    kTextFont,
    kNumberFormatName,
    kScaleNameCount
};
constexpr auto kScaleNames = objects::MakeNameIndex<ScaleName>({{kOrientation, u"Orientation"},
                                                                {kMarkerPosition, u"MarkerPosition"},
                                                                {kTextPosition, u"TextPosition"},
                                                                {kShowBarLine, u"ShowBarLine"},
                                                                {kShowMajorMarker, u"ShowMajorMarker"},
                                                                {kShowMinorMarker, u"ShowMinorMarker"},
                                                                {kShowMajorText, u"ShowMajorText"},
                                                                {kShowMinorText, u"ShowMinorText"},
                                                                {kValue1, u"Value1"},
                                                                {kValue2, u"Value2"},
                                                                {kMinorMarkerRatio, u"MinorMarkerRatio"},
                                                                {kDecimal, u"Decimal"},
                                                                {kMajorDivisions, u"MajorDivisions"},
                                                                {kMinorDivisions, u"MinorDivisions"},
                                                                {kBarLineWidth, u"BarLineWidth"},
                                                                {kMajorMarkerWidth, u"MajorMarkerWidth"},
                                                                {kMinorMarkerWidth, u"MinorMarkerWidth"},
                                                                {kTextSpacing, u"TextSpacing"},
                                                                {kBarLineColor, u"BarLineColor"},
                                                                {kMajorMarkerColor, u"MajorMarkerColor"},
                                                                {kMinorMarkerColor, u"MinorMarkerColor"},
                                                                {kTextColor, u"TextColor"},
                                                                {kTextFont, u"TextFont"},
                                                                {kNumberFormatName, u"NumberFormat"}});
static_assert(kScaleNames.size() == kScaleNameCount);

template <typename R>
auto BoolField(R& p, int id) -> decltype(&p.showBarLine) {
    switch (id) {
        case kShowBarLine:
            return &p.showBarLine;
        case kShowMajorMarker:
            return &p.showMajorMarker;
        case kShowMinorMarker:
            return &p.showMinorMarker;
        case kShowMajorText:
            return &p.showMajorText;
        case kShowMinorText:
            return &p.showMinorText;
        default:
            return nullptr;
    }
}

template <typename R>
auto NumberField(R& p, int id) -> decltype(&p.value1) {
    switch (id) {
        case kValue1:
            return &p.value1;
        case kValue2:
            return &p.value2;
        case kMinorMarkerRatio:
            return &p.minorMarkerRatio;
        default:
            return nullptr;
    }
}

// The integer fields, the three choice positions among them.
template <typename R>
auto IntegerField(R& p, int id) -> decltype(&p.decimal) {
    switch (id) {
        case kOrientation:
            return &p.orientation;
        case kMarkerPosition:
            return &p.markerPosition;
        case kTextPosition:
            return &p.textPosition;
        case kDecimal:
            return &p.decimal;
        case kMajorDivisions:
            return &p.majorDivisions;
        case kMinorDivisions:
            return &p.minorDivisions;
        case kBarLineWidth:
            return &p.barLineWidth;
        case kMajorMarkerWidth:
            return &p.majorMarkerWidth;
        case kMinorMarkerWidth:
            return &p.minorMarkerWidth;
        case kTextSpacing:
            return &p.textSpacing;
        default:
            return nullptr;
    }
}

template <typename R>
auto ColorField(R& p, int id) -> decltype(&p.textColor) {
    switch (id) {
        case kBarLineColor:
            return &p.barLineColor;
        case kMajorMarkerColor:
            return &p.majorMarkerColor;
        case kMinorMarkerColor:
            return &p.minorMarkerColor;
        case kTextColor:
            return &p.textColor;
        default:
            return nullptr;
    }
}

bool IsChoice(int id) { return id == kOrientation || id == kMarkerPosition || id == kTextPosition; }

}  // namespace

// ---- Tables and the class binding.

const std::array<CNObject::PROPERTYINFO, CNPScaleControl::kBasePropertyCount> CNPScaleControl::kPropertyTable =
    objects::MakeClassPropertyTable(BaseRows());
const std::array<CNObject::PROPERTYINFO, CNPHScaleControl::kPropertyCount> CNPHScaleControl::kPropertyTable =
    objects::MakeClassPropertyTable(ScaleRows(kHMarkerChoices, kHTextChoices));
const std::array<CNObject::PROPERTYINFO, CNPVScaleControl::kPropertyCount> CNPVScaleControl::kPropertyTable =
    objects::MakeClassPropertyTable(ScaleRows(kVMarkerChoices, kVTextChoices));

namespace controls {

bool BindScaleControlClasses() {
    const bool horizontal = core::BindObjectClass(u"HorizontalScale", core::MakeStandardFactory<CNPHScaleControl>);
    const bool vertical = core::BindObjectClass(u"VerticalScale", core::MakeStandardFactory<CNPVScaleControl>);
    return horizontal && vertical;
}

}  // namespace controls

// ---- The record.

CNPScaleControl::PROPERTY::PROPERTY()
    : barLineColor(objects::ThemeLink(u"@BorderColor")),
      majorMarkerColor(objects::ThemeLink(u"@BorderColor")),
      minorMarkerColor(objects::ThemeLink(u"@BorderColor")),
      textColor(objects::ThemeLink(u"@TextColor")),
      numberFormat(u"@NUMBER.1") {}

const CNPScaleControl::PROPERTY& CNPScaleControl::DefaultRecord() {
    // Built on first use rather than at static initialisation, so the theme holders it links
    // to exist by then.
    static const PROPERTY record;
    return record;
}

CNPScaleControl::CNPScaleControl() = default;

platform::String CNPScaleControl::GetClassName() { return platform::String(u"ScaleControl"); }

int32_t CNPScaleControl::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPScaleControl::GetPropertyTable() { return kPropertyTable.data(); }

CNPHScaleControl::CNPHScaleControl() { m_property.orientation = kHorizontal; }

const std::type_info& CNPHScaleControl::CommonChainClass() const { return typeid(CNPHScaleControl); }

platform::String CNPHScaleControl::GetClassName() { return platform::String(u"HorizontalScale"); }

int32_t CNPHScaleControl::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPHScaleControl::GetPropertyTable() { return kPropertyTable.data(); }

CNPVScaleControl::CNPVScaleControl() { m_property.orientation = kVertical; }

const std::type_info& CNPVScaleControl::CommonChainClass() const { return typeid(CNPVScaleControl); }

platform::String CNPVScaleControl::GetClassName() { return platform::String(u"VerticalScale"); }

int32_t CNPVScaleControl::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPVScaleControl::GetPropertyTable() { return kPropertyTable.data(); }

// ---- Properties by name.

bool CNPScaleControl::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetPropertyByName(name, value)) {
        const int id = kScaleNames.Find(name);
        PROPERTY& p = m_property;
        if (IsChoice(id)) {
            *IntegerField(p, id) = GetPropertyChoiceIndex(name, value.GetText(0).view());
        } else if (bool* flag = BoolField(p, id)) {
            *flag = value.GetBool(0) != 0;
        } else if (double* number = NumberField(p, id)) {
            *number = value.GetNumber(0);
        } else if (int32_t* integer = IntegerField(p, id)) {
            *integer = CQGlobal::DoubleToLong(value.GetNumber(0));
        } else if (CNThemeColor* color = ColorField(p, id)) {
            color->ParseText(value.GetText(0));
        } else if (id == kTextFont) {
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, value.GetText(0));
            p.textFont.SetLogFont(font);
        } else if (id == kNumberFormatName) {
            p.numberFormat = value.GetText(0);
        }
    }
    // Whatever the name, the scale repaints and takes it.
    Invalidate(0);
    return true;
}

bool CNPScaleControl::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

bool CNPScaleControl::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const int id = kScaleNames.Find(name);
    if (id < 0) return false;
    const PROPERTY& p = mode == kPropertyCurrent ? m_property : DefaultRecord();
    if (IsChoice(id)) {
        value.SetString(GetPropertyChoiceText(name, *IntegerField(p, id)).view());
    } else if (const bool* flag = BoolField(p, id)) {
        value.SetBool(*flag ? 1 : 0);
    } else if (const double* number = NumberField(p, id)) {
        value.SetNumber(*number);
    } else if (const int32_t* integer = IntegerField(p, id)) {
        value.SetNumber(*integer);
    } else if (const CNThemeColor* color = ColorField(p, id)) {
        value.SetString(color->GetText().view());
    } else if (id == kTextFont) {
        value.SetString(p.textFont.GetText().view());
    } else {
        value.SetString(p.numberFormat.view());
    }
    return true;
}

// ---- Marker texts.

platform::String CNPScaleControl::FormatMarkerText(double value) {
    const int32_t decimals = m_property.decimal;
    platform::String text = FormatNumberByName(value, decimals, m_property.numberFormat.view());
    if (!text.IsEmpty()) return text;
    if (decimals < 0) return platform::Format(u"%f", value);
    return platform::Format(u"%0.*f", decimals, value);
}

int32_t CNPScaleControl::GetMinorStep() const {
    const int32_t major = std::max(m_property.majorDivisions, 1);
    const int32_t minor = std::max(m_property.minorDivisions, 1);
    if (major >= kMaxPositions) return 1;
    return std::min(minor, kMaxPositions / major);
}

int32_t CNPScaleControl::GetPositionCount() const {
    const int32_t major = std::min(std::max(m_property.majorDivisions, 1), kMaxPositions);
    return major * GetMinorStep();
}
