// The shared drawing functions: scaled fonts and caption text, the polygon hit test, fills and
// the eight border styles, the round mark box, button faces, arrow buttons and mark glyphs.
// Not here: the classes' own drawing (label_draw.cpp and the like).
#include "controls/control_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "objects/draw_helpers.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace controls {

namespace {

using platform::Brush;
using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::Point;
using platform::PointD;
using platform::Rect;

constexpr uint32_t kTextCalcFlags = platform::TextFormat::kCalcRect;

// The pen style of a "BorderLine" index.
PenStyle LineStyle(int32_t borderLine) { return static_cast<PenStyle>(std::clamp(borderLine, 0, 4)); }

uint32_t SysColor(std::u16string_view name, uint32_t fallback) {
    const uint32_t color = CQGlobal::GetSysColorByName(name);
    return color == platform::kNoColor ? fallback : color;
}

uint32_t ButtonHighlight() { return SysColor(u"#Sys.ButtonHighlight", 0x00FFFFFF); }
uint32_t ButtonShadow() { return SysColor(u"#Sys.ButtonShadow", 0x00A0A0A0); }
uint32_t FormColor() { return objects::ThemeLink(u"@FormColor").GetColor(); }

void Line(DeviceContext& dc, const Pen& pen, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    dc.SelectPen(pen);
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

// The brush of a fill record in a colour; hollow for none.
Brush FillBrush(const CNFill& fill, uint32_t color) {
    if (fill.brushStyle != 2) return Brush{color};
    return Brush{color, platform::BrushStyle::Hatched,
                 static_cast<platform::HatchStyle>(std::clamp(fill.hatchStyle, 0, 5))};
}

// Measured average widths by font description: measured once each, a few dozen kept.
int32_t AverageWidth(const CNFont& font) {
    if (font.averageWidth != CNFont::kWidthNotMeasured) return font.averageWidth;
    struct Entry {
        platform::FontRecord font;
        int32_t width;
    };
    static std::vector<Entry> cache;
    for (const Entry& entry : cache) {
        if (entry.font == font.logFont) return entry.width;
    }
    if (!platform::GuiSession::IsActive()) return 0;
    platform::Image scratch(1, 1);
    DeviceContext measure(scratch);
    measure.SelectFont(font.logFont);
    const int32_t width = measure.GetAverageCharWidth();
    if (cache.size() >= 64) cache.erase(cache.begin());
    cache.push_back(Entry{font.logFont, width});
    return width;
}

// A scaled font field: truncated toward zero, 0 becoming 1, held to what a font engine takes.
int32_t ScaleFontField(double value) {
    if (!std::isfinite(value)) return 1;
    const double t = std::clamp(std::trunc(value), -32767.0, 32767.0);
    return t == 0.0 ? 1 : static_cast<int32_t>(t);
}

}  // namespace

// ---- Colours and coordinates.

uint32_t GrayTextColor() { return SysColor(u"#Sys.GrayText", 0x6D6D6D); }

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

// ---- Fonts and text.

platform::FontRecord GetScaledLogFont(const CNFont& font, double scaleX, double scaleY) {
    platform::FontRecord scaled = font.logFont;
    if (scaleX == 1.0 && scaleY == 1.0) return scaled;
    const double low = std::min(std::abs(scaleX), std::abs(scaleY));
    const double high = std::max(std::abs(scaleX), std::abs(scaleY));
    const bool heightOnly = scaleX != 0.0 && scaleY != 0.0 && low / high > 0.9;
    if (scaled.height != 0) scaled.height = ScaleFontField(double(scaled.height) * scaleY);
    if (!heightOnly) scaled.width = ScaleFontField(double(AverageWidth(font)) * scaleX);
    return scaled;
}

int32_t GetLineHeight(DeviceContext& dc, const CNFont& font, const Rect& rect, double scaleX, double scaleY) {
    const platform::FontRecord old = dc.SelectFont(GetScaledLogFont(font, scaleX, scaleY));
    Rect measured = rect;
    dc.DrawText(u"Ag", measured, kTextCalcFlags);
    dc.SelectFont(old);
    return static_cast<int32_t>(measured.Height());
}

void DrawTextScaled(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, std::u16string_view text,
                    bool enabled, const CNFont& font, uint32_t color, uint32_t flags, platform::TextLayout* kept) {
    if (text.empty()) return;
    dc.Save();
    dc.SelectFont(GetScaledLogFont(font, scaleX, scaleY));
    dc.SetTextColor(enabled ? color : GrayTextColor());
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    Rect box = rect;
    if (kept)
        dc.DrawText(*kept, text, box, flags);
    else
        dc.DrawText(text, box, flags);
    dc.Restore();
}

std::vector<std::u16string_view> SplitCaptionLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    for (size_t at = 0;;) {
        const size_t lf = text.find(u'\n', at);
        std::u16string_view line =
            text.substr(at, lf == std::u16string_view::npos ? std::u16string_view::npos : lf - at);
        if (lf != std::u16string_view::npos && !line.empty() && line.back() == u'\r') line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::u16string_view::npos) break;
        at = lf + 1;
    }
    return lines;
}

