// Meter, lamp and switch cells: their settings, the bar and lamp geometry and drawing, and
// the switch's toggling of the cell text.
// Not here: the grid's event delivery (FireSwitchChanged is the grid's).
#include "grids/celltypes/cell_type_gauge.h"

#include <algorithm>
#include <array>

#include "controls/control_drawing.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_text_draw.h"
#include "grids/celltypes/cell_type_detail.h"
#include "objects/property_name_index.h"
#include "platform/device_context.h"
#include "platform/number_text.h"
#include "util/power_factor_ops.h"

using CCellType = CNPGridObject::CCellType;
using CCellTypeMeter = CNPGridObject::CCellTypeMeter;
using CCellTypeLamp = CNPGridObject::CCellTypeLamp;
using CCellTypeSwitch = CNPGridObject::CCellTypeSwitch;

namespace {

constexpr std::u16string_view kShapes = u"SQUARE,RECTANGLE,CIRCLE,FILL";
constexpr std::u16string_view kMarks = u"NONE,TICK,CROSS,DOT";
constexpr uint32_t kKeySpace = 32;

int32_t Round(double v) { return static_cast<int32_t>(v + 0.5); }

bool CellIsTrue(const CNPGridObject::CCell* cell) {
    return cell && util::TextOps::StringToBool(std::u16string_view(cell->GetText()));
}

bool Contains(const platform::Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A meter's own names, after the common ones.
enum class MeterName {
    kShowText,
    kTextColor,
    kBorderColor,
    kMeterForeColor,
    kMeterBackColor,
    kCenterLineColor,
    kMax,
    kMin,
    kXMargin,
    kYMargin,
    kCenterValue,
    kDataType,
    kCenter,
    kCenterLine,
    kCount
};
constexpr auto kMeterNames = objects::MakeNameIndex<MeterName>({
    {MeterName::kShowText, u"ShowText"},
    {MeterName::kTextColor, u"TextColor"},
    {MeterName::kBorderColor, u"BorderColor"},
    {MeterName::kMeterForeColor, u"MeterForeColor"},
    {MeterName::kMeterBackColor, u"MeterBackColor"},
    {MeterName::kCenterLineColor, u"CenterLineColor"},
    {MeterName::kMax, u"Max"},
    {MeterName::kMin, u"Min"},
    {MeterName::kXMargin, u"XMargin"},
    {MeterName::kYMargin, u"YMargin"},
    {MeterName::kCenterValue, u"CenterValue"},
    {MeterName::kDataType, u"DataType"},
    {MeterName::kCenter, u"Center"},
    {MeterName::kCenterLine, u"CenterLine"},
});

// A lamp's own names, after the common ones.
enum class LampName { kShape, kBorderColor, kOnColor, kOffColor, kMarkColor, kMargin, kMarkStyle, kCount };
constexpr auto kLampNames = objects::MakeNameIndex<LampName>({
    {LampName::kShape, u"Shape"},
    {LampName::kBorderColor, u"BorderColor"},
    {LampName::kOnColor, u"OnColor"},
    {LampName::kOffColor, u"OffColor"},
    {LampName::kMarkColor, u"MarkColor"},
    {LampName::kMargin, u"Margin"},
    {LampName::kMarkStyle, u"MarkStyle"},
});

}  // namespace

// ---- Meter.

CCellTypeMeter::CCellTypeMeter()
    : m_centerLineColor(platform::String(u"@BorderColor")),
      m_textColor(platform::String(u"@TextColor")),
      m_borderColor(platform::String(u"@BorderColor")),
      m_meterForeColor(platform::String(u"@SelectColor")),
      m_meterBackColor(platform::String(u"@FormColor")) {}

std::unique_ptr<CCellType> CCellTypeMeter::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeMeter>(*this);
}

platform::Rect CCellTypeMeter::GetBarRect(const platform::Rect& rect, double scaleX, double scaleY) const {
    platform::Rect bar = rect;
    if (m_xMargin == 0.15 && m_yMargin == 0.15) {
        GetItemRect(bar, scaleX, scaleY, true);
        return bar;
    }
    const double w = static_cast<double>(rect.Width());
    const double h = static_cast<double>(rect.Height());
    bar.left = Round(rect.left + w * m_xMargin);
    bar.top = Round(rect.top + h * m_yMargin);
    bar.right = Round(rect.right - w * m_xMargin);
    bar.bottom = Round(rect.bottom - h * m_yMargin);
    return bar;
}

