// Colour, font and bitmap helpers of CQGlobal: colours (0x00BBGGRR, red in the low byte, -1 for
// none) and their "#RRGGBB" and "#Sys." texts, contrast and shade colours, font texts with the
// conversion between points and pixels, and writing raw pixels as a BMP file.
// Not here: drawing (the device context's business) or the theme values that hold colours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/font_record.h"
#include "platform/string.h"
#include "util/bmp_writer.h"

namespace util {

class ColorOps {
public:
    static constexpr uint32_t kNoColor = 0xFFFFFFFF;  // not drawn

    // ---- Colours and their text.

    // "#" and six upper-case hexadecimal digits, red first; empty for kNoColor.
    static platform::String FormatColor(uint32_t color);
    // The digits after the first character (whatever it is) read as hexadecimal 0xRRGGBB, up to
    // the first other character ("#ff" is blue, no digits black); kNoColor for an empty text.
    static uint32_t ColorFromText(std::u16string_view text);
    // Red + green + blue; 0 for black.
    static double ColorBrightnessSum(uint32_t color);
    // (red * 299 + green * 587 + blue * 114) / 1000; 0 for black, 255 for white.
    static double GetLuminance(uint32_t color);
    // The difference of the two luminances, truncated toward zero; 0 for equal colours.
    static int GetLuminanceDifference(uint32_t first, uint32_t second);
    // The sum of the absolute channel differences; 0 for equal colours.
    static int ColorDistance(uint32_t first, uint32_t second);
    // Every channel minus 64 / plus 64 / plus n, kept between 0 and 255.
    static uint32_t DarkenColor(uint32_t color);
    static uint32_t LightenColor(uint32_t color);
    static uint32_t AddToColor(uint32_t color, int n);
    // factor >= 0: every channel times the factor; below 0: every channel moved toward 255 by
    // -factor of its distance; truncated, each channel kept between 0 and 255.
    static uint32_t ScaleColor(uint32_t color, double factor);
    // Darker by a fifth when red + green + blue is 200 or more, else 80 % of the way to white.
    static uint32_t GetShadeColor(uint32_t color);

    // True when the text begins with "#Sys." (case-sensitive).
    static bool IsSysColorName(std::u16string_view text);
    // The default system colour that the name after "#Sys." names (case-sensitive, "Window",
    // "ButtonFace", ...); kNoColor for an unknown name or a text without "#Sys.".
    static uint32_t GetSysColorByName(std::u16string_view text);

    // ---- Fonts.

    // Clears the font to the defaults (weight 400, character set 1, variable pitch), then reads
    // the comma-separated fields face, height, width, weight, italic, underline, strike-out,
    // escapement, orientation up to the first missing one. A height above 0 is in points. A null
    // or empty text leaves the defaults with an empty face.
    static void ParseFontSpec(platform::FontRecord& font, const char16_t* text);
    static void ParseFontSpec(platform::FontRecord& font, const platform::String& text) {
        ParseFontSpec(font, text.c_str());
    }
    // The nine fields as stored ("Arial,-16,0,400,0,0,0,0,0"); ",0,0,0,0,0,0,0,0" for a cleared font.
    static platform::String FormatFontSpec(const platform::FontRecord& font);
    // points * ppi / 72 and pixels * 72 / ppi, rounded to the nearest.
    static int32_t PointsToPixels(int32_t points);
    static int32_t PixelsToPoints(int32_t pixels);
    // The screen's logical pixels per inch: 96 until the platform start sets the real value.
    static int32_t GetPixelsPerInch();
    // A value below 1 restores 96.
    static void SetPixelsPerInch(int32_t pixelsPerInch);
    // The face of the system's default interface font; empty until the platform start sets it.
    static platform::String GetDefaultGuiFontName();
    static void SetDefaultGuiFontName(const platform::String& face);

    // ---- Bitmaps.

    // Fills the header block for the bitmap: bit depth rounded up to 1, 4, 8, 16, 24 or 32, a
    // zeroed colour table below 24 bits. False (info untouched) for a width or height below 1.
    static bool CreateBitmapInfo(const BitmapDescription& bitmap, BitmapInfo& info);
    // Writes the bitmap as a BMP file: file header, info header, colour table (the bitmap's
    // palette, also copied into info), rows bottom row first padded to 4 bytes. False when the
    // header does not fit the bitmap (size, one plane, a depth of 1, 4, 8, 16, 24 or 32 bits), the
    // pixels are too few, or the file cannot be created or written (a partly written file stays).
    static bool SaveBitmapFile(const platform::String& path, BitmapInfo& info, const BitmapDescription& bitmap);

    // ---- Rectangles (any type with left, top, right and bottom).

    // Grows a to hold b; an empty b (left == right and top == bottom) leaves a, an empty a
    // becomes b.
    template <typename Rect>
    static void UnionRectEx(Rect& a, const Rect& b) {
        if (b.left == b.right && b.top == b.bottom) return;
        if (a.left == a.right && a.top == a.bottom) {
            a = b;
            return;
        }
        a.left = std::min(a.left, b.left);
        a.top = std::min(a.top, b.top);
        a.right = std::max(a.right, b.right);
        a.bottom = std::max(a.bottom, b.bottom);
    }

protected:
    ColorOps() = default;
    ~ColorOps() = default;
};

}  // namespace util
