// Reading picture files through Qt's image readers into our images: the decoded picture is
// copied row by row into a 32-bit image with alpha and the file closed, so nothing keeps the
// file open. Not here: JPEG writing (image_jpeg.cpp).
#include "platform/image_file.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstring>

#include "platform/path_mapper.h"

namespace platform {

Image LoadImageFile(const String& path) {
    if (path.IsEmpty()) return Image(0, 0);
    const MappedPath mapped = GetPathMapper().ResolveForReading(path);
    if (!mapped.IsOk()) return Image(0, 0);

    QImage decoded;
    {
        QFile file(QString::fromStdString(mapped.path));
        if (!file.open(QIODevice::ReadOnly)) return Image(0, 0);
        QImageReader reader(&file);
        decoded = reader.read();
        file.close();
    }
    if (decoded.isNull()) return Image(0, 0);
    decoded = decoded.convertToFormat(QImage::Format_ARGB32);
    if (decoded.isNull()) return Image(0, 0);

    Image image = Image::WithAlpha(decoded.width(), decoded.height());
    if (image.IsNull()) return image;
    const size_t rowBytes = static_cast<size_t>(decoded.width()) * 4;
    uint8_t* target = image.GetBits();
    for (int y = 0; y < decoded.height(); ++y) {
        std::memcpy(target + static_cast<size_t>(y) * static_cast<size_t>(image.GetStride()), decoded.constScanLine(y),
                    rowBytes);
    }
    return image;
}

}  // namespace platform
