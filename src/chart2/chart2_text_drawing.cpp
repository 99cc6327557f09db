// The chart's text measuring and drawing, the bridge to the shapes' turned captions, and the
// anchor marks. Not here: the layout that decides where texts go.
#include "chart2/chart2_text_drawing.h"

#include <algorithm>
#include <cmath>

#include "controls/control_drawing.h"
#include "objects/draw_helpers.h"
#include "platform/device_context.h"
#include "shapes/shape_raster.h"

namespace chart2 {

namespace {

uint32_t FormatFlags(StringFormat format) {
    using platform::TextFormat;
    uint32_t flags = TextFormat::kNoPrefix;
    if (format.horizontal == TextAlign::Center) flags |= TextFormat::kCenter;
    if (format.horizontal == TextAlign::Far) flags |= TextFormat::kRight;
    if (format.vertical == TextAlign::Center) flags |= TextFormat::kVCenter;
    if (format.vertical == TextAlign::Far) flags |= TextFormat::kBottom;
    return flags;
}

// Where a run of the length starts when it lies near, centred or far against the coordinate.
float StartAgainst(float at, float length, TextAlign align) {
    if (align == TextAlign::Center) return at - length * 0.5f;
    if (align == TextAlign::Far) return at - length;
    return at;
}

void Draw(platform::DeviceContext& dc, std::u16string_view text, const CNFont& font, const RectF& box, double zoomX,
          double zoomY, double angle, StringFormat format, uint8_t alpha, uint32_t color, PointF centre) {
    if (color == CNThemeColor::kNoColor) return;
    // A counter-clockwise text angle is a clockwise turn by its negative.
    DrawTurnedText(dc, text, font, box, zoomX, zoomY, format, shapes::ColorRefToArgb(alpha, color), -angle, centre);
}

}  // namespace

Size2F MeasureText(platform::DeviceContext& dc, const CNFont& font, std::u16string_view text, double zoomX,
                   double zoomY, double angle) {
    if (text.empty()) return {};
    const platform::FontRecord old = dc.SelectFont(font.logFont);
    double w = 0.0, h = 0.0;
    for (std::u16string_view line : controls::SplitCaptionLines(text)) {
        const platform::Size extent = dc.GetTextExtent(line.empty() ? std::u16string_view(u" ") : line);
        w = std::max<double>(w, line.empty() ? 0 : extent.cx);
        h += extent.cy;
    }
    dc.SelectFont(old);
    if (angle == 0.0) return {static_cast<float>(w * zoomX), static_cast<float>(h * zoomY)};
    const double W = std::trunc(w), H = std::trunc(h);
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (const platform::PointD corner : {platform::PointD{W, H}, platform::PointD{W, 0}, platform::PointD{0, H}}) {
        const platform::PointD p = RotatePointDeg(corner.x, corner.y, 0.0, 0.0, angle);
        const double x = std::trunc(p.x), y = std::trunc(p.y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return {static_cast<float>((maxX - minX) * zoomX), static_cast<float>((maxY - minY) * zoomY)};
}

void DrawTurnedText(platform::DeviceContext& dc, std::u16string_view text, const CNFont& font, const RectF& box,
                    double zoomX, double zoomY, StringFormat format, uint32_t argb, double clockwiseDegrees,
                    PointF centre) {
    uint32_t flags = FormatFlags(format);
    if (!format.clip || box.width <= 0.0f || box.height <= 0.0f) flags |= platform::TextFormat::kNoClip;
    const platform::Rect rect{static_cast<int32_t>(std::floor(box.x)), static_cast<int32_t>(std::floor(box.y)),
                              static_cast<int32_t>(std::ceil(box.x + std::max(box.width, 0.0f))),
                              static_cast<int32_t>(std::ceil(box.y + std::max(box.height, 0.0f)))};
    // The shapes turn counter-clockwise for a positive angle.
    shapes::DrawCaptionTextGdiPlus(dc, argb, rect, zoomX, zoomY, text, font, 0, -clockwiseDegrees, centre.x, centre.y,
                                   flags);
}

CNFont CurrentFont(platform::DeviceContext& dc) {
    CNFont font;
    font.SetLogFont(dc.SelectFont(font.logFont));
    dc.SelectFont(font.logFont);
    return font;
}

void Text::Measure(platform::DeviceContext& dc, double zoomX, double zoomY, double angle, const CNFont* font) {
    if (IsMeasured()) return;
    size = MeasureText(dc, font ? *font : CurrentFont(dc), text.view(), zoomX, zoomY, angle);
}

void Text::DrawAt(platform::DeviceContext& dc, PointF point, double zoomX, double zoomY, double angle,
                  StringFormat format, uint8_t alpha, uint32_t color, const CNFont* font) const {
    if (text.IsEmpty()) return;
    const CNFont use = font ? *font : CurrentFont(dc);
    // The box the text fills at the zoom, placed against the point, 2 pixels spare each way;
    // a text at a point is never cut.
    const Size2F s = MeasureText(dc, use, text.view(), zoomX, zoomY, 0.0);
    const RectF box{StartAgainst(point.x, s.width, format.horizontal) - 2.0f,
                    StartAgainst(point.y, s.height, format.vertical) - 2.0f, s.width + 4.0f, s.height + 4.0f};
    format.clip = false;
    Draw(dc, text.view(), use, box, zoomX, zoomY, angle, format, alpha, color, point);
}

void Text::DrawInRect(platform::DeviceContext& dc, const RectF& box, double zoomX, double zoomY, double angle,
                      StringFormat format, uint8_t alpha, uint32_t color, const CNFont* font) const {
    if (text.IsEmpty()) return;
    const PointF centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    Draw(dc, text.view(), font ? *font : CurrentFont(dc), box, zoomX, zoomY, angle, format, alpha, color, centre);
}

uint32_t TextEx::ColorOr(uint32_t callerColor) const {
    const uint32_t own = color.GetColor();
    return own == CNThemeColor::kNoColor ? callerColor : own;
}

void TextEx::Measure(platform::DeviceContext& dc, double zoomX, double zoomY, double angle, const CNFont* withFont) {
    Text::Measure(dc, zoomX, zoomY, angle, withFont ? withFont : &font);
}

void TextEx::DrawAt(platform::DeviceContext& dc, PointF point, double zoomX, double zoomY, double angle,
                    StringFormat format, uint8_t alpha, uint32_t callerColor, const CNFont* withFont) const {
    Text::DrawAt(dc, point, zoomX, zoomY, angle, format, alpha, ColorOr(callerColor), withFont ? withFont : &font);
}

void TextEx::DrawInRect(platform::DeviceContext& dc, const RectF& box, double zoomX, double zoomY, double angle,
                        StringFormat format, uint8_t alpha, uint32_t callerColor, const CNFont* withFont) const {
    Text::DrawInRect(dc, box, zoomX, zoomY, angle, format, alpha, ColorOr(callerColor), withFont ? withFont : &font);
}

void AddAnchorToPath(shapes::ShapePath& path, float x, float y, int32_t type, int32_t size) {
    const float s = static_cast<float>(size < 3 ? 2 : size);
    const float r = s / 2.0f;
    switch (type) {
        case kAnchorCircle:
            path.AddEllipse(x - r, y - r, s, s);
            break;
        case kAnchorTriangle: {
            const platform::PointD points[] = {{x, y - r}, {x - r, y + r}, {x + r, y + r}};
            path.AddPolygon(points, true);
            break;
        }
        case kAnchorRectangle:
            path.AddRectangle(x - r, y - r, s, s);
            break;
        default:
            break;
    }
}

}  // namespace chart2
