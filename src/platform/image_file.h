// Picture files as images: reading PNG, JPEG, BMP and GIF (the format told by the content, not
// the name) through the image readers, and writing JPEG files. Windows-form paths go through
// the path mapper. Not here: BMP writing (CQGlobal's bitmap writer), drawing images.
#pragma once

#include <cstdint>

#include "platform/device_context.h"
#include "platform/string.h"

namespace platform {

// The picture in the file as an image with alpha (its first frame for an animation). The file
// is read and closed before this returns, so it is never held open while the picture is used.
// A null image for an empty or unmappable path, a missing or unreadable file, or content that
// no reader understands.
[[nodiscard]] Image LoadImageFile(const String& path);

// The quality SaveJpegFile writes at unless told otherwise: the JPEG library's own default.
inline constexpr int32_t kDefaultJpegQuality = 75;

// Writes the image as a baseline JPEG file (its alpha left out), the file created or truncated;
// quality 1 to 100 (values outside are clamped). False for a null image, a path that cannot be
// mapped or created, a picture too large for JPEG, or a failed write (a partly written file
// stays).
[[nodiscard]] bool SaveJpegFile(const String& path, const Image& image, int32_t quality = kDefaultJpegQuality);

}  // namespace platform
