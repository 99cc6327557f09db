// CNPSliderControl and its two orientation classes: tables, value rules, properties by name,
// the hit test and the mouse handling of a drag. Not here: the drawing (slider_drawing.cpp).
#include "controls/slider_control.h"

#include <algorithm>
#include <cmath>

#include "core/object_class_registrations.h"
#include "core/value.h"
#include "objects/event_table.h"
#include "objects/property_name_index.h"
#include "objects/style_fields.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::PropAttr::kMainValue;

constexpr const char16_t* kSliderTypeChoices = u"CONTINUOUS,DISCRETE_NEXT,DISCRETE_NEAR";
constexpr const char16_t* kMouseAreaChoices = u"NONE,ALL,TRACKER";
constexpr const char16_t* kTrackerTypeChoices =
    u"BLOCK,ARROW_UP,ARROW_DOWN,POINTBLOCK_UP,POINTBLOCK_DOWN,ARROW_LEFT,ARROW_RIGHT,POINTBLOCK_LEFT,POINTBLOCK_RIGHT";
constexpr const char16_t* kHorizontalPositions = u"LOWER,CENTER,UPPER";
constexpr const char16_t* kVerticalPositions = u"LEFT,CENTER,RIGHT";
constexpr const char16_t* kBasePositions = u"POS1,POS2,POS3";

constexpr size_t kOwnRowCount = 25;

// The slider's own rows; only the two position rows differ between the tables.
constexpr std::array<CNObject::PROPERTYINFO, kOwnRowCount> OwnRows(const char16_t* positions) {
    return {{
        {u"Value", u"Value", kNumber, nullptr, 1, 1, kMainValue},
        {u"Value", u"Max", kNumber, nullptr, 1, 1, 0},
        {u"Value", u"Min", kNumber, nullptr, 1, 1, 0},
        {u"Value", u"FinalValue", kNumber, nullptr, 1, 1, kMainValue},
        {u"Slider", u"SliderType", kEnum, kSliderTypeChoices, 1, 1, 0},
        {u"Slider", u"MouseArea", kEnum, kMouseAreaChoices, 1, 1, 0},
        {u"Slider", u"Divisions", kInteger, nullptr, 1, 1, 0},
        {u"Tracker", u"ShowTracker", kBool, nullptr, 1, 1, 0},
        {u"Tracker", u"TrackerType", kEnum, kTrackerTypeChoices, 1, 1, 0},
        {u"Tracker", u"TrackerWidth1", kInteger, nullptr, 1, 1, 0},
        {u"Tracker", u"TrackerWidth2", kInteger, nullptr, 1, 1, 0},
        {u"Tracker", u"TrackerColor", kColor, nullptr, 1, 1, 0},
        {u"Tracker", u"TrackerSpacing", kInteger, nullptr, 1, 1, 0},
        {u"Marker", u"ShowMarker", kBool, nullptr, 1, 1, 0},
        {u"Marker", u"MarkerLength", kInteger, nullptr, 1, 1, 0},
        {u"Marker", u"MarkerWidth", kInteger, nullptr, 1, 1, 0},
        {u"Marker", u"MarkerColor", kColor, nullptr, 1, 1, 0},
        {u"BarLine", u"ShowBarLine", kBool, nullptr, 1, 1, 0},
        {u"BarLine", u"BarLineColor1", kColor, nullptr, 1, 1, 0},
        {u"BarLine", u"BarLineColor2", kColor, nullptr, 1, 1, 0},
        {u"BarLine", u"BarLineWidth", kInteger, nullptr, 1, 1, 0},
        {u"BarLine", u"BarLineBorderWidth", kInteger, nullptr, 1, 1, 0},
        {u"BarLine", u"BarLineBorderColor", kColor, nullptr, 1, 1, kAllowEmpty},
        {u"Tracker", u"TrackerPosition", kEnum, positions, 1, 1, 0},
        {u"Marker", u"MarkerPosition", kEnum, positions, 1, 1, 0},
    }};
}

constexpr std::array<CNObject::PROPERTYINFO, kOwnRowCount + 1> BaseOwnRows() {
    std::array<CNObject::PROPERTYINFO, kOwnRowCount + 1> rows{};
    const auto own = OwnRows(kBasePositions);
    for (size_t i = 0; i < kOwnRowCount; ++i) rows[i] = own[i];
    rows[kOwnRowCount] = {u"Slider", u"Orientation", kEnum, u"HORIZONTAL,VERTICAL", 1, 1, 0};
    return rows;
}

