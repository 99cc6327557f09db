// CNPLabel drawing: the frame and padding, the plain path (plain text calls, the line split
// cached between paints) and the styled path, which renders the text as coverage masks on
// off-screen images, builds the outlines by widening the glyph mask, applies the opacity and
// turns the result for vertical writing and rotation before blending it onto the context.
// Not here: properties (label.cpp).
#include "controls/label.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "controls/alpha_byte.h"
#include "controls/control_drawing.h"
#include "controls/in_place_edit.h"
#include "platform/device_context.h"

namespace {

using platform::DeviceContext;
using platform::Image;
using platform::Rect;
using platform::TextFormat;

// A side of an off-screen layer is held to this many pixels, so that a huge zoom cannot ask
// for a huge buffer; text beyond it is not drawn.
constexpr int32_t kMaxLayerSide = 8192;

int32_t TruncToInt32(double value) {
    if (!(value == value)) return 0;  // NaN
    return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

int32_t LayerSide(int64_t side) { return static_cast<int32_t>(std::clamp<int64_t>(side, 0, kMaxLayerSide)); }

// Coverage (0..1) of the text drawn in white with the font and flags into the rectangle of a
// transparent image of the size; empty when the size holds no pixel.
std::vector<float> TextMask(int32_t width, int32_t height, const platform::FontRecord& font, std::u16string_view text,
                            const Rect& box, uint32_t flags) {
    std::vector<float> mask;
    if (width <= 0 || height <= 0) return mask;
    Image image = Image::WithAlpha(width, height);
    {
        DeviceContext dc(image);
        dc.SelectFont(font);
        dc.SetTextColor(0x00FFFFFF);
        dc.SetBkMode(platform::BackgroundMode::Transparent);
        Rect r = box;
        dc.DrawText(text, r, flags);
    }
    mask.resize(size_t(width) * size_t(height));
    const uint8_t* bits = image.GetBits();
    const int32_t stride = image.GetStride();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) mask[size_t(y) * width + x] = bits[size_t(y) * stride + x * 4 + 3] / 255.0f;
    }
    return mask;
}

// The size of the text laid out with the flags (at the width when breaking words).
platform::Size MeasureText(const platform::FontRecord& font, std::u16string_view text, int32_t width, uint32_t flags) {
    Image scratch = Image::WithAlpha(1, 1);
    DeviceContext dc(scratch);
    dc.SelectFont(font);
    Rect r{0, 0, width, 1};
    dc.DrawText(text, r, flags | TextFormat::kCalcRect);
    return platform::Size{static_cast<int32_t>(r.Width()), static_cast<int32_t>(r.Height())};
}

// The mask widened by a disc of the radius: the area a pen of twice the radius, stroked along
// the glyph outlines, covers outside the glyphs.
std::vector<float> Widen(const std::vector<float>& mask, int32_t width, int32_t height, double radius) {
    // Half a pixel more, so that a pen of width 1 still reaches the neighbouring pixels.
    const double reach = radius + 0.5;
    const int32_t r = static_cast<int32_t>(std::ceil(reach));
    std::vector<std::pair<int32_t, int32_t>> disc;
    for (int32_t dy = -r; dy <= r; ++dy) {
        for (int32_t dx = -r; dx <= r; ++dx) {
            if (double(dx) * dx + double(dy) * dy <= reach * reach) disc.emplace_back(dx, dy);
        }
    }
    std::vector<float> out(mask.size(), 0.0f);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const float m = mask[size_t(y) * width + x];
            if (m <= 0.0f) continue;
            // Spread each covered pixel over the disc: cheaper than gathering, as most are empty.
            for (const auto& [dx, dy] : disc) {
                const int32_t tx = x + dx;
                const int32_t ty = y + dy;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                float& o = out[size_t(ty) * width + tx];
                o = std::max(o, m);
            }
        }
    }
    return out;
}

// Premultiplied RGBA, 0..1, row by row.
struct Layer {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<float> rgba;