void DrawTextLine(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                  std::u16string_view text, uint32_t color, const CNFont& font, uint32_t flags,
                  platform::TextLayout* kept) {
    DrawTextScaled(dc, rect, scaleX, scaleY, text, enabled, font, color, flags, kept);
}

void DrawCaptionText(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                     std::u16string_view text, const CNFont& font, uint32_t color, int32_t lineSpace, uint32_t flags,
                     platform::TextLayout* kept) {
    if (text.empty()) return;
    flags |= platform::TextFormat::kSingleLine;
    if (text.find(u'\n') == std::u16string_view::npos) {
        DrawTextScaled(dc, rect, scaleX, scaleY, text, enabled, font, color, flags, kept);
        return;
    }
    const std::vector<std::u16string_view> lines = SplitCaptionLines(text);
    dc.Save();
    dc.SelectFont(GetScaledLogFont(font, scaleX, scaleY));
    dc.SetTextColor(enabled ? color : GrayTextColor());
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    Rect measured = rect;
    dc.DrawText(u"Ag", measured, kTextCalcFlags);
    const int64_t lineHeight = Edge(double(measured.Height()) + lineSpace * scaleY);
    const int64_t count = static_cast<int64_t>(lines.size());
    int64_t blockTop = rect.top;
    if (flags & platform::TextFormat::kVCenter) {
        blockTop = rect.top + (rect.Height() - count * lineHeight) / 2;
    } else if (flags & platform::TextFormat::kBottom) {
        blockTop = rect.bottom - count * lineHeight;
    }
    for (int64_t i = 0; i < count; ++i) {
        const int64_t top = std::clamp<int64_t>(blockTop + i * lineHeight, rect.top, rect.bottom);
        const int64_t bottom = std::clamp<int64_t>(blockTop + (i + 1) * lineHeight, rect.top, rect.bottom);
        if (bottom <= top) continue;
        Rect r{rect.left, static_cast<int32_t>(top), rect.right, static_cast<int32_t>(bottom)};
        dc.DrawText(lines[static_cast<size_t>(i)], r, flags);
    }
    dc.Restore();
}

// ---- Hit tests.

