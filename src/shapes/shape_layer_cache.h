// One fill or stroke of a shape kept between paints: its coverage while the path (and the pen's
// shape) stays the same, and the coloured layer while the colours stay the same too, so that a
// repaint of an unchanged shape blends the kept layer instead of rasterising the path again.
// The pixels are those of FillPath and StrokePath. Not here: what a shape draws (its class).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/device_context.h"
#include "shapes/shape_raster.h"

namespace shapes {

class CachedLayer {
public:
    // Layers above this many pixels are not kept (drawn as FillPath and StrokePath do), so that
    // a large shape does not hold a large buffer.
    static constexpr int64_t kMaxPixels = 256 * 256;
    // All kept layers of the process together stay under this many bytes (coverage and colours);
    // past it a layer is drawn without being kept, so a form of many shapes stays small.
    static constexpr int64_t kBudgetBytes = int64_t{64} << 20;

    CachedLayer() = default;
    // What is kept belongs to the shape that drew it: a copy starts empty.
    CachedLayer(const CachedLayer&) {}
    CachedLayer& operator=(const CachedLayer& other);
    ~CachedLayer() { Clear(); }

    // The bytes all kept layers hold now.
    static int64_t KeptBytes();

    // As FillPath and StrokePath, reusing what is kept when path, pen and brush are unchanged.
    void Fill(platform::DeviceContext& dc, const ShapePath& path, const FillBrush& brush);
    void Stroke(platform::DeviceContext& dc, const ShapePath& path, const StrokePen& pen);
    // Drops what is kept.
    void Clear();

private:
    enum class Kind { None, Fill, Stroke };
    // The coverage of the path (with the pen's shape for a stroke) is computed again when they
    // changed, the layer when the brush did too; a layer too large to keep, or past the budget, is
    // drawn and dropped.
    void Draw(platform::DeviceContext& dc, Kind kind, const ShapePath& path, const StrokePen& pen,
              const FillBrush& brush);

    Kind m_kind = Kind::None;
    std::vector<ShapePath::Figure> m_figures;
    StrokePen m_pen;  // colour unused
    Coverage m_coverage;
    bool m_colored = false;
    FillBrush m_brush;
    platform::Image m_layer{0, 0};
    int64_t m_bytes = 0;  // counted against the budget while kept
};

// The kept fill and border of a filled shape.
struct FilledShapeLayers {
    CachedLayer fill;
    CachedLayer border;
};

}  // namespace shapes