    Layer(int32_t w, int32_t h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0.0f) {}

    // The colour with the coverage of the mask laid over what is there; nothing for none.
    void Over(const std::vector<float>& mask, uint32_t color) {
        if (color == platform::kNoColor || mask.size() * 4 != rgba.size()) return;
        const float red = float(color & 0xFF) / 255.0f;
        const float green = float((color >> 8) & 0xFF) / 255.0f;
        const float blue = float((color >> 16) & 0xFF) / 255.0f;
        for (size_t i = 0; i < mask.size(); ++i) {
            const float a = mask[i];
            if (a <= 0.0f) continue;
            float* px = &rgba[i * 4];
            px[0] = red * a + px[0] * (1.0f - a);
            px[1] = green * a + px[1] * (1.0f - a);
            px[2] = blue * a + px[2] * (1.0f - a);
            px[3] = a + px[3] * (1.0f - a);
        }
    }

    void Fade(uint8_t alpha) {
        const float f = alpha / 255.0f;
        for (float& v : rgba) v *= f;
    }

    // The premultiplied pixel, transparent outside.
    const float* At(int32_t x, int32_t y) const {
        static const float kClear[4] = {0, 0, 0, 0};
        if (x < 0 || y < 0 || x >= width || y >= height) return kClear;
        return &rgba[(size_t(y) * width + x) * 4];
    }
};

// X = a x + b y + e, Y = c x + d y + f: layer pixels to view pixels.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// cos and sin of the angle in degrees, exact at multiples of 90 degrees.
void CosSin(double degrees, double& cosine, double& sine) {
    const double quarter = degrees / 90.0;
    if (quarter == std::floor(quarter) && std::fabs(quarter) < 1e9) {
        static constexpr double kCos[4] = {1, 0, -1, 0};
        static constexpr double kSin[4] = {0, 1, 0, -1};
        const int64_t q = ((static_cast<int64_t>(quarter) % 4) + 4) % 4;
        cosine = kCos[q];
        sine = kSin[q];
        return;
    }
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    cosine = std::cos(radians);
    sine = std::sin(radians);
}

// The straight-alpha image of the layer (or of its resampled copy).
Image ToImage(int32_t width, int32_t height, const std::vector<float>& rgba) {
    Image image = Image::WithAlpha(width, height);
    uint8_t* bits = image.GetBits();
    if (bits == nullptr) return image;
    const int32_t stride = image.GetStride();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const float* px = &rgba[(size_t(y) * width + x) * 4];
            uint8_t* out = bits + size_t(y) * stride + x * 4;
            const float a = std::clamp(px[3], 0.0f, 1.0f);
            if (a <= 0.0f) continue;
            auto channel = [a](float v) { return static_cast<uint8_t>(std::clamp(v / a, 0.0f, 1.0f) * 255.0f + 0.5f); };
            out[0] = channel(px[2]);
            out[1] = channel(px[1]);
            out[2] = channel(px[0]);
            out[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    }
    return image;
}