bool HitTestPolygon(const Point& point, std::span<const Point> points, bool closed, int32_t tolerance) {
    if (!closed) {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            if (HitTestLine(point, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, tolerance)) return true;
        }
        return false;
    }
    if (points.size() < 3) return false;
    const double px = point.x + 0.5, py = point.y + 0.5;
    int32_t winding = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        const double side = (double(b.x) - a.x) * (py - a.y) - (px - a.x) * (double(b.y) - a.y);
        if (a.y <= py) {
            if (b.y > py && side > 0) ++winding;
        } else if (b.y <= py && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

// ---- Fills and borders.

CNFill MakeFill(int32_t fill, const CNThemeColor& fillColor, const objects::FillStyleValue& fillStyle) {
    return CNFill{fill, fillColor, fillStyle.patterned ? 2 : 0, fillStyle.patterned ? fillStyle.pattern : 0};
}

int32_t ScaledPenWidth(int32_t width, double scaleX, double scaleY) {
    const double s = std::min(scaleX, scaleY);
    if (s < 1.0) return std::max(1, Edge(std::max(1.0, s * width)));
    return std::max(1, width);
}

void DrawControlFill(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                     const CNFill& fill, int32_t radius) {
    if (!fill.fill || rect.IsEmpty()) return;
    const uint32_t color = enabled ? fill.fillColor.GetColor() : FormColor();
    if (color == platform::kNoColor) return;
    dc.Save();
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    const Brush brush = FillBrush(fill, color);
    if (radius != 0) {
        dc.SelectBrush(brush);
        dc.SelectPen(Pen{PenStyle::Null, 1, platform::kNoColor});
        // Without a pen the figure is one pixel smaller; the fill reaches the right and bottom edges.
        dc.RoundRect(Rect{rect.left, rect.top, rect.right + 1, rect.bottom + 1}, Edge(radius * scaleX),
                     Edge(radius * scaleY));
    } else {
        dc.FillRect(rect, brush);
    }
    dc.Restore();
}

Rect DrawControlBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                       const CNBorder& border, int32_t radius) {
    return DrawControlBorder(dc, rect, scaleX, scaleY, enabled, border, radius, border.borderStyle.GetValue());
}

