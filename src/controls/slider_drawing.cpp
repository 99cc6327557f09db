// How CNPSliderControl paints itself: markers along the bar, the bar line in two colours split
// at the value, and the tracker polygon; each draw records the bar and tracker rectangles that
// the hit test and the mouse use. Lines of the flat-ended wide pen are axis-parallel here, so
// they are drawn as filled rectangles. Not here: value rules or mouse handling.
#include "controls/slider_control.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/device_context.h"
#include "util/global.h"

namespace {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

int32_t Trunc(double value) { return CQGlobal::DoubleToLong(value); }

// A zoomed size: truncated, at least 1.
int32_t ZoomedAtLeastOne(int32_t size, double zoom) { return std::max(Trunc(size * zoom), 1); }

// The rounded halves of the centred marker band: trunc(c - m / 2 + 0.5) and trunc(c + m / 2 + 0.5).
int32_t HalfBefore(int32_t centre, int32_t length) { return Trunc(centre - length / 2.0 + 0.5); }
int32_t HalfAfter(int32_t centre, int32_t length) { return Trunc(centre + length / 2.0 + 0.5); }

// A flat-ended line of the given width along a row from a to b (b left out), centred on the row.
void HorizontalLine(DeviceContext& dc, int32_t a, int32_t b, int32_t y, int32_t width, uint32_t color) {
    const int32_t top = y - width / 2;
    dc.FillRect(Rect{std::min(a, b), top, std::max(a, b), top + width}, color);
}

// The same along a column.
void VerticalLine(DeviceContext& dc, int32_t x, int32_t a, int32_t b, int32_t width, uint32_t color) {
    const int32_t left = x - width / 2;
    dc.FillRect(Rect{left, std::min(a, b), left + width, std::max(a, b)}, color);
}

// An outline whose pen of the given width is centred on the edges of (x, y, width, height).
void OutlineBox(DeviceContext& dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth,
                uint32_t color) {
    const platform::Pen pen = dc.SelectPen(platform::Pen{platform::PenStyle::Solid, penWidth, color});
    const platform::Brush brush = dc.SelectBrush(platform::Brush{platform::kNoColor});
    dc.Rectangle(Rect{x, y, x + width + 1, y + height + 1});
    dc.SelectBrush(brush);
    dc.SelectPen(pen);
}

// Fills the polygon by the even-odd rule at pixel centres, then outlines it with a one-pixel pen,
// both in the colour; nothing for no colour.
void FillPolygon(DeviceContext& dc, std::span<const Point> points, uint32_t color) {
    if (color == platform::kNoColor || points.size() < 3) return;
    int32_t top = points[0].y;
    int32_t bottom = points[0].y;
    for (const Point& point : points) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    std::array<double, 16> crossings{};
    for (int32_t y = top; y < bottom; ++y) {
        const double sample = y + 0.5;
        size_t count = 0;
        for (size_t i = 0; i < points.size() && count < crossings.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            if (a.y == b.y) continue;
            const double low = std::min(a.y, b.y);
            const double high = std::max(a.y, b.y);
            if (sample < low || sample >= high) continue;
            crossings[count++] = a.x + (sample - a.y) * (b.x - a.x) / (b.y - a.y);
        }
        std::sort(crossings.begin(), crossings.begin() + static_cast<std::ptrdiff_t>(count));
        for (size_t i = 0; i + 1 < count; i += 2) {
            const int32_t from = static_cast<int32_t>(std::ceil(crossings[i] - 0.5));
            const int32_t to = static_cast<int32_t>(std::ceil(crossings[i + 1] - 0.5));
            dc.FillRect(Rect{from, y, to, y + 1}, color);
        }
    }
    std::array<Point, 6> outline{};
    const size_t n = std::min(points.size(), outline.size() - 1);
    std::copy_n(points.begin(), n, outline.begin());
    outline[n] = points[0];
    const platform::Pen pen = dc.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, color});
    dc.Polyline(std::span<const Point>(outline.data(), n + 1));
    dc.SelectPen(pen);
}

