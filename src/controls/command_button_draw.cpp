// CNPCommandButton drawing: pressed state and pushed look, the face and border by fill type, the
// image in its inset rectangle, the lamp and the caption; and the rectangle rules they use.
// Not here: properties and input (command_button.cpp).
#include "controls/command_button.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "controls/in_place_edit.h"
#include "controls/control_drawing.h"
#include "platform/device_context.h"
#include "project/image_holder.h"
#include "util/global.h"

namespace {

using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::Rect;
using platform::TextFormat;

// Border style values of CNBorder's table.
enum BorderStyleValue : int32_t {
    kFlat = 0,
    k3DFrame = 1,
    k3DRaise1 = 2,
    k3DSunk1 = 3,
    k3DRaise2 = 4,
    k3DSunk2 = 5,
    kTabTop = 6,
    kTabBottom = 7,
};


using controls::Edge;

Rect Offset(const Rect& r, int32_t d) { return Rect{r.left + d, r.top + d, r.right + d, r.bottom + d}; }

// Borders thin out when zoomed out but do not thicken when zoomed in.
int32_t ScaledPenWidth(int32_t width, double scaleX, double scaleY) {
    const double s = std::min(scaleX, scaleY);
    if (s < 1.0) return Edge(std::max(1.0, s * width));
    return width;
}

void Line(DeviceContext& dc, const Pen& pen, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    dc.SelectPen(pen);
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

// The border by its style; the rectangle left inside it.
Rect DrawControlBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, const CNBorder& border,
                       int32_t style) {
    if (!border.border || rect.IsEmpty()) return rect;
    const int32_t w = ScaledPenWidth(border.borderWidth, scaleX, scaleY);
    const int32_t half = w / 2;
    const PenStyle line = static_cast<PenStyle>(std::clamp(border.borderLine, 0, 4));
    const uint32_t light = border.border3DLight.GetColor();
    const uint32_t shadow = border.border3DShadow.GetColor();
    const Rect inset{rect.left + w, rect.top + w, rect.right - w, rect.bottom - w};
    dc.Save();
    dc.SelectBrush(platform::Brush{platform::kNoColor});
    Rect result = rect;
    switch (style) {
        case kFlat:
        case kTabTop:
        case kTabBottom: {
            const int32_t farInset = (w % 2 != 0) ? half : half - 1;
            const Rect outline{rect.left + half, rect.top + half, rect.right - farInset, rect.bottom - farInset};
            const Pen pen{line, w, border.borderColor.GetColor()};
            // The open tab edges end on the outline's last column and row, as the closed frame does.
            const int32_t r = outline.right - 1;
            const int32_t b = outline.bottom - 1;
            if (style == kFlat) {
                dc.SelectPen(pen);
                dc.Rectangle(outline);
            } else if (style == kTabTop) {
                const platform::Point points[] = {{outline.left, b}, {outline.left, outline.top}, {r, outline.top}, {r, b}};
                dc.SelectPen(pen);
                dc.Polyline(points);
            } else {
                const platform::Point points[] = {{outline.left, outline.top}, {outline.left, b}, {r, b}, {r, outline.top}};
                dc.SelectPen(pen);
                dc.Polyline(points);
            }
            result = inset;
            break;
        }
        case k3DFrame:
            if (rect.Height() == 1 || rect.Width() == 1) {
                const platform::Point points[] = {{rect.left, rect.top},
                                                  {rect.left, rect.bottom},
                                                  {rect.right, rect.bottom},
                                                  {rect.right, rect.top},
                                                  {rect.left, rect.top}};
                dc.SelectPen(Pen{line, 1, shadow});
                dc.Polyline(points);
                result = Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
            } else {
                dc.SelectPen(Pen{line, w, light});
                dc.Rectangle(Rect{rect.left + half + w, rect.top + half + w, rect.right - half, rect.bottom - half});
                dc.SelectPen(Pen{line, w, shadow});
                dc.Rectangle(Rect{rect.left + half, rect.top + half, rect.right - half - w, rect.bottom - half - w});
                result = Rect{rect.left + 2 * w, rect.top + 2 * w, rect.right - 2 * w, rect.bottom - 2 * w};
            }
            break;
        case k3DRaise1:
        case k3DSunk1: {
            const int32_t x1 = rect.right - 1;
            const int32_t y1 = rect.bottom - 1;
            const Pen first{line, 1, style == k3DRaise1 ? light : shadow};
            const Pen second{line, 1, style == k3DRaise1 ? shadow : light};
            Line(dc, first, rect.left, y1, rect.left, rect.top);
            Line(dc, first, rect.left, rect.top, x1, rect.top);
            Line(dc, second, x1, rect.top, x1, y1);
            Line(dc, second, x1, y1, rect.left, y1);
            result = Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
            break;
        }
        case k3DRaise2:
        case k3DSunk2: {
            const uint32_t outerLight = light == 0xFFFFFF ? 0xE2EFF1 : light;
            const uint32_t outerShadow = shadow == 0x99A8AC ? 0x646F71 : shadow;
            const bool raise = style == k3DRaise2;
            const Pen pens[4] = {{line, 1, raise ? outerLight : shadow},
                                 {line, 1, raise ? outerShadow : light},
                                 {line, 1, raise ? light : outerShadow},
                                 {line, 1, raise ? shadow : outerLight}};
            // Two rings: (l, t) to (x1, y1) are the ring's outermost columns and rows.
            const auto ring = [&](int32_t l, int32_t t, int32_t x1, int32_t y1, const Pen& topLeft,
                                  const Pen& bottomRight) {
                Line(dc, topLeft, l, y1 - 1, l, t);
                Line(dc, topLeft, l, t, x1 - 1, t);
                Line(dc, bottomRight, x1, t, x1, y1);
                Line(dc, bottomRight, x1, y1, l, y1);
            };
            const int32_t x1 = rect.right - 1;
            const int32_t y1 = rect.bottom - 1;
            ring(rect.left, rect.top, x1, y1, pens[0], pens[1]);
            ring(rect.left + 1, rect.top + 1, x1 - 1, y1 - 1, pens[2], pens[3]);
            result = Rect{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
            break;
        }
        default: break;
    }
    dc.Restore();
    return result;
}

// The face's background and border; the rectangle left inside the border. The button draws its
// face alike when disabled, so no disabled colours are chosen here.
Rect DrawBackgroundAndBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY,
                             const CNBorder& border, int32_t style, const CNPCommandButton::FILL& fill) {
    if (rect.IsEmpty()) return rect;
    // The context has no hatched brush: a hatched style fills plain in the fill colour.
    if (fill.fill) dc.FillRect(rect, fill.fillColor.GetColor());
    return DrawControlBorder(dc, rect, scaleX, scaleY, border, style);
}

// The pixel size of the holder's picture; 0 while none is loaded.
int32_t ImageWidth(const CNImageHolder& holder) { return holder.GetBitmap() ? holder.GetBitmap()->GetWidth() : 0; }
int32_t ImageHeight(const CNImageHolder& holder) { return holder.GetBitmap() ? holder.GetBitmap()->GetHeight() : 0; }

}  // namespace

