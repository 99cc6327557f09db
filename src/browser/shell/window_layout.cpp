// The start-up layout's arithmetic over plain rectangles and sizes.
#include "browser/shell/window_layout.h"

#include <algorithm>
#include <cmath>

#include "util/global.h"

namespace browser {

platform::Rect GetMonitorRect(int32_t number, const std::vector<platform::MonitorInfo>& monitors, platform::Size screen,
                              bool work) {
    if (number >= 1 && static_cast<size_t>(number) <= monitors.size()) {
        const platform::MonitorInfo& info = monitors[static_cast<size_t>(number) - 1];
        return work ? info.work : info.monitor;
    }
    return platform::Rect{0, 0, screen.cx, screen.cy};
}

namespace {

std::vector<platform::MonitorInfo> GlobalMonitors() {
    const CQGlobal::MONITORS& list = CQGlobal::Instance().m_monitors;
    std::vector<platform::MonitorInfo> monitors;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CQGlobal::MONITORS::Info* info = list.GetAt(i);
        const auto rect = [](const CQGlobal::MONITORS::Rect& r) {
            return platform::Rect{r.left, r.top, r.right, r.bottom};
        };
        monitors.push_back(platform::MonitorInfo{rect(info->monitor), rect(info->work), info->primary});
    }
    return monitors;
}

}  // namespace

platform::Rect GetMonitorRect(int32_t number) {
    return GetMonitorRect(number, GlobalMonitors(), platform::GetPrimaryScreenSize(), false);
}

platform::Rect GetMonitorWorkArea(int32_t number) {
    return GetMonitorRect(number, GlobalMonitors(), platform::GetPrimaryScreenSize(), true);
}

platform::Point CenterInWorkArea(const platform::Rect& work, platform::Size window) {
    const int64_t dx = (work.Width() - window.cx) / 2;  // C++ division truncates toward zero
    const int64_t dy = static_cast<int64_t>(std::ceil(static_cast<double>(work.Height() - window.cy) * 0.5));
    return platform::Point{static_cast<int32_t>(work.left + dx), static_cast<int32_t>(work.top + dy)};
}

platform::Point KeepInWorkArea(const platform::Rect& work, const platform::Rect& window) {
    const auto axis = [](int64_t at, int64_t size, int64_t low, int64_t high) {
        return static_cast<int32_t>(std::max(low, std::min(at, high - size)));
    };
    return platform::Point{axis(window.left, window.Width(), work.left, work.right),
                           axis(window.top, window.Height(), work.top, work.bottom)};
}

platform::Size FitInWorkArea(const platform::Rect& work, platform::Size window) {
    const auto axis = [](int32_t size, int64_t room) {
        return room > 0 && size > room ? static_cast<int32_t>(room) : size;
    };
    return platform::Size{axis(window.cx, work.Width()), axis(window.cy, work.Height())};
}

platform::Point StartupPosition(const platform::Rect& window, int32_t left, int32_t top,
                                const platform::Rect* monitor) {
    platform::Point at{left == -1 ? window.left : left, top == -1 ? window.top : top};
    if (monitor != nullptr) {
        at.x += monitor->left;
        at.y += monitor->top;
    }
    return at;
}

platform::Rect DefaultFrameRect(const platform::Rect& work) {
    constexpr int64_t kMinWidth = 800;
    constexpr int64_t kMinHeight = 600;
    const int64_t workWidth = std::max<int64_t>(work.Width(), 0);
    const int64_t workHeight = std::max<int64_t>(work.Height(), 0);
    const int64_t width = std::max(workWidth * 2 / 3, std::min(kMinWidth, workWidth));
    const int64_t height = std::max(workHeight * 2 / 3, std::min(kMinHeight, workHeight));
    const int64_t left = work.left + (workWidth - width) / 2;
    const int64_t top = work.top + (workHeight - height) / 2;
    return platform::Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
                          static_cast<int32_t>(top + height)};
}

platform::Size OuterSizeForClient(platform::Size client, platform::Size frameWindow, platform::Size viewClient) {
    return platform::Size{client.cx + frameWindow.cx - viewClient.cx, client.cy + frameWindow.cy - viewClient.cy};
}

platform::Size MinimumTrackSize(int32_t minWidth, int32_t minHeight, platform::Size frameWindow,
                                platform::Size viewClient) {
    platform::Size size{};
    if (minWidth != 0) size.cx = minWidth + frameWindow.cx - viewClient.cx;
    if (minHeight != 0) size.cy = minHeight + frameWindow.cy - viewClient.cy;
    return size;
}

}  // namespace browser
