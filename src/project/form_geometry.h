// The arithmetic of showing a form in a view, as plain functions: the zoom ratios and the four
// conversions between form and view coordinates, the size of a design-grid mark, where the host
// window of a view lies and goes, and which scroll bars a frame window needs for its content.
// Not here: the windows themselves, painting, or the form's input handling (form.h).
#pragma once

#include <cstdint>

#include "platform/draw_types.h"

namespace project::FormGeometry {

// True when the form or the view rectangle has no width or no height: such a pair shows the
// form at zoom 1 and every conversion answers its input unchanged.
bool IsIdentityMapping(const platform::Rect& form, const platform::Rect& view);

// width(V) / width(F) and height(V) / height(F) in doubles; 1.0 for an identity mapping.
double ZoomX(const platform::Rect& form, const platform::Rect& view);
double ZoomY(const platform::Rect& form, const platform::Rect& view);

// View point to form point: (x - V.left) * width(F) / width(V), likewise y, each truncated
// toward zero (and clamped to 32 bits); the point unchanged for an identity mapping.
platform::Point ViewToFormPoint(const platform::Rect& form, const platform::Rect& view, int32_t x, int32_t y);
// Form point to view point: x * width(V) / width(F) + (V.left - F.left), likewise y; the point
// unchanged for an identity mapping.
platform::Point FormToViewPoint(const platform::Rect& form, const platform::Rect& view, int32_t x, int32_t y);
// The same for a rectangle's two corners; the rectangle unchanged for an identity mapping.
platform::Rect ViewToFormRect(const platform::Rect& form, const platform::Rect& view, const platform::Rect& rect);
platform::Rect FormToViewRect(const platform::Rect& form, const platform::Rect& view, const platform::Rect& rect);

// The side of a design-grid mark: the larger of 1 and min(zoomX, zoomY) * gridSize, truncated
// toward zero (1 for a non-finite product).
int32_t GridMarkSize(double zoomX, double zoomY, int32_t gridSize);

// The position of the host window inside its parent: host.left - parent.left - offset.x and
// host.top - parent.top - offset.y, each truncated toward zero. False (position untouched) when
// the parent's left or top is at 10000 or more (a window moved off the screen).
bool HostWindowPosition(const platform::Rect& host, const platform::Rect& parent, const platform::PointD& offset,
                        platform::Point& position);

// Where the host window goes so that the frame window inside it gets the outer size (width,
// height) with its top-left at (x, y) of the parent plus the offset; -1 keeps a dimension.
platform::Rect MovedHostWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, const platform::Rect& host,
                                   const platform::Rect& parent, const platform::Rect& frame,
                                   const platform::PointD& offset);

// ---- Scroll bars of a frame window.

// Scroll-bar modes of an axis.
inline constexpr int32_t kScrollAuto = 0;
inline constexpr int32_t kScrollAlways = 1;
inline constexpr int32_t kScrollNever = 2;

// What the frame window offers: its outer size, the system's scroll-bar metrics, its border
// style and whether it keeps a scroll-bar control of its own for an axis.
struct ScrollFrame {
    platform::Size outer;
    int32_t systemVScrollWidth = 0;
    int32_t systemHScrollHeight = 0;
    bool hasBorder = false;
    bool ownVScrollBar = false;
    bool ownHScrollBar = false;
};

// The sizes a vertical (cx) and a horizontal (cy) bar take from the frame: the system metric
// plus one pixel, one less with a border, 0 for an axis with its own control.
platform::Size ScrollBarSizes(const ScrollFrame& frame);
// Whether the frame is larger than the bars in both directions.
bool FrameHoldsScrollBars(const ScrollFrame& frame);

struct ScrollBarInput {
    platform::Size content;  // the view's content size
    platform::Size frame;    // the frame window's outer size
    platform::Size bars;     // ScrollBarSizes
    int32_t modeX = kScrollAuto;
    int32_t modeY = kScrollAuto;
    platform::Point position;  // the current scroll positions
};

struct ScrollBarPlan {
    bool needX = false;        // the horizontal bar is shown
    bool needY = false;        // the vertical bar is shown
    platform::Size overflow;   // content beyond the frame, grown by the bars shown
    platform::Point position;  // the positions to scroll to
    platform::Size page;       // the frame less the bars shown: each shown bar's page size
};

// Which bars are needed and where the view scrolls to. A bar is needed when its axis overflows
// and its mode is not kScrollNever, or when its mode is kScrollAlways; a shown bar grows the
// other axis's overflow, which may then need its bar too. A position lowers to a positive
// overflow it reaches; the position of an axis without a bar is 0.
ScrollBarPlan ComputeScrollBars(const ScrollBarInput& input);

}  // namespace project::FormGeometry
