// CNPCommandButton drawing: pressed state and pushed look, the face and border by fill type, the
// image in its inset rectangle, the lamp and the caption; and the rectangle rules they use.
// Not here: properties and input (command_button.cpp).
#include "controls/command_button.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "controls/control_drawing.h"
#include "controls/in_place_edit.h"
#include "platform/device_context.h"
#include "project/image_holder.h"
#include "util/global.h"

namespace {

using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::Rect;
using platform::TextFormat;

using controls::Edge;

Rect Offset(const Rect& r, int32_t d) { return Rect{r.left + d, r.top + d, r.right + d, r.bottom + d}; }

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

void CNPCommandButton::DrawButton(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                                  bool pressed, bool pushed, bool value) {
    const PROPERTY& p = m_property;
    const int32_t shift = pushed ? 1 : 0;

    // The style and fill colour for this drawing only; the record keeps its own.
    using namespace controls;
    int32_t style = p.border.borderStyle.GetValue();
    if (pressed) {
        if (style == kBorder3DRaise1 || style == kBorder3DSunk1) {
            style = style == kBorder3DRaise1 ? kBorder3DSunk1 : kBorder3DRaise1;
        }
        if (style == kBorder3DRaise2 || style == kBorder3DSunk2) {
            style = style == kBorder3DRaise2 ? kBorder3DSunk2 : kBorder3DRaise2;
        }
    }
    if ((style == kBorderTabTop || style == kBorderTabBottom) && !value) style = kBorderFlat;

    CNFill fill = MakeFill(p.fill.fill, p.fill.fillColor, p.fill.fillStyle);
    // A button that takes no input shows no hover colour, also while the pointer still rests on a
    // button disabled under it.
    const bool hovered = (GetState() & (kStateMouseIn | kStateMouseL)) != 0 && IsInputEnabledInTree();
    if (p.fillColorPush.GetColor() != CNThemeColor::kNoColor && pressed) {
        fill.fillColor = p.fillColorPush;
    } else if (p.fillColorHover.GetColor() != CNThemeColor::kNoColor && hovered) {
        fill.fillColor = p.fillColorHover;
    } else if (p.fillColorOn.GetColor() != CNThemeColor::kNoColor && value) {
        fill.fillColor = p.fillColorOn;
    }

    // The face looks the same when disabled: drawn as enabled.
    Rect drawRect = rect;
    switch (p.fillType) {
        case kFillFull:
            drawRect = DrawBackgroundAndBorder(dc, rect, scaleX, scaleY, true, p.border, fill, p.borderRound, style);
            break;
        case kFillTop:
        case kFillBottom:
        case kFillLeft:
        case kFillRight: {
            const bool across = p.fillType == kFillTop || p.fillType == kFillBottom;
            const int32_t t =
                GetFillExtent(p.fillSize, across ? rect.Height() : rect.Width(), across ? scaleY : scaleX);
            Rect strip = rect;
            if (p.fillType == kFillTop) strip.bottom = rect.top + t;
            if (p.fillType == kFillBottom) strip.top = rect.bottom - t;
            if (p.fillType == kFillLeft) strip.right = rect.left + t;
            if (p.fillType == kFillRight) strip.left = rect.right - t;
            DrawBackgroundAndBorder(dc, strip, scaleX, scaleY, true, p.border, fill, p.borderRound, style);
            break;
        }
        default:
            break;  // kFillNone and unknown types: neither face nor border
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
    const uint32_t textColor =
        value && p.textColorOn.GetColor() != CNThemeColor::kNoColor ? p.textColorOn.GetColor() : p.textColor.GetColor();
    controls::DrawCaptionText(dc, textRect, scaleX, scaleY, enabled, p.text.view(), p.textFont, textColor,
                              p.textLineSpace, flags, &m_captionLayout);
}