Rect DrawControlBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                       const CNBorder& border, int32_t radius, int32_t style) {
    if (!border.border || rect.IsEmpty()) return rect;
    const int32_t w = ScaledPenWidth(border.borderWidth, scaleX, scaleY);
    const int32_t half = w / 2;
    const PenStyle line = LineStyle(border.borderLine);
    const uint32_t light = border.border3DLight.GetColor();
    const uint32_t shadow = border.border3DShadow.GetColor();
    const Rect inset{rect.left + w, rect.top + w, rect.right - w, rect.bottom - w};
    dc.Save();
    dc.SelectBrush(Brush{platform::kNoColor});
    Rect result = rect;
    switch (style) {
        case kBorderFlat:
        case kBorderTabTop:
        case kBorderTabBottom: {
            const int32_t farInset = (w % 2 != 0) ? half : half - 1;
            const Rect outline{rect.left + half, rect.top + half, rect.right - farInset, rect.bottom - farInset};
            const Pen pen{line, w, enabled ? border.borderColor.GetColor() : GrayTextColor()};
            dc.SelectPen(pen);
            // The open tab edges end on the outline's last column and row, as the closed frame does.
            const int32_t r = outline.right - 1;
            const int32_t b = outline.bottom - 1;
            if (style == kBorderFlat && radius != 0) {
                dc.RoundRect(outline, Edge(radius * scaleX), Edge(radius * scaleY));
            } else if (style == kBorderFlat) {
                dc.Rectangle(outline);
            } else if (style == kBorderTabTop) {
                const Point points[] = {{outline.left, b}, {outline.left, outline.top}, {r, outline.top}, {r, b}};
                dc.Polyline(points);
            } else {
                const Point points[] = {{outline.left, outline.top}, {outline.left, b}, {r, b}, {r, outline.top}};
                dc.Polyline(points);
            }
            result = inset;
            break;
        }
        case kBorder3DFrame:
            if (rect.Height() == 1 || rect.Width() == 1) {
                const Point points[] = {{rect.left, rect.top},
                                        {rect.left, rect.bottom},
                                        {rect.right, rect.bottom},
                                        {rect.right, rect.top},
                                        {rect.left, rect.top}};
                dc.SelectPen(Pen{line, 1, shadow});
                dc.Polyline(points);
                result = Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
            } else {
                // An etched frame: the light rectangle one pen width right and down, the shadow over it.
                dc.SelectPen(Pen{line, w, light});
                dc.Rectangle(Rect{rect.left + half + w, rect.top + half + w, rect.right - half, rect.bottom - half});
                dc.SelectPen(Pen{line, w, shadow});
                dc.Rectangle(Rect{rect.left + half, rect.top + half, rect.right - half - w, rect.bottom - half - w});
                result = Rect{rect.left + 2 * w, rect.top + 2 * w, rect.right - 2 * w, rect.bottom - 2 * w};
            }
            break;
        case kBorder3DRaise1:
        case kBorder3DSunk1: {
            const int32_t x1 = rect.right - 1;
            const int32_t y1 = rect.bottom - 1;
            const Pen first{line, 1, style == kBorder3DRaise1 ? light : shadow};
            const Pen second{line, 1, style == kBorder3DRaise1 ? shadow : light};
            Line(dc, first, rect.left, y1, rect.left, rect.top);
            Line(dc, first, rect.left, rect.top, x1, rect.top);
            Line(dc, second, x1, rect.top, x1, y1);
            Line(dc, second, x1, y1, rect.left, y1);
            result = Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
            break;
        }
        case kBorder3DRaise2:
        case kBorder3DSunk2: {
            const uint32_t outerLight = light == CNBorder::kDefault3DLight ? 0xE2EFF1 : light;
            const uint32_t outerShadow = shadow == CNBorder::kDefault3DShadow ? 0x646F71 : shadow;
            const bool raise = style == kBorder3DRaise2;
            const Pen pens[4] = {{line, 1, raise ? outerLight : shadow},
                                 {line, 1, raise ? outerShadow : light},
                                 {line, 1, raise ? light : outerShadow},
                                 {line, 1, raise ? shadow : outerLight}};
            // Two rings: (l, t) to (x1, y1) are the ring's outermost columns and rows.
            const auto ring = [&](int32_t l, int32_t t, int32_t x1, int32_t y1, const Pen& topLeft,
                                  const Pen& bottomRight) {
                Line(dc, topLeft, l, y1 - 1, l, t);
                Line(dc, topLeft, l, t, x1 - 1, t);
                Line(dc, bottomRight, x1, t, x1, y1);
                Line(dc, bottomRight, x1, y1, l, y1);
            };
            const int32_t x1 = rect.right - 1;
            const int32_t y1 = rect.bottom - 1;
            ring(rect.left, rect.top, x1, y1, pens[0], pens[1]);
            ring(rect.left + 1, rect.top + 1, x1 - 1, y1 - 1, pens[2], pens[3]);
            result = Rect{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
            break;
        }
        default:
            break;
    }
    dc.Restore();
    return result;
}

Rect DrawBackgroundAndBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                             const CNBorder& border, const CNFill& fill, int32_t radius) {
    return DrawBackgroundAndBorder(dc, rect, scaleX, scaleY, enabled, border, fill, radius,
                                   border.borderStyle.GetValue());
}

Rect DrawBackgroundAndBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                             const CNBorder& border, const CNFill& fill, int32_t radius, int32_t style) {
    if (rect.IsEmpty()) return rect;
    if (fill.fill && fill.fillColor.GetColor() != platform::kNoColor) {
        DrawControlFill(dc, rect, scaleX, scaleY, enabled, fill, style == kBorderFlat ? radius : 0);
    }
    if (!border.border) return rect;
    return DrawControlBorder(dc, rect, scaleX, scaleY, enabled, border, radius, style);
}

Rect DrawRoundBackgroundAndBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                                  const CNBorder& border, const CNFill& fill) {
    if (rect.IsEmpty() || (!border.border && !fill.fill)) return rect;
    const int32_t style = border.borderStyle.GetValue();
    if (style < kBorderFlat || style > kBorder3DSunk2) return rect;
    const uint32_t fillColor = enabled ? fill.fillColor.GetColor() : FormColor();
    const double x = rect.left, y = rect.top, width = double(rect.Width()), height = double(rect.Height());
    dc.Save();
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    Rect result = rect;
    if (style == kBorderFlat || style == kBorder3DFrame) {
        const int32_t w = ScaledPenWidth(border.borderWidth, scaleX, scaleY);
        const Pen none{PenStyle::Null, 1, platform::kNoColor};
        if (fill.fill && fillColor != platform::kNoColor) {
            dc.SelectPen(none);
            dc.SelectBrush(FillBrush(fill, fillColor));
            dc.SmoothEllipse(x, y, width, height);
        }
        if (border.border) {
            const PenStyle line = LineStyle(border.borderLine);
            dc.SelectBrush(Brush{platform::kNoColor});
            dc.SelectPen(Pen{line, w, enabled ? border.borderColor.GetColor() : GrayTextColor()});
            dc.SmoothEllipse(x, y, width, height);
            if (style == kBorder3DFrame) {
                result = Rect{rect.left + w, rect.top + w, rect.right - w, rect.bottom - w};
                dc.SelectPen(Pen{line, w, GrayTextColor()});
                dc.SmoothEllipse(result.left, result.top, double(result.Width()), double(result.Height()));
            }
        }
        dc.Restore();
        return result;
    }
    const bool sunk = style == kBorder3DSunk1 || style == kBorder3DSunk2;
    const bool two = style == kBorder3DRaise2 || style == kBorder3DSunk2;
    const int32_t ring = std::max<int32_t>(1, static_cast<int32_t>(rect.Width() / 20)) + (two ? 1 : 0);
    const auto halves = [&](const Rect& box, uint32_t upperLeft, uint32_t lowerRight) {
        const double bx = box.left, by = box.top, bw = double(box.Width()), bh = double(box.Height());
        dc.SelectPen(Pen{PenStyle::Solid, ring, upperLeft, platform::PenType::Geometric, platform::LineCap::Flat});
        dc.SmoothArc(bx, by, bw, bh, -45.0, -180.0);
        dc.SelectPen(Pen{PenStyle::Solid, ring, lowerRight, platform::PenType::Geometric, platform::LineCap::Flat});
        dc.SmoothArc(bx, by, bw, bh, -45.0, 180.0);
    };
    halves(rect, sunk ? ButtonShadow() : ButtonHighlight(), sunk ? ButtonHighlight() : ButtonShadow());
    result = Rect{rect.left + ring, rect.top + ring, rect.right - ring, rect.bottom - ring};
    if (fill.fill && fillColor != platform::kNoColor && !result.IsEmpty()) {
        // The inner ellipse is filled hard-edged, as a region; the inner ring covers its edge.
        dc.SelectPen(Pen{PenStyle::Null, 1, platform::kNoColor});
        dc.SelectBrush(Brush{fillColor});
        dc.Ellipse(Rect{result.left, result.top, result.right + 1, result.bottom + 1});
    }
    if (!result.IsEmpty()) halves(result, sunk ? 0x808080 : 0xF5F5F5, sunk ? 0xF5F5F5 : 0x808080);
    dc.Restore();
    return result;
}

// ---- Button faces, arrows and marks.

Rect DrawButtonFace(DeviceContext& dc, const Rect& rect, bool flat, uint32_t color, bool noFill) {
    Rect result = rect;
    if (!flat) {
        result.right -= 1;
        result.bottom -= 1;
        dc.Save();
        const Pen highlight{PenStyle::Solid, 1, ButtonHighlight()};
        const Pen shadow{PenStyle::Solid, 1, ButtonShadow()};
        Line(dc, highlight, result.left, result.bottom, result.left, result.top);
        Line(dc, highlight, result.left, result.top, result.right, result.top);
        Line(dc, shadow, result.right, result.top, result.right, result.bottom);
        Line(dc, shadow, result.right, result.bottom, result.left, result.bottom);
        dc.Restore();
        result.left += 1;
        result.top += 1;
    }
    if (!noFill) dc.FillRect(result, color);
    return result;
}

