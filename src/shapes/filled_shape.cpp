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

namespace {

// The fill and border of a plain rectangle through FillRect; false, nothing drawn, when the
// rectangle is not plain enough for the pixels to be the same as the path's.
bool PaintPlainRectangle(platform::DeviceContext& dc, const objects::ShapeStyleCommon& style,
                         const platform::Rect& rect, double scaleX, double scaleY, int32_t mouseState,
                         const BorderStyle& border) {
    if (!border.plainRect || !border.pixelAligned || AlphaByte(style.alpha) != 255) return false;
    if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    const objects::StateColors states{style.pushFillColor, style.hoverFillColor};
    uint32_t fillColor = platform::kNoColor;
    if (style.fill) {
        const int32_t code = style.fillStyle.pattern;
        if (style.fillStyle.patterned || (code >= 6 && code <= 23)) return false;
        fillColor = SelectStateColor(style.fillColor.GetColor(), mouseState, states);
    }
    uint32_t borderColor = platform::kNoColor;
    int32_t width = 0;
    if (style.border) {
        const uint32_t base = style.borderColor.GetColor();
        borderColor = border.stateColor ? SelectStateColor(base, mouseState, states) : base;
        width = static_cast<int32_t>(CQGlobal::ScaleAtLeastOne(style.borderWidth, std::min(scaleX, scaleY)));
        if (borderColor != platform::kNoColor &&
            (width % 2 != 1 || DashFromIndex(style.borderLine) != DashStyle::Solid || border.join != LineJoin::Miter ||
             rect.Width() <= width || rect.Height() <= width))
            return false;
    }
    // Inside the path layer's reach on every side, so that its clamping never shows.
    const int32_t k = width > 0 ? (width - 1) / 2 : 0;
    if (rect.left - k < 0 || rect.top - k < 0 || rect.right + k + 2 > kLayerLimit || rect.bottom + k + 2 > kLayerLimit)
        return false;
    if (fillColor != platform::kNoColor) dc.FillRect(rect, fillColor);
    if (borderColor != platform::kNoColor) {
        // The pen of odd width w centred on the outline moved by half a pixel: k = (w - 1) / 2
        // pixels outside the edges, k + 1 inside, and one more column and row at the far edges.
        const platform::Rect outer{rect.left - k, rect.top - k, rect.right + 1 + k, rect.bottom + 1 + k};
        const platform::Rect inner{rect.left + k + 1, rect.top + k + 1, rect.right - k, rect.bottom - k};
        dc.FillRect({outer.left, outer.top, outer.right, inner.top}, borderColor);
        dc.FillRect({outer.left, inner.bottom, outer.right, outer.bottom}, borderColor);
        dc.FillRect({outer.left, inner.top, inner.left, inner.bottom}, borderColor);
        dc.FillRect({inner.right, inner.top, outer.right, inner.bottom}, borderColor);
    }
    return true;
}

void Stroke(platform::DeviceContext& dc, const ShapePath& path, const StrokePen& pen, FilledShapeLayers* layers) {
    if (layers)
        layers->border.Stroke(dc, path, pen);
    else
        StrokePath(dc, path, pen);
}

}  // namespace

void PaintFilledShape(platform::DeviceContext& dc, const objects::ShapeStyleCommon& style, const ShapePath& path,
                      const platform::Rect& rect, double scaleX, double scaleY, int32_t mouseState,
                      const BorderStyle& border, const CaptionPlacement* caption, FilledShapeLayers* layers) {
    const uint32_t alpha = AlphaByte(style.alpha);
    const objects::StateColors states{style.pushFillColor, style.hoverFillColor};
    const bool plain = PaintPlainRectangle(dc, style, rect, scaleX, scaleY, mouseState, border);
    if (style.fill && !plain) {
        const uint32_t color = SelectStateColor(style.fillColor.GetColor(), mouseState, states);
        if (color != platform::kNoColor) {
            const FillBrush brush = MakeStyledBrush(rect, alpha, color, style.backFillColor.GetColor(),
                                                    style.fillStyle.patterned, style.fillStyle.pattern);
            if (layers)
                layers->fill.Fill(dc, path, brush);
            else
                FillPath(dc, path, brush);
        }
    }
    if (style.border && !plain) {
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
                Stroke(dc, moved, pen, layers);
            } else {
                Stroke(dc, path, pen, layers);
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
