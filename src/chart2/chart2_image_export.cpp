// The chart drawn off-screen and written as a picture file. The picture is encoded straight
// from memory, so a JPEG needs no intermediate file beside the target.
#include "chart2/chart2.h"
#include "platform/device_context.h"
#include "project/image_encoder.h"

bool CNPChart2::TakeImageFile(const platform::String& path, std::u16string_view type, int32_t width, int32_t height) {
    const platform::Rect own = GetRect();
    const int32_t ownWidth = own.right - own.left, ownHeight = own.bottom - own.top;
    if (width == -1) width = ownWidth;
    if (height == -1) height = ownHeight;
    platform::Image picture(width, height, 0x00FFFFFF);
    if (picture.IsNull()) return false;
    // The chart scales with the size asked for; fractional zooms keep a smaller picture readable.
    const double zoomX = ownWidth > 0 ? static_cast<double>(width) / ownWidth : 1.0;
    const double zoomY = ownHeight > 0 ? static_cast<double>(height) / ownHeight : 1.0;
    {
        platform::DeviceContext dc(picture);
        Draw(&dc, platform::Rect{0, 0, width, height}, zoomX, zoomY);
    }
    // The export replaced the stored layout (hit rectangles, point rectangles): paint anew.
    Invalidate(0);
    const project::ImageEncoder encoder = type == u"bmp" ? project::ImageEncoder::Bmp : project::ImageEncoder::Jpeg;
    return project::SaveImageFile(picture, path, encoder);
}
