// CNPCheckBox drawing: the mark box (square or round) on the side "TextAlign" gives, the tick,
// cross or dot inside it while the value is on, and the caption beside it; while a press is armed
// box and mark take the disabled look. Not here: properties and input (check_box.cpp).
#include "controls/check_box.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "controls/control_drawing.h"
#include "controls/in_place_edit.h"
#include "platform/device_context.h"

namespace {

using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::Rect;
using platform::TextFormat;

using controls::Edge;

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
    controls::DrawCaptionText(dc, caption, scaleX, scaleY, IsImageEnabledInTree(), p.text.view(), p.textFont,
                              p.textColor.GetColor(), p.textLineSpace, flags);
}

void CNPCheckBox::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const PROPERTY& p = m_property;
    // An armed press shows box and mark as if disabled.
    const bool look = IsImageEnabledInTree() && p.switchState.idle == 1;
    const Rect box = GetMarkBoxRect(viewRect, zoomX, zoomY);
    const controls::CNFill fill = controls::MakeFill(p.fill.fill, p.fill.fillColor, p.fill.fillStyle);
    if (p.roundBox == 1) {
        controls::DrawRoundBackgroundAndBorder(*dc, box, zoomX, zoomY, look, p.border, fill);
    } else {
        controls::DrawBackgroundAndBorder(*dc, box, zoomX, zoomY, look, p.border, fill);
    }
    if (p.switchState.value == 1 && !box.IsEmpty()) {
        const uint32_t color = look ? p.markColor.GetColor() : controls::GrayTextColor();
        switch (p.markStyle) {
            case kMarkTick:
                controls::DrawTickMark(*dc, box, color);
                break;
            case kMarkCross:
                controls::DrawCrossMark(*dc, box, color);
                break;
            case kMarkDot:
                controls::DrawDotMark(*dc, box, color);
                break;
            default:
                break;
        }
    }
    DrawCaption(*dc, viewRect, box, zoomX, zoomY);
}
