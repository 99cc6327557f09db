// CNPObject: the rectangle and its conversions between view and local coordinates, painting
// entry, hit tests, resize handles, quarter turns and flips, following a resized parent, and
// the stacking order among siblings.
// Not here: the forms' own conversions and zoom, groups fitting themselves to their children.
#include "objects/panel_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objects/draw_helpers.h"
#include "platform/device_context.h"

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Toward zero, kept inside 32 bits; NaN gives 0.
int32_t TruncToInt32(double value) { return CNPObject::RectD::Edge(value); }

int32_t ClampToInt32(int64_t value) { return static_cast<int32_t>(std::clamp(value, kInt32Min, kInt32Max)); }

platform::Rect OffsetRect(const platform::Rect& rect, int64_t dx, int64_t dy) {
    return {ClampToInt32(rect.left + dx), ClampToInt32(rect.top + dy), ClampToInt32(rect.right + dx),
            ClampToInt32(rect.bottom + dy)};
}

bool Contains(const platform::Rect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

CNPObject* PanelParent(CNPObject* object) { return CNPObject::FromObject(object->GetParent()); }

// A negative extent becomes positive with the position moved back by it.
CNPObject::RectD Normalised(CNPObject::RectD rect) {
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

// One axis of OnParentResized: position and size on the axis, the parent's old and new size.
// Modes: 1 keeps the distance to the far edge, 2 also keeps the near edge (at least one pixel
// wide), 3 keeps the centre in proportion.
void FollowParentAxis(int32_t mode, double& position, double& size, double oldSize, double newSize) {
    switch (mode) {
        case 1: {
            const double farEdge = newSize - (oldSize - (position + size));
            position = farEdge - size;
            break;
        }
        case 2: {
            double farEdge = newSize - (oldSize - (position + size));
            farEdge = std::max(farEdge, position + 1);
            size = farEdge - position;
            break;
        }
        case 3: {
            const double center = TruncToInt32(position + size * 0.5);
            position = center / oldSize * newSize - size * 0.5;
            break;
        }
        default:
            break;
    }
}

}  // namespace

// ---- The double rectangle.

CNPObject::RectD CNPObject::RectD::FromEdges(double left, double top, double right, double bottom) {
    return {left, top, right - left, bottom - top};
}

platform::Point CNPObject::RectD::Center() const {
    return {TruncToInt32(x + width * 0.5), TruncToInt32(y + height * 0.5)};
}

// ---- Rectangle.

void CNPObject::SetRect(const platform::Rect& rect) {
    RectD doubles = RectD::FromEdges(rect.left, rect.top, rect.right, rect.bottom);
    if (!RectHookRunsFor(doubles.width, doubles.height)) return StoreRectD(doubles, rect);
    const RectD made = doubles;
    OnRectChanging(doubles);
    StoreRectD(doubles, made, rect);
}

void CNPObject::SetRectD(const RectD& rect) {
    RectD doubles = rect;
    if (RectHookRunsFor(doubles.width, doubles.height)) OnRectChanging(doubles);
    StoreRectD(doubles);
}

void CNPObject::OnRectChanging(RectD&) {}

objects::RectHookNeed CNPObject::RectHookNeedOfClass() const {
    return typeid(*this) == typeid(CNPObject) ? RectHookNeed::Never : RectHookNeed::EveryStore;
}

platform::Rect CNPObject::GetViewRect() { return LocalToViewRect(GetRect()); }

platform::Rect CNPObject::GetBoundsRect() { return GetViewRect(); }

// ---- Coordinates.

double CNPObject::GetZoomX() {
    CNPObject* parent = PanelParent(this);
    return parent ? parent->GetZoomX() : 1.0;
}

double CNPObject::GetZoomY() {
    CNPObject* parent = PanelParent(this);
    return parent ? parent->GetZoomY() : 1.0;
}

platform::Point CNPObject::ViewToLocalPoint(int32_t x, int32_t y) {
    CNPObject* parent = PanelParent(this);
    if (!parent) return {x, y};
    const platform::Point p = parent->ViewToLocalPoint(x, y);
    const platform::Rect r = parent->GetRect();
    return {ClampToInt32(int64_t{p.x} - r.left), ClampToInt32(int64_t{p.y} - r.top)};
}

platform::Rect CNPObject::ViewToLocalRect(const platform::Rect& rect) {
    CNPObject* parent = PanelParent(this);
    if (!parent) return rect;
    const platform::Rect r = parent->GetRect();
    return OffsetRect(parent->ViewToLocalRect(rect), -int64_t{r.left}, -int64_t{r.top});
}

platform::Point CNPObject::LocalToViewPoint(int32_t x, int32_t y) {
    CNPObject* parent = PanelParent(this);
    if (!parent) return {x, y};
    const platform::Rect r = parent->GetRect();
    return parent->LocalToViewPoint(ClampToInt32(int64_t{x} + r.left), ClampToInt32(int64_t{y} + r.top));
}

platform::Rect CNPObject::LocalToViewRect(const platform::Rect& rect) {
    CNPObject* parent = PanelParent(this);
    if (!parent) return rect;
    const platform::Rect r = parent->GetRect();
    return parent->LocalToViewRect(OffsetRect(rect, r.left, r.top));
}

// ---- Painting and hit tests.

void CNPObject::Paint(platform::DeviceContext* dc, double zoomX, double zoomY) {
    const uint32_t visibility = IsDesignMode() ? kFlagDesignVisible : kFlagVisible;
    if (!(m_flags & visibility)) {
        m_paintedBounds = platform::Rect{};
        return;
    }
    m_paintedBounds = GetBoundsRect();
    Draw(dc, GetViewRect(), zoomX, zoomY);
}

bool CNPObject::HitTest(const platform::Point& point) { return Contains(GetViewRect(), point.x, point.y); }

bool CNPObject::IntersectsRect(const platform::Rect& rect) {
    const platform::Rect r = GetViewRect();
    int64_t left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    // A line of no thickness is still found by area selection.
    if (right == left) {
        --left;
        ++right;
    }
    if (bottom == top) {
        --top;
        ++bottom;
    }
    return std::max<int64_t>(left, rect.left) < std::min<int64_t>(right, rect.right) &&
           std::max<int64_t>(top, rect.top) < std::min<int64_t>(bottom, rect.bottom);
}

CNPObject* CNPObject::ChildFromPoint(const platform::Point& point, bool skipEditLocked, bool visibleOnly) {
    // The last child is drawn on top, so it is asked first.
    for (int32_t i = GetChildCount() - 1; i >= 0; --i) {
        CNPObject* child = FromObject(GetChild(i));
        if (!child) continue;
        if (skipEditLocked && (child->m_flags & kFlagEditLock)) continue;
        if (visibleOnly && !(child->m_flags & kFlagVisible)) continue;
        if (child->HitTest(point)) return child;
    }
    return nullptr;
}

// ---- Resize handles.

int32_t CNPObject::GetHandleCount() { return 0; }

platform::Point CNPObject::GetHandlePoint(int32_t handle) {
    const platform::Rect v = GetViewRect();
    const int32_t cx = ClampToInt32(v.left + v.Width() / 2);
    const int32_t cy = ClampToInt32(v.top + v.Height() / 2);
    switch (handle) {
        case 1:
            return {v.left, v.top};
        case 2:
            return {cx, v.top};
        case 3:
            return {v.right, v.top};
        case 4:
            return {v.right, cy};
        case 5:
            return {v.right, v.bottom};
        case 6:
            return {cx, v.bottom};
        case 7:
            return {v.left, v.bottom};
        case 8:
            return {v.left, cy};
        default:
            return {};
    }
}

platform::Rect CNPObject::GetHandleRect(int32_t handle) {
    const platform::Point p = GetHandlePoint(handle);
    return {ClampToInt32(int64_t{p.x} - 3), ClampToInt32(int64_t{p.y} - 3), ClampToInt32(int64_t{p.x} + 3),
            ClampToInt32(int64_t{p.y} + 3)};
}

void CNPObject::DrawHandles(platform::DeviceContext* dc) {
    if (!dc) return;
    for (int32_t handle = 1, count = GetHandleCount(); handle <= count; ++handle) {
        const platform::Point p = GetHandlePoint(handle);
        dc->InvertRect({ClampToInt32(int64_t{p.x} - 3), ClampToInt32(int64_t{p.y} - 3), ClampToInt32(int64_t{p.x} + 4),
                        ClampToInt32(int64_t{p.y} + 4)});
    }
}

int32_t CNPObject::HandleHitTest(int32_t x, int32_t y) {
    for (int32_t handle = 1, count = GetHandleCount(); handle <= count; ++handle) {
        if (Contains(GetHandleRect(handle), x, y)) return handle;
    }
    return 0;
}

bool CNPObject::MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t) {
    platform::Rect r = GetRect();
    switch (handle) {
        case 1:
            r.left = x, r.top = y;
            break;
        case 2:
            r.top = y;
            break;
        case 3:
            r.right = x, r.top = y;
            break;
        case 4:
            r.right = x;
            break;
        case 5:
            r.right = x, r.bottom = y;
            break;
        case 6:
            r.bottom = y;
            break;
        case 7:
            r.left = x, r.bottom = y;
            break;
        case 8:
            r.left = x;
            break;
        default:
            break;
    }
    // A handle dragged past the opposite edge turns the rectangle over.
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    SetRect(r);
    return true;
}