enum SliderName {
    kValueName,
    kFinalValueName,
    kValue2Name,
    kMaxName,
    kMinName,
    kOrientationName,
    kSliderTypeName,
    kMouseAreaName,
    kTrackerTypeName,
    kTrackerPositionName,
    kMarkerPositionName,
    kDivisionsName,
    kTrackerWidth1Name,
    kTrackerWidth2Name,
    kTrackerSpacingName,
    kMarkerLengthName,
    kMarkerWidthName,
    kBarLineWidthName,
    kBarLineBorderWidthName,
    kShowTrackerName,
    kShowMarkerName,
    kShowBarLineName,
    kTrackerColorName,
    kMarkerColorName,
    kBarLineColor1Name,
    kBarLineColor2Name,
    kBarLineBorderColorName,
    kSliderNameCount
};
constexpr auto kSliderNames = objects::MakeNameIndex<SliderName>({{kValueName, u"Value"},
                                                                  {kFinalValueName, u"FinalValue"},
                                                                  {kValue2Name, u"Value2"},
                                                                  {kMaxName, u"Max"},
                                                                  {kMinName, u"Min"},
                                                                  {kOrientationName, u"Orientation"},
                                                                  {kSliderTypeName, u"SliderType"},
                                                                  {kMouseAreaName, u"MouseArea"},
                                                                  {kTrackerTypeName, u"TrackerType"},
                                                                  {kTrackerPositionName, u"TrackerPosition"},
                                                                  {kMarkerPositionName, u"MarkerPosition"},
                                                                  {kDivisionsName, u"Divisions"},
                                                                  {kTrackerWidth1Name, u"TrackerWidth1"},
                                                                  {kTrackerWidth2Name, u"TrackerWidth2"},
                                                                  {kTrackerSpacingName, u"TrackerSpacing"},
                                                                  {kMarkerLengthName, u"MarkerLength"},
                                                                  {kMarkerWidthName, u"MarkerWidth"},
                                                                  {kBarLineWidthName, u"BarLineWidth"},
                                                                  {kBarLineBorderWidthName, u"BarLineBorderWidth"},
                                                                  {kShowTrackerName, u"ShowTracker"},
                                                                  {kShowMarkerName, u"ShowMarker"},
                                                                  {kShowBarLineName, u"ShowBarLine"},
                                                                  {kTrackerColorName, u"TrackerColor"},
                                                                  {kMarkerColorName, u"MarkerColor"},
                                                                  {kBarLineColor1Name, u"BarLineColor1"},
                                                                  {kBarLineColor2Name, u"BarLineColor2"},
                                                                  {kBarLineBorderColorName, u"BarLineBorderColor"}});
static_assert(kSliderNames.size() == kSliderNameCount);

