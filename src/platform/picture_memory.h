// Memory for pictures kept from paint to paint, of a window's size. A fresh picture's pages are
// each mapped at their first write, a fault per 4 KB page that costs several times the write
// itself; a picture of a full-screen window takes over a thousand of them. Such pictures are held
// in memory that the system may map in 2 MB pages instead (when it offers them), a fault per 2 MB.
// Smaller pictures are ordinary ones. Not for pictures made and dropped within a paint: the heap
// hands their memory out again without a fault, a mapping of their own is new every time.
#pragma once

#include <QImage>

namespace platform::detail {

// An unfilled picture of that size and format; null when the size cannot be held.
QImage MakePicture(int width, int height, QImage::Format format);

}  // namespace platform::detail
