// CNPScrollControl and its two orientation classes: tables, value rules, properties by name,
// enabling through the owner, the press, release, drag and wheel handling and the auto-repeat.
// Not here: the layout of the parts and the drawing (scroll_control_draw.cpp).
#include "controls/scroll_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ref_count.h"
#include "controls/scroll_scrollable_object.h"
#include "core/object_class_registrations.h"
#include "core/value.h"
#include "objects/event_table.h"
#include "objects/property_name_index.h"
#include "objects/style_fields.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/window.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;

constexpr const char16_t* kBorderStyleList = u"3D,FLAT";
constexpr const char16_t* kButtonSizeList = u"STANDARDSIZE,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,10,20,30";

constexpr std::array<CNObject::PROPERTYINFO, 10> kOwnRows{{
    {u"Scale", u"Value", kInteger, nullptr, 1, 1, 0},
    {u"Scale", u"Min", kInteger, nullptr, 1, 1, 0},
    {u"Scale", u"Max", kInteger, nullptr, 1, 1, 0},
    {u"Scale", u"SmallChange", kInteger, nullptr, 1, 1, 0},
    {u"Scale", u"LargeChange", kInteger, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBorderStyle", kBorderStyle, kBorderStyleList, 1, 1, 0},
    {u"Scroll", u"ScrollArrowColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBarColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollButtonColor", kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollButtonSize", kEnum, kButtonSizeList, 1, 1, 0},
}};

enum ScrollName {
    kEnableName,
    kEnableInputName,
    kButtonColorName,
    kBarColorName,
    kArrowColorName,
    kBorderStyleName,
    kMinName,
    kMaxName,
    kSmallChangeName,
    kLargeChangeName,
    kShowPageSizeName,
    kButtonSizeName,
    kPageSizeName,
    kScrollPageSizeName,
    kValueName,
    kScrollNameCount
};
constexpr auto kScrollNames = objects::MakeNameIndex<ScrollName>({{kEnableName, u"Enable"},
                                                                  {kEnableInputName, u"EnableInput"},
                                                                  {kButtonColorName, u"ScrollButtonColor"},
                                                                  {kBarColorName, u"ScrollBarColor"},
                                                                  {kArrowColorName, u"ScrollArrowColor"},
                                                                  {kBorderStyleName, u"ScrollBorderStyle"},
                                                                  {kMinName, u"Min"},
                                                                  {kMaxName, u"Max"},
                                                                  {kSmallChangeName, u"SmallChange"},
                                                                  {kLargeChangeName, u"LargeChange"},
                                                                  {kShowPageSizeName, u"ShowPageSize"},
                                                                  {kButtonSizeName, u"ScrollButtonSize"},
                                                                  {kPageSizeName, u"PageSize"},
                                                                  {kScrollPageSizeName, u"ScrollPageSize"},
                                                                  {kValueName, u"Value"}});
static_assert(kScrollNames.size() == kScrollNameCount);

constexpr std::u16string_view kValueChanged = u"OnValueChanged";

// The one auto-repeat of the process: which bar, since when, and the press point to repeat.
struct RepeatState {
    CNPScrollControl* control = nullptr;
    uint32_t startTick = 0;
    int32_t x = 0;
    int32_t y = 0;
};

RepeatState& Repeat() {
    static RepeatState state;
    return state;
}

bool Contains(const platform::Rect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

namespace controls {

bool BindScrollBarClasses() {
    const bool horizontal = core::BindObjectClass(u"HorizontalScrollBar", core::MakeStandardFactory<CNPHScrollControl>);
    const bool vertical = core::BindObjectClass(u"VerticalScrollBar", core::MakeStandardFactory<CNPVScrollControl>);
    return horizontal && vertical;
}

}  // namespace controls

// ---- Tables and records.

const CNEnum::CHOICE CNPScrollControl::kBorderStyleChoices[3] = {{u"3D", 0}, {u"FLAT", 1}, {nullptr, 0}};

const std::array<CNObject::PROPERTYINFO, CNPScrollControl::kPropertyCount> CNPScrollControl::kPropertyTable =
    objects::MakeClassPropertyTable(kOwnRows);
static_assert(CNPScrollControl::kPropertyCount == objects::kCommonPropertyRows.size() + kOwnRows.size());

CNPScrollControl::PROPERTY::PROPERTY()
    : ScrollBarColor(objects::ThemeLink(u"@ScrollBarColor")),
      ScrollButtonColor(objects::ThemeLink(u"@ScrollButtonColor")),
      ScrollArrowColor(objects::ThemeLink(u"@ScrollArrowColor")) {
    ScrollBorderStyle.SetChoices(kBorderStyleChoices);
    ScrollBorderStyle.SetValue(kStyleFlat);
}

const CNPScrollControl::PROPERTY& CNPScrollControl::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

platform::String CNPScrollControl::ButtonSizeToText(int32_t kind, double size) {
    switch (kind) {
        case kButtonSizePage:
            return platform::String(u"PAGESIZE");
        case kButtonSizeStandard:
            return platform::String(u"STANDARDSIZE");
        case kButtonSizeExplicit:
            return CQGlobal::DoubleToString(size);
        default:
            return platform::String();
    }
}

void CNPScrollControl::ParseButtonSize(std::u16string_view text, int32_t& kind, double& size) {
    size = 0.0;
    if (platform::EqualsNoCase(text, u"PAGESIZE")) {
        kind = kButtonSizePage;
    } else if (platform::EqualsNoCase(text, u"STANDARDSIZE")) {
        kind = kButtonSizeStandard;
    } else {
        kind = kButtonSizeExplicit;
        const double number = platform::ParseDouble(text).m_value;
        // "nan" or "inf" would make the thumb length meaningless.
        if (std::isfinite(number)) size = number;
    }
}

CNPScrollControl::CNPScrollControl() : CNPScrollControl(false) {}

CNPScrollControl::CNPScrollControl(bool vertical) : m_vertical(vertical) {}

CNPScrollControl::~CNPScrollControl() { StopRepeat(); }

int32_t CNPScrollControl::GetStyleValue(std::u16string_view name) {
    return kScrollNames.Lookup(name) == kBorderStyleName ? m_property.ScrollBorderStyle.GetValue() : 0;
}

int32_t CNPScrollControl::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPScrollControl::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kValueChanged.data(), u"value"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPScrollControl::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPScrollControl::GetPropertyTable() { return kPropertyTable.data(); }

// ---- Enabling.

bool CNPScrollControl::IsEnabledInTree() {
    if (!m_owner) return CNPControl::IsEnabledInTree();
    return (GetFlags() & kFlagEnabled) && m_owner->IsEnabledInTree();
}

bool CNPScrollControl::IsImageEnabledInTree() {
    if (!m_owner) return CNPControl::IsImageEnabledInTree();
    constexpr uint32_t kBoth = kFlagEnabled | kFlagEnabledImage;
    return (GetFlags() & kBoth) == kBoth && m_owner->IsImageEnabledInTree();
}

bool CNPScrollControl::IsInputEnabledInTree() {
    if (!m_owner) return CNPControl::IsInputEnabledInTree();
    constexpr uint32_t kBoth = kFlagEnabled | kFlagEnabledInput;
    return (GetFlags() & kBoth) == kBoth && m_owner->IsInputEnabledInTree();
}

void CNPScrollControl::ReleaseCaptureRouted() {
    if (m_owner && m_routeThroughOwner) {
        m_owner->ReleaseMouseCapture();
    } else {
        ReleaseMouseCapture();
    }
}

void CNPScrollControl::SetEnabled(bool on) {
    if (!on) ReleaseCaptureRouted();
    CNPControl::SetEnabled(on);
}

void CNPScrollControl::SetEnabledInput(bool on) {
    if (!on) ReleaseCaptureRouted();
    CNPControl::SetEnabledInput(on);
}

// ---- Values.

int32_t CNPScrollControl::SaturatingTrunc(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t CNPScrollControl::TruncatedMax() const { return SaturatingTrunc(m_property.Max); }

int32_t CNPScrollControl::ClampValue(int32_t value) const {
    if (value < m_property.Min) value = m_property.Min;
    if (static_cast<double>(value) > static_cast<double>(m_property.Max)) value = TruncatedMax();
    return value;
}

float CNPScrollControl::ThumbRatio() const {
    const float range = m_property.Max - static_cast<float>(m_property.Min);
    // Min == Max, Max below Min or a NaN bound: the thumb stays at the track start.
    if (!(range > 0.0f)) return 0.0f;
    const int64_t free = std::max<int64_t>(0, int64_t{TrackEnd()} - TrackStart() - m_thumbLength);
    const float ratio = static_cast<float>(free) / range;
    return std::isfinite(ratio) ? ratio : 0.0f;
}

void CNPScrollControl::SetRangeAndPage(const RANGE& range) {
    m_property.Min = range.Min;
    m_property.Max = range.Max;
    m_property.PageSize = range.PageSize;
    m_property.LargeChange = range.LargeChange;
    m_property.SmallChange = range.SmallChange;
}

void CNPScrollControl::SetValueAndNotify(int32_t code, int32_t value) {
    value = ClampValue(value);
    if (value == m_value) return;
    base::ScopedRef hold(this);
    m_value = value;
    // The owner may delete the bar from its notification; it clears the bar's owner then.
    if (CNPScrollableObject* owner = m_owner) {
        base::ScopedRef holdOwner(owner);
        NotifyOwner(code, static_cast<float>(value));
        owner->Invalidate(0);
    } else {
        FireValueChanged();
        Invalidate(0);
    }
    OnPropertyChanged(u"Value");
}

void CNPScrollControl::FireValueChanged() {
    CNValue argument(static_cast<double>(m_value));
    CallEvent(kValueChanged, {&argument});
}

void CNPScrollControl::ScrollByCode(int32_t code) {
    const float small = static_cast<float>(m_property.SmallChange);
    if (code == platform::sb::kLineUp) {
        SetValueAndNotify(code, SaturatingTrunc(static_cast<float>(m_value) - small));
    } else if (code == platform::sb::kLineDown) {
        SetValueAndNotify(code, SaturatingTrunc(static_cast<float>(m_value) + small));
    }
}

void CNPScrollControl::NotifyOwner(int32_t, float) {}

// ---- Properties.

bool CNPScrollControl::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    PROPERTY& p = m_property;
    const int id = kScrollNames.Find(name);
    if (id == kEnableName) {
        SetEnabled(value.GetBool(0) != 0);
    } else if (id == kEnableInputName) {
        SetEnabledInput(value.GetBool(0) != 0);
    } else if (!CNPControl::SetPropertyByName(name, value)) {
        switch (id) {
            case kButtonColorName:
                p.ScrollButtonColor.ParseText(value.GetText(0));
                break;
            case kBarColorName:
                p.ScrollBarColor.ParseText(value.GetText(0));
                break;
            case kArrowColorName:
                p.ScrollArrowColor.ParseText(value.GetText(0));
                break;
            case kBorderStyleName:
                p.ScrollBorderStyle.SetText(value.GetText(0));
                break;
            case kMinName:
                p.Min = CQGlobal::DoubleToLong(value.GetNumber(0));
                break;
            case kMaxName:
                p.Max = static_cast<float>(value.GetNumber(0));
                break;
            case kSmallChangeName:
            case kLargeChangeName: {
                const int32_t change = CQGlobal::DoubleToLong(value.GetNumber(0));
                if (change > 0 && static_cast<double>(change) <= static_cast<double>(p.Max)) {
                    (id == kSmallChangeName ? p.SmallChange : p.LargeChange) = change;
                }
                break;
            }
            case kShowPageSizeName:
                p.ButtonSizeKind = value.GetBool(0) != 0 ? kButtonSizePage : kButtonSizeStandard;
                break;
            case kButtonSizeName:
                ParseButtonSize(value.GetText(0).view(), p.ButtonSizeKind, p.ButtonSize);
                break;
            case kPageSizeName:
            case kScrollPageSizeName: {
                const double number = value.GetNumber(0);
                if (number >= 0.0 && number <= 1.0) p.PageSize = number;
                break;
            }
            case kValueName: {
                const double number = value.GetNumber(0);
                const int32_t truncated = CQGlobal::DoubleToLong(number);
                if (number >= p.Min && number <= static_cast<double>(p.Max) && truncated != m_value) {
                    m_value = truncated;
                    FireValueChanged();
                }
                break;
            }
            default:
                return false;
        }
    }
    if (m_owner) {
        m_owner->Invalidate(0);
    } else {
        Invalidate(0);
    }
    return true;
}

bool CNPScrollControl::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    if (m_owner) {
        m_owner->Invalidate(0);
    } else {
        Invalidate(0);
    }
    return true;
}

bool CNPScrollControl::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    const PROPERTY& p = current ? m_property : DefaultProperty();
    switch (kScrollNames.Find(name)) {
        case kButtonColorName:
            value.SetString(p.ScrollButtonColor.GetText().view());
            return true;
        case kBarColorName:
            value.SetString(p.ScrollBarColor.GetText().view());
            return true;
        case kArrowColorName:
            value.SetString(p.ScrollArrowColor.GetText().view());
            return true;
        case kBorderStyleName:
            value.SetString(p.ScrollBorderStyle.ToString().view());
            return true;
        case kMinName:
            value.SetNumber(p.Min);
            return true;
        case kMaxName:
            value.SetNumber(p.Max);
            return true;
        case kSmallChangeName:
            value.SetNumber(p.SmallChange);
            return true;
        case kLargeChangeName:
            value.SetNumber(p.LargeChange);
            return true;
        case kPageSizeName:
            value.SetNumber(p.PageSize);
            return true;
        case kShowPageSizeName:
            value.SetBool(p.ButtonSizeKind == kButtonSizePage);
            return true;
        case kButtonSizeName:
            value.SetString(ButtonSizeToText(p.ButtonSizeKind, p.ButtonSize).view());
            return true;
        case kValueName:
            value.SetNumber(current ? m_value : 0);
            return true;
        default:
            return false;
    }
}

void CNPScrollControl::OnAttach(platform::Window*) {}

// ---- Mouse.

void CNPScrollControl::PressAt(uint32_t flags, int32_t x, int32_t y) {
    if (!IsInputEnabledInTree()) return;
    base::ScopedRef hold(this);
    const PROPERTY& p = m_property;
    const int32_t along = m_vertical ? y : x;
    float step = 0.0f;
    int32_t code = platform::sb::kLineUp;
    if (Contains(m_firstArrowRect, x, y)) {
        m_pressedPart = m_vertical ? kPressedUp : kPressedLeft;
        step = -static_cast<float>(p.SmallChange);
        code = platform::sb::kLineUp;
    } else if (Contains(m_secondArrowRect, x, y)) {
        m_pressedPart = m_vertical ? kPressedDown : kPressedRight;
        step = static_cast<float>(p.SmallChange);
        code = platform::sb::kLineDown;
    } else if (Contains(m_thumbRect, x, y)) {
        m_dragPressX = x;
        m_dragPressY = y;
        m_grabOffset = along - (m_vertical ? m_thumbRect.top : m_thumbRect.left);
        m_dragging = true;
    } else if (Contains(m_trackRect, x, y)) {
        const float start =
            static_cast<float>(TrackStart()) + (static_cast<float>(m_value) - static_cast<float>(p.Min)) * ThumbRatio();
        const float end = start + static_cast<float>(m_thumbLength);
        if (static_cast<float>(along) < start) {
            step = -static_cast<float>(p.LargeChange);
            code = platform::sb::kPageUp;
        } else if (static_cast<float>(along) > end) {
            step = static_cast<float>(p.LargeChange);
            code = platform::sb::kPageDown;
        }
    }
    SetValueAndNotify(code, SaturatingTrunc(static_cast<float>(m_value) + step));
    CNPScrollControl::OnLButtonDown(flags, x, y);
}

void CNPScrollControl::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    m_value = ClampValue(m_value);
    RepeatState& repeat = Repeat();
    if (!repeat.control && m_pressedPart >= kPressedLeft && m_pressedPart <= kPressedDown) {
        repeat = {this, platform::GetClock().TickCount(), x, y};
        m_repeatTimer = 1;
    }
    if (repeat.control && (m_value < m_property.Min || static_cast<double>(m_value) > m_property.Max)) {
        repeat.control->StopRepeat();
    }
    if (m_owner && m_routeThroughOwner) {
        m_owner->SetMouseCapture();
    } else {
        SetMouseCapture();
    }
    CNPControl::OnLButtonDown(flags, x, y);
}

