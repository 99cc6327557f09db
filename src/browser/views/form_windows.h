// The windows around a view as its form places them: the frame window that shows the form, and
// the top-level window (the main window, the dialog, the full-screen window) that holds that
// frame window. Both follow the frame window they are given; neither owns it.
// Not here: the windows themselves, or the arithmetic of the form's window methods.
#pragma once

#include "objects/form_window.h"
#include "platform/draw_types.h"

namespace platform {
class Window;
}

namespace browser {

// The frame window that shows a view's form.
class FrameFormWindow final : public objects::FormFrameWindow {
public:
    void SetFrame(platform::Window* frame) { m_frame = frame; }
    // Whether there is a frame window with a native window to answer for.
    bool HasWindow() const;

    // Screen coordinates.
    platform::Rect GetOuterRect() override;
    // The window it lies in: its parent, else the top-level window around it.
    platform::Rect GetParentOuterRect() override;
    // Moves the frame window inside its parent so that it lies at the screen rectangle.
    void MoveTo(const platform::Rect& rect) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;

private:
    platform::Window* m_frame = nullptr;
};

// The top-level window around a view's frame window.
class HostFormWindow final : public objects::FormWindow {
public:
    void SetFrame(platform::Window* frame) { m_frame = frame; }
    bool HasWindow() const;

    // Screen coordinates.
    platform::Rect GetOuterRect() override;
    // The window that owns the top-level window (a dialog's main window), else the desktop.
    platform::Rect GetParentOuterRect() override;
    void MoveTo(const platform::Rect& rect) override;

private:
    platform::Window* m_frame = nullptr;
};

}  // namespace browser
