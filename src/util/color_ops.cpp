// Colours of CQGlobal: the "#RRGGBB" text, channel arithmetic, luminance and shades, and the
// "#Sys." names over a fixed table of the default system colours (no desktop theme is read).
// Fonts and bitmaps are in color_font.cpp and bmp_writer.cpp.
#include "util/color_ops.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/number_text.h"
#include "platform/string_format.h"

namespace util {

namespace {

int Red(uint32_t color) { return static_cast<int>(color & 0xFF); }
int Green(uint32_t color) { return static_cast<int>((color >> 8) & 0xFF); }
int Blue(uint32_t color) { return static_cast<int>((color >> 16) & 0xFF); }

uint32_t Channel(int value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

uint32_t MakeColor(int red, int green, int blue) {
    return Channel(red) | (Channel(green) << 8) | (Channel(blue) << 16);
}

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) { return red | (green << 8) | (blue << 16); }

// The default system colours by index (0 to 30); index 25 has no colour of its own.
constexpr std::array<uint32_t, 31> kSysColors = {
    Rgb(200, 200, 200),  // 0 scroll bar
    Rgb(0, 0, 0),        // 1 desktop
    Rgb(153, 180, 209),  // 2 active caption
    Rgb(191, 205, 219),  // 3 inactive caption
    Rgb(240, 240, 240),  // 4 menu
    Rgb(255, 255, 255),  // 5 window
    Rgb(100, 100, 100),  // 6 window frame
    Rgb(0, 0, 0),        // 7 menu text
    Rgb(0, 0, 0),        // 8 window text
    Rgb(0, 0, 0),        // 9 active caption text
    Rgb(180, 180, 180),  // 10 active border
    Rgb(244, 247, 252),  // 11 inactive border
    Rgb(171, 171, 171),  // 12 application workspace
    Rgb(0, 120, 215),    // 13 highlight
    Rgb(255, 255, 255),  // 14 highlight text
    Rgb(240, 240, 240),  // 15 button face
    Rgb(160, 160, 160),  // 16 button shadow
    Rgb(109, 109, 109),  // 17 gray text
    Rgb(0, 0, 0),        // 18 button text
    Rgb(0, 0, 0),        // 19 inactive caption text
    Rgb(255, 255, 255),  // 20 button highlight
    Rgb(105, 105, 105),  // 21 3D dark shadow
    Rgb(227, 227, 227),  // 22 3D light
    Rgb(0, 0, 0),        // 23 info text
    Rgb(255, 255, 225),  // 24 info background
    Rgb(0, 0, 0),        // 25 unused
    Rgb(0, 102, 204),    // 26 hot track
    Rgb(185, 209, 234),  // 27 gradient active caption
    Rgb(215, 228, 242),  // 28 gradient inactive caption
    Rgb(0, 120, 215),    // 29 menu highlight
    Rgb(240, 240, 240),  // 30 menu bar
};

struct SysColorName {
    std::u16string_view name;
    int index;
};

constexpr std::array<SysColorName, 33> kSysColorNames = {{
    {u"ActiveBorder", 10},
    {u"ActiveCaption", 2},
    {u"ActiveCaptionText", 9},
    {u"AppWorkspace", 12},
    {u"ButtonFace", 15},
    {u"ButtonHighlight", 20},
    {u"ButtonShadow", 16},
    {u"Control", 15},
    {u"ControlDark", 16},
    {u"ControlDarkDark", 21},
    {u"ControlLight", 22},
    {u"ControlLightLight", 20},
    {u"ControlText", 18},
    {u"Desktop", 1},
    {u"GradientActiveCaption", 27},
    {u"GradientInactiveCaption", 28},
    {u"GrayText", 17},
    {u"Highlight", 13},
    {u"HighlightText", 14},
    {u"HotTrack", 26},
    {u"InactiveBorder", 11},
    {u"InactiveCaption", 3},
    {u"InactiveCaptionText", 19},
    {u"Info", 24},
    {u"InfoText", 23},
    {u"Menu", 4},
    {u"MenuBar", 30},
    {u"MenuHighlight", 29},
    {u"MenuText", 7},
    {u"ScrollBar", 0},
    {u"Window", 5},
    {u"WindowFrame", 6},
    {u"WindowText", 8},
}};

constexpr std::u16string_view kSysPrefix = u"#Sys.";

}  // namespace

platform::String ColorOps::FormatColor(uint32_t color) {
    if (color == kNoColor) return {};
    const uint32_t rgb = (static_cast<uint32_t>(Red(color)) << 16) | (static_cast<uint32_t>(Green(color)) << 8) |
                         static_cast<uint32_t>(Blue(color));
    return platform::Format(u"#%06X", rgb);
}

uint32_t ColorOps::ColorFromText(std::u16string_view text) {
    if (text.empty()) return kNoColor;
    const uint32_t rgb = platform::ParseULong(text.substr(1), 16).m_value;
    // 0xRRGGBB to red in the low byte; anything above the six digits is dropped.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

double ColorOps::ColorBrightnessSum(uint32_t color) { return Red(color) + Green(color) + Blue(color); }

double ColorOps::GetLuminance(uint32_t color) {
    return (Red(color) * 299 + Green(color) * 587 + Blue(color) * 114) / 1000.0;
}

int ColorOps::GetLuminanceDifference(uint32_t first, uint32_t second) {
    return static_cast<int>(std::fabs(GetLuminance(first) - GetLuminance(second)));
}

int ColorOps::ColorDistance(uint32_t first, uint32_t second) {
    return std::abs(Red(first) - Red(second)) + std::abs(Green(first) - Green(second)) +
           std::abs(Blue(first) - Blue(second));
}

uint32_t ColorOps::DarkenColor(uint32_t color) { return AddToColor(color, -64); }

uint32_t ColorOps::LightenColor(uint32_t color) { return AddToColor(color, 64); }

uint32_t ColorOps::AddToColor(uint32_t color, int n) {
    // Far beyond any channel, so the sums below cannot overflow.
    n = std::clamp(n, -256, 256);
    return MakeColor(Red(color) + n, Green(color) + n, Blue(color) + n);
}

uint32_t ColorOps::ScaleColor(uint32_t color, double factor) {
    const auto scale = [factor](int channel) {
        const double value = factor >= 0 ? channel * factor : channel + (255 - channel) * -factor;
        // A factor outside -1..1 (or not a number) would carry into the next channel or leave
        // the integer range; keep each channel whole.
        if (!(value > 0.0)) return 0;
        return value >= 255.0 ? 255 : static_cast<int>(value);
    };
    return MakeColor(scale(Red(color)), scale(Green(color)), scale(Blue(color)));
}

uint32_t ColorOps::GetShadeColor(uint32_t color) {
    return ScaleColor(color, ColorBrightnessSum(color) >= 200 ? 0.8 : -0.8);
}

bool ColorOps::IsSysColorName(std::u16string_view text) { return text.starts_with(kSysPrefix); }

uint32_t ColorOps::GetSysColorByName(std::u16string_view text) {
    if (!IsSysColorName(text)) return kNoColor;
    const std::u16string_view name = text.substr(kSysPrefix.size());
    for (const SysColorName& entry : kSysColorNames) {
        if (entry.name == name) return kSysColors[static_cast<size_t>(entry.index)];
    }
    return kNoColor;
}

}  // namespace util