void CCellTypeMeter::GetFilledSpan(const platform::Rect& bar, std::u16string_view text, int32_t& from, int32_t& to,
                                   int32_t& centerX) const {
    double v = platform::Atof(text);
    double lo = m_min;
    double hi = m_max;
    bool centered = m_center;
    double center = m_centerValue;
    if (m_dataType != 0) {
        v = util::PowerFactorOps::PowerFactorToLinear(m_dataType, v);
        lo = 0.0;
        hi = 1.0;
        centered = true;
        center = 0.5;
    }
    v = std::max(std::min(v, hi), lo);
    const double bw = static_cast<double>(bar.Width());
    // A scale without extent (max <= min) fills nothing.
    auto pos = [&](double x) { return hi > lo ? bar.left + bw / (hi - lo) * (x - lo) : static_cast<double>(bar.left); };
    centerX = static_cast<int32_t>(std::clamp(pos(center), -2.0e9, 2.0e9));
    if (hi <= lo) {
        from = to = bar.left;
        return;
    }
    if (!centered) {
        from = bar.left;
        to = static_cast<int32_t>(pos(v));
        return;
    }
    const int32_t xv = static_cast<int32_t>(pos(v));
    const int32_t xc = static_cast<int32_t>(std::clamp(pos(center), -2.0e9, 2.0e9));
    from = std::clamp(std::min(xv, xc), bar.left, bar.right);
    to = std::clamp(std::max(xv, xc), bar.left, bar.right);
}

void CCellTypeMeter::Draw(const DrawArgs& args) {
    if (args.rect.IsEmpty() || !args.dc) return;
    platform::DeviceContext& dc = *args.dc;
    FillBackground(args);
    const platform::Rect bar = GetBarRect(args.rect, args.scaleX, args.scaleY);
    const platform::String text = args.cell ? args.cell->GetText() : platform::String();
    int32_t from = bar.left;
    int32_t to = bar.left;
    int32_t xc = bar.left;
    GetFilledSpan(bar, text, from, to, xc);
    const bool centered = m_center || m_dataType != 0;
    if (!centered) {
        dc.FillRect({bar.left, bar.top, to, bar.bottom}, m_meterForeColor.GetColor());
        dc.FillRect({to, bar.top, bar.right, bar.bottom}, m_meterBackColor.GetColor());
    } else {
        dc.FillRect(bar, m_meterBackColor.GetColor());
        dc.FillRect({from, bar.top, to, bar.bottom}, m_meterForeColor.GetColor());
        if (m_centerLine) {
            const platform::Pen old = dc.SelectPen({platform::PenStyle::Solid, 1, m_centerLineColor.GetColor()});
            dc.MoveTo(xc, bar.top);
            dc.LineTo(xc, bar.bottom);
            dc.SelectPen(old);
        }
    }
    const platform::Pen oldPen = dc.SelectPen({platform::PenStyle::Solid, 1, m_borderColor.GetColor()});
    const platform::Brush oldBrush = dc.SelectBrush({platform::kNoColor});
    dc.Rectangle(bar);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    if (m_showText && args.cell) {
        grids::CellTextLayout layout;
        grids::DrawCellText(dc, args.rect, args.scaleX, args.scaleY, text, m_textColor.GetColor(), layout, args.font);
    }
}

