// The bitmap records of CQGlobal's BMP writer: a description of raw pixels in memory and the
// header block (40-byte info header and colour table) made from it. The writing itself is
// ColorOps::CreateBitmapInfo and ColorOps::SaveBitmapFile. Not here: reading BMP files, or taking
// pixels from a window (the device context's business).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace util {

// Raw pixels as a caller holds them: rows top row first, `stride` bytes apart, each row packed at
// bitsPerPixel as a BMP row stores it (palette indexes, most significant bits first, below 16
// bits; blue, green, red (and one unused byte) at 24 and 32 bits).
struct BitmapDescription {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 0;
    int32_t stride = 0;                 // bytes from the start of one row to the next
    std::span<const uint8_t> pixels;    // height rows of stride bytes (the last may be shorter)
    std::span<const uint32_t> palette;  // 0x00RRGGBB entries below 16 bits; missing ones are black
};

// The 40-byte header of a BMP file's bitmap, field by field as the file stores them.
struct BitmapInfoHeader {
    static constexpr uint32_t kSize = 40;
    static constexpr uint32_t kCompressionRgb = 0;  // uncompressed rows

    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;  // positive: rows bottom row first
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;  // bytes of the rows, each padded to 4 bytes
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;  // colour table entries
    uint32_t clrImportant = 0;
};

// The header and its colour table: clrUsed entries of 0x00RRGGBB (written blue, green, red, 0).
struct BitmapInfo {
    BitmapInfoHeader header;
    std::vector<uint32_t> colors;
};

}  // namespace util
