// Painting of the filled shapes: fill, border and turned caption in the shape's alpha.
#include "shapes/filled_shape.h"

#include <algorithm>

#include "objects/draw_helpers.h"
#include "platform/device_context.h"
#include "shapes/shape_common.h"
#include "util/global.h"

namespace shapes {

void PathCache::NoteViewRect(const platform::Rect& viewRect) {
    if (viewRect == lastView) return;
    lastView = viewRect;
    rebuild = 1;
}

void PaintFilledShape(platform::DeviceContext& dc, const objects::ShapeStyleCommon& style, const ShapePath& path,
                      const platform::Rect& rect, double scaleX, double scaleY, int32_t mouseState,
                      const BorderStyle& border, const CaptionPlacement* caption) {
    const uint32_t alpha = AlphaByte(style.alpha);
    const objects::StateColors states{style.pushFillColor, style.hoverFillColor};
    if (style.fill) {
        const uint32_t color = SelectStateColor(style.fillColor.GetColor(), mouseState, states);
        FillPathStyled(dc, path, rect, alpha, color, style.backFillColor.GetColor(), style.fillStyle.patterned,
                       style.fillStyle.pattern);
    }
    if (style.border) {
        const uint32_t base = style.borderColor.GetColor();
        const uint32_t color = border.stateColor ? SelectStateColor(base, mouseState, states) : base;
        if (color != platform::kNoColor) {
            StrokePen pen;
            pen.argb = ColorRefToArgb(alpha, color);
            pen.width = CQGlobal::ScaleAtLeastOne(style.borderWidth, std::min(scaleX, scaleY));
            pen.dash = DashFromIndex(style.borderLine);
            pen.join = border.join;
            const int32_t width = static_cast<int32_t>(pen.width);
            if (border.pixelAligned && width % 2 == 1) {
                // A pen of odd width covers whole pixels, as drawn without anti-aliasing.
                ShapePath moved;
                for (const ShapePath::Figure& f : path.Figures()) {
                    std::vector<platform::PointD> points = f.points;
                    for (platform::PointD& p : points) p = {p.x + 0.5, p.y + 0.5};
                    moved.AddPolygon(points, f.closed);
                }
                StrokePath(dc, moved, pen);
            } else {
                StrokePath(dc, path, pen);
            }
        }
    }
    if (caption && !style.textPart.text.IsEmpty()) {
        const double shiftX = (caption->textCenterX - 0.5) * static_cast<double>(rect.Width());
        const double shiftY = (caption->textCenterY - 0.5) * static_cast<double>(rect.Height());
        const platform::Rect textRect{
            CQGlobal::DoubleToLong(rect.left + shiftX), CQGlobal::DoubleToLong(rect.top + shiftY),
            CQGlobal::DoubleToLong(rect.right + shiftX), CQGlobal::DoubleToLong(rect.bottom + shiftY)};
        using platform::TextFormat;
        uint32_t flags = TextFormat::kCenter | TextFormat::kVCenter | TextFormat::kSingleLine | TextFormat::kNoPrefix;
        if (!caption->textClip) flags |= TextFormat::kNoClip;
        const uint32_t color = style.textPart.textColor.GetColor();
        if (color != platform::kNoColor) {
            DrawCaptionTextGdiPlus(dc, ColorRefToArgb(alpha, color), textRect, scaleX, scaleY,
                                   std::u16string_view(style.textPart.text), style.textPart.font,
                                   style.textPart.lineSpace, caption->angle, caption->center.x, caption->center.y,
                                   flags);
        }
    }
}

}  // namespace shapes