void CNPScrollControl::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (!IsInputEnabledInTree() && m_repeatTimer == 0) return;
    base::ScopedRef hold(this);
    StopRepeat();
    m_pressedPart = kPressedNone;
    m_dragPressX = 0;
    m_dragPressY = 0;
    m_grabOffset = 0;
    m_dragging = false;
    if (m_routeThroughOwner) {
        if (m_owner) {
            m_owner->ReleaseMouseCapture();
        } else {
            ReleaseMouseCapture();
        }
    }
    if (m_owner) {
        m_owner->Invalidate(0);
    } else {
        Invalidate(0);
    }
    CNPControl::OnLButtonUp(flags, x, y);
}

void CNPScrollControl::OnMouseMove(uint32_t, int32_t, int32_t) {}

void CNPScrollControl::DragTo(uint32_t flags, int32_t x, int32_t y) {
    if (!IsInputEnabledInTree() || !(flags & platform::mk::kLButton)) return;
    base::ScopedRef hold(this);
    if (!m_dragging) {
        SetValueAndNotify(platform::sb::kThumbTrack, m_value);
        return;
    }
    const PROPERTY& p = m_property;
    const int64_t pos = int64_t{m_vertical ? y : x} - m_grabOffset;
    const int64_t start = TrackStart();
    const int64_t end = TrackEnd();
    const int64_t thumb = m_thumbLength;
    int32_t value = 0;
    if (pos + thumb > end) {
        value = TruncatedMax();
    } else if (pos < start) {
        value = p.Min;
    } else {
        // A thumb as long as the track leaves no room to move: the start is the only place.
        const float room = static_cast<float>(end - start - thumb);
        const float min = static_cast<float>(p.Min);
        value = room > 0.0f ? SaturatingTrunc(min + (p.Max - min) * static_cast<float>(pos - start) / room) : p.Min;
    }
    SetValueAndNotify(platform::sb::kThumbTrack, value);
}

