// Small drawing pieces the chart's painters share. Not here: what any painter draws.
#include "chart2/chart2_paint_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/text_ops.h"

namespace chart2 {

shapes::StrokePen MakePen(uint32_t argb, int32_t width, int32_t lineStyle, double zoom) {
    shapes::StrokePen pen;
    pen.argb = argb;
    pen.width = util::TextOps::ScaleAtLeastOne(width, zoom);
    pen.dash = static_cast<shapes::DashStyle>(std::clamp(lineStyle, 0, 4));
    return pen;
}

void AddSegment(shapes::ShapePath& path, platform::PointD from, platform::PointD to) {
    const platform::PointD ends[] = {from, to};
    path.AddPolygon(ends, false);
}

namespace {

// Whether every run of the figure is horizontal or vertical (a lone point counts as neither).
bool OnlyStraightRuns(const shapes::ShapePath::Figure& f) {
    const std::vector<platform::PointD>& p = f.points;
    if (p.size() < 2) return false;
    const size_t runs = f.closed ? p.size() : p.size() - 1;
    for (size_t i = 0; i < runs; ++i) {
        const platform::PointD& a = p[i];
        const platform::PointD& b = p[(i + 1) % p.size()];
        if (a.x != b.x && a.y != b.y) return false;
    }
    return true;
}

// The figure's points with every coordinate across a run moved to the centre of its pixel.
std::vector<platform::PointD> OnPixelCentres(const shapes::ShapePath::Figure& f) {
    std::vector<platform::PointD> p = f.points;
    std::vector<bool> snapX(p.size()), snapY(p.size());
    const size_t runs = f.closed ? p.size() : p.size() - 1;
    for (size_t i = 0; i < runs; ++i) {
        const size_t j = (i + 1) % p.size();
        if (p[i].x == p[j].x) snapX[i] = snapX[j] = true;
        if (p[i].y == p[j].y) snapY[i] = snapY[j] = true;
    }
    for (size_t i = 0; i < p.size(); ++i) {
        if (snapX[i]) p[i].x = std::floor(p[i].x) + 0.5;
        if (snapY[i]) p[i].y = std::floor(p[i].y) + 0.5;
    }
    return p;
}

}  // namespace

void StrokeOnPixels(platform::DeviceContext& dc, const shapes::ShapePath& path, const shapes::StrokePen& pen) {
    const double width = std::max(1.0, pen.width);
    if (width != std::floor(width) || std::fmod(width, 2.0) != 1.0) {
        shapes::StrokePath(dc, path, pen);
        return;
    }
    shapes::ShapePath moved;
    for (const shapes::ShapePath::Figure& f : path.Figures()) {
        if (OnlyStraightRuns(f))
            moved.AddPolygon(OnPixelCentres(f), f.closed);
        else
            moved.AddPolygon(f.points, f.closed);
    }
    shapes::StrokePath(dc, moved, pen);
}

void FillRect(platform::DeviceContext& dc, const RectF& rect, uint32_t argb) {
    shapes::ShapePath path;
    path.AddRectangle(rect.x, rect.y, rect.width, rect.height);
    shapes::FillBrush brush;
    brush.argb1 = argb;
    shapes::FillPath(dc, path, brush);
}

RectF Intersect(const RectF& a, const RectF& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
}

platform::Rect Enclosing(const RectF& r) {
    return {static_cast<int32_t>(std::floor(r.x)), static_cast<int32_t>(std::floor(r.y)),
            static_cast<int32_t>(std::ceil(r.x + r.width)), static_cast<int32_t>(std::ceil(r.y + r.height))};
}

float CategoryPosition(const Axis& axis, const RectF& plot, int32_t inset, int32_t k) {
    const DataLabel* label = axis.labels.GetAt(k);
    if (axis.IsAxisX()) {
        if (label && !IsNoValue(label->value))
            return static_cast<const AxisX&>(axis).ValueToPixel(plot, label->value, inset);
        const float start = plot.x + inset, span = plot.width - 2.0f * inset;
        const int32_t n = axis.labels.Size();
        return n == 1 ? start + span / 2 : start + k * span / static_cast<float>(n - 1);
    }
    if (label && !IsNoValue(label->value))
        return static_cast<const AxisY&>(axis).ValueToPixel(plot, label->value, inset);
    const float start = plot.y + plot.height - inset, span = plot.height - 2.0f * inset;
    const int32_t n = axis.labels.Size();
    return n == 1 ? start - span / 2 : start - k * span / static_cast<float>(n - 1);
}

}  // namespace chart2
