// The chart's background and frame, and the plot's grid: fill bands between (or around) the
// label positions of the grid's axes, grid lines at them, and the grid border.
// Not here: the axes themselves (chart2_axis_paint.cpp) or the series.
#include <algorithm>
#include <cmath>

#include "chart2/chart2.h"
#include "chart2/chart2_paint_support.h"
#include "objects/draw_helpers.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "platform/image_file.h"

namespace chart2 {

namespace {

enum GridBorder : int32_t { kBorderNone = 0, kBorderAll, kBorderBottom, kBorderTopBottom };
enum GridLine : int32_t { kLineNone = 0, kLineAll, kLineInner };

// The label positions of the axis along one direction of the plot (pixels).
std::vector<float> LabelPositions(const Axis& axis, const RectF& plot, int32_t inset) {
    std::vector<float> out;
    const int32_t n = axis.labels.Size();
    for (int32_t k = 0; k < n; ++k) out.push_back(CategoryPosition(axis, plot, inset, k));
    return out;
}

// Band boundaries from the near edge: TYPE1 at the positions after the first, TYPE2 at the
// midpoints; the last band ends at the far edge when the positions are inset (or TYPE2).
std::vector<float> BandEnds(const std::vector<float>& pos, int32_t divType, int32_t inset, float farEdge) {
    std::vector<float> ends;
    if (pos.size() < 2) return ends;
    for (size_t k = 1; k < pos.size(); ++k) ends.push_back(divType == 0 ? pos[k] : (pos[k - 1] + pos[k]) / 2);
    if (divType != 0)
        ends.push_back(farEdge);
    else if (inset != 0)
        ends.back() = farEdge;
    return ends;
}

uint8_t Mix(double fraction, uint8_t g) {
    return static_cast<uint8_t>(std::clamp(std::min(std::trunc(fraction * 255.0), static_cast<double>(g)), 0.0, 255.0));
}

void PaintBands(platform::DeviceContext& dc, const GridSide& side, const std::vector<float>& pos, bool vertical,
                const RectF& plot, int32_t inset, uint8_t g) {
    if (!side.fill) return;
    const float nearEdge = vertical ? plot.x : plot.y + plot.height;
    const float farEdge = vertical ? plot.x + plot.width : plot.y;
    const uint8_t a = Mix(side.fillAlpha, g);
    float from = nearEdge;
    int32_t j = 0;
    for (float to : BandEnds(pos, side.divType, inset, farEdge)) {
        const float lo = std::min(from, to), hi = std::max(from, to);
        RectF band = vertical ? RectF{lo, plot.y, hi - lo, plot.height} : RectF{plot.x, lo, plot.width, hi - lo};
        band = Intersect(band, plot);
        if (band.width > 0 && band.height > 0)
            FillRect(dc, band, shapes::ColorRefToArgb(a, (j % 2 ? side.fillColor2 : side.fillColor1).GetColor()));
        from = to;
        ++j;
    }
}

void PaintLines(platform::DeviceContext& dc, const GridSide& side, const std::vector<float>& pos, bool vertical,
                const RectF& plot, int32_t inset, int32_t border, uint8_t g, double z) {
    if (side.line == kLineNone || side.lineWidth <= 0) return;
    const shapes::StrokePen pen =
        MakePen(shapes::ColorRefToArgb(g, side.lineColor.GetColor()), side.lineWidth, side.lineStyle, z);
    shapes::ShapePath path;
    auto line = [&](float at) {
        if (!(vertical ? RectContainsX(plot, at) : RectContainsY(plot, at))) return;
        AddSegment(path, vertical ? platform::PointD{at, plot.y} : platform::PointD{plot.x, at},
                   vertical ? platform::PointD{at, plot.y + plot.height} : platform::PointD{plot.x + plot.width, at});
    };
    const size_t n = pos.size();
    if (side.divType == 0) {
        // The border covers the lines at the plot's edges.
        bool skipFirst = false, skipLast = false;
        if (side.line == kLineInner) {
            skipFirst = skipLast = true;
        } else if (inset == 0) {
            if (vertical) {
                skipFirst = skipLast = border == kBorderAll;
            } else {
                skipFirst = border != kBorderNone;
                skipLast = border == kBorderAll || border == kBorderTopBottom;
            }
        }
        for (size_t k = 0; k < n; ++k)
            if (!(k == 0 && skipFirst) && !(k + 1 == n && skipLast)) line(pos[k]);
    } else {
        if (side.line == kLineAll && border != kBorderAll) {
            line(vertical ? plot.x + plot.width : plot.y);
            if (vertical || border != kBorderTopBottom) line(vertical ? plot.x : plot.y + plot.height);
        }
        for (size_t k = 1; k < n; ++k) line((pos[k - 1] + pos[k]) / 2);
    }
    chart2::StrokeOnPixels(dc, path, pen);
}

}  // namespace

void Grid::Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha,
                 double chartAlpha, int32_t xMargin, int32_t yMargin) const {
    const uint8_t g = Mix(chartAlpha, alpha);
    const double z = std::min(zoomX, zoomY);
    std::vector<float> ys, xs;
    if (gridAxisY) ys = LabelPositions(*gridAxisY, plot, yMargin);
    if (gridAxisX) xs = LabelPositions(*gridAxisX, plot, xMargin);
    if (gridAxisY) PaintBands(dc, gridX, ys, false, plot, yMargin, g);
    if (gridAxisX) PaintBands(dc, gridY, xs, true, plot, xMargin, g);
    if (gridAxisY) PaintLines(dc, gridX, ys, false, plot, yMargin, gridBorder, g, z);
    if (gridAxisX) PaintLines(dc, gridY, xs, true, plot, xMargin, gridBorder, g, z);
    if (gridBorder == kBorderNone) return;
    shapes::ShapePath path;
    const float bottom = plot.y + plot.height, right = plot.x + plot.width;
    if (gridBorder == kBorderAll) path.AddRectangle(plot.x, plot.y, plot.width, plot.height);
    if (gridBorder == kBorderTopBottom) AddSegment(path, {plot.x, plot.y}, {right, plot.y});
    if (gridBorder == kBorderBottom || gridBorder == kBorderTopBottom)
        AddSegment(path, {plot.x, bottom}, {right, bottom});
    chart2::StrokeOnPixels(
        dc, path, MakePen(shapes::ColorRefToArgb(g, gridBorderColor.GetColor()), gridBorderWidth, gridBorderStyle, z));
}

}  // namespace chart2

