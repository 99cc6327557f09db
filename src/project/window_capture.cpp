// The window capture: grab, optional resize, then the writer chosen by the type text.
#include "project/window_capture.h"

#include "platform/device_context.h"
#include "platform/image_grab.h"
#include "project/image_encoder.h"

bool CaptureWindowImage(platform::CaptureSource* window, const platform::String& path, const platform::String& type,
                        bool wholeWindow, int32_t width, int32_t height) {
    platform::Image picture(0, 0);
    if (window == nullptr) {
        picture = platform::GrabForegroundWindow();
    } else if (window->IsVisible()) {
        picture = window->Grab(wholeWindow);
    }
    if (picture.IsNull()) return false;
    if (width > 0 && height > 0) {
        picture = picture.Scaled(width, height);
        if (picture.IsNull()) return false;
    }
    const bool jpeg = type.EqualsNoCase(u"jpg") || type.EqualsNoCase(u"jpeg");
    return project::SaveImageFile(picture, path, jpeg ? project::ImageEncoder::Jpeg : project::ImageEncoder::Bmp);
}
