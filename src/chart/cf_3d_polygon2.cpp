// Transparent and gradient face fills through the shapes' anti-aliased layer.
#include "chart/cf_3d_polygon2.h"

#include <algorithm>
#include <cmath>

#include "chart/bf_display.h"
#include "chart/cf_draw_style.h"
#include "platform/device_context.h"
#include "shapes/shape_raster.h"

namespace {

constexpr uint32_t kGradientEnd = 0xFFFFFF;  // white
constexpr double kHorizontalFocus = 0.3;
constexpr double kVerticalFocus = 1.0;
constexpr double kBlendScale = 0.7;

uint32_t Lerp(uint32_t from, uint32_t to, double t, int shift) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    return static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
}

// The gradient over the rectangle as one layer with alpha, blended onto the context.
void FillGradient(platform::DeviceContext& dc, const bf_Rect& r, uint32_t color, uint32_t alpha, bool vertical) {
    const int32_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const int32_t top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    platform::Image layer = platform::Image::WithAlpha(right - left, bottom - top);
    uint8_t* bits = layer.GetBits();
    if (!bits || r.Width() == 0 || r.Height() == 0) return;
    const double focus = vertical ? kVerticalFocus : kHorizontalFocus;
    for (int32_t y = top; y < bottom; ++y) {
        uint8_t* px = bits + static_cast<size_t>(y - top) * static_cast<size_t>(layer.GetStride());
        for (int32_t x = left; x < right; ++x, px += 4) {
            // Position along the brush from its start edge, as the signed rectangle runs.
            const double p = vertical ? (y + 0.5 - r.top) / r.Height() : (x + 0.5 - r.left) / r.Width();
            const double t = cf_3DPolygon2::SigmaBlend(std::clamp(p, 0.0, 1.0), focus, kBlendScale);
            const uint32_t c =
                Lerp(color, kGradientEnd, t, 0) | Lerp(color, kGradientEnd, t, 8) | Lerp(color, kGradientEnd, t, 16);
            px[0] = static_cast<uint8_t>(c >> 16);  // blue
            px[1] = static_cast<uint8_t>(c >> 8);   // green
            px[2] = static_cast<uint8_t>(c);        // red
            px[3] = static_cast<uint8_t>(alpha);
        }
    }
    dc.DrawImage(layer, {left, top, right, bottom});
}

}  // namespace

uint32_t cf_3DPolygon2::AlphaByte(double alpha) {
    return static_cast<uint32_t>(static_cast<int64_t>(alpha * 255)) & 0xFF;
}

double cf_3DPolygon2::SigmaBlend(double position, double focus, double scale) {
    // A normal distribution's cumulative curve over two standard deviations, rising from 0 to
    // the scale up to the focus and falling back after it.
    const double range = std::sqrt(2.0);
    const double low = std::erf(-range);
    auto rise = [&](double u) { return (std::erf(2 * range * u - range) - low) / (-2 * low); };
    if (position <= focus) return focus > 0.0 ? scale * rise(position / focus) : scale;
    return scale * rise((1.0 - position) / (1.0 - focus));
}

void cf_3DPolygon2::Draw(bf_Display* display) {
    platform::DeviceContext* dc = display->GetDC();
    if ((m_fillMode == kSolid && m_alpha == 1.0) || GetCount() < 3 || !dc) {
        cf_3DPolygon::Draw(display);
        return;
    }
    const bf_Point p1 = GetPoint(1)->GetScreen(), p2 = GetPoint(2)->GetScreen(), p3 = GetPoint(3)->GetScreen();
    const bf_Rect r(p1.x, m_vertical ? p2.y : p3.y, p3.x, p1.y);
    const uint32_t alpha = AlphaByte(m_alpha);
    const uint32_t fill = (HasDrawStyle() ? m_drawStyle->GetFillColor() : kChartWhite).GetValue();
    if (m_fillMode == kSolid) {
        shapes::ShapePath path;
        path.AddRectangle(r.left, r.top, r.Width(), r.Height());
        shapes::FillBrush brush;
        brush.argb1 = shapes::ColorRefToArgb(alpha, fill);
        shapes::FillPath(*dc, path, brush);
    } else {
        FillGradient(*dc, r, fill, alpha, m_fillMode == kVerticalGradient);
    }
    // The frame runs on the edge pixels, one pixel wide, as a one-pixel pen draws it.
    shapes::ShapePath frame;
    frame.AddRectangle(r.left + 0.5, r.top + 0.5, r.Width(), r.Height());
    shapes::StrokePen pen;
    pen.argb = shapes::ColorRefToArgb(alpha, 0);
    shapes::StrokePath(*dc, frame, pen);
}
