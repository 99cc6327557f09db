// The image holder: the picture is loaded on first use and kept as a copy, so the file on disk
// may change or go away while the old picture stays until the name is set again.
#include "project/image_holder.h"

#include "platform/device_context.h"
#include "platform/image_file.h"

CNImageHolder::CNImageHolder() = default;

CNImageHolder::~CNImageHolder() = default;

void CNImageHolder::SetFileName(const platform::String& name) {
    m_bitmap.reset();
    m_fileName = name;
}

bool CNImageHolder::EnsureLoaded() {
    if (m_bitmap) return true;
    if (m_fileName.IsEmpty()) return false;
    m_bitmap = LoadFile(m_fileName);
    return m_bitmap != nullptr;
}

std::unique_ptr<platform::Image> CNImageHolder::LoadFile(const platform::String& path) {
    platform::Image image = platform::LoadImageFile(path);
    if (image.IsNull()) return nullptr;
    return std::make_unique<platform::Image>(std::move(image));
}

void CNImageHolder::DrawImage(platform::DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              uint32_t color) {
    if (!EnsureLoaded()) return;
    dc.DrawImage(*m_bitmap, platform::Rect{left, top, right, bottom}, color);
}
