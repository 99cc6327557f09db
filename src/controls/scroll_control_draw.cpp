// The layout and drawing of the scroll bars: arrows, track and thumb placed along the bar (a
// vertical bar is laid out as a horizontal one on the transposed rectangle), the button faces
// and arrow marks. Not here: values, properties and the mouse (scroll_control.cpp).
#include "controls/scroll_control.h"

#include <algorithm>
#include <cmath>

#include "objects/draw_helpers.h"
#include "platform/device_context.h"

namespace {

constexpr uint32_t kEdgeLight = 0x00FFFFFF;
constexpr uint32_t kEdgeShadow = 0x00808080;
// The arrow of a disabled bar when the theme has no form colour to grey it toward.
constexpr uint32_t kGreyArrow = 0x00808080;

// Arrow directions.
constexpr int32_t kArrowUp = 0;
constexpr int32_t kArrowDown = 1;
constexpr int32_t kArrowLeft = 2;
constexpr int32_t kArrowRight = 3;

platform::Rect Transposed(const platform::Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

// A one-pixel edge (raised, or sunken while pushed) unless flat, then the fill inside it;
// returns the filled rectangle. Nothing is drawn for an empty rectangle.
platform::Rect DrawButtonFace(platform::DeviceContext& dc, const platform::Rect& rect, bool flat, bool pushed,
                              uint32_t fillColor) {
    if (rect.IsEmpty()) return rect;
    platform::Rect inner = rect;
    if (!flat) {
        const uint32_t light = pushed ? kEdgeShadow : kEdgeLight;
        const uint32_t dark = pushed ? kEdgeLight : kEdgeShadow;
        dc.FillRect({rect.left, rect.top, rect.right, rect.top + 1}, light);
        dc.FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, light);
        dc.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, dark);
        dc.FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, dark);
        inner = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    }
    dc.FillRect(inner, fillColor);
    return inner;
}

// A filled triangle pointing in the direction inside the square of the given side at (x, y):
// one-pixel lines growing by two pixels from the tip, centred on the square's middle.
void FillArrow(platform::DeviceContext& dc, int32_t x, int32_t y, int32_t side, int32_t direction, uint32_t color) {
    const int32_t half = (side - 1) / 2;
    const int32_t rows = half + 1;
    const int32_t first = (side - rows) / 2;
    const int32_t middleX = x + half;
    const int32_t middleY = y + half;
    for (int32_t r = 0; r < rows; ++r) {
        const bool fromTip = direction == kArrowUp || direction == kArrowLeft;
        const int32_t spread = fromTip ? r : half - r;
        if (direction == kArrowUp || direction == kArrowDown) {
            const int32_t row = y + first + r;
            dc.FillRect({middleX - spread, row, middleX + spread + 1, row + 1}, color);
        } else {
            const int32_t column = x + first + r;
            dc.FillRect({column, middleY - spread, column + 1, middleY + spread + 1}, color);
        }
    }
}

// A button face with an arrow mark in a centred square a third of the smaller side, moved
// right and down by one pixel while pushed; a disabled bar greys the arrow toward the form.
void DrawArrowButton(CNPObject& bar, platform::DeviceContext& dc, const platform::Rect& rect, int32_t direction,
                     bool pushed, int32_t style, uint32_t faceColor, uint32_t arrowColor) {
    if (rect.IsEmpty()) return;
    DrawButtonFace(dc, rect, style == CNPScrollControl::kStyleFlat, pushed, faceColor);
    if (arrowColor == platform::kNoColor) return;
    uint32_t color = arrowColor;
    if (!bar.IsEnabledInTree()) {
        const uint32_t form = CNThemeColor(platform::String(u"@FormColor")).GetColor();
        color = form == platform::kNoColor ? kGreyArrow : BlendColor(arrowColor, form, 0.5);
    }
    const int64_t width = rect.Width();
    const int64_t height = rect.Height();
    const int32_t side = static_cast<int32_t>(std::min(width, height) / 3);
    if (side <= 0) return;
    const int32_t shift = pushed ? 1 : 0;
    const int32_t x = rect.left + static_cast<int32_t>((width - side) / 2) + shift;
    const int32_t y = rect.top + static_cast<int32_t>((height - side) / 2) + shift;
    FillArrow(dc, x, y, side, direction, color);
}

}  // namespace

// ---- The empty steps of the base.

void CNPScrollControl::LayoutParts(const platform::Rect&) {}
void CNPScrollControl::DrawTrack(platform::DeviceContext*, const platform::Rect&) {}
void CNPScrollControl::DrawArrowButtons(platform::DeviceContext*, const platform::Rect&, int32_t) {}
void CNPScrollControl::DrawThumb(platform::DeviceContext*, const platform::Rect&) {}