int32_t CNPObject::GetHandleCursor(int32_t handle) {
    constexpr int32_t kSizeNwse = 32642, kSizeNesw = 32643, kSizeWe = 32644, kSizeNs = 32645;
    switch (handle) {
        case 1:
        case 5:
            return kSizeNwse;
        case 2:
        case 6:
            return kSizeNs;
        case 3:
        case 7:
            return kSizeNesw;
        case 4:
        case 8:
            return kSizeWe;
        default:
            return handle;
    }
}

// ---- Turning, flipping and following the parent.

void CNPObject::RotateOrFlip(int32_t mode, const platform::PointD& center) {
    RectD r = GetRectD();
    switch (mode) {
        case 0:
        case 1: {
            const double angle = mode == 0 ? 90.0 : -90.0;
            const platform::PointD a = RotatePointDeg(r.x, r.y, center.x, center.y, angle);
            const platform::PointD b = RotatePointDeg(r.x + r.width, r.y + r.height, center.x, center.y, angle);
            r = {a.x, a.y, b.x - a.x, b.y - a.y};
            break;
        }
        case 2:
            r.x = 2 * center.x - (r.x + r.width);
            break;
        case 3:
            r.y = 2 * center.y - (r.y + r.height);
            break;
        default:
            return;
    }
    SetRectD(Normalised(r));
}