// Blends the layer onto the context through the transform: copied straight for a whole-pixel
// shift, else resampled bilinearly over the bounds of the turned layer.
void Blend(DeviceContext& dc, const Layer& layer, const Affine& m) {
    if (layer.width <= 0 || layer.height <= 0) return;
    const bool shiftOnly =
        m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == std::floor(m.e) && m.f == std::floor(m.f);
    if (shiftOnly) {
        const Image image = ToImage(layer.width, layer.height, layer.rgba);
        const int32_t left = TruncToInt32(m.e);
        const int32_t top = TruncToInt32(m.f);
        dc.DrawImage(image, Rect{left, top, left + layer.width, top + layer.height});
        return;
    }
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const double w = layer.width;
    const double h = layer.height;
    const std::pair<double, double> corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (const auto& [x, y] : corners) {
        const double X = m.a * x + m.b * y + m.e;
        const double Y = m.c * x + m.d * y + m.f;
        minX = std::min(minX, X);
        maxX = std::max(maxX, X);
        minY = std::min(minY, Y);
        maxY = std::max(maxY, Y);
    }
    const int32_t left = TruncToInt32(std::floor(minX + 1e-9));
    const int32_t top = TruncToInt32(std::floor(minY + 1e-9));
    const int32_t width = LayerSide(int64_t{TruncToInt32(std::ceil(maxX - 1e-9))} - left);
    const int32_t height = LayerSide(int64_t{TruncToInt32(std::ceil(maxY - 1e-9))} - top);
    const double det = m.a * m.d - m.b * m.c;
    if (width <= 0 || height <= 0 || det == 0.0) return;
    // The inverse: view pixels back to layer pixels.
    const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    std::vector<float> out(size_t(width) * size_t(height) * 4, 0.0f);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double X = left + x + 0.5 - m.e;
            const double Y = top + y + 0.5 - m.f;
            const double u = ia * X + ib * Y - 0.5;
            const double v = ic * X + id * Y - 0.5;
            const double fu = std::floor(u);
            const double fv = std::floor(v);
            if (fu < -1 || fv < -1 || fu > layer.width || fv > layer.height) continue;
            const int32_t u0 = static_cast<int32_t>(fu);
            const int32_t v0 = static_cast<int32_t>(fv);
            const float tu = static_cast<float>(u - fu);
            const float tv = static_cast<float>(v - fv);
            const float* p00 = layer.At(u0, v0);
            const float* p10 = layer.At(u0 + 1, v0);
            const float* p01 = layer.At(u0, v0 + 1);
            const float* p11 = layer.At(u0 + 1, v0 + 1);
            float* o = &out[(size_t(y) * width + x) * 4];
            for (int k = 0; k < 4; ++k) {
                const float top0 = p00[k] + (p10[k] - p00[k]) * tu;
                const float bottom0 = p01[k] + (p11[k] - p01[k]) * tu;
                o[k] = top0 + (bottom0 - top0) * tv;
            }
        }
    }
    dc.DrawImage(ToImage(width, height, out), Rect{left, top, left + width, top + height});
}

// 0 near, 1 centre, 2 far as a position along a side of the length.
double Place(int32_t align, double length) { return align == 1 ? length / 2.0 : align == 2 ? length : 0.0; }

}  // namespace

bool CNPLabel::UsesPlainPath() const {
    const PROPERTY& p = GetRecord();
    const PLACEMENT& t = m_placement;
    return !t.wordBreak && !t.verticallWriting && !t.rightToLeft && p.angle == 0.0 && p.alpha == 1.0 &&
           p.textBorderColor.GetColor() == CNThemeColor::kNoColor;
}

void CNPLabel::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const Rect area = DrawFrame(*dc, viewRect, zoomX, zoomY);
    const uint32_t color = IsImageEnabledInTree() ? GetRecord().textColor.GetColor() : controls::GrayTextColor();
    if (UsesPlainPath()) {
        DrawTextGdi(*dc, area, zoomX, zoomY, color);
    } else {
        DrawTextGdiPlus(*dc, area, zoomX, zoomY, color);
    }
}

Rect CNPLabel::DrawFrame(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY) {
    const PROPERTY& p = GetRecord();
    const PLACEMENT& t = m_placement;
    // The label's frame is drawn as enabled whatever its state; only the text greys.
    Rect area = controls::DrawBackgroundAndBorder(dc, rect, scaleX, scaleY, true, p.border,
                                                  controls::MakeFill(p.fill.fill, p.fill.fillColor, p.fill.fillStyle));
    if (t.paddingLeft != 0) area.left = TruncToInt32(area.left + t.paddingLeft * scaleX);
    if (t.paddingRight != 0) area.right = TruncToInt32(area.right - t.paddingRight * scaleX);
    return area;
}

const std::vector<platform::String>& CNPLabel::GetLines() const {
    static const std::vector<platform::String> none;
    return m_lines ? m_lines->text : none;
}

