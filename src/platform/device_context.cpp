// The device context over QPainter: state and clip, frames, fills and lines with the Windows
// drawing rules made from aliased Qt drawing (frames as filled bands, so their pixels are exact),
// the text layout flags mapped to Qt's, and images drawn stretched, smoothly, or as silhouettes.
// Not here: the further figures (device_context_figures.cpp), reading and writing image files.
#include "platform/device_context.h"
#include "platform/clip_region_data.h"
#include "platform/device_context_impl.h"
#include "platform/picture_memory.h"
#include "platform/qt_text.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {

namespace detail {

QColor ToQColor(uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

uint32_t FromQRgb(QRgb pixel) {
    return static_cast<uint32_t>(qRed(pixel)) | (static_cast<uint32_t>(qGreen(pixel)) << 8) |
           (static_cast<uint32_t>(qBlue(pixel)) << 16);
}

Rect Normalised(const Rect& rect) {
    return Rect{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
}

QRect InclusiveQRect(const Rect& rect, int shrink) {
    const int64_t w = rect.Width() - shrink;
    const int64_t h = rect.Height() - shrink;
    return QRect(rect.left, rect.top, static_cast<int>(std::clamp<int64_t>(w, 0, INT32_MAX)),
                 static_cast<int>(std::clamp<int64_t>(h, 0, INT32_MAX)));
}

int32_t PenWidth(const Pen& pen) { return std::max(1, pen.width); }

bool HasPen(const Pen& pen) { return pen.style != PenStyle::Null && pen.color != kNoColor; }

bool HasBrush(const Brush& brush) { return brush.color != kNoColor && brush.style != BrushStyle::Hollow; }

bool IsDashed(const Pen& pen) {
    return pen.type == PenType::Cosmetic && PenWidth(pen) == 1 && pen.style != PenStyle::Solid &&
           pen.style != PenStyle::Null;
}

std::span<const int> DashRuns(PenStyle style) {
    static constexpr int kDash[] = {18, 6};
    static constexpr int kDot[] = {3, 3};
    static constexpr int kDashDot[] = {9, 6, 3, 6};
    static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
        case PenStyle::Dash:
            return kDash;
        case PenStyle::Dot:
            return kDot;
        case PenStyle::DashDot:
            return kDashDot;
        case PenStyle::DashDotDot:
            return kDashDotDot;
        default:
            return {};
    }
}

namespace {

// The dash pattern of a geometric pen in pen widths, as Qt takes it; empty for solid.
QList<qreal> GeometricDashes(const Pen& pen) {
    const int32_t width = PenWidth(pen);
    QList<qreal> runs;
    switch (pen.style) {
        case PenStyle::Dash:
            runs = {3, 1};
            break;
        case PenStyle::Dot:
            runs = {1, 1};
            break;
        case PenStyle::DashDot:
            runs = {3, 1, 1, 1};
            break;
        case PenStyle::DashDotDot:
            runs = {3, 1, 1, 1, 1, 1};
            break;
        case PenStyle::User: {
            const int32_t count = std::clamp(pen.dashCount, 0, static_cast<int32_t>(pen.dashes.size()));
            bool any = false;
            for (int32_t i = 0; i < count; ++i) {
                runs << double(pen.dashes[static_cast<size_t>(i)]) / width;
                any = any || pen.dashes[static_cast<size_t>(i)] != 0;
            }
            // Qt wants an even count of runs; an odd list repeats as the Windows pens do.
            if (runs.size() % 2 != 0) runs << runs;
            if (!any) runs.clear();
            break;
        }
        default:
            break;
    }
    return runs;
}

}  // namespace

QPen ToQPen(const Pen& pen) {
    if (!HasPen(pen)) return QPen(Qt::NoPen);
    QPen qpen(ToQColor(pen.color));
    const int32_t width = PenWidth(pen);
    if (pen.type == PenType::Geometric) {
        qpen.setWidth(width);
        qpen.setCapStyle(pen.cap == LineCap::Flat     ? Qt::FlatCap
                         : pen.cap == LineCap::Square ? Qt::SquareCap
                                                      : Qt::RoundCap);
        qpen.setJoinStyle(pen.join == LineJoin::Miter   ? Qt::MiterJoin
                          : pen.join == LineJoin::Bevel ? Qt::BevelJoin
                                                        : Qt::RoundJoin);
        const QList<qreal> runs = GeometricDashes(pen);
        if (!runs.isEmpty()) qpen.setDashPattern(runs);
    } else if (width == 1) {
        qpen.setWidth(1);
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
        const std::span<const int> runs = DashRuns(pen.style);
        if (!runs.empty()) qpen.setDashPattern(QList<qreal>(runs.begin(), runs.end()));
    } else {
        qpen.setWidth(width);
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
    return qpen;
}

QBrush ToQBrush(const Brush& brush) {
    if (!HasBrush(brush)) return QBrush(Qt::NoBrush);
    if (brush.style != BrushStyle::Hatched) return QBrush(ToQColor(brush.color));
    // One 8 x 8 tile of the shared hatch pattern; a texture brush repeats it from the origin.
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    const QRgb ink = ToQColor(brush.color).rgba();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (HatchCovers(brush.hatch, x, y)) tile.setPixel(x, y, ink);
        }
    }
    return QBrush(tile);
}

}  // namespace detail

