// The scrolling and empty-frame arithmetic a view applies to its frame window: where a scroll
// code takes a position, how far a scroll by (dx, dy) really goes, the room scroll bars would
// take and where the empty frame's text goes. Plain functions; the view applies the results.
// Also what a view keeps of its form's scroll size. Not here: the view itself (the browser's)
// or the window's scroll bars (platform/window.h).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/draw_types.h"

namespace project {

// The new position for a scroll code (line and page steps, thumb track to pos, top 0, bottom
// limit); empty for any other code, which leaves the direction alone.
std::optional<int32_t> ScrollCodeTarget(int32_t code, int32_t current, int32_t pos, int32_t line, int32_t page,
                                        int32_t limit);

// The positions after scrolling by (dx, dy): a direction without its bar is ignored, each
// position is held within 0 .. its limit. changed is false when neither position moves.
struct ScrollResult {
    platform::Point position;
    bool changed = false;
};
ScrollResult ScrollByClamped(platform::Point current, int32_t dx, int32_t dy, bool hasH, bool hasV,
                             platform::Point limit);

// Width of a vertical and height of a horizontal scroll bar the window would add: the system
// size plus 1, less 1 again for a window with a border.
platform::Size ScrollBarSizes(int32_t systemBarSize, bool hasBorder);

// The top left of the empty frame's text of that size centred in the client rectangle (halves
// toward zero).
platform::Point EmptyFrameTextOrigin(const platform::Rect& client, platform::Size text);

// What a view keeps when it is given its form's scrollable size: the size, the page steps (a
// tenth of it) and the line steps (a tenth of a page), each divided toward zero.
struct ViewScrollSize {
    platform::Size size;
    platform::Size page;
    platform::Size line;
};
// The view then recomputes its frame window's scroll bars. All zero for a zero size.
ViewScrollSize MakeViewScrollSize(platform::Size size);

}  // namespace project
