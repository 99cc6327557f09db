// CNPCheckBox drawing: the mark box (square or round) on the side "TextAlign" gives, the tick,
// cross or dot inside it while the value is on, and the caption beside it; while a press is armed
// box and mark take the disabled look. Not here: properties and input (check_box.cpp).
#include "controls/check_box.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "controls/in_place_edit.h"
#include "controls/control_drawing.h"
#include "platform/device_context.h"

namespace {

using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::Rect;
using platform::TextFormat;

using controls::Edge;

int32_t ScaledPenWidth(int32_t width, double scaleX, double scaleY) {
    const double scaled = std::max(double(width) * std::min(scaleX, scaleY), 1.0);
    if (!(scaled >= 1.0)) return 1;
    return static_cast<int32_t>(std::min(scaled, 10000.0));
}

// The elliptic twin of the square box: the fill ("@FormColor" when not enabled), then the
// outline in the border colour (grey when not enabled). The context has no arcs, so every border
// style draws the plain outline.
void DrawRoundBackgroundAndBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                                  const CNBorder& border, const CNPCheckBox::FILL& fill) {
    if (rect.IsEmpty()) return;
    uint32_t fillColor = platform::kNoColor;
    if (fill.fill) fillColor = enabled ? fill.fillColor.GetColor() : objects::ThemeLink(u"@FormColor").GetColor();
    uint32_t penColor = platform::kNoColor;
    int32_t width = 1;
    if (border.border) {
        width = ScaledPenWidth(border.borderWidth, scaleX, scaleY);
        penColor = enabled ? border.borderColor.GetColor() : controls::GrayTextColor();
    }
    dc.Save();
    dc.SelectBrush(platform::Brush{fillColor});
    if (penColor != platform::kNoColor) {
        dc.SelectPen(Pen{static_cast<PenStyle>(std::clamp(border.borderLine, 0, 4)), width, penColor});
        // The pen is centred on the outline: inset by half the width so that it lies inside.
        const int32_t half = width / 2;
        dc.Ellipse(
            Rect{rect.left + half, rect.top + half, rect.right - width + half + 1, rect.bottom - width + half + 1});
    } else if (fillColor != platform::kNoColor) {
        // Without an outline the fill still covers the whole box.
        dc.SelectPen(Pen{PenStyle::Solid, 1, fillColor});
        dc.Ellipse(rect);
    }
    dc.Restore();
}

}  // namespace

platform::Rect CNPCheckBox::GetMarkBoxRect(const platform::Rect& rect, double scaleX, double scaleY) const {
    const double size = m_property.markSize;
    const double half = size * scaleY * 0.5;
    const int64_t cy = rect.top + (int64_t{rect.bottom} - rect.top) / 2;
    // The 2-pixel inset from the edge is not zoomed.
    if (m_property.textAlign == kAlignRight) {
        return Rect{Edge(rect.right - 2 - size * scaleX), Edge(cy - half), rect.right - 2, Edge(cy + half)};
    }
    return Rect{rect.left + 2, Edge(cy - half), Edge(rect.left + 2 + size * scaleX), Edge(cy + half)};
}

int32_t CNPCheckBox::GetMarkPenWidth(int64_t w, int64_t h) {
    const double width = 0.15 * double(std::max(w, h));
    return width >= 1.0 ? Edge(width) : 1;
}

void CNPCheckBox::DrawTick(platform::DeviceContext& dc, const platform::Rect& box, uint32_t color) {
    const double w = double(box.Width());
    const double h = double(box.Height());
    const platform::Point points[] = {{Edge(box.left + 0.2 * w), Edge(box.top + 0.6 * h)},
                                      {Edge(box.left + 0.45 * w), Edge(box.top + 0.85 * h)},
                                      {Edge(box.left + 0.8 * w), Edge(box.top + 0.2 * h)}};
    dc.Save();
    dc.SelectPen(Pen{PenStyle::Solid, GetMarkPenWidth(box.Width(), box.Height()), color});
    dc.Polyline(points);
    dc.Restore();
}

void CNPCheckBox::DrawCross(platform::DeviceContext& dc, const platform::Rect& box, uint32_t color) {
    const double w = double(box.Width());
    const double h = double(box.Height());
    dc.Save();
    dc.SelectPen(Pen{PenStyle::Solid, GetMarkPenWidth(box.Width(), box.Height()), color});
    dc.MoveTo(Edge(box.left + 0.25 * w), Edge(box.top + 0.25 * h));
    dc.LineTo(Edge(box.right - 0.25 * w + 1), Edge(box.bottom - 0.25 * h + 1));
    dc.MoveTo(Edge(box.right - 0.25 * w), Edge(box.top + 0.25 * h));
    dc.LineTo(Edge(box.left + 0.25 * w - 1), Edge(box.bottom - 0.25 * h + 1));
    dc.Restore();
}

void CNPCheckBox::DrawDot(platform::DeviceContext& dc, const platform::Rect& box, uint32_t color) {
    const double w = double(box.Width());
    const double h = double(box.Height());
    const Rect dot{Edge(box.left + 0.3 * w), Edge(box.top + 0.3 * h), Edge(box.right - 0.3 * w),
                   Edge(box.bottom - 0.3 * h)};
    dc.Save();
    dc.SelectPen(Pen{PenStyle::Solid, 1, color});
    dc.SelectBrush(platform::Brush{color});
    dc.Ellipse(dot);
    dc.Restore();
}

void CNPCheckBox::DrawCaption(platform::DeviceContext& dc, const platform::Rect& rect, const platform::Rect& box,
                              double scaleX, double scaleY) {
    const PROPERTY& p = m_property;
    // No kNoPrefix: an ampersand marks the next character as an accelerator.
    uint32_t flags = TextFormat::kSingleLine | TextFormat::kVCenter;
    Rect caption;
    if (p.textAlign == kAlignRight) {
        caption = Rect{rect.left, rect.top, Edge(box.left - 8 * scaleX), rect.bottom};
        flags |= TextFormat::kRight;
    } else {
        caption = Rect{Edge(box.right + 8 * scaleX), rect.top, rect.right, rect.bottom};
    }
    controls::DrawCaptionLines(dc, caption, scaleX, scaleY, IsImageEnabledInTree(), p.text.view(), p.textFont,
                    p.textColor.GetColor(), p.textLineSpace, flags);
}

void CNPCheckBox::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const PROPERTY& p = m_property;
    // An armed press shows box and mark as if disabled.
    const bool look = IsImageEnabledInTree() && p.switchState.idle == 1;
    const Rect box = GetMarkBoxRect(viewRect, zoomX, zoomY);
    if (p.roundBox == 1) {
        DrawRoundBackgroundAndBorder(*dc, box, zoomX, zoomY, look, p.border, p.fill);
    } else {
        controls::DrawBackgroundAndBorder(*dc, box, zoomX, zoomY, look, p.border, p.fill.fill, p.fill.fillColor);
    }
    if (p.switchState.value == 1 && !box.IsEmpty()) {
        const uint32_t color = look ? p.markColor.GetColor() : controls::GrayTextColor();
        switch (p.markStyle) {
            case kMarkTick: DrawTick(*dc, box, color); break;
            case kMarkCross: DrawCross(*dc, box, color); break;
            case kMarkDot: DrawDot(*dc, box, color); break;
            default: break;
        }
    }
    DrawCaption(*dc, viewRect, box, zoomX, zoomY);
}
