// Scroll codes, clamped scrolling, scroll bar room, the empty frame's text place and scroll steps.
// Not here: applying them to a window.
#include "project/frame_view_scroll.h"

#include <algorithm>

#include "platform/window.h"

namespace project {

std::optional<int32_t> ScrollCodeTarget(int32_t code, int32_t current, int32_t pos, int32_t line, int32_t page,
                                        int32_t limit) {
    switch (code) {
        case platform::sb::kLineUp:
            return current - line;
        case platform::sb::kLineDown:
            return current + line;
        case platform::sb::kPageUp:
            return current - page;
        case platform::sb::kPageDown:
            return current + page;
        case platform::sb::kThumbTrack:
            return pos;
        case platform::sb::kTop:
            return 0;
        case platform::sb::kBottom:
            return limit;
        default:
            return std::nullopt;
    }
}

ScrollResult ScrollByClamped(platform::Point current, int32_t dx, int32_t dy, bool hasH, bool hasV,
                             platform::Point limit) {
    ScrollResult result{current, false};
    if (hasH) {
        const int64_t x = std::clamp<int64_t>(int64_t{current.x} + dx, 0, std::max(0, limit.x));
        result.position.x = static_cast<int32_t>(x);
    }
    if (hasV) {
        const int64_t y = std::clamp<int64_t>(int64_t{current.y} + dy, 0, std::max(0, limit.y));
        result.position.y = static_cast<int32_t>(y);
    }
    result.changed = result.position != current;
    return result;
}

platform::Size ScrollBarSizes(int32_t systemBarSize, bool hasBorder) {
    const int32_t size = systemBarSize + 1 - (hasBorder ? 1 : 0);
    return platform::Size{size, size};
}

platform::Point EmptyFrameTextOrigin(const platform::Rect& client, platform::Size text) {
    return platform::Point{client.left + ((client.right - text.cx) - client.left) / 2,
                           client.top + ((client.bottom - text.cy) - client.top) / 2};
}

ViewScrollSize MakeViewScrollSize(platform::Size size) {
    ViewScrollSize result;
    result.size = size;
    result.page = platform::Size{size.cx / 10, size.cy / 10};
    result.line = platform::Size{result.page.cx / 10, result.page.cy / 10};
    return result;
}

}  // namespace project
