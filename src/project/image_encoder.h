// The picture writers of the program, found by MIME type as the image export of charts and
// forms looks them up, and the writing of an image with one of them: BMP through CQGlobal's
// bitmap writer, JPEG through the platform's. Not here: reading pictures (image_holder.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace platform {
class Image;
}  // namespace platform

namespace project {

// The writers, numbered in the order GetEncoderClsid lists them.
enum class ImageEncoder : int32_t { Bmp = 0, Jpeg = 1 };

// Writes the image to the file (created or truncated; Windows-form paths are mapped): BMP at
// 24 bits a pixel, JPEG at the default quality; alpha is left out. False for a null image, an
// empty or unmappable path, or a failed write.
[[nodiscard]] bool SaveImageFile(const platform::Image& image, const platform::String& path, ImageEncoder encoder);

}  // namespace project

// The index of the writer whose MIME type equals the text exactly (case-sensitive): 0 for
// "image/bmp", 1 for "image/jpeg", with that writer in encoder; -1, encoder untouched, for any
// other text.
int32_t GetEncoderClsid(std::u16string_view mimeType, project::ImageEncoder& encoder);