// The choice-position fields, the plain integer fields, the switches and the colours by name,
// of a record or of a read-only record.
template <typename P>
auto* ChoiceField(P& p, int id) {
    using Field = decltype(&p.Orientation);
    switch (id) {
        case kOrientationName:
            return &p.Orientation;
        case kSliderTypeName:
            return &p.SliderType;
        case kMouseAreaName:
            return &p.MouseArea;
        case kTrackerTypeName:
            return &p.TrackerType;
        case kTrackerPositionName:
            return &p.TrackerPosition;
        case kMarkerPositionName:
            return &p.MarkerPosition;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* IntegerField(P& p, int id) {
    using Field = decltype(&p.Divisions);
    switch (id) {
        case kDivisionsName:
            return &p.Divisions;
        case kTrackerWidth1Name:
            return &p.TrackerWidth1;
        case kTrackerWidth2Name:
            return &p.TrackerWidth2;
        case kTrackerSpacingName:
            return &p.TrackerSpacing;
        case kMarkerLengthName:
            return &p.MarkerLength;
        case kMarkerWidthName:
            return &p.MarkerWidth;
        case kBarLineWidthName:
            return &p.BarLineWidth;
        case kBarLineBorderWidthName:
            return &p.BarLineBorderWidth;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* SwitchField(P& p, int id) {
    using Field = decltype(&p.ShowTracker);
    switch (id) {
        case kShowTrackerName:
            return &p.ShowTracker;
        case kShowMarkerName:
            return &p.ShowMarker;
        case kShowBarLineName:
            return &p.ShowBarLine;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* ColorField(P& p, int id) {
    using Field = decltype(&p.TrackerColor);
    switch (id) {
        case kTrackerColorName:
            return &p.TrackerColor;
        case kMarkerColorName:
            return &p.MarkerColor;
        case kBarLineColor1Name:
            return &p.BarLineColor1;
        case kBarLineColor2Name:
            return &p.BarLineColor2;
        case kBarLineBorderColorName:
            return &p.BarLineBorderColor;
        default:
            return Field{nullptr};
    }
}

constexpr std::u16string_view kValueChanged = u"OnValueChanged";
constexpr std::u16string_view kFinalValueChanged = u"OnFinalValueChanged";

bool Contains(const platform::Rect& rect, const platform::Point& point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

namespace controls {

bool BindSliderControlClasses() {
    const bool horizontal = core::BindObjectClass(u"HorizontalSlider", core::MakeStandardFactory<CNPHSliderControl>);
    const bool vertical = core::BindObjectClass(u"VerticalSlider", core::MakeStandardFactory<CNPVSliderControl>);
    return horizontal && vertical;
}

}  // namespace controls

// ---- Tables.

const std::array<CNObject::PROPERTYINFO, CNPSliderControl::kBasePropertyCount> CNPSliderControl::kBasePropertyTable =
    objects::MakeClassPropertyTable(BaseOwnRows());
const std::array<CNObject::PROPERTYINFO, CNPSliderControl::kPropertyCount> CNPHSliderControl::kPropertyTable =
    objects::MakeClassPropertyTable(OwnRows(kHorizontalPositions));
const std::array<CNObject::PROPERTYINFO, CNPSliderControl::kPropertyCount> CNPVSliderControl::kPropertyTable =
    objects::MakeClassPropertyTable(OwnRows(kVerticalPositions));

CNPSliderControl::PROPERTY::PROPERTY()
    : TrackerColor(objects::ThemeLink(u"@MeterBackColor")),
      MarkerColor(objects::ThemeLink(u"@MeterBackColor")),
      BarLineColor1(objects::ThemeLink(u"@ValueColor")),
      BarLineColor2(objects::ThemeLink(u"@MeterBackColor")),
      BarLineBorderColor(objects::ThemeLink(u"@BorderColor")) {}

const CNPSliderControl::PROPERTY& CNPSliderControl::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNPSliderControl::CNPSliderControl() = default;

platform::String CNPSliderControl::GetClassName() { return platform::String(u"SliderControl"); }

int32_t CNPSliderControl::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPSliderControl::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kValueChanged.data(), u"value"},
                                         {u"Control", kFinalValueChanged.data(), u"value"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPSliderControl::GetPropertyTableSize() { return static_cast<int32_t>(kBasePropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPSliderControl::GetPropertyTable() { return kBasePropertyTable.data(); }

platform::Rect CNPSliderControl::UnionRect(const platform::Rect& a, const platform::Rect& b) {
    if (b.IsEmpty()) return a;
    if (a.IsEmpty()) return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// ---- The range.

double CNPSliderControl::RangeLow() const { return std::min(m_property.Min, m_property.Max); }

double CNPSliderControl::RangeHigh() const { return std::max(m_property.Min, m_property.Max); }

double CNPSliderControl::ClampToRange(double value) const {
    if (value > RangeHigh()) return RangeHigh();
    if (value < RangeLow()) return RangeLow();
    return value;
}

bool CNPSliderControl::IsInRange(double value) const { return value >= RangeLow() && value <= RangeHigh(); }

void CNPSliderControl::KeepValuesInRange() {
    if (!IsInRange(m_property.Value)) {
        m_property.Value = ClampToRange(m_property.Value);
        OnPropertyChanged(u"Value");
    }
    if (!IsInRange(m_property.FinalValue)) {
        m_property.FinalValue = ClampToRange(m_property.FinalValue);
        OnPropertyChanged(u"FinalValue");
    }
}

// ---- Values.

void CNPSliderControl::SetValue(double value, bool final) {
    if (std::isnan(value)) return;
    value = ClampToRange(value);
    if (value != m_property.Value) {
        const double before = m_property.Value;
        m_property.Value = value;
        CNValue argument(value);
        CallEvent(kValueChanged, {&argument});
        // The handler may have set the value back.
        if (m_property.Value != before) OnPropertyChanged(u"Value");
    }
    if (final && value != m_property.FinalValue) {
        const double previous = m_property.FinalValue;
        m_property.FinalValue = value;
        CNValue newValue(value);
        CNValue oldValue(previous);
        CallEvent(kFinalValueChanged, {&newValue, &oldValue});
        if (m_property.FinalValue != previous) OnPropertyChanged(u"FinalValue");
    }
}

double CNPSliderControl::ValueFromPoint(int32_t x, int32_t y) {
    const PROPERTY& p = m_property;
    if (p.Min == p.Max) return p.Max;
    const platform::Rect rect = GetViewRect();
    const double span = p.Max - p.Min;
    const double extent = p.Orientation == 0 ? static_cast<double>(rect.Width()) : static_cast<double>(rect.Height());
    // A rectangle without extent along the bar maps no point; the slider stays where it is.
    if (extent == 0.0) return ClampToRange(p.Value);
    const double offset = p.Orientation == 0 ? static_cast<double>(int64_t{x} - rect.left)
                                             : static_cast<double>(int64_t{rect.bottom} - y);
    const double t = offset * span / extent;
    const double step = span / p.Divisions;
    double result = p.Min + t;
    if (p.SliderType == kDiscreteNext) {
        // Measured toward Max, so that a range whose Min lies above Max steps the same way.
        const double ahead = (p.Min + t - p.Value) * (step > 0 ? 1.0 : -1.0);
        const double half = std::fabs(step) / 2;
        result = ahead > half ? p.Value + step : ahead < -half ? p.Value - step : p.Value;
    } else if (p.SliderType == kDiscreteNear) {
        const double i = std::trunc(t / step);
        const double lo = i * step;
        const double hi = (i + 1) * step;
        result = p.Min + (std::fabs(t - lo) < std::fabs(hi - t) ? lo : hi);
    }
    return ClampToRange(result);
}

void CNPSliderControl::HoldInputBinds(bool hold) { SetState(hold, kStateUserOperation); }

// ---- Properties.

bool CNPSliderControl::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    PROPERTY& p = m_property;
    const int id = kSliderNames.Find(name);
    switch (id) {
        case kValueName:
        case kFinalValueName:
        case kValue2Name: {
            const double number = value.GetNumber(0);
            if (!IsInRange(number)) break;
            p.Value = number;
            p.FinalValue = number;
            // Each name gives the notice of its twin; SetProperty gives the name's own.
            if (id == kValueName) OnPropertyChanged(u"FinalValue");
            if (id == kFinalValueName) OnPropertyChanged(u"Value");
            break;
        }
        case kMaxName:
        case kMinName: {
            const double number = value.GetNumber(0);
            // A NaN or infinite bound would make every computed value NaN.
            if (!std::isfinite(number)) break;
            (id == kMaxName ? p.Max : p.Min) = number;
            KeepValuesInRange();
            break;
        }
        default:
            if (int32_t* field = ChoiceField(p, id)) {
                *field = GetPropertyChoiceIndex(name, value.GetText(0).view());
            } else if (int32_t* integer = IntegerField(p, id)) {
                *integer = CQGlobal::DoubleToLong(value.GetNumber(0));
                if (id == kDivisionsName && *integer < 1) *integer = 1;
            } else if (int32_t* on = SwitchField(p, id)) {
                *on = value.GetBool(0) != 0 ? 1 : 0;
            } else if (CNThemeColor* color = ColorField(p, id)) {
                color->ParseText(value.GetText(0));
            }
            break;
    }
    Invalidate(0);
    return true;
}

bool CNPSliderControl::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

bool CNPSliderControl::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const PROPERTY& p = mode == kPropertyCurrent ? m_property : DefaultProperty();
    const int id = kSliderNames.Find(name);
    switch (id) {
        case kValueName:
            value.SetNumber(p.Value);
            return true;
        case kFinalValueName:
            value.SetNumber(p.FinalValue);
            return true;
        case kMaxName:
            value.SetNumber(p.Max);
            return true;
        case kMinName:
            value.SetNumber(p.Min);
            return true;
        default:
            break;
    }
    if (const int32_t* field = ChoiceField(p, id)) {
        value.SetString(GetPropertyChoiceText(name, *field).view());
    } else if (const int32_t* integer = IntegerField(p, id)) {
        value.SetNumber(*integer);
    } else if (const int32_t* on = SwitchField(p, id)) {
        value.SetBool(*on != 0);
    } else if (const CNThemeColor* color = ColorField(p, id)) {
        value.SetString(color->GetText().view());
    } else {
        // A name the slider does not serve is not claimed: scripts look up an object's
        // properties before its children and variables.
        return false;
    }
    return true;
}

// ---- Hit test and mouse.

bool CNPSliderControl::HitTest(const platform::Point& point) {
    if (IsDesignMode()) return CNPControl::HitTest(point);
    return Contains(UnionRect(UnionRect(GetViewRect(), m_barRect), m_trackerRect), point);
}

void CNPSliderControl::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    const platform::Point point{x, y};
    int32_t mode = kDragNone;
    if (m_property.MouseArea == kMouseAreaAll) {
        if (Contains(m_trackerRect, point)) {
            mode = kDragTracker;
        } else if (Contains(m_barRect, point)) {
            mode = kDragBar;
        }
    } else if (m_property.MouseArea == kMouseAreaTracker && Contains(m_trackerRect, point)) {
        mode = kDragTracker;
    }
    if (mode != kDragNone) {
        m_dragMode = mode;
        // Tag values arriving through input binds must not move the slider under the hand.
        HoldInputBinds(true);
        SetMouseCapture();
    }
    CNPControl::OnLButtonDown(flags, x, y);
}

void CNPSliderControl::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    if (m_dragMode != kDragNone) {
        if (m_property.SliderType == kDiscreteNext) {
            // A dragged tracker snaps to the nearest division; a pressed bar waits for the release.
            if (m_dragMode == kDragTracker) {
                m_property.SliderType = kDiscreteNear;
                const double value = ValueFromPoint(x, y);
                m_property.SliderType = kDiscreteNext;
                SetValue(value, false);
                Invalidate(0);
            }
        } else {
            SetValue(ValueFromPoint(x, y), false);
            Invalidate(0);
        }
    }
    CNPControl::OnMouseMove(flags, x, y);
}

void CNPSliderControl::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (m_dragMode != kDragNone) {
        SetValue(ValueFromPoint(x, y), true);
        Invalidate(0);
        HoldInputBinds(false);
        ReleaseMouseCapture();
        m_dragMode = kDragNone;
    }
    CNPControl::OnLButtonUp(flags, x, y);
}

void CNPSliderControl::OnFocusOut() {
    if (m_dragMode != kDragNone) {
        HoldInputBinds(false);
        ReleaseMouseCapture();
        m_dragMode = kDragNone;
    }
    CNPControl::OnFocusOut();
}

// ---- The orientation classes.

CNPHSliderControl::CNPHSliderControl() {
    m_property.Orientation = 0;
    m_property.TrackerType = POINTBLOCK_UP;
}

const std::type_info& CNPHSliderControl::CommonChainClass() const { return typeid(CNPHSliderControl); }

platform::String CNPHSliderControl::GetClassName() { return platform::String(u"HorizontalSlider"); }

bool CNPHSliderControl::GetDefaultProperty(std::u16string_view name, CNValue& value) {
    if (kSliderNames.Lookup(name) == kTrackerTypeName) {
        value.SetString(u"POINTBLOCK_UP");
        return true;
    }
    return CNPSliderControl::GetPropertyByName(kPropertyDefault, name, value);
}

int32_t CNPHSliderControl::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPHSliderControl::GetPropertyTable() { return kPropertyTable.data(); }

CNPVSliderControl::CNPVSliderControl() {
    m_property.Orientation = 1;
    m_property.TrackerType = POINTBLOCK_RIGHT;
}

const std::type_info& CNPVSliderControl::CommonChainClass() const { return typeid(CNPVSliderControl); }

platform::String CNPVSliderControl::GetClassName() { return platform::String(u"VerticalSlider"); }

bool CNPVSliderControl::GetDefaultProperty(std::u16string_view name, CNValue& value) {
    if (kSliderNames.Lookup(name) == kTrackerTypeName) {
        value.SetString(u"POINTBLOCK_RIGHT");
        return true;
    }
    return CNPSliderControl::GetPropertyByName(kPropertyDefault, name, value);
}

int32_t CNPVSliderControl::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPVSliderControl::GetPropertyTable() { return kPropertyTable.data(); }
