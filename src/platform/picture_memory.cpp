#include "platform/picture_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace platform::detail {

namespace {

constexpr size_t kLargePage = size_t{2} << 20;
// Above this (an 8K screen's picture is half of it) the toolkit's own allocation and its checks
// decide, as for any picture.
constexpr size_t kLargestPicture = size_t{256} << 20;

struct Mapping {
    void* start;
    size_t length;
};

void Unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

}  // namespace

QImage MakePicture(int width, int height, QImage::Format format) {
    if (width < 1 || height < 1) return QImage();
    const size_t stride = static_cast<size_t>(width) * 4;  // 32-bit formats only, checked below
    if (QImage::toPixelFormat(format).bitsPerPixel() != 32 || static_cast<size_t>(height) > kLargestPicture / stride)
        return QImage(width, height, format);
    const size_t bytes = stride * static_cast<size_t>(height);
    if (bytes < kLargePage) return QImage(width, height, format);

    // A mapping with room to start on a large-page boundary; the slack before and after goes.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t length = (bytes + page - 1) / page * page;
    void* raw = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return QImage(width, height, format);
    const uintptr_t base = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (base + kLargePage - 1) & ~(kLargePage - 1);
    if (aligned > base) munmap(raw, aligned - base);
    const uintptr_t end = aligned + length, rawEnd = base + length + kLargePage;
    if (rawEnd > end) munmap(reinterpret_cast<void*>(end), rawEnd - end);
    void* start = reinterpret_cast<void*>(aligned);
    // Only whole large pages: the rest stays in small pages, so the picture takes no more memory
    // than before. Advice the system does not take changes nothing.
    madvise(start, length / kLargePage * kLargePage, MADV_HUGEPAGE);

    auto* mapping = new Mapping{start, length};
    QImage image(static_cast<uchar*>(start), width, height, static_cast<qsizetype>(stride), format, Unmap, mapping);
    if (image.isNull()) {  // the image did not take the memory: its release is not called
        Unmap(mapping);
        return QImage(width, height, format);
    }
    return image;
}

}  // namespace platform::detail
