// CNImageHolder: one picture file kept loaded as a 32-bit copy with alpha, drawn stretched into
// a rectangle or as a one-colour silhouette (form backgrounds, image controls). The project's
// store of holders keyed by name is not here; nor is the writing of pictures (image_encoder.h).
#pragma once

#include <cstdint>
#include <memory>

#include "base/ref_count.h"
#include "platform/string.h"

namespace platform {
class DeviceContext;
class Image;
}  // namespace platform

class CNImageHolder : public CQRefCnt {
public:
    // No picture, an empty file name, a reference count of 1.
    CNImageHolder();
    CNImageHolder(const CNImageHolder&) = delete;
    CNImageHolder& operator=(const CNImageHolder&) = delete;

    void Destroy() override { delete this; }

    // Drops the current picture and keeps the name; the file is read on the next use.
    void SetFileName(const platform::String& name);
    // The name last set; empty at first.
    const platform::String& GetFileName() const { return m_fileName; }

    // True when a picture is present, loading it first when needed; false for an empty file name
    // or a file that does not load (tried again on every later call).
    bool EnsureLoaded();
    // The picture, or null while none is loaded.
    const platform::Image* GetBitmap() const { return m_bitmap.get(); }

    // A new 32-bit copy with alpha of the picture in the file, which is not held open
    // afterwards; null when the file is missing, unreadable or not a picture.
    static std::unique_ptr<platform::Image> LoadFile(const platform::String& path);

    // Draws the whole picture stretched into left to right and top to bottom (the aspect ratio
    // is not kept), loading it first as EnsureLoaded does; with a colour other than 0xFFFFFFFF
    // (-1) as a silhouette in that colour (0x00BBGGRR) keeping each pixel's alpha. Nothing when
    // there is no picture or the rectangle is empty.
    void DrawImage(platform::DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   uint32_t color);

protected:
    ~CNImageHolder() override;

private:
    std::unique_ptr<platform::Image> m_bitmap;
    platform::String m_fileName;
};