// The zoomed sizes and the bands across the bar, from the centre line of either orientation.
struct Layout {
    int32_t bar = 1;        // bar line width
    int32_t outline = 1;    // bar outline width
    int32_t markerPen = 1;  // marker pen width
    int32_t marker = 1;     // marker length
    int32_t bandFrom = 0;   // the centred band, where the anchor is taken
    int32_t bandTo = 0;
    int32_t markerFrom = 0;  // the band the markers occupy by MarkerPosition
    int32_t markerTo = 0;
};

Layout MakeLayout(const CNPSliderControl::PROPERTY& p, bool horizontal, int32_t centre, double zoomX, double zoomY) {
    Layout layout;
    const double s = std::min(zoomX, zoomY);
    layout.bar = ZoomedAtLeastOne(p.BarLineWidth, s);
    layout.outline = ZoomedAtLeastOne(p.BarLineBorderWidth, s);
    layout.markerPen = ZoomedAtLeastOne(p.MarkerWidth, s);
    const int32_t m = layout.marker = ZoomedAtLeastOne(p.MarkerLength, horizontal ? zoomY : zoomX);
    layout.bandFrom = HalfBefore(centre, m);
    layout.bandTo = HalfAfter(centre, m);
    layout.markerFrom = layout.bandFrom;
    layout.markerTo = layout.bandTo;
    // Position 0 lies below a horizontal bar (larger y) but left of a vertical one (smaller x).
    if (p.MarkerPosition == 0 || p.MarkerPosition == 2) {
        const bool towardLarger = (p.MarkerPosition == 0) == horizontal;
        layout.markerFrom = towardLarger ? centre : centre - m;
        layout.markerTo = towardLarger ? centre + m : centre;
    }
    return layout;
}

}  // namespace

void CNPSliderControl::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    if (m_property.Orientation == 0) {
        DrawHorizontal(dc, viewRect, zoomX, zoomY);
    } else {
        DrawVertical(dc, viewRect, zoomX, zoomY);
    }
}

void CNPSliderControl::DrawHorizontal(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX,
                                      double zoomY) {
    const PROPERTY& p = m_property;
    const int32_t x0 = rect.left;
    const int32_t x1 = rect.right;
    const int32_t cy = (rect.top + rect.bottom) / 2;
    const Layout layout = MakeLayout(p, true, cy, zoomX, zoomY);
    const int32_t w = layout.bar;
    const int32_t from = layout.markerFrom;
    const int32_t to = layout.markerTo;

    if (p.ShowMarker) {
        const uint32_t color = p.MarkerColor.GetColor();
        const double spacing = static_cast<double>(int64_t{x1} - x0) / p.Divisions;
        for (int32_t i = 0; i <= p.Divisions && dc; ++i) {
            const int32_t x = i == p.Divisions ? x1 - 1 : Trunc(x0 + spacing * i);
            VerticalLine(*dc, x, from, to, layout.markerPen, color);
        }
        m_barRect = Rect{x0, from, x1, to};
    } else {
        m_barRect = Rect{};
    }

    const Point anchor = GetTrackerAnchor(Rect{x0, layout.bandFrom, x1, layout.bandTo});

    if (p.ShowBarLine) {
        const uint32_t border = p.BarLineBorderColor.GetColor();
        const int32_t top = cy - w / 2;
        if (dc && p.BarLineBorderWidth > 0 && border != CNThemeColor::kNoColor) {
            dc->FillRect(Rect{x0, top, anchor.x, top + w}, p.BarLineColor1.GetColor());
            dc->FillRect(Rect{anchor.x, top, x1, top + w}, p.BarLineColor2.GetColor());
            OutlineBox(*dc, x0, top, x1 - x0, w, layout.outline, border);
        } else if (dc) {
            HorizontalLine(*dc, x0, anchor.x, cy, w, p.BarLineColor1.GetColor());
            HorizontalLine(*dc, anchor.x, x1, cy, w, p.BarLineColor2.GetColor());
        }
        m_barRect = UnionRect(m_barRect, Rect{x0, cy - w, x1, cy + w});
    }

    DrawTracker(dc, anchor, zoomX, zoomY);
}