namespace {

using detail::DashRuns;
using detail::FromQRgb;
using detail::HasPen;
using detail::InclusiveQRect;
using detail::IsDashed;
using detail::Normalised;
using detail::PenWidth;
using detail::ToQColor;
using detail::ToQPen;
using detail::ToQString;

QFont ToQFont(const FontRecord& record) {
    QFont font;
    if (!record.faceName.IsEmpty()) font.setFamily(ToQString(record.faceName.view()));
    // Heights are kept within what a font engine takes; a negative height is the character
    // height, a positive one the cell height (ascent plus descent).
    constexpr int64_t kMaxPixels = 32767;
    if (record.height < 0) {
        font.setPixelSize(static_cast<int>(std::min<int64_t>(-int64_t{record.height}, kMaxPixels)));
    } else if (record.height > 0) {
        const int cell = static_cast<int>(std::min<int64_t>(record.height, kMaxPixels));
        font.setPixelSize(cell);
        const int measured = QFontMetrics(font).height();
        if (measured > 0 && measured != cell) {
            const double scaled = std::round(double(cell) * cell / measured);
            font.setPixelSize(static_cast<int>(std::clamp(scaled, 1.0, double(kMaxPixels))));
        }
    }
    if (record.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(record.weight, 1, 1000)));
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    if (record.quality == 3) {  // non-antialiased quality
        font.setStyleStrategy(QFont::NoAntialias);
    } else if (record.quality == 4 || record.quality == 5) {
        font.setStyleStrategy(QFont::PreferAntialias);
    }
    if (record.width > 0) {
        const int average = QFontMetrics(font).averageCharWidth();
        if (average > 0) {
            const int64_t stretch = int64_t{100} * record.width / average;
            font.setStretch(static_cast<int>(std::clamp<int64_t>(stretch, 1, 4000)));
        }
    }
    return font;
}

// Line breaks as the Windows text layout takes them: CR LF and a lone CR are breaks too.
}  // namespace

namespace detail {

QString NormaliseBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

const QFont& CurrentFont(DeviceContext::Impl& impl) {
    if (!impl.fontReady) {
        impl.font = ToQFont(impl.state.font);
        impl.fontReady = true;
    }
    return impl.font;
}

}  // namespace detail

using detail::CurrentFont;
using detail::NormaliseBreaks;
using detail::ToQtFlags;

// ---- Image.

Image::Image(int32_t width, int32_t height, uint32_t fillColor) : m_data(std::make_unique<Data>()) {
    if (width < 1 || height < 1) return;
    m_data->image = QImage(width, height, QImage::Format_RGB32);
    Fill(fillColor);
}

Image::Image(std::unique_ptr<Data> data) : m_data(data ? std::move(data) : std::make_unique<Data>()) {}

Image::~Image() = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;

bool Image::IsNull() const { return !m_data || m_data->image.isNull(); }

int32_t Image::GetWidth() const { return IsNull() ? 0 : m_data->image.width(); }

int32_t Image::GetHeight() const { return IsNull() ? 0 : m_data->image.height(); }