void CNPScrollControl::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double, double) {
    if (!dc) return;
    LayoutParts(viewRect);
    DrawArrowButtons(dc, m_firstArrowRect, 0);
    DrawArrowButtons(dc, m_secondArrowRect, 1);
    DrawTrack(dc, m_trackRect);
    if (IsImageEnabledInTree()) DrawThumb(dc, viewRect);
}

// ---- Shared by both orientations.

void CNPScrollControl::LayoutAlong(const platform::Rect& bar) {
    const platform::Rect b = m_vertical ? Transposed(bar) : bar;
    const int64_t length = b.Width();
    const int64_t thickness = b.Height();
    // The smaller of the thickness and a third of the length; a bar without extent has no arrows.
    const double arrow = std::min(static_cast<double>(static_cast<float>(thickness)), length / 3.0);
    m_arrowLength = std::max(0, SaturatingTrunc(arrow));
    const platform::Rect first{b.left, b.top, b.left + m_arrowLength, b.bottom};
    const platform::Rect second{b.right - m_arrowLength, b.top, b.right, b.bottom};
    const platform::Rect track{first.right, first.top, second.left, second.bottom};
    m_firstArrowRect = m_vertical ? Transposed(first) : first;
    m_secondArrowRect = m_vertical ? Transposed(second) : second;
    m_trackRect = m_vertical ? Transposed(track) : track;

    const double trackLength = static_cast<double>(std::max<int64_t>(0, track.Width()));
    double thumb = m_arrowLength;
    const PROPERTY& p = m_property;
    if (p.ButtonSizeKind == kButtonSizePage || p.ButtonSizeKind == kButtonSizeExplicit) {
        if (p.ButtonSizeKind == kButtonSizePage) {
            thumb = trackLength * p.PageSize;
        } else {
            thumb = p.ButtonSize >= 1.0 ? p.ButtonSize : trackLength * p.ButtonSize;
        }
        thumb = std::trunc(thumb);
        // Also catches NaN from a page size an owner computed from nothing.
        if (!(thumb >= kMinThumbLength)) thumb = kMinThumbLength;
    }
    m_thumbLength = SaturatingTrunc(std::min(thumb, trackLength));
}

void CNPScrollControl::FillTrack(platform::DeviceContext* dc, const platform::Rect& track) {
    if (dc) dc->FillRect(track, m_property.ScrollBarColor.GetColor());
}

void CNPScrollControl::DrawArrowButtonAlong(platform::DeviceContext* dc, const platform::Rect& button,
                                            int32_t which) {
    if (!dc) return;
    // GetValue follows a theme link first.
    const int32_t style = m_property.ScrollBorderStyle.GetValue();
    const bool flat = style == kStyleFlat;
    const int32_t direction = m_vertical ? (which == 0 ? kArrowUp : kArrowDown) : (which == 0 ? kArrowLeft : kArrowRight);
    const int32_t part = (m_vertical ? kPressedUp : kPressedLeft) + (which == 0 ? 0 : 1);
    const uint32_t face = flat ? m_property.ScrollBarColor.GetColor() : m_property.ScrollButtonColor.GetColor();
    DrawArrowButton(*this, *dc, button, direction, m_pressedPart == part, flat ? kStyleFlat : style, face,
                    m_property.ScrollArrowColor.GetColor());
}

void CNPScrollControl::DrawThumbAlong(platform::DeviceContext* dc) {
    const platform::Rect track = m_vertical ? Transposed(m_trackRect) : m_trackRect;
    const float offset = (static_cast<float>(m_value) - static_cast<float>(m_property.Min)) * ThumbRatio();
    int32_t lead = SaturatingTrunc(static_cast<float>(track.left) + offset);
    int32_t top = track.top;
    int32_t bottom = track.bottom;
    const int32_t style = m_property.ScrollBorderStyle.GetValue();
    if (style == kStyleFlat) {
        const int32_t inset = SaturatingTrunc(static_cast<double>(track.Height()) * 0.2);
        top += inset;
        bottom -= inset;
    }
    if (int64_t{lead} + m_thumbLength > track.right) lead = track.right - m_thumbLength;
    // A Value an owner wrote below Min would otherwise put the thumb over the first arrow.
    if (lead < track.left) lead = track.left;
    const platform::Rect thumb{lead, top, lead + m_thumbLength, bottom};
    m_thumbRect = m_vertical ? Transposed(thumb) : thumb;
    if (dc) DrawButtonFace(*dc, m_thumbRect, style != kStyle3D, false, m_property.ScrollButtonColor.GetColor());
}