// ---- Rectangle rules.

int32_t CNPCommandButton::GetFillExtent(double size, int64_t extent, double zoom) {
    if (!(size > 0.0)) return 0;
    if (size < 1.0) return Edge(size * double(extent));
    return std::max(1, Edge(std::trunc(size) * zoom));
}

platform::Rect CNPCommandButton::InsetRect(const platform::Rect& rect, double left, double top, double right,
                                           double bottom) {
    const double w = double(rect.Width());
    const double h = double(rect.Height());
    const auto distance = [](double v, double extent) { return v <= 1.0 ? v * extent : v; };
    return Rect{Edge(rect.left + distance(left, w)), Edge(rect.top + distance(top, h)),
                Edge(rect.left + distance(right, w)), Edge(rect.top + distance(bottom, h))};
}

platform::Rect CNPCommandButton::FitImageRect(const platform::Rect& rect, int32_t sizeX, int32_t sizeY,
                                              int32_t imageWidth, int32_t imageHeight) {
    const int64_t w = rect.Width();
    const int64_t h = rect.Height();
    const auto own = [](int32_t size, int32_t image) { return size == -1 || size == -2 ? image : size; };
    int64_t wantX = own(sizeX, imageWidth);
    int64_t wantY = own(sizeY, imageHeight);
    if (sizeX == sizeY && (sizeX == -1 || sizeX == -2) && imageWidth > 0 && imageHeight > 0) {
        const double ratio = std::min(double(w) / imageWidth, double(h) / imageHeight);
        // -1 only shrinks a picture that does not fit; -2 also enlarges.
        if (sizeX == -2 || imageWidth > w || imageHeight > h) {
            wantX = Edge(imageWidth * ratio);
            wantY = Edge(imageHeight * ratio);
        }
    }
    Rect result = rect;
    if (wantX > 0 && wantX < w) {
        const int32_t in = static_cast<int32_t>((w - wantX) / 2);
        result.left += in;
        result.right -= in;
    }
    if (wantY > 0 && wantY < h) {
        const int32_t in = static_cast<int32_t>((h - wantY) / 2);
        result.top += in;
        result.bottom -= in;
    }
    return result;
}

// ---- Drawing.

void CNPCommandButton::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const bool pressed = (GetState() & kStateMouseL) != 0 || m_spaceKey != 0;
    const bool value = m_property.switchState.value != 0;
    bool pushed = false;
    if (m_property.pushType == kPushMouse) pushed = pressed;
    if (m_property.pushType == kPushValue) pushed = value;
    DrawButton(*dc, viewRect, zoomX, zoomY, pressed, pushed, value);
}