void CNPLabel::SplitLines() {
    const std::u16string_view text = m_text.view();
    size_t start = 0;
    size_t lf = text.find(u'\n');
    m_singleLine = lf == std::u16string_view::npos ? 1 : 0;
    m_textChanged = 0;
    if (m_singleLine) {
        m_lines.reset();
        return;
    }
    if (!m_lines) m_lines = std::make_unique<Lines>();
    std::vector<platform::String>& lines = m_lines->text;
    lines.clear();
    while (lf != std::u16string_view::npos) {
        // A carriage return before the line feed stays in the line.
        lines.emplace_back(text.substr(start, lf - start));
        start = lf + 1;
        lf = text.find(u'\n', start);
    }
    lines.emplace_back(text.substr(start));
}

void CNPLabel::DrawTextGdi(DeviceContext& dc, const Rect& area, double scaleX, double scaleY, uint32_t color) {
    const PROPERTY& p = GetRecord();
    const uint32_t flags = TextFormat::kNoPrefix | controls::AlignXFlag(m_placement.textAlignX) |
                           controls::AlignYFlag(m_placement.textAlignY) | TextFormat::kSingleLine;
    if (m_textChanged) SplitLines();
    if (m_singleLine) {
        controls::DrawTextLine(dc, area, scaleX, scaleY, true, m_text.view(), color, p.textFont, flags, &m_layout);
        return;
    }
    dc.Save();
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    dc.SetTextColor(color);
    dc.SelectFont(controls::GetScaledLogFont(p.textFont, scaleX, scaleY));
    Rect measured = area;
    dc.DrawText(u"Ag", measured, TextFormat::kCalcRect);
    const int64_t lineHeight = TruncToInt32(double(measured.Height()) + p.textLineSpace * scaleY);
    const std::vector<platform::String>& lines = m_lines->text;
    const int64_t total = lineHeight * static_cast<int64_t>(lines.size());
    int64_t top = area.top;
    if (flags & TextFormat::kVCenter) {
        top = area.top + (area.bottom - total - area.top) / 2;
    } else if (flags & TextFormat::kBottom) {
        top = area.bottom - total;
    }
    std::vector<platform::TextLayout>& layouts = m_lines->layouts;
    layouts.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // Clamped into the area, so a line cut by an edge is aligned within its visible part.
        const int64_t boxTop = std::min<int64_t>(std::max<int64_t>(top, area.top), area.bottom);
        const int64_t boxBottom = std::min<int64_t>(std::max<int64_t>(top + lineHeight, area.top), area.bottom);
        if (boxBottom > boxTop) {
            Rect box{area.left, static_cast<int32_t>(boxTop), area.right, static_cast<int32_t>(boxBottom)};
            dc.DrawText(layouts[i], lines[i].view(), box, flags);
        }
        top += lineHeight;
    }
    dc.Restore();
}