uint32_t Image::GetPixel(int32_t x, int32_t y) const {
    if (IsNull() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return kNoColor;
    return FromQRgb(m_data->image.pixel(x, y));
}

void Image::Fill(uint32_t color) {
    if (IsNull() || color == kNoColor) return;
    m_data->image.fill(ToQColor(color));
}

// Images with alpha are always Format_ARGB32 (not premultiplied) and opaque ones Format_RGB32,
// so that GetBits has one layout for each.
Image Image::WithAlpha(int32_t width, int32_t height) {
    Image image(0, 0);
    if (width < 1 || height < 1) return image;
    image.m_data->image = QImage(width, height, QImage::Format_ARGB32);
    if (!image.m_data->image.isNull()) image.m_data->image.fill(Qt::transparent);
    return image;
}

Image Image::Kept(int32_t width, int32_t height, uint32_t fillColor) {
    Image image(0, 0);
    if (width < 1 || height < 1) return image;
    image.m_data->image = detail::MakePicture(width, height, QImage::Format_RGB32);
    image.Fill(fillColor);
    return image;
}

bool Image::HasAlpha() const { return !IsNull() && m_data->image.hasAlphaChannel(); }

uint32_t Image::GetAlpha(int32_t x, int32_t y) const {
    if (IsNull() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return 0;
    return static_cast<uint32_t>(qAlpha(m_data->image.pixel(x, y)));
}

uint8_t* Image::GetBits() { return IsNull() ? nullptr : m_data->image.bits(); }

const uint8_t* Image::GetBits() const { return IsNull() ? nullptr : m_data->image.constBits(); }

int32_t Image::GetStride() const { return IsNull() ? 0 : static_cast<int32_t>(m_data->image.bytesPerLine()); }

Image Image::Scaled(int32_t width, int32_t height) const {
    Image scaled(0, 0);
    if (IsNull() || width < 1 || height < 1) return scaled;
    const QImage::Format format = HasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage resized = m_data->image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.m_data->image = resized.convertToFormat(format);
    return scaled;
}

// ---- GUI session.

namespace {
int g_argc = 1;
char g_appName[] = "trellane-browser";
char* g_argv[] = {g_appName, nullptr};
QGuiApplication* g_ownedApp = nullptr;
}  // namespace

GuiSession::GuiSession() {
    if (QCoreApplication::instance() != nullptr) return;
    g_ownedApp = new QGuiApplication(g_argc, g_argv);
    m_owned = true;
}

GuiSession::~GuiSession() {
    if (!m_owned) return;
    delete g_ownedApp;
    g_ownedApp = nullptr;
}

bool GuiSession::IsActive() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// ---- Device context: state.

DeviceContext::DeviceContext(Image& image) : m_impl(std::make_unique<Impl>()) {
    if (image.IsNull()) return;
    if (!m_impl->painter.begin(&image.m_data->image)) return;
    m_impl->painter.setRenderHint(QPainter::Antialiasing, false);
    m_impl->painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_impl->target = &image.m_data->image;
    m_impl->width = image.GetWidth();
    m_impl->height = image.GetHeight();
}

DeviceContext::~DeviceContext() {
    if (m_impl->painter.isActive()) m_impl->painter.end();
}

bool DeviceContext::IsValid() const { return m_impl->painter.isActive(); }

Pen DeviceContext::SelectPen(const Pen& pen) { return std::exchange(m_impl->state.pen, pen); }

Brush DeviceContext::SelectBrush(const Brush& brush) { return std::exchange(m_impl->state.brush, brush); }

FontRecord DeviceContext::SelectFont(const FontRecord& font) {
    m_impl->fontReady = false;
    return std::exchange(m_impl->state.font, font);
}

uint32_t DeviceContext::SetTextColor(uint32_t color) { return std::exchange(m_impl->state.textColor, color); }

uint32_t DeviceContext::SetBkColor(uint32_t color) { return std::exchange(m_impl->state.bkColor, color); }

BackgroundMode DeviceContext::SetBkMode(BackgroundMode mode) { return std::exchange(m_impl->state.bkMode, mode); }

namespace {

void ApplyClip(QPainter& painter, const DeviceContext::Impl& impl) {
    if (!painter.isActive()) return;
    if (!impl.state.clipped) {
        painter.setClipping(false);
        return;
    }
    // An empty clip is kept as a rectangle outside the target, so nothing is drawn.
    if (impl.state.clip.isEmpty()) {
        painter.setClipRect(QRect(-2, -2, 1, 1));
    } else {
        painter.setClipRegion(impl.state.clip);
    }
}

QRegion RegionOfRect(const Rect& rect) {
    if (rect.IsEmpty()) return QRegion();
    return QRegion(QRect(rect.left, rect.top, static_cast<int>(std::min<int64_t>(rect.Width(), INT32_MAX)),
                         static_cast<int>(std::min<int64_t>(rect.Height(), INT32_MAX))));
}

}  // namespace

void DeviceContext::SetClipRect(const Rect& rect) {
    m_impl->state.clipped = true;
    m_impl->state.clip = RegionOfRect(rect);
    ApplyClip(m_impl->painter, *m_impl);
}

void DeviceContext::IntersectClipRect(const Rect& rect) { IntersectClipRegion(ClipRegion::FromRect(rect)); }

void DeviceContext::ClearClip() {
    m_impl->state.clipped = false;
    m_impl->state.clip = QRegion();
    ApplyClip(m_impl->painter, *m_impl);
}

void DeviceContext::SelectClipRegion(const ClipRegion& region) {
    m_impl->state.clipped = true;
    m_impl->state.clip = region.GetData().region;
    ApplyClip(m_impl->painter, *m_impl);
}

void DeviceContext::IntersectClipRegion(const ClipRegion& region) {
    Impl::State& state = m_impl->state;
    const QRegion current = state.clipped ? state.clip : QRegion(0, 0, m_impl->width, m_impl->height);
    state.clipped = true;
    state.clip = current.intersected(region.GetData().region);
    ApplyClip(m_impl->painter, *m_impl);
}

ClipRegion DeviceContext::GetClipRegion() const {
    ClipRegion region;
    if (!IsValid()) return region;
    const Impl::State& state = m_impl->state;
    const QRegion whole(0, 0, m_impl->width, m_impl->height);
    ClipRegion::Data& data = const_cast<ClipRegion::Data&>(region.GetData());
    data.region = state.clipped ? state.clip.intersected(whole) : whole;
    return region;
}

PolyFillMode DeviceContext::SetPolyFillMode(PolyFillMode mode) { return std::exchange(m_impl->state.fillMode, mode); }

uint32_t DeviceContext::SetTextAlign(uint32_t align) { return std::exchange(m_impl->state.textAlign, align); }

void DeviceContext::Save() { m_impl->saved.push_back(m_impl->state); }

void DeviceContext::Restore() {
    if (m_impl->saved.empty()) return;
    const bool fontChanged = !(m_impl->saved.back().font == m_impl->state.font);
    m_impl->state = std::move(m_impl->saved.back());
    m_impl->saved.pop_back();
    if (fontChanged) m_impl->fontReady = false;
    ApplyClip(m_impl->painter, *m_impl);
}

// ---- Drawing.

namespace {

// Paints the pixels x0 to x1 - 1 and y0 to y1 - 1, cut to the target first so that wide pens
// and far coordinates cannot overflow.
void FillArea(QPainter& painter, int32_t width, int32_t height, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
              const QColor& color) {
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min<int64_t>(x1, width);
    y1 = std::min<int64_t>(y1, height);
    if (x1 <= x0 || y1 <= y0) return;
    painter.fillRect(
        QRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)), color);
}

// The pixels of a one-pixel line from one point towards the other, which is left out, walked
// from the starting point (Qt would walk it from its left end and leave out the wrong end).
// Only the steps that fall inside the target are visited.
void AddThinLine(QPolygon& pixels, Point from, Point to, PenStyle style, int32_t width, int32_t height) {
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
    if (major == 0) return;
    const int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    const int64_t majorStart = xMajor ? from.x : from.y;
    const int64_t minorStart = xMajor ? from.y : from.x;
    const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t majorLimit = xMajor ? width : height;
    // Steps i whose major coordinate lies in [0, majorLimit).
    int64_t first = 0;
    int64_t last = major - 1;
    if (majorSign > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorLimit - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorLimit - 1));
        last = std::min(last, majorStart);
    }
    const std::span<const int> runs = DashRuns(style);
    int64_t period = 0;
    for (int run : runs) period += run;
    // The minor coordinate is rounded to the nearest, as a Bresenham walk gives it:
    // (2 i minor + major) / (2 major), carried from step to step as a quotient and a remainder.
    const int64_t denominator = 2 * major;
    const __int128 start = static_cast<__int128>(2) * first * minor + major;
    int64_t quotient = static_cast<int64_t>(start / denominator);
    int64_t remainder = static_cast<int64_t>(start % denominator);
    for (int64_t i = first; i <= last; ++i, remainder += 2 * minor) {
        if (remainder >= denominator) {
            remainder -= denominator;
            ++quotient;
        }
        if (period > 0) {
            int64_t phase = i % period;
            bool on = true;
            for (int run : runs) {
                if (phase < run) break;
                phase -= run;
                on = !on;
            }
            if (!on) continue;
        }
        const int64_t majorAt = majorStart + majorSign * i;
        const int64_t minorAt = minorStart + minorSign * quotient;
        const int64_t x = xMajor ? majorAt : minorAt;
        const int64_t y = xMajor ? minorAt : majorAt;
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        pixels << QPoint(static_cast<int>(x), static_cast<int>(y));
    }
}

