// The drawing helpers: colour arithmetic over the channels, mark names, rotation and the line
// hit test, and the pen frame. The plain channel offsets and scales are CQGlobal's own.
#include "objects/draw_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/device_context.h"
#include "util/global.h"

namespace {

int Channel(uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// A channel value truncated and kept between 0 and 255; NaN gives 0.
uint32_t ClampChannel(double value) {
    if (!(value > 0.0)) return 0;
    return value >= 255.0 ? 255u : static_cast<uint32_t>(value);
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- Colour arithmetic.

uint32_t DarkenColor(uint32_t color) { return CQGlobal::DarkenColor(color); }

uint32_t LightenColor(uint32_t color) { return CQGlobal::LightenColor(color); }

uint32_t OffsetColor(uint32_t color, int32_t offset) { return CQGlobal::AddToColor(color, offset); }

uint32_t ScaleColor(uint32_t color, double factor) { return CQGlobal::ScaleColor(color, factor); }

uint32_t BlendColor(uint32_t color1, uint32_t color2, double ratio) {
    uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        const double mixed = ratio * Channel(color1, shift) + (1.0 - ratio) * Channel(color2, shift) + 0.5;
        result |= ClampChannel(mixed) << shift;
    }
    return result;
}

uint32_t SelectStateColor(uint32_t normalColor, int32_t mouseState, const objects::StateColors& colors) {
    const uint32_t pressed = colors.pressed.GetColor();
    if (mouseState == 2 && pressed != CNThemeColor::kNoColor) return pressed;
    const uint32_t hover = colors.hover.GetColor();
    if (hover == CNThemeColor::kNoColor) return normalColor;
    return (mouseState == 1 || mouseState == 2) ? hover : normalColor;
}

// ---- Marks.

int32_t ParseGlyphName(std::u16string_view name) {
    static constexpr std::array<std::u16string_view, 8> kNames{u"up",     u"down",  u"left",   u"right",
                                                               u"circle", u"cross", u"search", u"filter"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<int32_t>(i + 1);
    }
    return 0;
}

// ---- Points and lines.

platform::PointD SubtractPointD(const platform::PointD& a, const platform::PointD& b) {
    return platform::PointD{a.x - b.x, a.y - b.y};
}

platform::Point RotatePoint(int32_t x, int32_t y, int32_t centerX, int32_t centerY, double angle) {
    const double dx = static_cast<double>(x) - centerX;
    const double dy = static_cast<double>(y) - centerY;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Each sum is whole before it is converted, so the range check sees the final value.
    return platform::Point{CQGlobal::DoubleToLong(std::trunc(dx * c + dy * s) + centerX),
                           CQGlobal::DoubleToLong(std::trunc(dy * c - dx * s) + centerY)};
}

platform::PointD RotatePointDeg(double x, double y, double centerX, double centerY, double angleDegrees) {
    constexpr double kPi = 3.14159265358979;
    const double a = kPi * angleDegrees * 2 / 360;
    const double s = std::sin(a);
    // The cosine of a quarter turn would come out as a tiny remainder instead of 0.
    const double quarter = std::fmod(angleDegrees, 180.0);
    const double c = (quarter == 90.0 || quarter == -90.0) ? 0.0 : std::cos(a);
    const double dx = x - centerX;
    const double dy = y - centerY;
    return platform::PointD{dx * c + dy * s + centerX, dy * c - dx * s + centerY};
}

bool HitTestLine(const platform::Point& point, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t tolerance) {
    const double px = point.x;
    const double py = point.y;
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    constexpr double kEpsilon = 1.1754943508222875e-38;
    double fx = 0.0;
    double fy = 0.0;
    if (std::fabs(dx) < kEpsilon) {
        fx = x1;
        fy = py;
    } else if (std::fabs(dy) < kEpsilon) {
        fx = px;
        fy = y1;
    } else {
        const double m = dy / dx;
        const double b = y1 - x1 * m;
        fx = (px + m * (py - b)) / (m * m + 1);
        fy = b + m * fx;
    }
    fx = std::clamp(fx, static_cast<double>(std::min(x1, x2)), static_cast<double>(std::max(x1, x2)));
    fy = std::clamp(fy, static_cast<double>(std::min(y1, y2)), static_cast<double>(std::max(y1, y2)));
    return std::trunc(std::hypot(fx - px, fy - py)) <= tolerance;
}

bool HitTestRectFrame(const platform::Point& point, const platform::Rect& rect, int32_t tolerance) {
    return HitTestLine(point, rect.left, rect.top, rect.left, rect.bottom, tolerance) ||
           HitTestLine(point, rect.left, rect.bottom, rect.right, rect.bottom, tolerance) ||
           HitTestLine(point, rect.right, rect.bottom, rect.right, rect.top, tolerance) ||
           HitTestLine(point, rect.right, rect.top, rect.left, rect.top, tolerance);
}

// ---- Drawing.

void DrawRectangleWithPen(platform::DeviceContext& dc, const platform::Rect& rect, const objects::FramePen& pen) {
    if (pen.on == 0) return;
    const int64_t h = pen.width / 2;
    platform::Rect frame = rect;
    if (h != 0) {
        frame = platform::Rect{ClampToInt32(rect.left + h), ClampToInt32(rect.top + h),
                               ClampToInt32(int64_t{rect.right} + 1 - h), ClampToInt32(int64_t{rect.bottom} + 1 - h)};
    }
    const platform::Pen oldPen =
        dc.SelectPen(platform::Pen{platform::PenStyle::Solid, pen.width, pen.color.GetColor()});
    const platform::Brush oldBrush = dc.SelectBrush(platform::Brush{platform::kNoColor});
    dc.Rectangle(frame);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void DrawObjectNameBox(platform::DeviceContext& dc, const platform::Rect& rect, double, double,
                       std::u16string_view text, bool fill, double opacity) {
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    if (fill) {
        platform::Image shade = platform::Image::WithAlpha(width, height);
        if (uint8_t* bits = shade.GetBits()) {
            const auto alpha = static_cast<uint8_t>(std::clamp(opacity, 0.0, 1.0) * 255.0);
            for (int32_t y = 0; y < height; ++y) {
                uint8_t* row = bits + static_cast<ptrdiff_t>(y) * shade.GetStride();
                for (int32_t x = 0; x < width; ++x) row[x * 4 + 3] = alpha;  // black: colour bytes stay 0
            }
        }
        dc.DrawImage(shade, rect);
    }
    dc.Save();
    dc.SetTextColor(0x0000FF00);
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    platform::Rect box = rect;
    using F = platform::TextFormat;
    dc.DrawText(text, box, F::kCenter | F::kVCenter | F::kSingleLine | F::kEndEllipsis | F::kNoPrefix);
    dc.Restore();
}
