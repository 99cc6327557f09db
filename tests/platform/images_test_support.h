// Picture fixtures for the image tests of the platform and project folders: tiny PNG and GIF
// files as bytes, a BMP made in memory, a two-colour image, a temporary folder, pixel checks
// and pixel-by-pixel comparisons.
// Not here: JPEG fixtures (the tests write those with the JPEG writer under test).
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/device_context.h"
#include "platform/string.h"

namespace images_test {

// 4 x 2 RGBA: columns 0 and 1 opaque green, column 2 blue at alpha 128, column 3 transparent.
inline constexpr std::array<uint8_t, 77> kPng{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f, 0xa8, 0x7d,
    0x63, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0xf8, 0x0f, 0x85,
    0x0c, 0xff, 0x1b, 0x18, 0xc0, 0x00, 0x4d, 0x00, 0x00, 0xcd, 0xe1, 0x0a, 0xf7, 0xe8, 0x31, 0xcb,
    0x8b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// 4 x 2, two colours: columns 0 and 1 red, columns 2 and 3 blue.
inline constexpr std::array<uint8_t, 45> kGif{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x02, 0x00, 0xf0, 0x00,
                                              0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x21, 0xf9, 0x04, 0x00, 0x00,
                                              0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x02, 0x00,
                                              0x00, 0x02, 0x04, 0x04, 0x12, 0x86, 0x05, 0x00, 0x3b};

inline constexpr uint32_t kRed = 0x000000FF;
inline constexpr uint32_t kGreen = 0x0000FF00;
inline constexpr uint32_t kBlue = 0x00FF0000;
inline constexpr uint32_t kWhite = 0x00FFFFFF;

// A 24-bit BMP file of width x height in one colour (0x00BBGGRR) but for a yellow top left pixel.
inline std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, uint32_t color) {
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> bytes;
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    put('B' | ('M' << 8), 2);
    put(54 + imageSize, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(imageSize, 4);
    for (int field = 0; field < 4; ++field) put(0, 4);  // resolution and colour counts
    for (int32_t row = height - 1; row >= 0; --row) {   // bottom row first
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = (row == 0 && x == 0) ? 0x0000FFFF : color;
            bytes.push_back(static_cast<uint8_t>(c >> 16));
            bytes.push_back(static_cast<uint8_t>(c >> 8));
            bytes.push_back(static_cast<uint8_t>(c));
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < stride; ++pad) bytes.push_back(0);
    }
    return bytes;
}

// A fresh folder under the temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "images-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of a name in the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline bool WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// True when a descriptor of this process refers to the file.
inline bool IsOpenInThisProcess(const std::string& path) {
    std::error_code error;
    const std::filesystem::path wanted = std::filesystem::canonical(path, error);
    if (error) return false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored) == wanted) return true;
    }
    return false;
}

// A POSIX path as the path text the loaders and writers take.
inline platform::String Native(const std::string& path) { return platform::String::FromUtf8(path); }

// Left half red, right half blue, opaque.
inline platform::Image TwoHalves(int32_t width, int32_t height) {
    platform::Image image(width, height, kRed);
    platform::DeviceContext dc(image);
    dc.FillRect(platform::Rect{width / 2, 0, width, height}, kBlue);
    return image;
}

// The colour channels differ by no more than the tolerance (for filtered and JPEG pixels).
inline bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int da = static_cast<int>((a >> shift) & 0xFF);
        const int db = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(da - db) > tolerance) return false;
    }
    return true;
}

// Pixels in which two images of the same size differ.
inline int DifferingPixels(const platform::Image& a, const platform::Image& b) {
    int n = 0;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x) n += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
    return n;
}

}  // namespace images_test