void DrawArrowButton(DeviceContext& dc, const Rect& rect, int32_t direction, bool pressed, bool flat,
                     uint32_t faceColor, uint32_t arrowColor, bool enabled) {
    DrawButtonFace(dc, rect, flat, faceColor, false);
    if (rect.IsEmpty() || arrowColor == platform::kNoColor) return;
    const int64_t width = rect.Width();
    const int64_t height = rect.Height();
    const int64_t s = std::min(width / 3, height / 3);
    const double dx = double(width - s) * 0.5;
    const double dy = double(height - s) * 0.5;
    const int32_t p = pressed ? 1 : 0;
    const int32_t x0 = Edge(rect.left + dx) + p;
    const int32_t x1 = Edge(rect.right - dx) + p;
    const int32_t y0 = Edge(rect.top + dy) + p;
    const int32_t y1 = Edge(rect.bottom - dy) + p;
    const int32_t xm = x0 + (x1 - x0) / 2;
    const int32_t ym = y0 + (y1 - y0) / 2;
    std::array<Point, 3> triangle;
    switch (direction) {
        case kArrowUp:
            triangle = {{{xm, y0}, {x0, y1}, {x1, y1}}};
            break;
        case kArrowDown:
            triangle = {{{x0, y0}, {x1, y0}, {xm, y1}}};
            break;
        case kArrowLeft:
            triangle = {{{x1, y0}, {x1, y1}, {x0, ym}}};
            break;
        case kArrowRight:
            triangle = {{{x0, y0}, {x0, y1}, {x1, ym}}};
            break;
        default:
            return;
    }
    uint32_t color = arrowColor;
    if (!enabled) {
        // Without a form colour in the theme the arrow still greys.
        const uint32_t form = FormColor();
        color = form == platform::kNoColor ? 0x808080 : BlendColor(arrowColor, form, 0.5);
    }
    dc.Save();
    dc.SelectPen(Pen{PenStyle::Solid, 1, color});
    dc.SelectBrush(Brush{color});
    dc.Polygon(triangle);
    dc.Restore();
}

int32_t MarkPenWidth(int64_t w, int64_t h) {
    const double width = 0.15 * double(std::max(w, h));
    return width >= 1.0 ? Edge(width) : 1;
}

void DrawTickMark(DeviceContext& dc, const Rect& box, uint32_t color) {
    const double w = double(box.Width());
    const double h = double(box.Height());
    const auto at = [](double v) { return double(Edge(v)); };
    const PointD points[] = {{at(box.left + 0.2 * w), at(box.top + 0.6 * h)},
                             {at(box.left + 0.45 * w), at(box.top + 0.85 * h)},
                             {at(box.left + 0.8 * w), at(box.top + 0.2 * h)}};
    dc.Save();
    dc.SelectPen(Pen{PenStyle::Solid, MarkPenWidth(box.Width(), box.Height()), color});
    dc.SmoothPolyline(points);
    dc.Restore();
}

namespace {

// The box inset by the share of its width and height on every side, each edge truncated.
struct MarkEdges {
    double left, top, right, bottom;
};
MarkEdges InsetMarkBox(const Rect& box, double share) {
    const double w = double(box.Width()), h = double(box.Height());
    return MarkEdges{double(Edge(box.left + share * w)), double(Edge(box.top + share * h)),
                     double(Edge(box.right - share * w)), double(Edge(box.bottom - share * h))};
}

}  // namespace

void DrawCrossMark(DeviceContext& dc, const Rect& box, uint32_t color) {
    const MarkEdges e = InsetMarkBox(box, 0.25);
    const PointD down[] = {{e.left, e.top}, {e.right, e.bottom}};
    const PointD up[] = {{e.right, e.top}, {e.left, e.bottom}};
    dc.Save();
    dc.SelectPen(Pen{PenStyle::Solid, MarkPenWidth(box.Width(), box.Height()), color});
    dc.SmoothPolyline(down);
    dc.SmoothPolyline(up);
    dc.Restore();
}