void CNPSliderControl::DrawVertical(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX,
                                    double zoomY) {
    const PROPERTY& p = m_property;
    const int32_t y0 = rect.top;
    const int32_t y1 = rect.bottom;
    const int32_t cx = (rect.left + rect.right) / 2;
    const Layout layout = MakeLayout(p, false, cx, zoomX, zoomY);
    const int32_t w = layout.bar;
    const int32_t from = layout.markerFrom;
    const int32_t to = layout.markerTo;

    if (p.ShowMarker) {
        const uint32_t color = p.MarkerColor.GetColor();
        const double spacing = static_cast<double>(int64_t{y1} - y0) / p.Divisions;
        for (int32_t i = 0; i <= p.Divisions && dc; ++i) {
            const int32_t y = i == p.Divisions ? y0 - 1 : Trunc(y1 - spacing * i);
            HorizontalLine(*dc, from, to, y, layout.markerPen, color);
        }
        m_barRect = Rect{from, y0, to, y1};
    } else {
        m_barRect = Rect{};
    }

    const Point anchor = GetTrackerAnchor(Rect{layout.bandFrom, y0, layout.bandTo, y1});

    if (p.ShowBarLine) {
        const uint32_t border = p.BarLineBorderColor.GetColor();
        const int32_t left = cx - w / 2;
        if (dc && p.BarLineBorderWidth > 0 && border != CNThemeColor::kNoColor) {
            dc->FillRect(Rect{left, anchor.y, left + w, y1}, p.BarLineColor1.GetColor());
            dc->FillRect(Rect{left, y0, left + w, anchor.y}, p.BarLineColor2.GetColor());
            OutlineBox(*dc, left, y0, w, y1 - y0, layout.outline, border);
        } else if (dc) {
            VerticalLine(*dc, cx, y1, anchor.y, w, p.BarLineColor1.GetColor());
            VerticalLine(*dc, cx, anchor.y, y0, w, p.BarLineColor2.GetColor());
        }
        m_barRect = UnionRect(m_barRect, Rect{cx - w, y0, cx + w, y1});
    }

    DrawTracker(dc, anchor, zoomX, zoomY);
}

platform::Point CNPSliderControl::GetTrackerAnchor(const platform::Rect& band) {
    const PROPERTY& p = m_property;
    const bool horizontal = p.Orientation == 0;
    const double length = horizontal ? static_cast<double>(band.Width()) : static_cast<double>(band.Height());
    // The distance from the band's Min end to the tracker.
    double along = 0.0;
    if (p.Min != p.Max) {
        const double position = (p.Value - p.Min) * length / (p.Max - p.Min);
        along = position;
        if (p.SliderType != kContinuous) {
            const double step = length / p.Divisions;
            along = step == 0.0 ? 0.0 : std::trunc(position / step + 0.5) * step;
        }
    }
    Point anchor;
    if (horizontal) {
        anchor.x = Trunc(band.left + along);
        switch (p.TrackerPosition) {
            case 1:
                anchor.y = band.top + Trunc(static_cast<double>(band.Height()) * 0.5);
                break;
            case 2:
                anchor.y = band.top - p.TrackerSpacing;
                break;
            default:
                anchor.y = band.bottom + p.TrackerSpacing;
                break;
        }
    } else {
        anchor.y = Trunc(band.bottom - along);
        switch (p.TrackerPosition) {
            case 1:
                anchor.x = band.left + Trunc(static_cast<double>(band.Width()) * 0.5);
                break;
            case 2:
                anchor.x = band.right + p.TrackerSpacing;
                break;
            default:
                anchor.x = band.left - p.TrackerSpacing;
                break;
        }
    }
    return anchor;
}