bool CNPObject::OnParentResized(const RectD& oldParent, const RectD& newParent, bool force) {
    const int32_t modeX = static_cast<int32_t>((m_flags & kFlagAutoResizeXMask) >> kFlagAutoResizeXShift);
    const int32_t modeY = static_cast<int32_t>((m_flags & kFlagAutoResizeYMask) >> kFlagAutoResizeYShift);
    // A parent that had no extent on an axis gives no proportion to keep on it.
    if (modeX != 0 && oldParent.width != 0) {
        RectD r = GetRectD();
        FollowParentAxis(modeX, r.x, r.width, oldParent.width, newParent.width);
        SetRectD(r);
    }
    if (modeY != 0 && oldParent.height != 0) {
        RectD r = GetRectD();
        FollowParentAxis(modeY, r.y, r.height, oldParent.height, newParent.height);
        SetRectD(r);
    }
    if (modeX != 0 || modeY != 0 || force) CallEvent(u"OnResize", {});
    return true;
}

// ---- Stacking among siblings.

bool CNPObject::BringToFront() {
    CNObject* parent = GetParent();
    if (!parent) return false;
    const int32_t own = GetIndexInParent();
    if (own < 0) return false;
    const int32_t layer = GetZOrderLayer();
    int32_t i = parent->GetChildCount() - 1;
    // Siblings of a higher layer stay in front.
    while (i > own) {
        CNObject* sibling = parent->GetChild(i);
        if (!sibling || sibling->GetZOrderLayer() <= layer) break;
        --i;
    }
    if (i == own) return false;
    return parent->MoveChild(own, i + 1);
}

bool CNPObject::BringToBack() {
    CNObject* parent = GetParent();
    if (!parent) return false;
    const int32_t own = GetIndexInParent();
    if (own <= 0) return false;
    return parent->MoveChild(own, 0);
}