// ---- Auto-repeat.

CNPScrollControl* CNPScrollControl::GetRepeatingControl() { return Repeat().control; }

void CNPScrollControl::StopRepeat() {
    RepeatState& repeat = Repeat();
    if (repeat.control == this) repeat = RepeatState{};
    m_repeatTimer = 0;
}

void CNPScrollControl::OnRepeatTimer() {
    const RepeatState repeat = Repeat();
    if (!repeat.control) return;
    if (platform::GetClock().TickCount() - repeat.startTick < kRepeatDelay) return;
    base::ScopedRef hold(repeat.control);
    repeat.control->OnLButtonDown(0, repeat.x, repeat.y);
}

void CNPScrollControl::OnHeartBeat() {
    base::ScopedRef hold(this);
    CNPControl::OnHeartBeat();
    if (Repeat().control == this) OnRepeatTimer();
}

// ---- The orientation classes.

const std::type_info& CNPHScrollControl::CommonChainClass() const { return typeid(CNPHScrollControl); }

platform::String CNPHScrollControl::GetClassName() { return platform::String(u"HorizontalScrollBar"); }

void CNPHScrollControl::LayoutParts(const platform::Rect& bar) { LayoutAlong(bar); }

void CNPHScrollControl::DrawTrack(platform::DeviceContext* dc, const platform::Rect& track) { FillTrack(dc, track); }

