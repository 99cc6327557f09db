// CachedLayer: the kept coverage and coloured layer of one fill or stroke.
#include "shapes/shape_layer_cache.h"

#include <atomic>
#include <utility>

namespace shapes {

namespace {

std::atomic<int64_t> g_keptBytes{0};

// A layer keeps its coverage (a float a pixel) and its coloured pixels (a word a pixel).
constexpr int64_t kBytesPerPixel = sizeof(float) + sizeof(uint32_t);

}  // namespace

CachedLayer& CachedLayer::operator=(const CachedLayer& other) {
    if (this != &other) Clear();
    return *this;
}

int64_t CachedLayer::KeptBytes() { return g_keptBytes.load(std::memory_order_relaxed); }

void CachedLayer::Clear() {
    g_keptBytes.fetch_sub(m_bytes, std::memory_order_relaxed);
    m_bytes = 0;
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
        const int64_t pixels = int64_t{coverage.box.Width()} * coverage.box.Height();
        const int64_t bytes = pixels * kBytesPerPixel;
        if (pixels > kMaxPixels || KeptBytes() + bytes > kBudgetBytes) {
            const platform::Image layer = ColorCoverage(coverage, brush);
            if (!layer.IsNull()) dc.DrawImage(layer, coverage.box);
            return;
        }
        g_keptBytes.fetch_add(bytes, std::memory_order_relaxed);
        m_bytes = bytes;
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
