// The windows around a view as its form places them, over the frame window and the top-level
// window that holds it.
#include "browser/views/form_windows.h"

#include "platform/top_level_window.h"
#include "platform/window.h"

namespace browser {

bool FrameFormWindow::HasWindow() const { return m_frame != nullptr && m_frame->IsWindow(); }

platform::Rect FrameFormWindow::GetOuterRect() { return HasWindow() ? m_frame->GetScreenRect() : platform::Rect{}; }

platform::Rect FrameFormWindow::GetParentOuterRect() {
    if (!HasWindow()) return {};
    if (platform::Window* parent = m_frame->GetParent()) return parent->GetScreenRect();
    return platform::GetTopLevelOuterRect(*m_frame);
}

void FrameFormWindow::MoveTo(const platform::Rect& rect) {
    if (!HasWindow()) return;
    // The frame is placed in its parent's coordinates: it moves by as much as its screen
    // rectangle has to.
    const platform::Rect screen = m_frame->GetScreenRect();
    const platform::Rect inParent = m_frame->GetWindowRect();
    const int32_t left = inParent.left + (rect.left - screen.left);
    const int32_t top = inParent.top + (rect.top - screen.top);
    m_frame->MoveWindow(
        platform::Rect{left, top, left + static_cast<int32_t>(rect.Width()), top + static_cast<int32_t>(rect.Height())},
        true);
}

void FrameFormWindow::CaptureMouse() {
    if (HasWindow()) m_frame->SetCapture();
}

void FrameFormWindow::ReleaseMouse() {
    if (HasWindow()) m_frame->ReleaseCapture();
}

bool HostFormWindow::HasWindow() const { return m_frame != nullptr && m_frame->IsWindow(); }

platform::Rect HostFormWindow::GetOuterRect() {
    return HasWindow() ? platform::GetTopLevelOuterRect(*m_frame) : platform::Rect{};
}

platform::Rect HostFormWindow::GetParentOuterRect() {
    return HasWindow() ? platform::GetTopLevelOwnerOuterRect(*m_frame) : platform::Rect{};
}

void HostFormWindow::MoveTo(const platform::Rect& rect) {
    if (HasWindow()) platform::PlaceTopLevel(*m_frame, rect);
}

}  // namespace browser