void CNPHScrollControl::DrawArrowButtons(platform::DeviceContext* dc, const platform::Rect& button, int32_t which) {
    DrawArrowButtonAlong(dc, button, which);
}

void CNPHScrollControl::DrawThumb(platform::DeviceContext* dc, const platform::Rect&) { DrawThumbAlong(dc); }

void CNPHScrollControl::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) { PressAt(flags, x, y); }

void CNPHScrollControl::OnMouseMove(uint32_t flags, int32_t x, int32_t y) { DragTo(flags, x, y); }

void CNPHScrollControl::NotifyOwner(int32_t code, float value) {
    if (m_owner) m_owner->OnHScroll(code, value);
}

const std::type_info& CNPVScrollControl::CommonChainClass() const { return typeid(CNPVScrollControl); }

platform::String CNPVScrollControl::GetClassName() { return platform::String(u"VerticalScrollBar"); }

void CNPVScrollControl::LayoutParts(const platform::Rect& bar) { LayoutAlong(bar); }

void CNPVScrollControl::DrawTrack(platform::DeviceContext* dc, const platform::Rect& track) { FillTrack(dc, track); }

void CNPVScrollControl::DrawArrowButtons(platform::DeviceContext* dc, const platform::Rect& button, int32_t which) {
    DrawArrowButtonAlong(dc, button, which);
}