// As FillArea with a brush: a hatch paints its gaps in the background colour when opaque.
void FillBrushArea(DeviceContext::Impl& impl, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Brush& brush) {
    QPainter& painter = impl.painter;
    if (brush.style != BrushStyle::Hatched) {
        FillArea(painter, impl.width, impl.height, x0, y0, x1, y1, ToQColor(brush.color));
        return;
    }
    if (impl.state.bkMode == BackgroundMode::Opaque && impl.state.bkColor != kNoColor) {
        FillArea(painter, impl.width, impl.height, x0, y0, x1, y1, ToQColor(impl.state.bkColor));
    }
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min<int64_t>(x1, impl.width);
    y1 = std::min<int64_t>(y1, impl.height);
    if (x1 <= x0 || y1 <= y0) return;
    painter.fillRect(
        QRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)),
        detail::ToQBrush(brush));
}

// Runs of neighbouring pixels along a row or a column are filled as one rectangle each, which
// sets the same pixels as drawing them one by one (identity transform, no anti-aliasing); the
// rest go as points.
void DrawPixels(QPainter& painter, const QPolygon& pixels, uint32_t color) {
    if (pixels.isEmpty()) return;
    const QColor qcolor = ToQColor(color);
    QPen pen(qcolor);
    pen.setWidth(1);
    painter.setPen(pen);
    if (!painter.transform().isIdentity() || painter.testRenderHint(QPainter::Antialiasing)) {
        painter.drawPoints(pixels);
        return;
    }
    QPolygon singles;
    const qsizetype n = pixels.size();
    qsizetype i = 0;
    while (i < n) {
        const QPoint first = pixels[i];
        qsizetype j = i + 1;
        const bool row = j < n && pixels[j].y() == first.y() && std::abs(pixels[j].x() - first.x()) == 1;
        const bool column = !row && j < n && pixels[j].x() == first.x() && std::abs(pixels[j].y() - first.y()) == 1;
        if (row || column) {
            const QPoint step = pixels[j] - first;
            while (j < n && pixels[j] - pixels[j - 1] == step) ++j;
            const QPoint last = pixels[j - 1];
            painter.fillRect(QRect(QPoint(std::min(first.x(), last.x()), std::min(first.y(), last.y())),
                                   QPoint(std::max(first.x(), last.x()), std::max(first.y(), last.y()))),
                             qcolor);
        } else {
            singles << first;
        }
        i = j;
    }
    if (!singles.isEmpty()) painter.drawPoints(singles);
}

}  // namespace

