// The grid's mouse cursor shapes on its view window, the resize guide that follows an edge
// drag, the auto-scroll zones of a selection drag and the held button cell.
// Not here: the drag itself (grid_mouse.cpp) or drawing the guide (the drawing pass).
#include "grids/grid_object.h"

#include "objects/view_connection_point.h"
#include "platform/window.h"

namespace {

platform::Window* ViewWindowOf(CNPGridObject& grid) {
    CNPViewConnectionPoint* view = grid.GetView();
    platform::Window* window = view ? view->GetFrameWnd() : nullptr;
    return window && window->IsWindow() ? window : nullptr;
}

}  // namespace

void CNPGridObject::SetGridCursor(int32_t kind) {
    if (kind == m_drag.cursorKind) return;
    m_drag.cursorKind = kind;
    platform::Window* window = ViewWindowOf(*this);
    if (!window) return;
    if (kind == 0) {
        if (m_savedCursorShape >= 0) window->SetCursor(static_cast<platform::CursorShape>(m_savedCursorShape));
        m_savedCursorShape = -1;
        return;
    }
    if (m_savedCursorShape < 0) m_savedCursorShape = static_cast<int32_t>(window->GetCursor());
    // The window layer has no hand shape; the hand kind shows the normal cursor.
    platform::CursorShape shape = platform::CursorShape::Arrow;
    if (kind == 2) shape = platform::CursorShape::SplitColumns;
    if (kind == 3) shape = platform::CursorShape::SplitRows;
    window->SetCursor(shape);
}

void CNPGridObject::DestroyCustomCursor() {
    if (m_savedCursorShape >= 0) {
        if (platform::Window* window = ViewWindowOf(*this)) {
            window->SetCursor(static_cast<platform::CursorShape>(m_savedCursorShape));
        }
    }
    m_savedCursorShape = -1;
    m_customCursor = nullptr;
    m_previousCursor = nullptr;
    m_drag.cursorKind = 0;
}

void CNPGridObject::MoveResizeGuide(int32_t x, int32_t y) {
    if (m_drag.kind == kZoneColEdge) {
        const double size = m_drag.startWidth * m_paint.zoomX + (x - m_drag.startPoint.x);
        if (size >= 4.0) m_drag.guideX = x;
    } else if (m_drag.kind == kZoneRowEdge) {
        const double size = m_drag.startHeight * m_paint.zoomY + (y - m_drag.startPoint.y);
        if (size >= 4.0) m_drag.guideY = y;
    }
    Invalidate(0);
}

void CNPGridObject::TrackResizeGuide(int32_t x, int32_t y) {
    if (m_drag.dragging) MoveResizeGuide(x, y);
}

int32_t CNPGridObject::GetAutoScrollDirection(int32_t x, int32_t y) const {
    if (!m_prop.DragAutoScroll) return 0;
    const platform::Rect area = m_innerRect;
    int32_t flags = 0;
    if (x >= area.right - 1) flags |= 2;
    if (x <= area.left + static_cast<int32_t>(m_paint.headerWidth)) flags |= 4;
    if (y >= area.bottom - 1) flags |= 8;
    if (y <= area.top + static_cast<int32_t>(m_paint.headerHeight)) flags |= 16;
    return flags;
}

void CNPGridObject::DragAutoScrollZone(int32_t x, int32_t y) {
    m_drag.autoScrollDirection = GetAutoScrollDirection(x, y);
    if (m_drag.autoScrollDirection != 0) {
        StartAutoScroll();
    } else {
        StopAutoScroll();
    }
}

void CNPGridObject::SetHeldButton(int32_t col, int32_t row) {
    m_buttonPressed = 1;
    m_buttonCol = col;
    m_buttonRow = row;
}

void CNPGridObject::ClearHeldButton() { m_buttonPressed = 0; }
