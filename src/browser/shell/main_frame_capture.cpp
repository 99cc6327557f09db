// The window picture as a BMP (through the global utility object's writer) or a JPEG file.
#include "browser/shell/main_frame_capture.h"

#include <vector>

#include "platform/image_file.h"
#include "platform/window.h"
#include "util/bmp_writer.h"
#include "util/global.h"

namespace browser {

bool SaveWindowImage(platform::Window& window, const platform::String& path, ImageFileKind kind) {
    const platform::Image image = window.Grab(false);
    if (image.IsNull() || image.GetWidth() < 1 || image.GetHeight() < 1) return false;
    if (kind == ImageFileKind::Jpeg) return platform::SaveJpegFile(path, image);
    // The picture's pixels are blue, green, red and one spare byte: the rows of a 24-bit BMP
    // take the first three.
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    const int32_t stride = (width * 3 + 3) & ~3;
    std::vector<uint8_t> rows(static_cast<size_t>(stride) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = image.GetBits() + static_cast<size_t>(y) * static_cast<size_t>(image.GetStride());
        uint8_t* to = rows.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int32_t x = 0; x < width; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    util::BitmapDescription bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = 24;
    bitmap.stride = stride;
    bitmap.pixels = rows;
    util::BitmapInfo info;
    if (!CQGlobal::CreateBitmapInfo(bitmap, info)) return false;
    return CQGlobal::SaveBitmapFile(path, info, bitmap);
}

}  // namespace browser