void CNPCommandButton::DrawButton(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX,
                                  double scaleY, bool pressed, bool pushed, bool value) {
    const PROPERTY& p = m_property;
    const int32_t shift = pushed ? 1 : 0;

    // The style and fill colour for this drawing only; the record keeps its own.
    int32_t style = p.border.borderStyle.GetValue();
    if (pressed) {
        if (style == k3DRaise1 || style == k3DSunk1) style = style == k3DRaise1 ? k3DSunk1 : k3DRaise1;
        if (style == k3DRaise2 || style == k3DSunk2) style = style == k3DRaise2 ? k3DSunk2 : k3DRaise2;
    }
    if ((style == kTabTop || style == kTabBottom) && !value) style = kFlat;

    FILL fill = p.fill;
    const bool hovered = (GetState() & (kStateMouseIn | kStateMouseL)) != 0;
    if (p.fillColorPush.GetColor() != CNThemeColor::kNoColor && pressed) {
        fill.fillColor = p.fillColorPush;
    } else if (p.fillColorHover.GetColor() != CNThemeColor::kNoColor && hovered) {
        fill.fillColor = p.fillColorHover;
    } else if (p.fillColorOn.GetColor() != CNThemeColor::kNoColor && value) {
        fill.fillColor = p.fillColorOn;
    }

    Rect drawRect = rect;
    switch (p.fillType) {
        case kFillFull: drawRect = DrawBackgroundAndBorder(dc, rect, scaleX, scaleY, p.border, style, fill); break;
        case kFillTop:
        case kFillBottom:
        case kFillLeft:
        case kFillRight: {
            const bool across = p.fillType == kFillTop || p.fillType == kFillBottom;
            const int32_t t = GetFillExtent(p.fillSize, across ? rect.Height() : rect.Width(), across ? scaleY : scaleX);
            Rect strip = rect;
            if (p.fillType == kFillTop) strip.bottom = rect.top + t;
            if (p.fillType == kFillBottom) strip.top = rect.bottom - t;
            if (p.fillType == kFillLeft) strip.right = rect.left + t;
            if (p.fillType == kFillRight) strip.left = rect.right - t;
            DrawBackgroundAndBorder(dc, strip, scaleX, scaleY, p.border, style, fill);
            break;
        }
        default: break;  // kFillNone and unknown types: neither face nor border
    }

    const bool enabled = IsImageEnabledInTree();
    FetchImage();
    if (m_imageHolder) {
        Rect imageRect = InsetRect(drawRect, p.imageLeft, p.imageTop, p.imageRight, p.imageBottom);
        imageRect = FitImageRect(imageRect, p.imageSizeX, p.imageSizeY, ImageWidth(*m_imageHolder),
                                 ImageHeight(*m_imageHolder));
        imageRect = Offset(imageRect, shift);
        uint32_t color = p.imageColor.GetColor();
        if (color != CNThemeColor::kNoColor && !enabled) color = controls::GrayTextColor();
        m_imageHolder->DrawImage(dc, imageRect.left, imageRect.top, imageRect.right, imageRect.bottom, color);
    }

    if (p.light != 0) {
        const Rect lamp = Offset(InsetRect(drawRect, p.lightLeft, p.lightTop, p.lightRight, p.lightBottom), shift);
        dc.Save();
        dc.SelectPen(Pen{PenStyle::Solid, 1, p.lightOutlineColor.GetColor()});
        dc.SelectBrush(platform::Brush{(p.lightValue ? p.lightColorOn : p.lightColorOff).GetColor()});
        dc.Rectangle(lamp);
        dc.Restore();
    }

    const double w = double(drawRect.Width());
    const double h = double(drawRect.Height());
    const double dy = (p.textCenterY - 0.5) * h;
    uint32_t flags = TextFormat::kNoPrefix | TextFormat::kSingleLine | TextFormat::kVCenter;
    Rect textRect;
    if (p.textAlignX == kAlignCenter) {
        const double dx = (p.textCenterX - 0.5) * w;
        textRect = Rect{Edge(drawRect.left + dx), Edge(drawRect.top + dy), Edge(drawRect.right + dx),
                        Edge(drawRect.bottom + dy)};
        flags |= TextFormat::kCenter;
    } else {
        textRect = Rect{Edge(drawRect.left + p.textPaddingLeft * scaleX), Edge(drawRect.top + dy),
                        Edge(drawRect.right - p.textPaddingRight * scaleX), Edge(drawRect.bottom + dy)};
        flags |= p.textAlignX == kAlignRight ? TextFormat::kRight : TextFormat::kLeft;
    }
    textRect = Offset(textRect, shift);
    const uint32_t textColor = value && p.textColorOn.GetColor() != CNThemeColor::kNoColor
                                   ? p.textColorOn.GetColor()
                                   : p.textColor.GetColor();
    controls::DrawCaptionLines(dc, textRect, scaleX, scaleY, enabled, p.text.view(), p.textFont, textColor, p.textLineSpace,
                    flags);
}