void CNPSliderControl::DrawTracker(platform::DeviceContext* dc, const platform::Point& anchor, double zoomX,
                                   double zoomY) {
    const PROPERTY& p = m_property;
    if (!p.ShowTracker || p.TrackerType < BLOCK || p.TrackerType > POINTBLOCK_RIGHT) {
        m_trackerRect = Rect{};
        return;
    }
    const bool horizontal = p.Orientation == 0;
    const auto size = [](int32_t width, double zoom) {
        const double product = width * zoom;
        return product < 1 ? 2 : Trunc(product);
    };
    const int32_t along = size(p.TrackerWidth1, horizontal ? zoomX : zoomY);
    const int32_t across = size(p.TrackerWidth2, horizontal ? zoomY : zoomX);

    Rect box;
    if (horizontal) {
        box.left = anchor.x - Trunc(along * 0.5);
        box.right = box.left + along;
        switch (p.TrackerPosition) {
            case 1:
                box.top = anchor.y - Trunc(across * 0.5);
                box.bottom = box.top + across;
                break;
            case 2:
                box.bottom = anchor.y;
                box.top = box.bottom - across;
                break;
            default:
                box.top = anchor.y;
                box.bottom = box.top + across;
                break;
        }
    } else {
        box.bottom = anchor.y + Trunc(along * 0.5);
        box.top = box.bottom - along;
        switch (p.TrackerPosition) {
            case 1:
                box.left = anchor.x - Trunc(across * 0.5);
                box.right = box.left + across;
                break;
            case 2:
                box.left = anchor.x;
                box.right = box.left + across;
                break;
            default:
                box.right = anchor.x;
                box.left = box.right - across;
                break;
        }
    }

    const int32_t x0 = box.left;
    const int32_t y0 = box.top;
    const int32_t x1 = box.right;
    const int32_t y1 = box.bottom;
    const int32_t mx = Trunc(x0 + (x1 - x0) * 0.5 + 0.5);
    const int32_t my = Trunc(y0 + (y1 - y0) * 0.5 + 0.5);
    const int32_t hx = Trunc(x0 + (x1 - x0) * 0.5);
    const int32_t hy = Trunc(y0 + (y1 - y0) * 0.5);
    std::array<Point, 5> points{};
    size_t count = 0;
    const auto shape = [&](std::initializer_list<Point> list) {
        for (const Point& point : list) points[count++] = point;
    };
    switch (p.TrackerType) {
        case BLOCK:
            shape({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
            break;
        case ARROW_UP:
            shape({{mx, y0}, {x1, y1}, {x0, y1}});
            break;
        case ARROW_DOWN:
            shape({{x0, y0}, {x1, y0}, {mx, y1}});
            break;
        case POINTBLOCK_UP:
            shape({{mx, y0}, {x1, hy}, {x1, y1}, {x0, y1}, {x0, hy}});
            break;
        case POINTBLOCK_DOWN:
            shape({{x0, y0}, {x1, y0}, {x1, hy}, {mx, y1}, {x0, hy}});
            break;
        case ARROW_LEFT:
            shape({{x0, my}, {x1, y0}, {x1, y1}});
            break;
        case ARROW_RIGHT:
            shape({{x0, y0}, {x1, my}, {x0, y1}});
            break;
        case POINTBLOCK_LEFT:
            shape({{x0, my}, {hx, y0}, {x1, y0}, {x1, y1}, {hx, y1}});
            break;
        default:
            shape({{x0, y0}, {hx, y0}, {x1, my}, {hx, y1}, {x0, y1}});
            break;  // POINTBLOCK_RIGHT
    }
    if (dc) FillPolygon(*dc, std::span<const Point>(points.data(), count), p.TrackerColor.GetColor());
    m_trackerRect = box;
}
