// Drawing helpers the controls share: disabled grey, background and border, one text line or a
// block of caption lines in a scaled font.
// Not here: the classes' own drawing (label_draw.cpp and the like).
#include "controls/control_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "controls/in_place_edit.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace controls {

namespace {

using platform::DeviceContext;
using platform::Rect;

// Two one-pixel edges: top and left in the first colour, bottom and right in the second; the
// rectangle shrinks by one pixel on each side.
void DrawEdges(DeviceContext& dc, Rect& rect, uint32_t topLeft, uint32_t bottomRight) {
    if (rect.IsEmpty()) return;
    dc.FillRect(Rect{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    dc.FillRect(Rect{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    dc.FillRect(Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    dc.FillRect(Rect{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    rect = Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
}

int32_t ScaledPenWidth(int32_t width, double scaleX, double scaleY) {
    const double scaled = std::max(double(width) * std::min(scaleX, scaleY), 1.0);
    // A NaN zoom counts as width 1; a huge one is held to a width a rectangle can take.
    if (!(scaled >= 1.0)) return 1;
    return static_cast<int32_t>(std::min(scaled, 10000.0));
}

}  // namespace

uint32_t GrayTextColor() {
    const uint32_t color = CQGlobal::GetSysColorByName(u"#Sys.GrayText");
    return color == platform::kNoColor ? 0x6D6D6D : color;
}

int32_t Edge(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (t >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t);
}

uint32_t AlignXFlag(int32_t alignX) {
    if (alignX == 1) return platform::TextFormat::kCenter;
    if (alignX == 2) return platform::TextFormat::kRight;
    return platform::TextFormat::kLeft;
}

uint32_t AlignYFlag(int32_t alignY) {
    if (alignY == 1) return platform::TextFormat::kVCenter;
    if (alignY == 2) return platform::TextFormat::kBottom;
    return platform::TextFormat::kTop;
}

Rect DrawBackgroundAndBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                             const CNBorder& border, int32_t fill, const CNThemeColor& fillColor) {
    if (rect.IsEmpty()) return rect;
    if (fill) {
        const uint32_t color = enabled ? fillColor.GetColor() : objects::ThemeLink(u"@FormColor").GetColor();
        dc.FillRect(rect, color);
    }
    if (!border.border) return rect;
    Rect inner = rect;
    const uint32_t light = border.border3DLight.GetColor();
    const uint32_t shadow = border.border3DShadow.GetColor();
    switch (border.borderStyle.GetValue()) {
        case 1:  // 3D_FRAME: an etched line
            DrawEdges(dc, inner, shadow, light);
            DrawEdges(dc, inner, light, shadow);
            return inner;
        case 2:
            DrawEdges(dc, inner, light, shadow);
            return inner;
        case 3:
            DrawEdges(dc, inner, shadow, light);
            return inner;
        case 4:
            DrawEdges(dc, inner, light, shadow);
            DrawEdges(dc, inner, light, shadow);
            return inner;
        case 5:
            DrawEdges(dc, inner, shadow, light);
            DrawEdges(dc, inner, shadow, light);
            return inner;
        default:
            break;
    }
    const int32_t width = ScaledPenWidth(border.borderWidth, scaleX, scaleY);
    const uint32_t color = enabled ? border.borderColor.GetColor() : GrayTextColor();
    if (color != platform::kNoColor) {
        dc.Save();
        dc.SelectBrush(platform::Brush{platform::kNoColor});
        dc.SelectPen(platform::Pen{static_cast<platform::PenStyle>(std::clamp(border.borderLine, 0, 4)), width, color});
        // The pen is centred on the edge pixels: inset by half the width so that it lies inside.
        const int32_t half = width / 2;
        dc.Rectangle(
            Rect{rect.left + half, rect.top + half, rect.right - width + half + 1, rect.bottom - width + half + 1});
        dc.Restore();
    }
    return Rect{rect.left + width, rect.top + width, rect.right - width, rect.bottom - width};
}

void DrawTextLine(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                  std::u16string_view text, uint32_t color, const CNFont& font, uint32_t flags) {
    if (text.empty()) return;
    dc.Save();
    dc.SelectFont(GetScaledLogFont(font, scaleX, scaleY));
    dc.SetTextColor(enabled ? color : GrayTextColor());
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    Rect box = rect;
    dc.DrawText(text, box, flags);
    dc.Restore();
}

void DrawCaptionLines(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                      std::u16string_view text, const CNFont& font, uint32_t color, int32_t lineSpace,
                      uint32_t flags) {
    if (text.empty()) return;
    std::vector<std::u16string_view> lines;
    size_t at = 0;
    while (true) {
        const size_t lf = text.find(u'\n', at);
        std::u16string_view line = text.substr(at, lf == std::u16string_view::npos ? std::u16string_view::npos : lf - at);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::u16string_view::npos) break;
        at = lf + 1;
    }
    dc.Save();
    dc.SelectFont(GetScaledLogFont(font, scaleX, scaleY));
    dc.SetTextColor(enabled ? color : GrayTextColor());
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    const int32_t lineHeight = std::max(1, dc.GetTextExtent(u"Ag").cy);
    const int64_t step = int64_t{lineHeight} + Edge(lineSpace * scaleY);
    const int64_t total = step * static_cast<int64_t>(lines.size()) - (step - lineHeight);
    int64_t top = rect.top + (rect.Height() - total) / 2;
    for (std::u16string_view line : lines) {
        Rect r{rect.left, static_cast<int32_t>(top), rect.right, static_cast<int32_t>(top + lineHeight)};
        dc.DrawText(line, r, flags);
        top += step;
    }
    dc.Restore();
}

}  // namespace controls
