// Fonts of CQGlobal: the nine-field font text of a font record, points and pixels at the screen's
// logical resolution, and the default interface face. The platform start sets the resolution
// and the face; until then they are 96 pixels per inch and an empty face.
#include "util/color_ops.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/text_ops.h"

namespace util {

namespace {

constexpr int32_t kDefaultPixelsPerInch = 96;

std::atomic<int32_t> g_pixelsPerInch{kDefaultPixelsPerInch};

struct GuiFontName {
    std::mutex lock;
    platform::String face;
};

GuiFontName& DefaultGuiFont() {
    static GuiFontName font;
    return font;
}

// a * b / c in 64 bits, rounded half away from zero; -1 for a zero divisor or a result beyond
// 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const uint64_t magnitude = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
    const uint64_t divisor = c < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(c)) : static_cast<uint64_t>(c);
    const uint64_t quotient = (magnitude + divisor / 2) / divisor;
    const uint64_t limit = negative ? uint64_t{1} << 31 : static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (quotient > limit) return -1;
    return negative ? static_cast<int32_t>(0 - quotient) : static_cast<int32_t>(quotient);
}

}  // namespace

void ColorOps::ParseFontSpec(platform::FontRecord& font, const char16_t* text) {
    font = platform::FontRecord{};
    font.weight = platform::FontRecord::kWeightNormal;
    font.charSet = platform::FontRecord::kDefaultCharSet;
    font.pitchAndFamily = platform::FontRecord::kVariablePitch;

    constexpr int kFieldBuffer = 100;
    char16_t field[kFieldBuffer];
    const char16_t* next = text;
    for (int index = 0; index < 9; ++index) {
        next = TextOps::GetNextToken(next, field, kFieldBuffer, u',');
        if (next == nullptr) return;
        if (index == 0) {
            font.faceName = platform::String(field).Left(platform::FontRecord::kMaxFaceNameLength);
            continue;
        }
        const int32_t value = platform::Atol(field);
        switch (index) {
            case 1:
                font.height = value > 0 ? -PointsToPixels(value) : value;
                break;
            case 2:
                font.width = value;
                break;
            case 3:
                font.weight = value;
                break;
            case 4:
                font.italic = static_cast<uint8_t>(value);
                break;
            case 5:
                font.underline = static_cast<uint8_t>(value);
                break;
            case 6:
                font.strikeOut = static_cast<uint8_t>(value);
                break;
            case 7:
                font.escapement = value;
                break;
            case 8:
                font.orientation = value;
                break;
        }
    }
}

platform::String ColorOps::FormatFontSpec(const platform::FontRecord& font) {
    return platform::Format(u"%s,%d,%d,%d,%u,%u,%u,%d,%d", font.faceName, font.height, font.width, font.weight,
                            static_cast<uint32_t>(font.italic), static_cast<uint32_t>(font.underline),
                            static_cast<uint32_t>(font.strikeOut), font.escapement, font.orientation);
}

int32_t ColorOps::PointsToPixels(int32_t points) { return MulDiv(points, GetPixelsPerInch(), 72); }

int32_t ColorOps::PixelsToPoints(int32_t pixels) { return MulDiv(pixels, 72, GetPixelsPerInch()); }

int32_t ColorOps::GetPixelsPerInch() { return g_pixelsPerInch.load(std::memory_order_relaxed); }

void ColorOps::SetPixelsPerInch(int32_t pixelsPerInch) {
    g_pixelsPerInch.store(pixelsPerInch < 1 ? kDefaultPixelsPerInch : pixelsPerInch, std::memory_order_relaxed);
}

platform::String ColorOps::GetDefaultGuiFontName() {
    GuiFontName& font = DefaultGuiFont();
    const std::lock_guard<std::mutex> hold(font.lock);
    return font.face;
}

void ColorOps::SetDefaultGuiFontName(const platform::String& face) {
    GuiFontName& font = DefaultGuiFont();
    const std::lock_guard<std::mutex> hold(font.lock);
    font.face = face;
}

}  // namespace util
