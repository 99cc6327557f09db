// CNPImage drawing of one entry: the frame of an upright image, the fetch of the entry's holder,
// the wanted size, and the picture with its mask colour made transparent, its tint added and its
// opacity scaled, upright or turned about the rotation point. The device context only stretches
// pictures, so the colour work and the turn are done here on a copy of the pixels.
// Not here: which entry a class draws (image_controls.cpp), the properties (image_control.cpp).
#include "controls/image_control.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/command_button.h"
#include "controls/control_drawing.h"
#include "objects/draw_helpers.h"
#include "platform/device_context.h"
#include "project/image_holder.h"
#include "util/global.h"

namespace {

using platform::Image;
using platform::Rect;

// The largest side of the turned copy; a larger turned image is drawn from a coarser copy.
constexpr double kMaxTurnedSide = 4096.0;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The per-pixel colour work of one drawing.
struct PixelAdjust {
    double alpha = 1.0;
    uint32_t mask = platform::kNoColor;  // 0x00BBGGRR
    uint32_t tint = platform::kNoColor;

    bool IsIdentity() const { return alpha == 1.0 && mask == platform::kNoColor && tint == platform::kNoColor; }

    // Source and target pixels are blue, green, red, alpha.
    void Apply(const uint8_t* source, uint8_t* target) const {
        uint32_t b = source[0], g = source[1], r = source[2];
        double a = source[3];
        // The mask is compared with the picture's own colour, before the tint.
        if (mask != platform::kNoColor && r == (mask & 0xFF) && g == ((mask >> 8) & 0xFF) && b == ((mask >> 16) & 0xFF))
            a = 0.0;
        if (tint != platform::kNoColor) {
            r = std::min<uint32_t>(255, r + (tint & 0xFF));
            g = std::min<uint32_t>(255, g + ((tint >> 8) & 0xFF));
            b = std::min<uint32_t>(255, b + ((tint >> 16) & 0xFF));
        }
        a = std::clamp(a * alpha, 0.0, 255.0);
        target[0] = static_cast<uint8_t>(b);
        target[1] = static_cast<uint8_t>(g);
        target[2] = static_cast<uint8_t>(r);
        target[3] = static_cast<uint8_t>(a + 0.5);
    }
};

// A copy of the picture with the adjustment applied to every pixel.
Image AdjustedCopy(const Image& source, const PixelAdjust& adjust) {
    const int32_t w = source.GetWidth();
    const int32_t h = source.GetHeight();
    Image copy = Image::WithAlpha(w, h);
    const uint8_t* from = source.GetBits();
    uint8_t* to = copy.GetBits();
    if (from == nullptr || to == nullptr) return copy;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* s = from + static_cast<ptrdiff_t>(y) * source.GetStride();
        uint8_t* d = to + static_cast<ptrdiff_t>(y) * copy.GetStride();
        for (int32_t x = 0; x < w; ++x) adjust.Apply(s + 4 * x, d + 4 * x);
    }
    return copy;
}

