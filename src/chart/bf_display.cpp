// The chart engine's drawing surface: tool stacks, colour and pixel access, shapes and the
// shaded smooth line over the device context.
#include "chart/bf_display.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "chart/bf_tools.h"
#include "platform/device_context.h"
#include "util/color_ops.h"

namespace {

constexpr int32_t kTwipsPerInch = 1440;
const platform::Pen kStockBlackPen{};
const platform::Brush kStockWhiteBrush{0x00FFFFFF, platform::BrushStyle::Solid, platform::HatchStyle::Horizontal};

std::vector<platform::Point> ToPlatform(std::span<const bf_Point> points) {
    std::vector<platform::Point> out;
    out.reserve(points.size());
    for (const bf_Point& p : points) out.push_back(p.ToPlatform());
    return out;
}

// Twips round to the nearest, as the device's unit conversion does.
int32_t Scale(int32_t value, int32_t numerator, int32_t denominator) {
    return static_cast<int32_t>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

bf_Point bf_Point::FromTenthsOfPoints(int32_t tx, int32_t ty, const bf_Display* display) {
    const int32_t dpi = display ? display->GetPixelsPerInch() : 72;
    return {((tx * dpi) / 72 + 5) / 10, ((ty * dpi) / 72 + 5) / 10};
}

bf_Display::bf_Display(platform::DeviceContext* dc, platform::Size surface) : m_dc(dc), m_surface(surface) {
    if (!m_dc) return;
    // Start from what the context holds, so the getters answer its colours and font.
    m_textColor = bf_Color::FromValue(m_dc->SetTextColor(0));
    m_dc->SetTextColor(m_textColor.GetValue());
    m_bkColor = bf_Color::FromValue(m_dc->SetBkColor(0));
    m_dc->SetBkColor(m_bkColor.GetValue());
    m_font = m_dc->SelectFont(platform::FontRecord{});
    m_dc->SelectFont(m_font);
}

bf_Display::~bf_Display() = default;

bool bf_Display::CanDraw() const { return m_dc && m_dc->IsValid() && !m_noDraw; }

void bf_Display::GetDisplayRect(bf_Rect& rect) const {
    rect = m_drawRect.IsZero() ? bf_Rect(0, 0, m_surface.cx, m_surface.cy) : m_drawRect;
}

int32_t bf_Display::GetPixelsPerInch() const { return util::ColorOps::GetPixelsPerInch(); }

bool bf_Display::DeviceToTwips(bf_Rect& rect) const {
    const int32_t dpi = GetPixelsPerInch();
    rect = {Scale(rect.left, kTwipsPerInch, dpi), Scale(rect.top, kTwipsPerInch, dpi),
            Scale(rect.right, kTwipsPerInch, dpi), Scale(rect.bottom, kTwipsPerInch, dpi)};
    return true;
}

bool bf_Display::TwipsToDevice(bf_Rect& rect) const {
    const int32_t dpi = GetPixelsPerInch();
    rect = {Scale(rect.left, dpi, kTwipsPerInch), Scale(rect.top, dpi, kTwipsPerInch),
            Scale(rect.right, dpi, kTwipsPerInch), Scale(rect.bottom, dpi, kTwipsPerInch)};
    return true;
}

void bf_Display::PushPen(bf_Pen* pen) {
    if (m_dc && pen) m_dc->SelectPen(pen->GetPen());
    m_pens.push_back(pen);
}

void bf_Display::PushBrush(bf_Brush* brush) {
    if (m_dc && brush && !brush->IsNull()) m_dc->SelectBrush(brush->GetBrush());
    m_brushes.push_back(brush);
}

void bf_Display::PushNewPen(bf_Color color) { PushPen(new bf_Pen(color)); }

void bf_Display::PushNewBrush(bf_Color color) { PushBrush(new bf_Brush(color)); }

bf_Pen* bf_Display::PopPen() {
    bf_Pen* popped = nullptr;
    if (!m_pens.empty()) {
        popped = m_pens.back();
        m_pens.pop_back();
    }
    if (m_dc) m_dc->SelectPen(!m_pens.empty() && m_pens.back() ? m_pens.back()->GetPen() : kStockBlackPen);
    return popped;
}

bf_Brush* bf_Display::PopBrush() {
    bf_Brush* popped = nullptr;
    if (!m_brushes.empty()) {
        popped = m_brushes.back();
        m_brushes.pop_back();
    }
    if (!m_dc) return popped;
    if (m_brushes.empty() || !m_brushes.back())
        m_dc->SelectBrush(kStockWhiteBrush);
    else if (!m_brushes.back()->IsNull())
        m_dc->SelectBrush(m_brushes.back()->GetBrush());
    return popped;
}

void bf_Display::PushFont(bf_Font* font) { m_fonts.push_back(font); }

bf_Font* bf_Display::PopFont() {
    if (m_fonts.empty()) return nullptr;
    bf_Font* popped = m_fonts.back();
    m_fonts.pop_back();
    return popped;
}

platform::FontRecord bf_Display::SelectFont(const bf_Font& font) {
    platform::FontRecord before = m_font;
    if (!font.IsNull()) SelectFont(font.GetRecord());
    return before;
}

void bf_Display::SelectFont(const platform::FontRecord& record) {
    m_font = record;
    if (m_dc) m_dc->SelectFont(record);
}

bf_Color bf_Display::SetTextColor(bf_Color color) {
    if (m_dc) m_dc->SetTextColor(color.GetValue());
    return std::exchange(m_textColor, color);
}

bf_Color bf_Display::SetBkColor(bf_Color color) {
    if (m_dc) m_dc->SetBkColor(color.GetValue());
    return std::exchange(m_bkColor, color);
}

bf_Color bf_Display::GetPixel(int32_t x, int32_t y) const {
    return bf_Color::FromValue(m_dc ? m_dc->GetPixel(x, y) : platform::kNoColor);
}

bf_Color bf_Display::SetPixel(int32_t x, int32_t y, bf_Color color) {
    if (!CanDraw()) return bf_Color::FromValue(platform::kNoColor);
    return bf_Color::FromValue(m_dc->SetPixel(x, y, color.GetValue()));
}

bool bf_Display::Circle(bf_Point centre, int32_t radius) {
    return Ellipse({centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius});
}

bool bf_Display::Ellipse(bf_Point corner1, bf_Point corner2) {
    if (!CanDraw()) return false;
    m_dc->Ellipse(bf_Rect(corner1, corner2).ToPlatform());
    return true;
}

bool bf_Display::Pie(bf_Rect bounds, bf_Point start, bf_Point end) {
    if (!CanDraw()) return false;
    m_dc->Pie(bounds.ToPlatform(), start.ToPlatform(), end.ToPlatform());
    return true;
}

bool bf_Display::Arc(bf_Rect bounds, bf_Point start, bf_Point end) {
    if (!CanDraw()) return false;
    m_dc->Arc(bounds.ToPlatform(), start.ToPlatform(), end.ToPlatform());
    return true;
}

bool bf_Display::Rectangle(bf_Rect rect) {
    if (!CanDraw()) return false;
    m_dc->Rectangle(rect.ToPlatform());
    return true;
}

bool bf_Display::DrawFrame(bf_Rect rect) {
    const bf_Point corners[] = {{rect.left, rect.top},
                                {rect.right, rect.top},
                                {rect.right, rect.bottom},
                                {rect.left, rect.bottom},
                                {rect.left, rect.top}};
    return Polyline(corners);
}

bool bf_Display::Polyline(std::span<const bf_Point> points) {
    if (!CanDraw()) return false;
    m_dc->Polyline(ToPlatform(points));
    return true;
}

bool bf_Display::Polygon(std::span<const bf_Point> points) {
    if (CanDraw()) m_dc->Polygon(ToPlatform(points));
    return true;
}

bool bf_Display::TextOut(bf_Point at, std::u16string_view text) {
    if (!CanDraw()) return false;
    m_dc->TextOut(at.x, at.y, text);
    return true;
}

bf_Rect bf_Display::GetTextExtent(std::u16string_view text) const {
    if (!m_dc) return {};
    const platform::Size size = m_dc->GetTextExtent(text);
    return {0, 0, size.cx, size.cy};
}

void bf_Display::GetClipRect(bf_Rect& rect) const {
    if (!m_dc) {
        rect = {};
        return;
    }
    const platform::Rect box = m_dc->GetClipRegion().GetBox();
    rect = {box.left, box.top, box.right, box.bottom};
}

void bf_Display::ShadePixel(int32_t x, int32_t y, double distance) {
    double f = std::fabs(distance);
    if (f > 0.1) f += 0.1;
    if (f > 1.0) f = 1.0;
    const bf_Color c = GetPixel(x, y);
    if (c.GetValue() == platform::kNoColor) return;  // off the surface
    SetPixel(x, y,
             bf_Color(static_cast<uint8_t>(c.GetRed() * f), static_cast<uint8_t>(c.GetGreen() * f),
                      static_cast<uint8_t>(c.GetBlue() * f)));
}

void bf_Display::DrawSmoothLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    if ((xMajor ? x1 - x0 : y1 - y0) < 0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (!xMajor) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // (u, v) is the device pixel (v, u) on a y-major line.
    auto shade = [&](int32_t u, int32_t v, double distance) {
        if (xMajor)
            ShadePixel(u, v, distance);
        else
            ShadePixel(v, u, distance);
    };
    const int32_t major = std::abs(x1 - x0);
    const int32_t minor = std::abs(y1 - y0);
    const double length = std::sqrt(double(major) * major + double(minor) * minor);
    // A line of no length would divide by zero; its three pixels take the full shade instead.
    const double invDenom = length > 0.0 ? 1.0 / (2.0 * length) : 0.0;
    const double edge = 2.0 * major * invDenom;
    const int32_t step = y0 > y1 ? -1 : 1;
    int32_t decision = 2 * (minor - major);
    int32_t x = x0;
    int32_t y = y0;
    shade(x, y, 0.0);
    shade(x, y + 1, edge);
    shade(x, y - 1, edge);
    while (x < x1) {
        int32_t t;
        if (decision < 0) {
            t = decision + major;
            decision += 2 * minor;
        } else {
            t = decision - major;
            decision += 2 * (minor - major);
            y += step;
        }
        ++x;
        const double d = t * invDenom;
        shade(x, y, d);
        shade(x, y + step, edge - d);
        shade(x, y - step, edge + d);
    }
}
