// CQGlobal's BMP writer: the header block for raw pixels and the uncompressed BMP file
// (file header, info header, colour table, rows bottom row first), little-endian byte by byte.
// Not a BMP reader, and no conversion between bit depths.
#include "util/bmp_writer.h"

#include <cstring>
#include <limits>
#include <string>

#include "platform/file_descriptor.h"
#include "platform/path_mapper.h"
#include "util/color_ops.h"

namespace util {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint16_t kFileType = 0x4D42;  // "BM"

// The depth a row is stored at: 1, 4, 8, 16, 24 or 32.
uint32_t RoundedBitCount(uint32_t bits) {
    if (bits == 1) return 1;
    if (bits <= 4) return 4;
    if (bits <= 8) return 8;
    if (bits <= 16) return 16;
    if (bits <= 24) return 24;
    return 32;
}

// Bytes of one stored row: whole 32-bit words.
uint64_t StoredRowBytes(int32_t width, uint32_t bits) {
    return ((static_cast<uint64_t>(width) * bits + 31) & ~uint64_t{31}) / 8;
}

void Put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

bool ColorOps::CreateBitmapInfo(const BitmapDescription& bitmap, BitmapInfo& info) {
    if (bitmap.width < 1 || bitmap.height < 1) return false;
    const uint32_t bits = RoundedBitCount(static_cast<uint32_t>(bitmap.planes) * bitmap.bitsPerPixel);
    const uint64_t imageSize = StoredRowBytes(bitmap.width, bits) * static_cast<uint64_t>(bitmap.height);
    // The file's fields are 32 bits wide.
    if (imageSize > std::numeric_limits<uint32_t>::max() - (kFileHeaderSize + BitmapInfoHeader::kSize + 1024)) {
        return false;
    }

    info = BitmapInfo{};
    BitmapInfoHeader& header = info.header;
    header.size = BitmapInfoHeader::kSize;
    header.width = bitmap.width;
    header.height = bitmap.height;
    header.planes = bitmap.planes;
    header.bitCount = bitmap.bitsPerPixel;
    header.compression = BitmapInfoHeader::kCompressionRgb;
    header.sizeImage = static_cast<uint32_t>(imageSize);
    header.clrUsed = bits < 24 ? uint32_t{1} << bits : 0;
    header.clrImportant = 0;
    info.colors.assign(header.clrUsed, 0);
    return true;
}

bool ColorOps::SaveBitmapFile(const platform::String& path, BitmapInfo& info, const BitmapDescription& bitmap) {
    const BitmapInfoHeader& header = info.header;
    const uint32_t bits = header.bitCount;
    if (header.size != BitmapInfoHeader::kSize || header.planes != 1 || bitmap.planes != 1 ||
        bits != bitmap.bitsPerPixel || RoundedBitCount(bits) != bits) {
        return false;
    }
    if (header.width != bitmap.width || header.height != bitmap.height || bitmap.width < 1 || bitmap.height < 1) {
        return false;
    }
    // CreateBitmapInfo makes at most the 65536 entries of a 16-bit table.
    if (header.clrUsed > (uint32_t{1} << 16)) return false;

    // The rows as the file stores them must fit the header's image size, and the caller's rows
    // must hold every pixel.
    const uint64_t storedRow = StoredRowBytes(bitmap.width, bits);
    const uint64_t usedRow = (static_cast<uint64_t>(bitmap.width) * bits + 7) / 8;
    const auto height = static_cast<uint64_t>(bitmap.height);
    if (storedRow * height > header.sizeImage) return false;
    if (bitmap.stride < 0 || static_cast<uint64_t>(bitmap.stride) < usedRow) return false;
    if (bitmap.pixels.size() < static_cast<uint64_t>(bitmap.stride) * (height - 1) + usedRow) return false;

    // The rows and the colour table are taken as the file stores them, the table into the block.
    info.colors.assign(header.clrUsed, 0);
    for (uint32_t index = 0; index < header.clrUsed && index < bitmap.palette.size(); ++index) {
        info.colors[index] = bitmap.palette[index] & 0x00FFFFFF;
    }
    std::string bytes(header.sizeImage, '\0');
    for (uint64_t row = 0; row < height; ++row) {
        const uint8_t* source = bitmap.pixels.data() + (height - 1 - row) * static_cast<uint64_t>(bitmap.stride);
        std::memcpy(bytes.data() + row * storedRow, source, usedRow);
    }

    const uint32_t bitsOffset = kFileHeaderSize + header.size + header.clrUsed * 4;
    std::string head;
    head.reserve(bitsOffset);
    Put16(head, kFileType);
    Put32(head, bitsOffset + header.sizeImage);
    Put16(head, 0);
    Put16(head, 0);
    Put32(head, bitsOffset);
    Put32(head, header.size);
    Put32(head, static_cast<uint32_t>(header.width));
    Put32(head, static_cast<uint32_t>(header.height));
    Put16(head, header.planes);
    Put16(head, header.bitCount);
    Put32(head, header.compression);
    Put32(head, header.sizeImage);
    Put32(head, static_cast<uint32_t>(header.xPelsPerMeter));
    Put32(head, static_cast<uint32_t>(header.yPelsPerMeter));
    Put32(head, header.clrUsed);
    Put32(head, header.clrImportant);
    // 0x00RRGGBB is blue, green, red, 0 in little-endian order.
    for (const uint32_t color : info.colors) Put32(head, color);

    if (path.IsEmpty()) return false;
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForWriting(path);
    if (!mapped.IsOk()) return false;
    platform::FileOpenOptions options;
    options.access = platform::FileAccess::ReadWrite;
    options.create = true;
    options.truncate = true;
    const int file = platform::OpenFileDescriptor(mapped.path, options);
    if (file < 0) return false;
    const bool written = platform::WriteToFile(file, head.data(), head.size()) &&
                         platform::WriteToFile(file, bytes.data(), bytes.size());
    // A failed close can be the first sign of a failed write.
    const bool closed = platform::CloseFileDescriptor(file);
    return written && closed;
}

}  // namespace util