// The picture stretched into the rectangle and turned clockwise by the angle about the centre,
// adjusted as it is sampled; drawn over what is there.
void DrawTurned(platform::DeviceContext& dc, const Image& source, const Rect& rect, platform::Point center,
                double degrees, const PixelAdjust& adjust) {
    const double c = std::cos(degrees * kRadiansPerDegree);
    const double s = std::sin(degrees * kRadiansPerDegree);
    const double px = center.x;
    const double py = center.y;
    const double xs[2] = {double(rect.left), double(rect.right)};
    const double ys[2] = {double(rect.top), double(rect.bottom)};
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (double x : xs) {
        for (double y : ys) {
            const double tx = px + (x - px) * c - (y - py) * s;
            const double ty = py + (x - px) * s + (y - py) * c;
            minX = std::min(minX, tx), maxX = std::max(maxX, tx);
            minY = std::min(minY, ty), maxY = std::max(maxY, ty);
        }
    }
    minX = std::floor(minX), minY = std::floor(minY), maxX = std::ceil(maxX), maxY = std::ceil(maxY);
    const double boxW = maxX - minX;
    const double boxH = maxY - minY;
    if (!(boxW >= 1.0 && boxH >= 1.0)) return;
    if (minX < INT32_MIN || maxX > INT32_MAX || minY < INT32_MIN || maxY > INT32_MAX) return;
    const double f = std::min({1.0, kMaxTurnedSide / boxW, kMaxTurnedSide / boxH});
    const auto outW = static_cast<int32_t>(std::ceil(boxW * f));
    const auto outH = static_cast<int32_t>(std::ceil(boxH * f));
    Image turned = Image::WithAlpha(outW, outH);
    uint8_t* to = turned.GetBits();
    const uint8_t* from = source.GetBits();
    if (to == nullptr || from == nullptr) return;
    const double w = double(rect.Width());
    const double h = double(rect.Height());
    const int32_t sw = source.GetWidth();
    const int32_t sh = source.GetHeight();
    for (int32_t j = 0; j < outH; ++j) {
        uint8_t* row = to + static_cast<ptrdiff_t>(j) * turned.GetStride();
        const double dy = minY + (j + 0.5) / f - py;
        for (int32_t i = 0; i < outW; ++i) {
            const double dx = minX + (i + 0.5) / f - px;
            // Turned back counter-clockwise onto the upright rectangle.
            const double u = px + dx * c + dy * s - rect.left;
            const double v = py - dx * s + dy * c - rect.top;
            if (u < 0.0 || v < 0.0 || u >= w || v >= h) continue;
            const int32_t sx = std::min(sw - 1, static_cast<int32_t>(u * sw / w));
            const int32_t sy = std::min(sh - 1, static_cast<int32_t>(v * sh / h));
            adjust.Apply(from + static_cast<ptrdiff_t>(sy) * source.GetStride() + 4 * sx, row + 4 * i);
        }
    }
    const Rect box{static_cast<int32_t>(minX), static_cast<int32_t>(minY), static_cast<int32_t>(maxX),
                   static_cast<int32_t>(maxY)};
    dc.DrawImage(turned, box);
}

}  // namespace

void CNPImage::DrawStateImage(platform::DeviceContext& dc, const platform::Rect& viewRect, double scaleX, double scaleY,
                              STATEIMAGE* entry) {
    if (viewRect.IsEmpty()) return;
    const PROPERTY& p = m_imageProperty;
    const bool rotated = IsRotated();
    Rect rect = viewRect;
    if (!rotated) {
        // The frame is drawn as for an enabled control; the fill record is never on.
        rect = controls::DrawBackgroundAndBorder(dc, viewRect, scaleX, scaleY, true, p.border,
                                                 controls::CNFill{p.fill.fill, p.fill.fillColor});
        if (rect.IsEmpty()) return;
    }
    if (entry != nullptr) FetchStateImage(*entry);
    if (entry == nullptr || entry->holder == nullptr) {
        DrawObjectNameBox(dc, rect, scaleX, scaleY, GetClassName().view(), true, 0.5);
        return;
    }
    const Image* bitmap = entry->holder->GetBitmap();
    const int32_t imageWidth = bitmap ? bitmap->GetWidth() : 0;
    const int32_t imageHeight = bitmap ? bitmap->GetHeight() : 0;
    // The image size rule is the button's: own size, shrink or fit, centred on each axis.
    rect = CNPCommandButton::FitImageRect(rect, p.imageSizeX, p.imageSizeY, imageWidth, imageHeight);
    if (!(p.alpha > 0.0)) return;
    if (bitmap == nullptr || bitmap->IsNull()) return;

    PixelAdjust adjust;
    adjust.alpha = p.alpha;
    adjust.mask = entry->maskColor.GetColor();
    adjust.tint = entry->imageColor.GetColor();
    if (rotated) {
        const platform::Point center =
            LocalToViewPoint(CQGlobal::DoubleToLong(p.rotateX), CQGlobal::DoubleToLong(p.rotateY));
        DrawTurned(dc, *bitmap, rect, center, static_cast<float>(p.angle), adjust);
        return;
    }
    if (adjust.IsIdentity()) {
        dc.DrawImage(*bitmap, rect);
    } else {
        dc.DrawImage(AdjustedCopy(*bitmap, adjust), rect);
    }
}