int32_t CCellTypeMeter::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) {
    if (CCellType::SetProperty(grid, cell, name, value)) return 1;
    const platform::String text = value.GetTextOrEmpty(0);
    switch (kMeterNames.Lookup(name).value_or(MeterName::kCount)) {
        case MeterName::kShowText:
            m_showText = value.GetBool(0) != 0;
            break;
        case MeterName::kTextColor:
            m_textColor.ParseText(text);
            break;
        case MeterName::kBorderColor:
            m_borderColor.ParseText(text);
            break;
        case MeterName::kMeterForeColor:
            m_meterForeColor.ParseText(text);
            break;
        case MeterName::kMeterBackColor:
            m_meterBackColor.ParseText(text);
            break;
        case MeterName::kCenterLineColor:
            m_centerLineColor.ParseText(text);
            break;
        case MeterName::kMax:
            m_max = value.GetNumber(0);
            break;
        case MeterName::kMin:
            m_min = value.GetNumber(0);
            break;
        case MeterName::kXMargin:
            m_xMargin = value.GetNumber(0);
            break;
        case MeterName::kYMargin:
            m_yMargin = value.GetNumber(0);
            break;
        case MeterName::kCenterValue:
            m_centerValue = value.GetNumber(0);
            break;
        case MeterName::kDataType:
            m_dataType = util::PowerFactorOps::GetCellNumberType(text);
            break;
        case MeterName::kCenter:
            m_center = value.GetBool(0) != 0;
            break;
        case MeterName::kCenterLine:
            m_centerLine = value.GetBool(0) != 0;
            break;
        case MeterName::kCount:
            return 0;
    }
    return 1;
}

int32_t CCellTypeMeter::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const {
    using grids::detail::PutColor;
    if (CCellType::GetProperty(grid, cell, name, value)) return 1;
    switch (kMeterNames.Lookup(name).value_or(MeterName::kCount)) {
        case MeterName::kShowText:
            value.SetBool(m_showText);
            break;
        case MeterName::kTextColor:
            PutColor(value, m_textColor);
            break;
        case MeterName::kBorderColor:
            PutColor(value, m_borderColor);
            break;
        case MeterName::kMeterForeColor:
            PutColor(value, m_meterForeColor);
            break;
        case MeterName::kMeterBackColor:
            PutColor(value, m_meterBackColor);
            break;
        case MeterName::kCenterLineColor:
            PutColor(value, m_centerLineColor);
            break;
        case MeterName::kMax:
            value.SetNumber(m_max);
            break;
        case MeterName::kMin:
            value.SetNumber(m_min);
            break;
        case MeterName::kXMargin:
            value.SetNumber(m_xMargin);
            break;
        case MeterName::kYMargin:
            value.SetNumber(m_yMargin);
            break;
        case MeterName::kCenterValue:
            value.SetNumber(m_centerValue);
            break;
        case MeterName::kDataType:
            value.SetString(util::PowerFactorOps::GetCellNumberTypeName(m_dataType));
            break;
        case MeterName::kCenter:
            value.SetBool(m_center);
            break;
        case MeterName::kCenterLine:
            value.SetBool(m_centerLine);
            break;
        case MeterName::kCount:
            return 0;
    }
    return 1;
}

// ---- Lamp.

CCellTypeLamp::CCellTypeLamp()
    : m_onColor(platform::String(u"@SelectColor")),
      m_offColor(platform::String(u"@FillColor")),
      m_borderColor(platform::String(u"@BorderColor")),
      m_markColor(platform::String(u"@TextColor")) {}

std::unique_ptr<CCellType> CCellTypeLamp::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeLamp>(*this);
}

platform::Rect CCellTypeLamp::GetShapeRect(const platform::Rect& rect, double scaleX, double scaleY,
                                           bool withItemRect) const {
    platform::Rect r = rect;
    const bool useItem = withItemRect && (HasPadding() || HasItemSize());
    if (useItem) GetItemRect(r, scaleX, scaleY, true);
    const double margin = useItem ? 0.0 : m_margin;
    // The switch's hit test (no item rectangle) takes a filled lamp as a square.
    if (m_shape == FILL && withItemRect) return r;
    const int64_t w = r.Width();
    const int64_t h = r.Height();
    if (m_shape == RECTANGLE) {
        if (useItem) return r;
        const double fw = static_cast<double>(w);
        const double fh = static_cast<double>(h);
        return {Round(r.left + fw * margin), Round(r.top + fh * margin), Round(r.right - fw * margin),
                Round(r.bottom - fh * margin)};
    }
    const int64_t s = static_cast<int64_t>(static_cast<double>(std::min(w, h)) * (1.0 - margin));
    const int64_t d = (w - s) / 2;
    const int64_t e = (h - s) / 2;
    return {static_cast<int32_t>(r.left + d), static_cast<int32_t>(r.top + e), static_cast<int32_t>(r.right - d),
            static_cast<int32_t>(r.bottom - e)};
}

