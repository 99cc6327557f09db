// The path cache of the path-drawn shapes and the painting that the rectangle, the ellipse family
// and the polygon share: the styled fill in the state colour, the border pen and the caption
// that turns with the shape. Not here: building any shape's path (its own class).
#pragma once

#include <cstdint>
#include <memory>

#include "objects/panel_object.h"
#include "objects/style_records.h"
#include "platform/draw_types.h"
#include "shapes/shape_layer_cache.h"
#include "shapes/shape_raster.h"

namespace shapes {

// The fill and border last drawn, made at the first paint: a shape on a form that was built but
// never shown keeps none. What is kept belongs to the shape that drew it: a copy starts without.
class KeptLayers {
public:
    KeptLayers() = default;
    KeptLayers(const KeptLayers&) {}
    KeptLayers& operator=(const KeptLayers&) {
        m_layers.reset();
        return *this;
    }
    FilledShapeLayers* ForPaint() {
        if (!m_layers) m_layers = std::make_unique<FilledShapeLayers>();
        return m_layers.get();
    }

private:
    std::unique_ptr<FilledShapeLayers> m_layers;
};

// The cached path in view pixels and what decides when it is built again.
struct PathCache {
    platform::Rect lastView;      // the view rectangle of the last paint
    CNPObject::RectD remembered;  // the object rectangle last seen by OnRectChanging
    int32_t rebuild = 1;          // the path must be built before use
    ShapePath path;               // filled by the even-odd rule
    KeptLayers layers;            // the fill and border last drawn from it

    // Stores the view rectangle and marks the path for building when it differs from the last.
    void NoteViewRect(const platform::Rect& viewRect);
};

// How the caption of a filled shape is placed.
struct CaptionPlacement {
    double textCenterX = 0.5;
    double textCenterY = 0.5;
    int32_t textClip = 1;
    double angle = 0.0;  // degrees, turned about the centre
    platform::Point center;
};

// How the border of a filled shape is drawn.
struct BorderStyle {
    bool stateColor = false;    // the arc: the border takes the push and hover colours
    bool pixelAligned = false;  // the upright rectangle: the pen sits on whole pixels
    bool plainRect = false;     // the path is exactly the rectangle (square corners, not turned)
    LineJoin join = LineJoin::Miter;
};

// The fill (when on) in SelectStateColor of FillColor, the border (when on) with a pen of
// ScaleAtLeastOne(BorderWidth, smaller zoom) in its dash style, then the caption (when a
// placement is given and the text is not empty) centred on one line block in the shifted
// rectangle, always as enabled; everything in the style's alpha. A plain rectangle that is
// opaque, solidly filled and bordered by a solid pen of odd width with room inside is filled
// with the context's own rectangles: every edge lies on a pixel boundary, so the pixels are the
// ones the anti-aliased path would give. With layers, fill and border are kept there and
// blended again while path and colours stay the same.
void PaintFilledShape(platform::DeviceContext& dc, const objects::ShapeStyleCommon& style, const ShapePath& path,
                      const platform::Rect& rect, double scaleX, double scaleY, int32_t mouseState,
                      const BorderStyle& border, const CaptionPlacement* caption, FilledShapeLayers* layers = nullptr);

}  // namespace shapes
