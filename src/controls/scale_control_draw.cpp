// CNPScaleControl's two drawings: bar line, major and minor markers and value texts, all placed
// from the rectangle by integer arithmetic so that a zoomed form keeps its markers on pixels.
// Nothing else is drawn: no background, no border. Not here: the properties (scale_control.cpp).
#include "controls/scale_control.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/in_place_edit.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;
using platform::TextFormat;

int32_t ClampToInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A solid pen of width × scale pixels, at least 1, truncated.
platform::Pen ScaledPen(int32_t width, double scale, const CNThemeColor& color) {
    platform::Pen pen;
    pen.width = std::max(CQGlobal::DoubleToLong(width * scale), 1);
    pen.color = color.GetColor();
    return pen;
}

// A line with flat ends, its end point left out as a thin line leaves it out. The context's wide
// pens have round ends, which would reach past the ends of the markers, so a wide line along an
// axis is filled as the band it covers.
void FlatLine(DeviceContext& dc, const platform::Pen& pen, Point from, Point to) {
    if (pen.width <= 1 || (from.x != to.x && from.y != to.y)) {
        dc.SelectPen(pen);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
        return;
    }
    if (from == to) return;
    const int64_t half = pen.width / 2;
    auto span = [](int32_t a, int32_t b, int64_t& low, int64_t& high) {
        // a is drawn, b is left out.
        if (a < b) {
            low = a;
            high = b;
        } else {
            low = int64_t{b} + 1;
            high = int64_t{a} + 1;
        }
    };
    int64_t left, right, top, bottom;
    if (from.x == to.x) {
        span(from.y, to.y, top, bottom);
        left = from.x - half;
        right = left + pen.width;
    } else {
        span(from.x, to.x, left, right);
        top = from.y - half;
        bottom = top + pen.width;
    }
    dc.FillRect(Rect{ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)}, pen.color);
}

// What both drawings share, worked out once per drawing.
struct Layout {
    platform::Pen barPen;
    platform::Pen majorPen;
    platform::Pen minorPen;
    int32_t positions = 1;  // N
    int32_t minorStep = 1;  // positions per major interval
    int32_t gap = 0;
    int32_t m = 0;  // the part of the thickness a minor marker leaves free
};

// Pens, colours and font of the drawing; the caller restores the context.
Layout Prepare(CNPScaleControl& scale, DeviceContext& dc, int32_t thickness, double zoomX, double zoomY) {
    const CNPScaleControl::PROPERTY& p = scale.GetRecord();
    const double s = std::min(zoomX, zoomY);
    Layout layout;
    layout.barPen = ScaledPen(p.barLineWidth, s, p.barLineColor);
    layout.majorPen = ScaledPen(p.majorMarkerWidth, s, p.majorMarkerColor);
    layout.minorPen = ScaledPen(p.minorMarkerWidth, s, p.minorMarkerColor);
    layout.positions = scale.GetPositionCount();
    layout.minorStep = scale.GetMinorStep();
    layout.gap = CQGlobal::DoubleToLong(p.textSpacing * s);
    layout.m = CQGlobal::DoubleToLong((1.0 - p.minorMarkerRatio) * thickness);

    dc.SetBkMode(platform::BackgroundMode::Transparent);
    dc.SetTextColor(scale.IsImageEnabledInTree() ? p.textColor.GetColor()
                                                 : CQGlobal::GetSysColorByName(u"#Sys.GrayText"));
    dc.SelectFont(controls::GetScaledLogFont(p.textFont, zoomX, zoomY));
    return layout;
}

// Position k's value and its offset along a length of the given pixels.
double PositionValue(const CNPScaleControl::PROPERTY& p, int32_t positions, int32_t k) {
    return p.value1 + (p.value2 - p.value1) / positions * k;
}

int32_t PositionOffset(int64_t length, int32_t positions, int32_t k) {
    return CQGlobal::DoubleToLong(static_cast<double>(length) / positions * k);
}

void DrawLabel(DeviceContext& dc, const platform::String& text, Point at, uint32_t format) {
    Rect around{at.x, at.y, at.x, at.y};
    dc.DrawText(text.view(), around, format | TextFormat::kSingleLine | TextFormat::kNoClip);
}

}  // namespace

void CNPScaleControl::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (m_property.orientation == kHorizontal) {
        DrawHorizontal(dc, viewRect, zoomX, zoomY);
    } else {
        DrawVertical(dc, viewRect, zoomX, zoomY);
    }
}

