// Saving the picture of a window as a BMP or JPEG file, for the screenshot and thumbnail script
// methods. Our windows give their picture as capture sources; another program's window and the
// desktop only where the display system allows it (platform/image_grab.h). Not here: printing.
#pragma once

#include <cstdint>

#include "platform/string.h"

namespace platform {
class CaptureSource;
}  // namespace platform

// Grabs the window (with its frame when wholeWindow is set, else its client area; a null window
// is the foreground window of ours, or the desktop when none has the focus), resizes the picture
// to width x height when both are above 0, and writes it to the file: JPEG for the type "jpg" or
// "jpeg" in any case, BMP for any other type. False when the window is not visible, gives no
// picture, or the file cannot be written.
bool CaptureWindowImage(platform::CaptureSource* window, const platform::String& path, const platform::String& type,
                        bool wholeWindow, int32_t width, int32_t height);
