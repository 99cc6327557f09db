// CachedLayer: the kept coverage and coloured layer of one fill or stroke.
#include "shapes/shape_layer_cache.h"

#include <utility>

namespace shapes {

void CachedLayer::Clear() {
    m_kind = Kind::None;
    m_figures.clear();
    m_coverage = Coverage{};
    m_colored = false;
    m_layer = platform::Image(0, 0);
}

void CachedLayer::Draw(platform::DeviceContext& dc, Kind kind, const ShapePath& path, const StrokePen& pen,
                       const FillBrush& brush) {
    if (m_kind != kind || !(m_pen == pen) || m_figures != path.Figures()) {
        Clear();
        Coverage coverage = kind == Kind::Fill ? FillCoverage(path) : StrokeCoverage(path, pen);
        if (int64_t{coverage.box.Width()} * coverage.box.Height() > kMaxPixels) {
            const platform::Image layer = ColorCoverage(coverage, brush);
            if (!layer.IsNull()) dc.DrawImage(layer, coverage.box);
            return;
        }
        m_kind = kind;
        m_figures = path.Figures();
        m_pen = pen;
        m_coverage = std::move(coverage);
    }
    if (!m_colored || !(m_brush == brush)) {
        m_layer = ColorCoverage(m_coverage, brush);
        m_brush = brush;
        m_colored = true;
    }
    if (!m_layer.IsNull()) dc.DrawImage(m_layer, m_coverage.box);
}

void CachedLayer::Fill(platform::DeviceContext& dc, const ShapePath& path, const FillBrush& brush) {
    if (FillShows(path, brush)) Draw(dc, Kind::Fill, path, StrokePen{}, brush);
}

void CachedLayer::Stroke(platform::DeviceContext& dc, const ShapePath& path, const StrokePen& pen) {
    if (!StrokeShows(path, pen)) return;
    StrokePen shape = pen;
    shape.argb = 0;
    FillBrush brush;
    brush.argb1 = pen.argb;
    Draw(dc, Kind::Stroke, path, shape, brush);
}

}  // namespace shapes