void CNPChart2::PaintBackground(platform::DeviceContext& dc, const chart2::RectF& d, double zoomX, double zoomY) {
    const chart2::Head& h = m_props.head;
    const double a = std::min(h.alpha, h.fillAlpha);
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(std::trunc(a * 255.0), 0.0, 255.0));
    shapes::ShapePath path;
    path.AddRectangle(d.x, d.y, d.width, d.height);
    // A fill image replaces the fill colour and style.
    if (h.fill && !h.fillImage.IsEmpty()) {
        PaintFillImage(dc, d, a);
    } else if (h.fill) {
        const uint16_t state = GetState();
        const int32_t mouse = (state & kStateMouseL) ? 2 : (state & kStateMouseIn) ? 1 : 0;
        const uint32_t color = SelectStateColor(h.fillColor.GetColor(), mouse, {h.fillColorPush, h.fillColorHover});
        shapes::FillPathStyled(dc, path, chart2::Enclosing(d), alpha, color, h.fillColorBack.GetColor(),
                               h.fillStyle.kind != 0, h.fillStyle.pattern);
    }
    if (h.border)
        chart2::StrokeOnPixels(dc, path,
                               chart2::MakePen(shapes::ColorRefToArgb(alpha, h.borderColor.GetColor()), h.borderWidth,
                                               h.borderLine, std::min(zoomX, zoomY)));
}

void CNPChart2::PaintFillImage(platform::DeviceContext& dc, const chart2::RectF& d, double alpha) {
    if (!m_fillImage) {
        // A path relative to the project is resolved by the view.
        CNPViewConnectionPoint* view = GetView();
        const platform::String path =
            view ? view->ResolveFilePath(m_props.head.fillImage.view(), 0) : m_props.head.fillImage;
        platform::Image loaded = platform::LoadImageFile(path);
        if (loaded.IsNull()) return;
        m_fillImage = std::make_unique<platform::Image>(std::move(loaded));
    }
    const platform::Rect whole{0, 0, m_fillImage->GetWidth(), m_fillImage->GetHeight()};
    const uint32_t byte = static_cast<uint32_t>(std::clamp(alpha, 0.0, 1.0) * 255.0);
    dc.DrawImagePart(*m_fillImage, chart2::Enclosing(d), whole, byte);
}