void CNPLabel::DrawTextGdiPlus(DeviceContext& dc, const Rect& area, double scaleX, double scaleY, uint32_t color) {
    const PROPERTY& p = GetRecord();
    const PLACEMENT& t = m_placement;
    if (m_text.IsEmpty() || area.IsEmpty()) return;
    const std::u16string_view text = m_text.view();
    const platform::FontRecord font = controls::GetScaledLogFont(p.textFont, scaleX, scaleY);
    const bool vertical = t.verticallWriting != 0;
    // The text is laid out in line space: lines run along u, follow each other along v; vertical
    // writing turns line space a quarter clockwise onto the area, so its near side is the right.
    const int32_t spaceW = LayerSide(vertical ? area.Height() : area.Width());
    const int32_t spaceH = LayerSide(vertical ? area.Width() : area.Height());
    auto clampAlign = [](int32_t align) { return std::clamp(align, 0, 2); };
    int32_t along = clampAlign(vertical ? t.textAlignY : t.textAlignX);
    const int32_t across = vertical ? 2 - clampAlign(t.textAlignX) : clampAlign(t.textAlignY);
    // Right-to-left reading starts lines at the far side.
    if (t.rightToLeft && !vertical) along = 2 - along;
    const uint32_t alongFlag = controls::AlignXFlag(along) | TextFormat::kNoPrefix;
    const uint8_t alpha = AlphaToByte(p.alpha);
    const bool outline = p.textBorderColor.GetColor() != CNThemeColor::kNoColor && p.textBorderWidth != 0;

    int32_t originU = 0;
    int32_t originV = 0;
    Layer layer(0, 0);
    if (!outline) {
        // Laid out in the area and cut at its edges; broken at words when asked.
        const uint32_t flags = alongFlag | (t.wordBreak ? TextFormat::kWordBreak : 0);
        const platform::Size size = MeasureText(font, text, spaceW, flags);
        const int32_t top = static_cast<int32_t>(Place(across, double(spaceH) - size.cy));
        const std::vector<float> mask =
            TextMask(spaceW, spaceH, font, text, Rect{0, top, spaceW, top + size.cy}, flags);
        layer = Layer(spaceW, spaceH);
        layer.Over(mask, color);
    } else {
        // Laid out about the anchor without a box: neither cut nor broken.
        const double penScale = std::min(scaleX, scaleY);
        auto penWidth = [penScale](double width) { return std::max(1, TruncToInt32(width * penScale)); };
        const double inner = penWidth(p.textBorderWidth) / 2.0;
        const bool second = p.textBorderColor2.GetColor() != CNThemeColor::kNoColor && p.textBorderWidth2 != 0;
        const double outer = second ? penWidth(double(p.textBorderWidth) + p.textBorderWidth2) / 2.0 : 0.0;
        const platform::Size size = MeasureText(font, text, spaceW, alongFlag);
        const double boxLeft = Place(along, spaceW) - Place(along, size.cx);
        const double boxTop = Place(across, spaceH) - Place(across, size.cy);
        const int32_t pad = static_cast<int32_t>(std::ceil(std::min(std::max(inner, outer), 1000.0))) + 2;
        const int32_t width = LayerSide(int64_t{size.cx} + 2 * pad);
        const int32_t height = LayerSide(int64_t{size.cy} + 2 * pad);
        const std::vector<float> glyphs =
            TextMask(width, height, font, text, Rect{pad, pad, pad + size.cx, pad + size.cy}, alongFlag);
        if (glyphs.empty()) return;
        layer = Layer(width, height);
        // The wider second outline under the first, the glyph fill on top of both.
        if (second) layer.Over(Widen(glyphs, width, height, outer), p.textBorderColor2.GetColor());
        layer.Over(Widen(glyphs, width, height, inner), p.textBorderColor.GetColor());
        layer.Over(glyphs, color);
        originU = TruncToInt32(std::floor(boxLeft + 0.5)) - pad;
        originV = TruncToInt32(std::floor(boxTop + 0.5)) - pad;
    }
    if (alpha != 255) layer.Fade(alpha);

    Affine m;
    if (vertical) {
        m = Affine{0, -1, 1, 0, double(area.right) - originV, double(area.top) + originU};
    } else {
        m = Affine{1, 0, 0, 1, double(area.left) + originU, double(area.top) + originV};
    }
    if (p.angle != 0.0) {
        // Turned by minus the angle about the area's centre: a positive angle turns the text
        // anticlockwise on the screen.
        double cosine = 1.0;
        double sine = 0.0;
        CosSin(p.angle, cosine, sine);
        const double cx = area.left + double(area.Width()) * 0.5;
        const double cy = area.top + double(area.Height()) * 0.5;
        const Affine r = m;
        m.a = cosine * r.a + sine * r.c;
        m.b = cosine * r.b + sine * r.d;
        m.c = -sine * r.a + cosine * r.c;
        m.d = -sine * r.b + cosine * r.d;
        m.e = cx + cosine * (r.e - cx) + sine * (r.f - cy);
        m.f = cy - sine * (r.e - cx) + cosine * (r.f - cy);
    }
    Blend(dc, layer, m);
}
