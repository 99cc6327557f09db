// Meter, lamp and switch cells: their settings, the bar and lamp geometry and drawing, and
// the switch's toggling of the cell text.
// Not here: the grid's event delivery (FireSwitchChanged is the grid's).
#include "grids/celltypes/cell_type_gauge.h"

#include <algorithm>
#include <array>

#include "grids/cell_store.h"
#include "grids/celltypes/cell_text_draw.h"
#include "controls/control_drawing.h"
#include "grids/celltypes/cell_type_detail.h"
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
    if (name == u"ShowText") m_showText = value.GetBool(0) != 0;
    else if (name == u"TextColor") m_textColor.ParseText(text);
    else if (name == u"BorderColor") m_borderColor.ParseText(text);
    else if (name == u"MeterForeColor") m_meterForeColor.ParseText(text);
    else if (name == u"MeterBackColor") m_meterBackColor.ParseText(text);
    else if (name == u"CenterLineColor") m_centerLineColor.ParseText(text);
    else if (name == u"Max") m_max = value.GetNumber(0);
    else if (name == u"Min") m_min = value.GetNumber(0);
    else if (name == u"XMargin") m_xMargin = value.GetNumber(0);
    else if (name == u"YMargin") m_yMargin = value.GetNumber(0);
    else if (name == u"CenterValue") m_centerValue = value.GetNumber(0);
    else if (name == u"DataType") m_dataType = util::PowerFactorOps::GetCellNumberType(text);
    else if (name == u"Center") m_center = value.GetBool(0) != 0;
    else if (name == u"CenterLine") m_centerLine = value.GetBool(0) != 0;
    else return 0;
    return 1;
}

int32_t CCellTypeMeter::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const {
    using grids::detail::PutColor;
    if (CCellType::GetProperty(grid, cell, name, value)) return 1;
    if (name == u"ShowText") value.SetBool(m_showText);
    else if (name == u"TextColor") PutColor(value, m_textColor);
    else if (name == u"BorderColor") PutColor(value, m_borderColor);
    else if (name == u"MeterForeColor") PutColor(value, m_meterForeColor);
    else if (name == u"MeterBackColor") PutColor(value, m_meterBackColor);
    else if (name == u"CenterLineColor") PutColor(value, m_centerLineColor);
    else if (name == u"Max") value.SetNumber(m_max);
    else if (name == u"Min") value.SetNumber(m_min);
    else if (name == u"XMargin") value.SetNumber(m_xMargin);
    else if (name == u"YMargin") value.SetNumber(m_yMargin);
    else if (name == u"CenterValue") value.SetNumber(m_centerValue);
    else if (name == u"DataType") value.SetString(util::PowerFactorOps::GetCellNumberTypeName(m_dataType));
    else if (name == u"Center") value.SetBool(m_center);
    else if (name == u"CenterLine") value.SetBool(m_centerLine);
    else return 0;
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
    if (m_shape == CIRCLE) dc.Ellipse(r);
    else dc.Rectangle(r);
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
    if (name == u"Shape") m_shape = grids::detail::WordIndex(value, kShapes);
    else if (name == u"BorderColor") m_borderColor.ParseText(text);
    else if (name == u"OnColor") m_onColor.ParseText(text);
    else if (name == u"OffColor") m_offColor.ParseText(text);
    else if (name == u"MarkColor") m_markColor.ParseText(text);
    else if (name == u"Margin") m_margin = value.GetNumber(0);
    else if (name == u"MarkStyle") m_markStyle = grids::detail::WordIndex(value, kMarks);
    else return 0;
    return 1;
}

int32_t CCellTypeLamp::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const {
    using grids::detail::PutColor;
    if (CCellType::GetProperty(grid, cell, name, value)) return 1;
    if (name == u"Shape") grids::detail::PutWord(value, kShapes, m_shape);
    else if (name == u"BorderColor") PutColor(value, m_borderColor);
    else if (name == u"OnColor") PutColor(value, m_onColor);
    else if (name == u"OffColor") PutColor(value, m_offColor);
    else if (name == u"MarkColor") PutColor(value, m_markColor);
    else if (name == u"Margin") value.SetNumber(m_margin);
    else if (name == u"MarkStyle") grids::detail::PutWord(value, kMarks, m_markStyle);
    else return 0;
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
