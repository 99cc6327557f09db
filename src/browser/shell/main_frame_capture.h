// Saving what a window shows as a picture file: the screenshot commands and the image that the
// print command prints. Not here: choosing the file (the main frame) or printing it.
#pragma once

#include "platform/string.h"

namespace platform {
class Window;
}

namespace browser {

enum class ImageFileKind { Bitmap, Jpeg };

// Grabs the window's client area and writes it as a 24-bit BMP or a JPEG file; false when the
// window shows nothing or the file cannot be written.
bool SaveWindowImage(platform::Window& window, const platform::String& path, ImageFileKind kind);

}  // namespace browser
