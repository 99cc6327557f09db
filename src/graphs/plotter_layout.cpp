// Where a graph's parts lie and the furniture around the pens: values to pixels and back, the
// number texts of labels, background and border, grid, X and Y scales, titles, the range
// controller and the probe marks with their value boxes. Nothing here is clipped.
// Not here: the pens and reference lines (plotter_draw.cpp) or the paint's order (Draw).
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "controls/control_drawing.h"
#include "graphs/number_pattern.h"
#include "graphs/plotter.h"
#include "graphs/plotter_paint.h"
#include "platform/device_context.h"
#include "util/global.h"
#include "util/power_factor_ops.h"

namespace {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;
using platform::TextFormat;

constexpr uint32_t kLabelFlags = TextFormat::kSingleLine | TextFormat::kNoClip;

}  // namespace

namespace graphs {

int32_t SpaceToPixels(double setting, int64_t length, double zoom) {
    if (std::isnan(setting)) return 0;
    if (setting < 1.0) return CQGlobal::DoubleToLong(static_cast<double>(length) * setting);
    return CQGlobal::DoubleToLong(setting * zoom);
}

int32_t ClampPixel(double value) {
    if (std::isnan(value)) return 0;
    value = std::clamp(value, -2147483648.0, 2147483647.0);
    return static_cast<int32_t>(value);
}

int32_t PixelXOf(double x, double xMax, double xMin, const Rect& rect) {
    const double left = rect.left, right = rect.right;
    return ClampPixel(std::trunc((right - left) * (x - xMin) / (xMax - xMin) + 0.5 + left));
}

PlotLayout ComputeLayout(const PlotterProperty& p, const Rect& rect, double zoomX, double zoomY) {
    PlotLayout layout;
    const int32_t dx = SpaceToPixels(p.spaceX, rect.Width(), zoomX);
    const int32_t dy = SpaceToPixels(p.spaceY, rect.Height(), zoomY);
    layout.grid = Rect{rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
    const int32_t g = SpaceToPixels(p.gridSpaceX, layout.grid.Width(), zoomX);
    layout.plot = Rect{layout.grid.left + g, layout.grid.top, layout.grid.right - g, layout.grid.bottom};
    return layout;
}

Rect Widened(const Rect& r, int32_t by) { return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

}  // namespace graphs

// ---- Conversions.

Point CNPPlotter::ValueToPixel(int32_t dataType, XRange x, XRange value, XRange band, const Rect& rect,
                               const SXYPair& point) {
    const double top = rect.top, bottom = rect.bottom;
    double high = value.max, low = value.min, v = point.y;
    if (dataType >= 7 && dataType <= 10) {
        const bool percent = dataType >= 9;
        const bool type00 = dataType == 7 || dataType == 9;
        auto linear = [&](double pf) {
            if (percent) pf /= 100.0;
            return type00 ? CQGlobal::PowerFactor00ToLinear(pf, 10000, 0)
                          : CQGlobal::PowerFactor05ToLinear(pf, 10000, 0);
        };
        high = linear(high);
        low = linear(low);
        v = linear(v);
    }
    const double h = bottom - top, d = high - low;
    double py;
    if (band.min == 0.0 && band.max == 100.0) {
        py = d == 0.0 ? bottom : bottom - ((v - low) * h / d - 0.5);
    } else {
        const double bb = bottom - h * band.min / 100.0, bt = bottom - h * band.max / 100.0;
        py = d == 0.0 ? bb : bb - ((v - low) * (bb - bt) / d - 0.5);
    }
    int32_t y = graphs::ClampPixel(py);
    // Far-off values stay near the plot, which keeps the coordinates small.
    if (int64_t{y} < int64_t{rect.top} - 1000) {
        y = rect.top - 1000;
    } else if (int64_t{y} > int64_t{rect.bottom} + 1000) {
        y = rect.bottom + 1000;
    }
    return Point{graphs::PixelXOf(point.x, x.max, x.min, rect), y};
}

CNPPlotter::SXYPair CNPPlotter::PixelToValue(XRange x, XRange y, const Rect& rect, const Point& point) {
    SXYPair out;
    out.x = (point.x - rect.left) * (x.max - x.min) / (static_cast<double>(rect.right) - rect.left) + x.min;
    out.y = (rect.bottom - point.y) * (y.max - y.min) / (static_cast<double>(rect.bottom) - rect.top) + y.min;
    return out;
}

platform::String CNPPlotter::FormatNumberText(std::u16string_view format, double value) {
    if (!format.empty() && format.front() == u'@') return FormatNumberByName(value, -1, format);
    const std::optional<std::string> written = graphs::FormatOneNumber(platform::String(format).ToUtf8(), value);
    return written ? platform::String::FromUtf8(*written) : platform::String();
}

void CNPPlotter::FormatProbeTime(double, platform::String& dateText, platform::String& timeText) {
    dateText = {};
    timeText = {};
}

uint32_t CNPPlotter::LabelTextColor() const {
    if (m_property.autoChangeTextColor && m_selectedPen) return m_selectedPen->color.GetColor();
    return m_property.textColor.GetColor();
}

platform::String CNPPlotter::SampleXText(double x, platform::String* dateText, platform::String* timeText) {
    if (!m_property.isTimeAxis) {
        const platform::String& f =
            m_property.formatNumberX.IsEmpty() ? m_property.formatNumber : m_property.formatNumberX;
        return FormatNumberText(f.view(), x);
    }
    platform::String date, time;
    FormatProbeTime(x, date, time);
    platform::String longer = date.GetLength() >= time.GetLength() ? date : time;
    if (dateText) *dateText = std::move(date);
    if (timeText) *timeText = std::move(time);
    return longer;
}

// ---- Furniture.

void CNPPlotter::DrawBackground(DeviceContext& dc, const Rect& rect, double zoomX, double zoomY) {
    const PROPERTY& p = m_property;
    if (p.fill && p.fillColor.GetColor() != platform::kNoColor) dc.FillRect(rect, p.fillColor.GetColor());
    if (p.border && p.borderColor.GetColor() != platform::kNoColor) {
        platform::Pen pen;
        pen.color = p.borderColor.GetColor();
        pen.width = std::max(1, CQGlobal::DoubleToLong(p.borderWidth * std::min(zoomX, zoomY)));
        dc.SelectPen(pen);
        dc.SelectBrush(platform::Brush{});
        // The outline is drawn on the rectangle's right and bottom edges too.
        dc.Rectangle(Rect{rect.left, rect.top, rect.right + 1, rect.bottom + 1});
    }
}

void CNPPlotter::DrawGrid(DeviceContext& dc, const Rect& g, const Rect& plot) {
    const GRIDPROPERTY& grid = m_grid;
    if (grid.fillGrid) {
        const uint32_t fill = grid.fillGridColor.GetColor();
        dc.FillRect(g, fill == platform::kNoColor ? 0x00FFFFFF : fill);
    }
    platform::Pen pen;
    pen.color = grid.gridLineColor.GetColor();
    pen.style = static_cast<platform::PenStyle>(std::clamp(grid.gridLineStyle, 0, 4));
    dc.SelectPen(pen);
    const double gh = static_cast<double>(g.Height());
    if (grid.gridLineX && grid.gridCountX > 0) {
        for (int32_t i = 0; i < grid.gridCountX; ++i) {
            const int32_t y = g.top + CQGlobal::DoubleToLong(gh * i / grid.gridCountX + 0.5);
            dc.MoveTo(g.left, y);
            dc.LineTo(g.right + 1, y);
        }
    }
    if (grid.gridLineY && grid.gridCountY > 0) {
        const bool inner = plot.Width() == g.Width();
        const double pw = static_cast<double>(plot.Width());
        for (int32_t i = inner ? 1 : 0; i <= (inner ? grid.gridCountY - 1 : grid.gridCountY); ++i) {
            const int32_t x = plot.left + CQGlobal::DoubleToLong(pw * i / grid.gridCountY + 0.5);
            dc.MoveTo(x, g.top);
            dc.LineTo(x, g.bottom + 1);
        }
    }
    if (grid.gridLineBound && pen.color != platform::kNoColor) {
        platform::Pen solid;
        solid.color = pen.color;
        dc.SelectPen(solid);
        dc.SelectBrush(platform::Brush{});
        dc.Rectangle(Rect{g.left, g.top, g.right + 1, g.bottom + 1});
    }
}

void CNPPlotter::DrawScaleX(DeviceContext& dc, const Rect& plot, double zoomX, double zoomY) {
    const PROPERTY& p = m_property;
    const int32_t count = m_grid.gridCountY;
    if (!p.showScaleX || count <= 0) return;
    dc.SetTextColor(LabelTextColor());
    const platform::Size extent = dc.GetTextExtent(SampleXText(m_xMax, nullptr, nullptr).view());
    const int32_t w = extent.cx, h = extent.cy;
    const int32_t lw = CQGlobal::DoubleToLong(w + 10.0 * zoomX);
    const int32_t top = plot.bottom + h / 2;
    const int32_t bottom = CQGlobal::DoubleToLong(plot.bottom + 3 * h / 2 + p.offsetScaleX * zoomY);
    const double pw = static_cast<double>(plot.Width());
    const int32_t step = std::max(1, CQGlobal::DoubleToLong(lw / (pw / count) + 1.0));
    const uint32_t flags = TextFormat::kCenter | TextFormat::kVCenter | kLabelFlags;
    for (int32_t i = 0; i <= count; i += step) {
        const int32_t left = plot.left + CQGlobal::DoubleToLong(pw * i / count + 0.5) - lw / 2;
        const double value = (m_xMax - m_xMin) * i / count + m_xMin;
        Rect row{left, top, left + lw, bottom};
        platform::String date, time;
        const platform::String text = SampleXText(value, &date, &time);
        if (!p.isTimeAxis) {
            dc.DrawText(text.view(), row, flags);
            continue;
        }
        dc.DrawText(date.view(), row, flags);
        Rect second{row.left, row.top + h, row.right, row.bottom + h};
        dc.DrawText(time.view(), second, flags);
    }
}

platform::String CNPPlotter::ScaleYLabelText(const CPlotPen& pen, double v, double low, double high,
                                             std::u16string_view format) {
    const int32_t type = pen.dataType;
    const bool linearized = type >= 7 && type <= 10;
    const bool pfRaw = type >= 3 && type <= 6;
    const bool type00 = type == 3 || type == 5 || type == 7 || type == 9;
    const bool percent = type == 5 || type == 6 || type == 9 || type == 10;
    if (!pfRaw && !linearized) return FormatNumberText(format, v);
    const double lo = linearized ? low : pen.low, hi = linearized ? high : pen.high;
    if (v < std::min(lo, hi) || v > std::max(lo, hi)) return {};
    const double upper = linearized ? 10000.0 : pen.high, lower = linearized ? 0.0 : pen.low;
    double pf = type00 ? CQGlobal::LinearToPowerFactor00(v, upper, lower, true)
                       : CQGlobal::LinearToPowerFactor05(v, upper, lower, true);
    if (percent) pf *= 100.0;
    platform::String s;
    // Only a Low of 0 reads "-0": the leading side of unity.
    if (type00 && v == lo && lo == 0.0) {
        s = platform::String(u"-") + FormatNumberText(format, 0.0);
    } else {
        s = FormatNumberText(format, pf);
    }
    // Unity reads "1" (or "100"), not "-1".
    if (s.view().find(percent ? u"-100" : u"-1") != std::u16string_view::npos) {
        std::u16string plain;
        for (char16_t c : s.view())
            if (c != u'-') plain.push_back(c);
        s = platform::String(plain);
    }
    return s;
}

void CNPPlotter::DrawScaleY(DeviceContext& dc, const Rect& area, double zoomX) {
    const PROPERTY& p = m_property;
    const int32_t count = m_grid.gridCountX;
    if (!p.showScaleY || count <= 0) return;
    const int32_t h = dc.GetTextExtent(u" ").cy;
    const double height = static_cast<double>(area.Height());
    if (height <= 0) return;
    const platform::String& format = p.formatNumberY.IsEmpty() ? p.formatNumber : p.formatNumberY;
    const int32_t step = CQGlobal::DoubleToLong(count * h / height) + 1;
    const int32_t xr = CQGlobal::DoubleToLong((area.left - h / 2.0) - p.offsetScaleY * zoomX);
    auto label = [&](const platform::String& text, int32_t y) {
        Rect r{xr - 1, y - h / 2, xr, y - h / 2 + h};
        dc.DrawText(text.view(), r, TextFormat::kRight | TextFormat::kVCenter | kLabelFlags);
    };
    const CPlotPen* pen = m_selectedPen;
    if (!pen) {
        dc.SetTextColor(p.textColor.GetColor());
        const platform::String zero = FormatNumberText(format.view(), 0.0);
        for (int32_t i = 0; i <= count; i += step)
            label(zero, area.top + CQGlobal::DoubleToLong(height * i / count + 0.5));
        return;
    }
    if (pen->plotType == static_cast<int32_t>(graphs::PenPlotType::ColorBar)) return;
    dc.SetTextColor(LabelTextColor());
    const int32_t type = pen->dataType;
    const bool isBool = type == static_cast<int32_t>(graphs::PenDataType::Boolean);
    const bool linearized = type >= 7 && type <= 10;
    const bool type00 = type == 3 || type == 5 || type == 7 || type == 9;
    const bool percent = type == 5 || type == 6 || type == 9 || type == 10;
    double low = pen->low, high = pen->high;
    if (linearized) {
        auto linear = [&](double pf, double whenZero) {
            if (pf == 0.0) return whenZero;
            if (percent) pf /= 100.0;
            return type00 ? CQGlobal::PowerFactor00ToLinear(pf, 10000, 0)
                          : CQGlobal::PowerFactor05ToLinear(pf, 10000, 0);
        };
        low = linear(pen->low, 0.0);
        high = linear(pen->high, 10000.0);
    }
    const double span = pen->displayHigh - pen->displayLow;
    const double k = span != 0.0 ? (high - low) / span : 0.0;
    const double base = low - pen->displayLow * k;
    auto text = [&](double v) { return ScaleYLabelText(*pen, v, low, high, format.view()); };
    auto lineY = [&](int32_t i) { return area.bottom - CQGlobal::DoubleToLong(height * i / count - 0.5); };
    bool started = false;
    for (int32_t i = 0; i <= count; i += step) {
        const double pct = (100.0 / count) * i;
        if (pct < pen->displayLow) continue;
        if (isBool) {
            if (!started) {
                label(platform::String(u"0"), lineY(pct == pen->displayLow || i == 0 ? i : i - step));
                started = true;
            }
            if (pct >= pen->displayHigh) {
                label(platform::String(u"1"), lineY(i));
                break;
            }
            continue;
        }
        if (!started) {
            started = true;
            if (pct != pen->displayLow && i != 0) {
                const double prev = (100.0 / count) * (i - step);
                label(text(base + prev * k), lineY(i - step));
            }
        }
        label(text(base + pct * k), lineY(i));
        if (pct >= pen->displayHigh) break;
    }
}

void CNPPlotter::DrawTitles(DeviceContext& dc, const Rect& o, double zoomX, double zoomY) {
    const PROPERTY& p = m_property;
    dc.SetTextColor(LabelTextColor());
    const int32_t cx = static_cast<int32_t>((int64_t{o.left} + o.right) / 2);
    if (!p.titleTop.IsEmpty()) {
        Rect r{cx, o.top, cx, o.top};
        dc.DrawText(p.titleTop.view(), r, TextFormat::kCenter | kLabelFlags);
    }
    if (!p.titleBottom.IsEmpty()) {
        Rect r{cx, o.bottom, cx, o.bottom};
        dc.DrawText(p.titleBottom.view(), r, TextFormat::kCenter | TextFormat::kBottom | kLabelFlags);
    }
    platform::String left;
    if (m_selectedPen) {
        left = m_selectedPen->title;
        if (!m_selectedPen->unit.IsEmpty()) {
            left += left.IsEmpty() ? std::u16string_view(u"[ ") : std::u16string_view(u" [ ");
            left += m_selectedPen->unit.view();
            left += std::u16string_view(u" ]");
        }
    }
    if (left.IsEmpty()) left = p.titleLeft;
    if (left.IsEmpty() && p.titleRight.IsEmpty()) return;
    // Turned a quarter counter-clockwise, reading upwards, centred on the height.
    platform::FontRecord turned = controls::GetScaledLogFont(p.textFont, zoomX, zoomY);
    turned.escapement = 900;
    turned.orientation = 900;
    const platform::FontRecord previous = dc.SelectFont(turned);
    const uint32_t align = dc.SetTextAlign(platform::TextAlign::kLeft | platform::TextAlign::kTop);
    const int32_t cy = static_cast<int32_t>((int64_t{o.top} + o.bottom) / 2);
    auto draw = [&](const platform::String& text, bool atLeft) {
        if (text.IsEmpty()) return;
        const platform::Size e = dc.GetTextExtent(text.view());
        dc.TextOut(atLeft ? o.left : o.right - e.cy, cy + e.cx / 2, text.view());
    };
    draw(left, true);
    draw(p.titleRight, false);
    dc.SetTextAlign(align);
    dc.SelectFont(previous);
}

void CNPPlotter::DrawRangeController(DeviceContext& dc, const Rect& area, double zoomX) {
    if (!m_property.showRangeController || m_mouseZoomActive) return;
    const int32_t h = static_cast<int32_t>(area.Height());
    Rect r{0, area.top, 0, area.bottom};
    const CPlotPen* pen = m_selectedPen;
    if (pen && !(pen->displayLow == 0.0 && pen->displayHigh == 100.0)) {
        const int32_t bandH = CQGlobal::DoubleToLong((pen->displayHigh - pen->displayLow) / 100.0 * h);
        r.top = area.bottom - CQGlobal::DoubleToLong(h * pen->displayHigh / 100.0);
        r.bottom = r.top + bandH;
    }
    r.left = CQGlobal::DoubleToLong(area.right + 8.0 * zoomX);
    r.right = CQGlobal::DoubleToLong(12.0 * zoomX + r.left);
    m_rangeControllerRect = r;
    platform::Pen line;
    line.color = pen ? pen->color.GetColor() : m_property.textColor.GetColor();
    dc.SelectPen(line);
    const Point bracket[] = {{r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}};
    dc.Polyline(bracket);
}

void CNPPlotter::DrawProbes(DeviceContext& dc, const Rect& plot, double zoomX, double zoomY) {
    PROBE& probe = m_probe;
    const double pw = static_cast<double>(plot.Width());
    probe.probe1Point = {CQGlobal::DoubleToLong(pw * probe.probe1Ratio + plot.left), plot.top};
    probe.probe2Point = {CQGlobal::DoubleToLong(pw * probe.probe2Ratio + plot.left), plot.top};
    if (probe.probe == PROBE::kNone) return;
    const uint32_t color = probe.probeColor.GetColor();
    auto mark = [&](const Point& at) {
        if (color == platform::kNoColor) return;
        const int32_t l = CQGlobal::DoubleToLong(at.x - 5.0 * zoomX);
        const int32_t t = at.y, b = at.y + static_cast<int32_t>(plot.Height());
        const int32_t xm = CQGlobal::DoubleToLong(l + 5 * zoomX);
        const int32_t l10 = CQGlobal::DoubleToLong(l + 10 * zoomX);
        const int32_t ty = CQGlobal::DoubleToLong(t + 10 * zoomY), by = CQGlobal::DoubleToLong(b - 10 * zoomY);
        const Point outline[] = {{l, t}, {l10, t}, {xm, ty}, {xm, by}, {l10, b}, {l, b}, {xm, by}, {xm, ty}};
        platform::Pen pen;
        pen.color = color;
        dc.SelectPen(pen);
        dc.SelectBrush(platform::Brush{color});
        dc.Polygon(outline);
    };
    if (probe.probe == PROBE::kDual) mark(probe.probe2Point);
    mark(probe.probe1Point);
    if (!m_property.probeData) return;

    // The value boxes above the plot, pushed apart when two would overlap.
    dc.SetTextColor(LabelTextColor());
    struct Box {
        platform::String date, time, text;
        int32_t w = 0, h = 0, x = 0;
    };
    auto box = [&](const Point& at) {
        Box b;
        const double x = PixelToValue({m_xMax, m_xMin}, {m_yMax, m_yMin}, plot, at).x;
        b.text = m_property.isTimeAxis ? SampleXText(x, &b.date, &b.time)
                                       : FormatNumberText(m_property.formatNumber.view(), x);
        const platform::Size e = dc.GetTextExtent(b.text.view());
        b.w = e.cx;
        b.h = e.cy;
        b.x = at.x;
        return b;
    };
    Box first = box(probe.probe1Point);
    Box second;
    const bool dual = probe.probe == PROBE::kDual;
    if (dual) {
        second = box(probe.probe2Point);
        const int32_t d = CQGlobal::DoubleToLong((probe.probe2Point.x - probe.probe1Point.x) - 10.0 * zoomX);
        if (d < first.w) {
            first.x -= (first.w - d) / 2;
            second.x += (first.w - d) / 2;
        }
    }
    auto draw = [&](const Box& b) {
        const int32_t bottom = CQGlobal::DoubleToLong(plot.top - 0.4 * b.h - m_property.offsetProbeData * zoomY);
        Rect r{b.x - b.w / 2, bottom - b.h, b.x - b.w / 2 + b.w, bottom};
        const uint32_t flags = TextFormat::kCenter | TextFormat::kVCenter | kLabelFlags;
        if (!m_property.isTimeAxis) {
            dc.DrawText(b.text.view(), r, flags);
            return;
        }
        Rect up{r.left, r.top - b.h, r.right, r.bottom - b.h};
        dc.DrawText(b.date.view(), up, flags);
        dc.DrawText(b.time.view(), r, flags);
    };
    if (dual) draw(second);
    draw(first);
}