void CCellTypeLamp::Draw(const DrawArgs& args) {
    if (args.rect.IsEmpty() || !args.dc) return;
    platform::DeviceContext& dc = *args.dc;
    FillBackground(args);
    const bool on = CellIsTrue(args.cell);
    const uint32_t color = on ? m_onColor.GetColor() : m_offColor.GetColor();
    const platform::Rect r = GetShapeRect(args.rect, args.scaleX, args.scaleY, true);
    if (m_shape == FILL) {
        dc.FillRect(r, color);
        return;
    }
    const platform::Pen oldPen = dc.SelectPen({platform::PenStyle::Solid, 1, m_borderColor.GetColor()});
    const platform::Brush oldBrush = dc.SelectBrush({color});
    if (m_shape == CIRCLE)
        dc.Ellipse(r);
    else
        dc.Rectangle(r);
    if (on && m_markStyle != MARK_NONE) {
        const uint32_t mark = m_markColor.GetColor();
        if (m_markStyle == MARK_TICK) controls::DrawTickMark(dc, r, mark);
        if (m_markStyle == MARK_CROSS) controls::DrawCrossMark(dc, r, mark);
        if (m_markStyle == MARK_DOT) controls::DrawDotMark(dc, r, mark);
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

int32_t CCellTypeLamp::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) {
    if (CCellType::SetProperty(grid, cell, name, value)) return 1;
    const platform::String text = value.GetTextOrEmpty(0);
    switch (kLampNames.Lookup(name).value_or(LampName::kCount)) {
        case LampName::kShape:
            m_shape = grids::detail::WordIndex(value, kShapes);
            break;
        case LampName::kBorderColor:
            m_borderColor.ParseText(text);
            break;
        case LampName::kOnColor:
            m_onColor.ParseText(text);
            break;
        case LampName::kOffColor:
            m_offColor.ParseText(text);
            break;
        case LampName::kMarkColor:
            m_markColor.ParseText(text);
            break;
        case LampName::kMargin:
            m_margin = value.GetNumber(0);
            break;
        case LampName::kMarkStyle:
            m_markStyle = grids::detail::WordIndex(value, kMarks);
            break;
        case LampName::kCount:
            return 0;
    }
    return 1;
}

int32_t CCellTypeLamp::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const {
    using grids::detail::PutColor;
    if (CCellType::GetProperty(grid, cell, name, value)) return 1;
    switch (kLampNames.Lookup(name).value_or(LampName::kCount)) {
        case LampName::kShape:
            grids::detail::PutWord(value, kShapes, m_shape);
            break;
        case LampName::kBorderColor:
            PutColor(value, m_borderColor);
            break;
        case LampName::kOnColor:
            PutColor(value, m_onColor);
            break;
        case LampName::kOffColor:
            PutColor(value, m_offColor);
            break;
        case LampName::kMarkColor:
            PutColor(value, m_markColor);
            break;
        case LampName::kMargin:
            value.SetNumber(m_margin);
            break;
        case LampName::kMarkStyle:
            grids::detail::PutWord(value, kMarks, m_markStyle);
            break;
        case LampName::kCount:
            return 0;
    }
    return 1;
}

// ---- Switch.

CCellTypeSwitch::CCellTypeSwitch() {
    m_onColor = CNThemeColor(platform::String(u"@FillColor"));
    m_markStyle = MARK_TICK;
}

std::unique_ptr<CCellType> CCellTypeSwitch::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeSwitch>(*this);
}

void CCellTypeSwitch::OnLButtonDown(EventArgs& args) {
    if (!Contains(GetShapeRect(args.rect, args.scaleX, args.scaleY, false), args.x, args.y)) return;
    grids::ToggleSwitchCell(args.grid, args.col, args.row);
    args.handled = true;
}

void CCellTypeSwitch::OnKeyDown(EventArgs& args) {
    if (args.code != kKeySpace) return;
    grids::ToggleSwitchCell(args.grid, args.col, args.row);
    args.handled = true;
}

namespace grids {

void ToggleSwitchCell(CNPGridObject* grid, int32_t col, int32_t row) {
    if (!grid) return;
    const std::u16string_view text = CellIsTrue(grid->GetCell(col, row)) ? u"F" : u"T";
    // No event for a position outside the grid: nothing was toggled there.
    if (!grid->SetCellData(col, row, text)) return;
    grid->FireSwitchChanged(text, col, row);
}

}  // namespace grids