void CNPScaleControl::DrawHorizontal(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX,
                                     double zoomY) {
    if (!dc) return;
    const PROPERTY& p = m_property;
    const int32_t x0 = rect.left, y0 = rect.top, x1 = rect.right, y1 = rect.bottom;
    dc->Save();
    const Layout layout = Prepare(*this, *dc, ClampToInt(int64_t{y1} - y0), zoomX, zoomY);
    const int32_t m = layout.m;

    if (p.showBarLine) {
        const int32_t y = p.markerPosition == 1 ? ClampToInt((int64_t{y0} + y1) / 2) : p.markerPosition == 2 ? y1 : y0;
        FlatLine(*dc, layout.barPen, {x0, y}, {x1, y});
    }
    const bool below = p.textPosition == 0;
    const uint32_t textFormat = below ? TextFormat::kCenter : TextFormat::kCenter | TextFormat::kBottom;
    const int32_t textY = below ? ClampToInt(int64_t{y1} + layout.gap) : ClampToInt(int64_t{y0} - layout.gap);
    auto label = [&](double value, int32_t x) { DrawLabel(*dc, FormatMarkerText(value), {x, textY}, textFormat); };

    for (int32_t k = 0; k < layout.positions; ++k) {
        const int32_t x = ClampToInt(int64_t{x0} + PositionOffset(int64_t{x1} - x0, layout.positions, k));
        if (k % layout.minorStep == 0) {
            if (p.showMajorMarker) FlatLine(*dc, layout.majorPen, {x, y0}, {x, y1});
            if (p.showMajorText) label(PositionValue(p, layout.positions, k), x);
        } else {
            if (p.showMinorMarker) {
                int64_t from = y0, to = int64_t{y1} - m;
                if (p.markerPosition == 1) {
                    from = int64_t{y0} + m / 2;
                    to = int64_t{y1} - m / 2;
                } else if (p.markerPosition == 2) {
                    from = int64_t{y0} + m;
                    to = y1;
                }
                FlatLine(*dc, layout.minorPen, {x, ClampToInt(from)}, {x, ClampToInt(to)});
            }
            if (p.showMinorText) label(PositionValue(p, layout.positions, k), x);
        }
    }
    // The closing marker lies inside the rectangle, on its last column.
    const int32_t last = ClampToInt(int64_t{x1} - 1);
    if (p.showMajorMarker) FlatLine(*dc, layout.majorPen, {last, y0}, {last, y1});
    if (p.showMajorText) label(p.value2, x1);
    dc->Restore();
}

void CNPScaleControl::DrawVertical(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX,
                                   double zoomY) {
    if (!dc) return;
    const PROPERTY& p = m_property;
    const int32_t x0 = rect.left, y0 = rect.top, x1 = rect.right, y1 = rect.bottom;
    dc->Save();
    const Layout layout = Prepare(*this, *dc, ClampToInt(int64_t{x1} - x0), zoomX, zoomY);
    const int32_t m = layout.m;

    if (p.showBarLine) {
        const int32_t x = p.markerPosition == 1 ? ClampToInt((int64_t{x0} + x1) / 2) : p.markerPosition == 2 ? x0 : x1;
        FlatLine(*dc, layout.barPen, {x, y0}, {x, y1});
    }
    const bool left = p.textPosition == 0;
    const uint32_t textFormat =
        left ? TextFormat::kRight | TextFormat::kVCenter : TextFormat::kLeft | TextFormat::kVCenter;
    const int32_t textX = left ? ClampToInt(int64_t{x0} - layout.gap) : ClampToInt(int64_t{x1} + layout.gap);
    auto label = [&](double value, int32_t y) { DrawLabel(*dc, FormatMarkerText(value), {textX, y}, textFormat); };

    for (int32_t k = 0; k < layout.positions; ++k) {
        const int32_t y = ClampToInt(int64_t{y1} - PositionOffset(int64_t{y1} - y0, layout.positions, k));
        if (k % layout.minorStep == 0) {
            if (p.showMajorMarker) FlatLine(*dc, layout.majorPen, {x0, y}, {x1, y});
            if (p.showMajorText) label(PositionValue(p, layout.positions, k), y);
        } else {
            if (p.showMinorMarker) {
                int64_t from = int64_t{x0} + m, to = x1;
                if (p.markerPosition == 1) {
                    from = int64_t{x0} + m / 2;
                    to = int64_t{x1} - m / 2;
                } else if (p.markerPosition == 2) {
                    from = x0;
                    to = int64_t{x1} - m;
                }
                FlatLine(*dc, layout.minorPen, {ClampToInt(from), y}, {ClampToInt(to), y});
            }
            if (p.showMinorText) label(PositionValue(p, layout.positions, k), y);
        }
    }
    if (p.showMajorMarker) FlatLine(*dc, layout.majorPen, {x1, y0}, {x0, y0});
    if (p.showMajorText) label(p.value2, y0);
    dc->Restore();
}