void CNPVScrollControl::DrawThumb(platform::DeviceContext* dc, const platform::Rect&) { DrawThumbAlong(dc); }

void CNPVScrollControl::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) { PressAt(flags, x, y); }

void CNPVScrollControl::OnMouseMove(uint32_t flags, int32_t x, int32_t y) { DragTo(flags, x, y); }

void CNPVScrollControl::OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (IsEnabledInTree()) {
        // The remainder stays within one notch, so only a huge single turn can pass 16 bits.
        const int32_t sum = std::clamp<int32_t>(int32_t{m_wheelRemainder} + distance, INT16_MIN, INT16_MAX);
        m_wheelRemainder = static_cast<int16_t>(sum);
        const bool up = sum >= 120;
        if (up || sum <= -120) {
            const float small = static_cast<float>(m_property.SmallChange);
            const float step = up ? -small : small;
            const int32_t code = up ? platform::sb::kLineUp : platform::sb::kLineDown;
            m_wheelRemainder = 0;
            SetValueAndNotify(code, SaturatingTrunc(static_cast<float>(m_value) + step));
            SetValueAndNotify(code, SaturatingTrunc(static_cast<float>(m_value) + step));
        }
    }
    CNPControl::OnMouseWheel(flags, distance, x, y);
}

void CNPVScrollControl::NotifyOwner(int32_t code, float value) {
    if (m_owner) m_owner->OnVScroll(code, value);
}
