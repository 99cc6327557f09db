// Pictures of windows for the window capture: our own windows draw themselves (CaptureSource);
// another program's window and the desktop are read from the display system only where it lets
// a program do so (X11), and fail cleanly elsewhere (Wayland, the off-screen platform).
// Not here: resizing or writing the picture (the project's window capture does that).
#pragma once

#include <cstdint>

#include "platform/device_context.h"

namespace platform {

// What the window capture needs of a window; our windows implement it.
class CaptureSource {
public:
    virtual ~CaptureSource() = default;
    // False for a hidden or destroyed window, which is not grabbed.
    virtual bool IsVisible() const = 0;
    // Brings the window to the top, brings its drawing up to date and returns its picture: with
    // its frame when wholeWindow is set, else its client area. A null image when it has none.
    virtual Image Grab(bool wholeWindow) = 0;
};

// True when the display system lets us read other programs' windows and the desktop: X11 with
// the GUI application object made. False without one, and on every other display system.
bool CanGrabScreen();

// The picture of a display-system window by its native id, 0 for the desktop (the primary
// screen). A null image when CanGrabScreen is false or the window cannot be read.
Image GrabNativeWindow(uintptr_t nativeId);

// The window of ours that has the input focus, else the desktop, as GrabNativeWindow reads them;
// a null image where CanGrabScreen is false.
Image GrabForegroundWindow();

// A display-system window (another program's, or the desktop for id 0) as a capture source.
// Its frame belongs to the window manager, so whole and client grabs are the same picture.
class ScreenWindow : public CaptureSource {
public:
    explicit ScreenWindow(uintptr_t nativeId = 0) : m_nativeId(nativeId) {}
    // False where the display system does not let us read it (CanGrabScreen).
    bool IsVisible() const override;
    // GrabNativeWindow of the id.
    Image Grab(bool wholeWindow) override;

private:
    uintptr_t m_nativeId;
};

}  // namespace platform
