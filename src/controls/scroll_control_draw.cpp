// The layout and drawing of the scroll bars: arrows, track and thumb placed along the bar (a
// vertical bar is laid out as a horizontal one on the transposed rectangle), the button faces
// and arrow marks (the shared drawing functions). Not here: values, properties and the mouse (scroll_control.cpp).
#include "controls/scroll_control.h"

#include <algorithm>
#include <cmath>

#include "controls/control_drawing.h"
#include "platform/device_context.h"

namespace {

platform::Rect Transposed(const platform::Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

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

void CNPScrollControl::DrawArrowButtonAlong(platform::DeviceContext* dc, const platform::Rect& button, int32_t which) {
    if (!dc) return;
    // GetValue follows a theme link first.
    const int32_t style = m_property.ScrollBorderStyle.GetValue();
    const bool flat = style == kStyleFlat;
    using namespace controls;
    const int32_t direction =
        m_vertical ? (which == 0 ? kArrowUp : kArrowDown) : (which == 0 ? kArrowLeft : kArrowRight);
    const int32_t part = (m_vertical ? kPressedUp : kPressedLeft) + (which == 0 ? 0 : 1);
    const uint32_t face = flat ? m_property.ScrollBarColor.GetColor() : m_property.ScrollButtonColor.GetColor();
    controls::DrawArrowButton(*dc, button, direction, m_pressedPart == part, flat, face,
                              m_property.ScrollArrowColor.GetColor(), IsImageEnabledInTree());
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
    if (dc)
        controls::DrawButtonFace(*dc, m_thumbRect, style != kStyle3D, m_property.ScrollButtonColor.GetColor(), false);
}
