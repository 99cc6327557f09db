// The writer table and the BMP rows made from an image's 32-bit rows (blue, green, red and a
// fourth byte) as the bitmap writer takes them.
#include "project/image_encoder.h"

#include <array>
#include <vector>

#include "platform/device_context.h"
#include "platform/image_file.h"
#include "util/global.h"

namespace {

struct EncoderEntry {
    std::u16string_view mimeType;
    project::ImageEncoder encoder;
};

constexpr std::array<EncoderEntry, 2> kEncoders{{
    {u"image/bmp", project::ImageEncoder::Bmp},
    {u"image/jpeg", project::ImageEncoder::Jpeg},
}};

bool SaveBmp(const platform::Image& image, const platform::String& path) {
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<uint8_t> rows(stride * static_cast<size_t>(height));
    const uint8_t* source = image.GetBits();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = source + static_cast<size_t>(y) * static_cast<size_t>(image.GetStride());
        uint8_t* to = rows.data() + static_cast<size_t>(y) * stride;
        for (int32_t x = 0; x < width; ++x) {
            to[3 * x] = from[4 * x];
            to[3 * x + 1] = from[4 * x + 1];
            to[3 * x + 2] = from[4 * x + 2];
        }
    }
    util::BitmapDescription bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = 24;
    bitmap.stride = static_cast<int32_t>(stride);
    bitmap.pixels = rows;
    util::BitmapInfo info;
    if (!CQGlobal::CreateBitmapInfo(bitmap, info)) return false;
    return CQGlobal::SaveBitmapFile(path, info, bitmap);
}

}  // namespace

namespace project {

bool SaveImageFile(const platform::Image& image, const platform::String& path, ImageEncoder encoder) {
    if (image.IsNull() || path.IsEmpty()) return false;
    if (encoder == ImageEncoder::Jpeg) return platform::SaveJpegFile(path, image);
    return SaveBmp(image, path);
}

}  // namespace project

int32_t GetEncoderClsid(std::u16string_view mimeType, project::ImageEncoder& encoder) {
    for (size_t index = 0; index < kEncoders.size(); ++index) {
        if (kEncoders[index].mimeType == mimeType) {
            encoder = kEncoders[index].encoder;
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}
