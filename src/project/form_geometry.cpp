// Zoom ratios, coordinate conversions, grid mark sizes, host window placement and the scroll-bar
// decisions of a view, with every division guarded and every result clamped to 32 bits.
#include "project/form_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace project::FormGeometry {
namespace {

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Truncated toward zero and clamped; NaN gives 0.
int32_t TruncClamp(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

double ViewToFormX(const platform::Rect& form, const platform::Rect& view, int32_t x) {
    return (static_cast<double>(x) - view.left) * static_cast<double>(form.Width()) / static_cast<double>(view.Width());
}
double ViewToFormY(const platform::Rect& form, const platform::Rect& view, int32_t y) {
    return (static_cast<double>(y) - view.top) * static_cast<double>(form.Height()) /
           static_cast<double>(view.Height());
}
double FormToViewX(const platform::Rect& form, const platform::Rect& view, int32_t x) {
    return static_cast<double>(x) * static_cast<double>(view.Width()) / static_cast<double>(form.Width()) +
           (static_cast<double>(view.left) - form.left);
}
double FormToViewY(const platform::Rect& form, const platform::Rect& view, int32_t y) {
    return static_cast<double>(y) * static_cast<double>(view.Height()) / static_cast<double>(form.Height()) +
           (static_cast<double>(view.top) - form.top);
}

}  // namespace

bool IsIdentityMapping(const platform::Rect& form, const platform::Rect& view) {
    return form.Width() == 0 || form.Height() == 0 || view.Width() == 0 || view.Height() == 0;
}

double ZoomX(const platform::Rect& form, const platform::Rect& view) {
    if (IsIdentityMapping(form, view)) return 1.0;
    return static_cast<double>(view.Width()) / static_cast<double>(form.Width());
}

double ZoomY(const platform::Rect& form, const platform::Rect& view) {
    if (IsIdentityMapping(form, view)) return 1.0;
    return static_cast<double>(view.Height()) / static_cast<double>(form.Height());
}

platform::Point ViewToFormPoint(const platform::Rect& form, const platform::Rect& view, int32_t x, int32_t y) {
    if (IsIdentityMapping(form, view)) return {x, y};
    return {TruncClamp(ViewToFormX(form, view, x)), TruncClamp(ViewToFormY(form, view, y))};
}

platform::Point FormToViewPoint(const platform::Rect& form, const platform::Rect& view, int32_t x, int32_t y) {
    if (IsIdentityMapping(form, view)) return {x, y};
    return {TruncClamp(FormToViewX(form, view, x)), TruncClamp(FormToViewY(form, view, y))};
}

platform::Rect ViewToFormRect(const platform::Rect& form, const platform::Rect& view, const platform::Rect& rect) {
    if (IsIdentityMapping(form, view)) return rect;
    return {TruncClamp(ViewToFormX(form, view, rect.left)), TruncClamp(ViewToFormY(form, view, rect.top)),
            TruncClamp(ViewToFormX(form, view, rect.right)), TruncClamp(ViewToFormY(form, view, rect.bottom))};
}

platform::Rect FormToViewRect(const platform::Rect& form, const platform::Rect& view, const platform::Rect& rect) {
    if (IsIdentityMapping(form, view)) return rect;
    return {TruncClamp(FormToViewX(form, view, rect.left)), TruncClamp(FormToViewY(form, view, rect.top)),
            TruncClamp(FormToViewX(form, view, rect.right)), TruncClamp(FormToViewY(form, view, rect.bottom))};
}

int32_t GridMarkSize(double zoomX, double zoomY, int32_t gridSize) {
    const double size = std::min(zoomX, zoomY) * gridSize;
    if (!std::isfinite(size)) return 1;
    return std::max(1, TruncClamp(size));
}

bool HostWindowPosition(const platform::Rect& host, const platform::Rect& parent, const platform::PointD& offset,
                        platform::Point& position) {
    if (parent.left >= 10000 || parent.top >= 10000) return false;
    position = {TruncClamp(static_cast<double>(int64_t{host.left} - parent.left) - offset.x),
                TruncClamp(static_cast<double>(int64_t{host.top} - parent.top) - offset.y)};
    return true;
}

platform::Rect MovedHostWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, const platform::Rect& host,
                                   const platform::Rect& parent, const platform::Rect& frame,
                                   const platform::PointD& offset) {
    const int64_t widthChange = width == -1 ? 0 : int64_t{width} - frame.Width();
    const int64_t heightChange = height == -1 ? 0 : int64_t{height} - frame.Height();
    const int32_t left = TruncClamp(static_cast<double>(parent.left) + offset.x + x);
    const int32_t top = TruncClamp(static_cast<double>(parent.top) + offset.y + y);
    return {left, top, Clamp32(left + host.Width() + widthChange), Clamp32(top + host.Height() + heightChange)};
}

platform::Size ScrollBarSizes(const ScrollFrame& frame) {
    const int32_t border = frame.hasBorder ? 1 : 0;
    return {frame.ownVScrollBar ? 0 : Clamp32(int64_t{frame.systemVScrollWidth} + 1 - border),
            frame.ownHScrollBar ? 0 : Clamp32(int64_t{frame.systemHScrollHeight} + 1 - border)};
}

bool FrameHoldsScrollBars(const ScrollFrame& frame) {
    const platform::Size bars = ScrollBarSizes(frame);
    return frame.outer.cx > bars.cx && frame.outer.cy > bars.cy;
}

ScrollBarPlan ComputeScrollBars(const ScrollBarInput& input) {
    int64_t overflowX = int64_t{input.content.cx} - input.frame.cx;
    int64_t overflowY = int64_t{input.content.cy} - input.frame.cy;
    ScrollBarPlan plan;
    plan.position = input.position;

    plan.needX = (overflowX > 0 && input.modeX != kScrollNever) || input.modeX == kScrollAlways;
    if (plan.needX)
        overflowY += input.bars.cy;
    else
        plan.position.x = 0;

    plan.needY = (overflowY > 0 && input.modeY != kScrollNever) || input.modeY == kScrollAlways;
    if (plan.needY) {
        overflowX += input.bars.cx;
        // The vertical bar narrows the frame, which may now overflow across.
        if (!plan.needX && overflowX > 0 && input.modeX != kScrollNever) {
            plan.needX = true;
            overflowY += input.bars.cy;
        }
    } else {
        plan.position.y = 0;
    }

    if (overflowX > 0 && plan.position.x >= overflowX) plan.position.x = Clamp32(overflowX);
    if (overflowY > 0 && plan.position.y >= overflowY) plan.position.y = Clamp32(overflowY);

    plan.overflow = {Clamp32(overflowX), Clamp32(overflowY)};
    plan.page = {Clamp32(int64_t{input.frame.cx} - (plan.needY ? input.bars.cx : 0)),
                 Clamp32(int64_t{input.frame.cy} - (plan.needX ? input.bars.cy : 0))};
    return plan;
}

}  // namespace project::FormGeometry
