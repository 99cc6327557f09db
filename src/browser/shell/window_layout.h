// The arithmetic of the start-up window layout: the monitor rectangles by number, the centred
// and the given start-up positions, the outer size that gives the client area a size, and the
// minimum track size. Plain values in and out, so the rules are tested without windows.
// Not here: applying them to the main window (main_frame_layout.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw_types.h"
#include "platform/main_window.h"

namespace browser {

// The root's "StartupSize" values.
namespace startupsize {
inline constexpr int32_t kStandard = 0;
inline constexpr int32_t kFullScreen = 1;
inline constexpr int32_t kDefaultForm = 2;
inline constexpr int32_t kMaximum = 3;
inline constexpr int32_t kMinimum = 4;
inline constexpr int32_t kCustomSize = 5;
inline constexpr int32_t kCustomSize2 = 6;
inline constexpr int32_t kTaskbarIcon = 7;
}  // namespace startupsize

// The rectangle (work area for work) of monitor number (from 1) in the list; for any other
// number the rectangle from (0, 0) to the screen size.
platform::Rect GetMonitorRect(int32_t number, const std::vector<platform::MonitorInfo>& monitors, platform::Size screen,
                              bool work = false);
// The same over the global utility object's monitor list and the primary screen.
platform::Rect GetMonitorRect(int32_t number);
platform::Rect GetMonitorWorkArea(int32_t number);

// The top-left corner that centres a window of that size in the work area: the left edge
// truncated toward zero, the top edge rounded up.
platform::Point CenterInWorkArea(const platform::Rect& work, platform::Size window);

// The top-left corner that moves the window as little as possible so that it lies inside the work
// area; a window larger than the work area keeps its top-left corner on the work area's.
platform::Point KeepInWorkArea(const platform::Rect& work, const platform::Rect& window);

// The outer size cut down to the work area's in each direction where it is larger, so that a
// start-up size made for a larger screen still shows the whole window (the forms scroll inside).
platform::Size FitInWorkArea(const platform::Rect& work, platform::Size window);

// The top-left corner for "StartupPosLeft" and "StartupPosTop" (-1 keeps that edge of the
// window), offset by the monitor's rectangle when one is given.
platform::Point StartupPosition(const platform::Rect& window, int32_t left, int32_t top, const platform::Rect* monitor);

// Where the main window opens before a project shapes it: two thirds of the work area each way,
// but at least 800 by 600 where the work area is that large (never larger than the work area),
// centred in it.
platform::Rect DefaultFrameRect(const platform::Rect& work);

// The outer size that makes the view's client area client: client plus the frame's outer size
// less the view's client size now.
platform::Size OuterSizeForClient(platform::Size client, platform::Size frameWindow, platform::Size viewClient);

// The smallest outer size for "WindowMinWidth" and "WindowMinHeight": each minimum that is not 0
// plus the frame's outer size less the view's client size in that direction; 0 (no limit) for a
// minimum of 0.
platform::Size MinimumTrackSize(int32_t minWidth, int32_t minHeight, platform::Size frameWindow,
                                platform::Size viewClient);

}  // namespace browser