void DrawDotMark(DeviceContext& dc, const Rect& box, uint32_t color) {
    const MarkEdges e = InsetMarkBox(box, 0.3);
    dc.Save();
    dc.SelectPen(Pen{PenStyle::Null, 1, platform::kNoColor});
    dc.SelectBrush(Brush{color});
    dc.SmoothEllipse(e.left, e.top, e.right - e.left - 1, e.bottom - e.top - 1);
    dc.Restore();
}

void DrawHeaderMark(DeviceContext& dc, const Rect& rect, int32_t mark, uint32_t color, int32_t penWidth) {
    if (mark < MARK_UP || mark > MARK_FILTER || rect.IsEmpty() || color == platform::kNoColor) return;
    const double w = double(rect.Width());
    const double h = double(rect.Height());
    const double s = std::min(w, h);
    const double x0 = rect.left + (w - s) * 0.5;
    const double y0 = rect.top + (h - s) * 0.5;
    const double cy = rect.top + (h - 0.6 * s) * 0.5;  // top of a chevron's box

    dc.Save();
    dc.SelectPen(Pen{PenStyle::Solid, std::max(1, penWidth), color, platform::PenType::Geometric,
                     platform::LineCap::Flat, platform::LineJoin::Miter});
    dc.SelectBrush(Brush{platform::kNoColor});
    const auto lines = [&](std::initializer_list<PointD> points) {
        dc.SmoothPolyline(std::span<const PointD>(points.begin(), points.size()));
    };
    switch (mark) {
        case MARK_UP:
            lines({{x0, cy + 0.6 * s}, {x0 + 0.5 * s, cy}, {x0 + s, cy + 0.6 * s}});
            break;
        case MARK_DOWN:
            lines({{x0, cy}, {x0 + 0.5 * s, cy + 0.6 * s}, {x0 + s, cy}});
            break;
        case MARK_LEFT:
            lines({{x0 + s, cy}, {x0, cy + 0.3 * s}, {x0 + s, cy + 0.6 * s}});
            break;
        case MARK_RIGHT:
            lines({{x0, cy}, {x0 + s, cy + 0.3 * s}, {x0, cy + 0.6 * s}});
            break;
        case MARK_CIRCLE:
            dc.SelectPen(Pen{PenStyle::Null, 1, platform::kNoColor});
            dc.SelectBrush(Brush{color});
            dc.SmoothEllipse(x0, y0, s, s);
            break;
        case MARK_CROSS:
            lines({{x0, y0}, {x0 + s, y0 + s}});
            lines({{x0 + s, y0}, {x0, y0 + s}});
            break;
        case MARK_SEARCH: {
            const double d = 0.75 * s;
            dc.SmoothEllipse(x0, y0, d, d);
            lines({{x0 + 0.82 * d, y0 + 0.82 * d}, {double(rect.right), double(rect.bottom)}});
            break;
        }
        case MARK_FILTER:
            lines({{x0, y0 + 0.2 * s}, {x0 + s, y0 + 0.2 * s}});
            lines({{x0 + 0.2 * s, y0 + 0.5 * s}, {x0 + 0.8 * s, y0 + 0.5 * s}});
            lines({{x0 + 0.4 * s, y0 + 0.8 * s}, {x0 + 0.6 * s, y0 + 0.8 * s}});
            break;
        default:
            break;
    }
    dc.Restore();
}

bool DrawMarkText(std::u16string_view text, DeviceContext& dc, const Rect& rect, uint32_t color, int32_t penWidth) {
    constexpr std::u16string_view kMarkPrefix = u"mark:";
    if (!text.starts_with(kMarkPrefix)) return false;
    DrawHeaderMark(dc, rect, ::ParseGlyphName(text.substr(kMarkPrefix.size())), color, penWidth);
    return true;
}

}  // namespace controls