namespace detail {

void ThinPolyline(DeviceContext::Impl& impl, std::span<const Point> points, bool closed) {
    const Pen& pen = impl.state.pen;
    QPolygon pixels;
    for (size_t i = 1; i < points.size(); ++i) {
        AddThinLine(pixels, points[i - 1], points[i], pen.style, impl.width, impl.height);
    }
    if (closed && points.size() > 2)
        AddThinLine(pixels, points.back(), points.front(), pen.style, impl.width, impl.height);
    DrawPixels(impl.painter, pixels, pen.color);
}

}  // namespace detail

void DeviceContext::Rectangle(const Rect& rect) {
    if (!IsValid()) return;
    const Rect r = Normalised(rect);
    if (r.IsEmpty()) return;
    QPainter& painter = m_impl->painter;
    const Impl::State& state = m_impl->state;
    const int64_t xl = r.left;
    const int64_t xr = int64_t{r.right} - 1;
    const int64_t yt = r.top;
    const int64_t yb = int64_t{r.bottom} - 1;
    if (detail::HasBrush(state.brush)) FillBrushArea(*m_impl, xl, yt, xr, yb, state.brush);
    if (!HasPen(state.pen)) return;
    if (state.pen.type == PenType::Geometric) {
        painter.setPen(ToQPen(state.pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(InclusiveQRect(r, 1));
        return;
    }
    if (IsDashed(state.pen)) {
        // Walked round from the top left corner, each corner visited once.
        const Point corners[] = {{r.left, r.top},
                                 {r.right - 1, r.top},
                                 {r.right - 1, r.bottom - 1},
                                 {r.left, r.bottom - 1},
                                 {r.left, r.top}};
        QPolygon pixels;
        for (size_t i = 1; i < std::size(corners); ++i) {
            AddThinLine(pixels, corners[i - 1], corners[i], state.pen.style, m_impl->width, m_impl->height);
        }
        if (r.Width() == 1 && r.Height() == 1) pixels << QPoint(r.left, r.top);
        DrawPixels(painter, pixels, state.pen.color);
        return;
    }
    // Four bands, each a pen's width across and centred on its edge's pixels.
    const int64_t w = PenWidth(state.pen);
    const int64_t o = w / 2;
    const QColor color = ToQColor(state.pen.color);
    const int32_t width = m_impl->width;
    const int32_t height = m_impl->height;
    FillArea(painter, width, height, xl - o, yt - o, xr - o + w, yt - o + w, color);
    FillArea(painter, width, height, xl - o, yb - o, xr - o + w, yb - o + w, color);
    FillArea(painter, width, height, xl - o, yt - o, xl - o + w, yb - o + w, color);
    FillArea(painter, width, height, xr - o, yt - o, xr - o + w, yb - o + w, color);
}

void DeviceContext::FillRect(const Rect& rect, uint32_t color) {
    if (!IsValid() || color == kNoColor || rect.IsEmpty()) return;
    FillArea(m_impl->painter, m_impl->width, m_impl->height, rect.left, rect.top, rect.right, rect.bottom,
             ToQColor(color));
}

void DeviceContext::FillRect(const Rect& rect, const Brush& brush) {
    if (!IsValid() || !detail::HasBrush(brush) || rect.IsEmpty()) return;
    FillBrushArea(*m_impl, rect.left, rect.top, rect.right, rect.bottom, brush);
}

void DeviceContext::MoveTo(int32_t x, int32_t y) { m_impl->state.position = Point{x, y}; }

void DeviceContext::LineTo(int32_t x, int32_t y) {
    const Point from = std::exchange(m_impl->state.position, Point{x, y});
    const Pen& pen = m_impl->state.pen;
    if (!IsValid() || !HasPen(pen) || from == Point{x, y}) return;
    if (pen.type == PenType::Cosmetic && PenWidth(pen) == 1) {
        QPolygon pixels;
        AddThinLine(pixels, from, Point{x, y}, pen.style, m_impl->width, m_impl->height);
        DrawPixels(m_impl->painter, pixels, pen.color);
        return;
    }
    m_impl->painter.setPen(ToQPen(pen));
    m_impl->painter.drawLine(QPoint(from.x, from.y), QPoint(x, y));
}

void DeviceContext::Polyline(std::span<const Point> points) {
    const Pen& pen = m_impl->state.pen;
    if (!IsValid() || points.size() < 2 || !HasPen(pen)) return;
    if (pen.type == PenType::Cosmetic && PenWidth(pen) == 1) {
        QPolygon pixels;
        for (size_t i = 1; i < points.size(); ++i) {
            AddThinLine(pixels, points[i - 1], points[i], pen.style, m_impl->width, m_impl->height);
        }
        DrawPixels(m_impl->painter, pixels, pen.color);
        return;
    }
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& point : points) polygon << QPoint(point.x, point.y);
    m_impl->painter.setPen(ToQPen(pen));
    m_impl->painter.setBrush(Qt::NoBrush);
    m_impl->painter.drawPolyline(polygon);
}

void DeviceContext::Ellipse(const Rect& rect) {
    if (!IsValid()) return;
    const Rect r = Normalised(rect);
    if (r.IsEmpty()) return;
    QPainter& painter = m_impl->painter;
    const Impl::State& state = m_impl->state;
    const bool hasPen = HasPen(state.pen);
    if (detail::HasBrush(state.brush)) {
        QPainterPath path;
        path.addEllipse(QRectF(InclusiveQRect(r, hasPen ? 1 : 2)));
        detail::FillPath(*m_impl, path);
    }
    if (!hasPen) return;
    painter.setPen(ToQPen(state.pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(InclusiveQRect(r, 1));
}

void DeviceContext::DrawFocusRect(const Rect& rect) {
    if (!IsValid() || rect.IsEmpty()) return;
    const int64_t xl = rect.left;
    const int64_t xr = int64_t{rect.right} - 1;
    const int64_t yt = rect.top;
    const int64_t yb = int64_t{rect.bottom} - 1;
    QPolygon dots;
    const auto add = [&](int64_t x, int64_t y) {
        if (x < 0 || y < 0 || x >= m_impl->width || y >= m_impl->height || ((x + y) & 1) != 0) return;
        dots << QPoint(static_cast<int>(x), static_cast<int>(y));
    };
    // Only the part inside the target is walked; every frame pixel is visited once.
    const int64_t x0 = std::max<int64_t>(xl, 0);
    const int64_t x1 = std::min<int64_t>(xr, m_impl->width - 1);
    for (int64_t x = x0; x <= x1; ++x) {
        add(x, yt);
        if (yb != yt) add(x, yb);
    }
    const int64_t y0 = std::max<int64_t>(yt + 1, 0);
    const int64_t y1 = std::min<int64_t>(yb - 1, m_impl->height - 1);
    for (int64_t y = y0; y <= y1; ++y) {
        add(xl, y);
        if (xr != xl) add(xr, y);
    }
    if (dots.isEmpty()) return;
    QPainter& painter = m_impl->painter;
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawPoints(dots);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void DeviceContext::InvertRect(const Rect& rect) {
    if (!IsValid() || rect.IsEmpty()) return;
    QPainter& painter = m_impl->painter;
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)), Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

namespace detail {

int ToQtFlags(uint32_t format) {
    int flags = 0;
    if (format & TextFormat::kRight) {
        flags |= Qt::AlignRight;
    } else if (format & TextFormat::kCenter) {
        flags |= Qt::AlignHCenter;
    } else {
        flags |= Qt::AlignLeft;
    }
    const bool singleLine = (format & TextFormat::kSingleLine) != 0;
    // The vertical placement applies to a single line only, as there.
    if (singleLine && (format & TextFormat::kBottom)) {
        flags |= Qt::AlignBottom;
    } else if (singleLine && (format & TextFormat::kVCenter)) {
        flags |= Qt::AlignVCenter;
    } else {
        flags |= Qt::AlignTop;
    }
    if (singleLine) {
        flags |= Qt::TextSingleLine;
    } else if (format & TextFormat::kWordBreak) {
        flags |= Qt::TextWordWrap;
    }
    if (!(format & TextFormat::kNoPrefix)) flags |= Qt::TextShowMnemonic;
    if (format & TextFormat::kNoClip) flags |= Qt::TextDontClip;
    return flags;
}

}  // namespace detail

namespace {

// Lines wider than the width end in an ellipsis; lines broken at words are left alone.
QString Elide(const QString& text, const QFontMetrics& metrics, int width, uint32_t format) {
    const int mnemonic = (format & TextFormat::kNoPrefix) ? 0 : int(Qt::TextShowMnemonic);
    if (format & TextFormat::kSingleLine) return metrics.elidedText(text, Qt::ElideRight, width, mnemonic);
    if (format & TextFormat::kWordBreak) return text;
    QStringList lines = text.split(QChar(u'\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width, mnemonic);
    return lines.join(QChar(u'\n'));
}

}  // namespace

int32_t DeviceContext::DrawText(std::u16string_view text, Rect& rect, uint32_t format) {
    if (text.empty() || !GuiSession::IsActive()) return 0;
    const QFont& font = CurrentFont(*m_impl);
    const QFontMetrics metrics(font);
    QString qtext = NormaliseBreaks(ToQString(text));
    const int flags = ToQtFlags(format);
    const int width = static_cast<int>(std::clamp<int64_t>(rect.Width(), 0, INT32_MAX / 2));
    const int height = static_cast<int>(std::clamp<int64_t>(rect.Height(), 0, INT32_MAX / 2));

    if (format & TextFormat::kCalcRect) {
        // Measured from the rectangle's left and top: broken at its width with word breaks,
        // else as wide as the longest line.
        const bool wrap = (flags & Qt::TextWordWrap) != 0;
        const int layoutWidth = wrap ? width : INT32_MAX / 4;
        const int measureFlags =
            (flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft | Qt::AlignTop;
        const QRect bounds = metrics.boundingRect(QRect(0, 0, layoutWidth, INT32_MAX / 4), measureFlags, qtext);
        rect.right = static_cast<int32_t>(std::min<int64_t>(int64_t{rect.left} + bounds.width(), INT32_MAX));
        rect.bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{rect.top} + bounds.height(), INT32_MAX));
        return bounds.height();
    }

    if (!IsValid()) return 0;
    if (format & TextFormat::kEndEllipsis) qtext = Elide(qtext, metrics, width, format);
    QPainter& painter = m_impl->painter;
    const Impl::State& state = m_impl->state;
    painter.setFont(font);
    const QRect box(rect.left, rect.top, width, height);
    const QRect bounds = painter.boundingRect(box, flags, qtext);
    if (state.textColor != kNoColor) {
        if (state.bkMode == BackgroundMode::Opaque && state.bkColor != kNoColor) {
            const QRect back = (format & TextFormat::kNoClip) ? bounds : bounds.intersected(box);
            painter.fillRect(back, ToQColor(state.bkColor));
        }
        painter.setPen(ToQColor(state.textColor));
        painter.drawText(box, flags, qtext);
    }
    const bool placed = (format & TextFormat::kSingleLine) && (format & (TextFormat::kVCenter | TextFormat::kBottom));
    // A centred or bottom line reports where its bottom lies below the rectangle's top.
    return placed ? static_cast<int32_t>(bounds.bottom() + 1 - rect.top) : bounds.height();
}

Size DeviceContext::GetTextExtent(std::u16string_view text) {
    if (!GuiSession::IsActive()) return Size{};
    const QFontMetrics metrics(CurrentFont(*m_impl));
    // Measured as DrawText lays a line out, so that both agree to the pixel.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, INT32_MAX / 4, INT32_MAX / 4),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(text));
    return Size{text.empty() ? 0 : bounds.width(), metrics.height()};
}

int32_t DeviceContext::GetAverageCharWidth() {
    if (!GuiSession::IsActive()) return 0;
    return QFontMetrics(CurrentFont(*m_impl)).averageCharWidth();
}

void DeviceContext::DrawImage(const Image& image, const Rect& rect, uint32_t silhouetteColor) {
    if (!IsValid() || image.IsNull() || rect.IsEmpty()) return;
    QPainter& painter = m_impl->painter;
    const QRectF target(rect.left, rect.top, static_cast<qreal>(rect.Width()), static_cast<qreal>(rect.Height()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (silhouetteColor == kNoColor) {
        painter.drawImage(target, image.m_data->image);
    } else {
        // Every pixel takes the colour and keeps its alpha: the colour painted "source in" a
        // premultiplied copy.
        QImage silhouette = image.m_data->image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&silhouette);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(silhouette.rect(), ToQColor(silhouetteColor));
        tint.end();
        painter.drawImage(target, silhouette);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void DeviceContext::BitBlt(const Rect& target, const Image& image, Point sourceTopLeft) {
    if (!IsValid() || image.IsNull() || target.IsEmpty()) return;
    QPainter& painter = m_impl->painter;
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(
        QPoint(target.left, target.top), image.m_data->image,
        QRect(sourceTopLeft.x, sourceTopLeft.y, static_cast<int>(target.Width()), static_cast<int>(target.Height())));
    painter.setCompositionMode(mode);
}

}  // namespace platform
