// The device context's further figures: polygons by fill mode, round rectangles, arcs, pies
// and chords from radial points, pixels, turned text, parts of images with a constant alpha,
// and the few anti-aliased figures drawn in the smooth vector coordinates.
// Not here: state, frames, lines and text layout (device_context.cpp).
#include "platform/device_context.h"
#include "platform/device_context_impl.h"
#include "platform/qt_text.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

using detail::HasBrush;
using detail::HasPen;
using detail::InclusiveQRect;
using detail::Normalised;
using detail::ToQColor;
using detail::ToQPen;

namespace detail {

void FillPath(DeviceContext::Impl& impl, const QPainterPath& path) {
    const DeviceContext::Impl::State& state = impl.state;
    if (!HasBrush(state.brush)) return;
    QPainter& painter = impl.painter;
    painter.setPen(Qt::NoPen);
    if (state.brush.style == BrushStyle::Hatched && state.bkMode == BackgroundMode::Opaque &&
        state.bkColor != kNoColor) {
        painter.setBrush(ToQColor(state.bkColor));
        painter.drawPath(path);
    }
    painter.setBrush(ToQBrush(state.brush));
    painter.drawPath(path);
}

}  // namespace detail

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Strokes the path with the selected pen, unfilled.
void StrokePath(DeviceContext::Impl& impl, const QPainterPath& path) {
    if (!HasPen(impl.state.pen)) return;
    impl.painter.setPen(ToQPen(impl.state.pen));
    impl.painter.setBrush(Qt::NoBrush);
    impl.painter.drawPath(path);
}

// The parametric angle (degrees, counter-clockwise) at which Qt's arcs of an ellipse with the
// half axes meet the ray at the angle theta (radians, counter-clockwise).
double ParametricAngle(double theta, double rx, double ry) {
    return std::atan2(std::sin(theta) * rx, std::cos(theta) * ry) * kDegrees;
}

struct ArcSpan {
    double start = 0.0;  // Qt degrees
    double sweep = 360.0;
};

// The counter-clockwise span of the box's ellipse from the ray through the first point to the ray
// through the second; the whole ellipse when the rays agree.
ArcSpan RadialSpan(const QRectF& box, Point first, Point second) {
    const QPointF c = box.center();
    const double rx = box.width() / 2.0, ry = box.height() / 2.0;
    const double t1 = ParametricAngle(std::atan2(c.y() - first.y, first.x - c.x()), rx, ry);
    const double t2 = ParametricAngle(std::atan2(c.y() - second.y, second.x - c.x()), rx, ry);
    double sweep = std::fmod(t2 - t1 + 720.0, 360.0);
    if (sweep <= 1e-9) sweep = 360.0;
    return ArcSpan{t1, sweep};
}

enum class RadialFigure { Arc, Pie, Chord };

void DrawRadial(DeviceContext::Impl& impl, const Rect& rect, Point first, Point second, RadialFigure figure) {
    const Rect r = Normalised(rect);
    if (r.IsEmpty()) return;
    const bool hasPen = HasPen(impl.state.pen);
    const auto build = [&](const QRectF& box) {
        const ArcSpan span = RadialSpan(box, first, second);
        QPainterPath path;
        if (figure == RadialFigure::Pie) {
            path.moveTo(box.center());
            path.arcTo(box, span.start, span.sweep);
            path.closeSubpath();
        } else {
            path.arcMoveTo(box, span.start);
            path.arcTo(box, span.start, span.sweep);
            if (figure == RadialFigure::Chord) path.closeSubpath();
        }
        return path;
    };
    if (figure != RadialFigure::Arc && HasBrush(impl.state.brush)) {
        detail::FillPath(impl, build(QRectF(InclusiveQRect(r, hasPen ? 1 : 2))));
    }
    StrokePath(impl, build(QRectF(InclusiveQRect(r, 1))));
}

}  // namespace

void DeviceContext::Polygon(std::span<const Point> points) {
    if (!IsValid() || points.size() < 2) return;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points) polygon << QPointF(p.x, p.y);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    path.setFillRule(m_impl->state.fillMode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    detail::FillPath(*m_impl, path);
    const Pen& pen = m_impl->state.pen;
    if (!HasPen(pen)) return;
    if (pen.type == PenType::Cosmetic && detail::PenWidth(pen) == 1) {
        detail::ThinPolyline(*m_impl, points, true);
        return;
    }
    StrokePath(*m_impl, path);
}

void DeviceContext::RoundRect(const Rect& rect, int32_t ellipseWidth, int32_t ellipseHeight) {
    if (!IsValid()) return;
    const Rect r = Normalised(rect);
    if (r.IsEmpty()) return;
    if (ellipseWidth < 2 || ellipseHeight < 2) {
        Rectangle(r);
        return;
    }
    const bool hasPen = HasPen(m_impl->state.pen);
    const auto build = [&](int shrink) {
        const QRectF box(InclusiveQRect(r, shrink));
        const double rx = std::min<double>(ellipseWidth, box.width()) / 2.0;
        const double ry = std::min<double>(ellipseHeight, box.height()) / 2.0;
        QPainterPath path;
        path.addRoundedRect(box, rx, ry);
        return path;
    };
    detail::FillPath(*m_impl, build(hasPen ? 1 : 2));
    StrokePath(*m_impl, build(1));
}

void DeviceContext::Arc(const Rect& box, Point first, Point second) {
    if (IsValid()) DrawRadial(*m_impl, box, first, second, RadialFigure::Arc);
}

void DeviceContext::Pie(const Rect& box, Point first, Point second) {
    if (IsValid()) DrawRadial(*m_impl, box, first, second, RadialFigure::Pie);
}

void DeviceContext::Chord(const Rect& box, Point first, Point second) {
    if (IsValid()) DrawRadial(*m_impl, box, first, second, RadialFigure::Chord);
}

uint32_t DeviceContext::SetPixel(int32_t x, int32_t y, uint32_t color) {
    if (!IsValid() || color == kNoColor || x < 0 || y < 0 || x >= m_impl->width || y >= m_impl->height) {
        return kNoColor;
    }
    if (m_impl->state.clipped && !m_impl->state.clip.contains(QPoint(x, y))) return kNoColor;
    m_impl->painter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
    return color & 0x00FFFFFF;
}

uint32_t DeviceContext::GetPixel(int32_t x, int32_t y) const {
    if (!IsValid() || x < 0 || y < 0 || x >= m_impl->width || y >= m_impl->height) return kNoColor;
    return detail::FromQRgb(m_impl->target->pixel(x, y));
}

void DeviceContext::TextOut(int32_t x, int32_t y, std::u16string_view text) {
    if (!IsValid() || text.empty() || !GuiSession::IsActive()) return;
    const Impl::State& state = m_impl->state;
    if (state.textColor == kNoColor) return;
    const QFont& font = detail::CurrentFont(*m_impl);
    const QFontMetrics metrics(font);
    const QString qtext = detail::ToQString(text);
    const int width = metrics.horizontalAdvance(qtext);
    const uint32_t align = state.textAlign;
    double dx = 0.0;
    if ((align & TextAlign::kCenter) == TextAlign::kCenter) {
        dx = -width / 2.0;
    } else if (align & TextAlign::kRight) {
        dx = -width;
    }
    // The baseline's offset from the point: below it for a top point, above for a bottom one.
    double baseline = metrics.ascent();
    if ((align & TextAlign::kBaseline) == TextAlign::kBaseline) {
        baseline = 0.0;
    } else if (align & TextAlign::kBottom) {
        baseline = -metrics.descent();
    }
    QPainter& painter = m_impl->painter;
    painter.save();
    painter.translate(x, y);
    painter.rotate(-state.font.escapement / 10.0);
    painter.setFont(font);
    if (state.bkMode == BackgroundMode::Opaque && state.bkColor != kNoColor) {
        painter.fillRect(QRectF(dx, baseline - metrics.ascent(), width, metrics.height()), ToQColor(state.bkColor));
    }
    painter.setPen(ToQColor(state.textColor));
    painter.drawText(QPointF(dx, baseline), qtext);
    painter.restore();
}

void DeviceContext::DrawImagePart(const Image& image, const Rect& target, const Rect& source, uint32_t alpha) {
    if (!IsValid() || image.IsNull() || target.IsEmpty() || alpha == 0) return;
    const Rect cut{std::max(source.left, 0), std::max(source.top, 0), std::min(source.right, image.GetWidth()),
                   std::min(source.bottom, image.GetHeight())};
    if (cut.IsEmpty()) return;
    QPainter& painter = m_impl->painter;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setOpacity(std::min<uint32_t>(alpha, 255) / 255.0);
    painter.drawImage(QRectF(target.left, target.top, double(target.Width()), double(target.Height())),
                      image.m_data->image, QRectF(cut.left, cut.top, double(cut.Width()), double(cut.Height())));
    painter.restore();
}

// ---- Anti-aliased figures.

namespace {

// Sets the painter up for the smooth coordinates for one figure; undone when it ends.
class SmoothScope {
public:
    explicit SmoothScope(QPainter& painter) : m_painter(painter) {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        // An integer coordinate is a pixel's centre; hatch tiles stay on the target's grid.
        m_painter.translate(0.5, 0.5);
        m_painter.setBrushOrigin(QPointF(-0.5, -0.5));
    }
    ~SmoothScope() { m_painter.restore(); }
    SmoothScope(const SmoothScope&) = delete;
    SmoothScope& operator=(const SmoothScope&) = delete;

private:
    QPainter& m_painter;
};

QPen SmoothPen(const Pen& pen) {
    Pen geometric = pen;
    geometric.type = PenType::Geometric;
    return ToQPen(geometric);
}

void SmoothStroke(DeviceContext::Impl& impl, const QPainterPath& path) {
    if (!HasPen(impl.state.pen)) return;
    impl.painter.setPen(SmoothPen(impl.state.pen));
    impl.painter.setBrush(Qt::NoBrush);
    impl.painter.drawPath(path);
}

}  // namespace

void DeviceContext::SmoothEllipse(double x, double y, double width, double height) {
    if (!IsValid() || !(width > 0.0) || !(height > 0.0)) return;
    SmoothScope scope(m_impl->painter);
    QPainterPath path;
    path.addEllipse(QRectF(x, y, width, height));
    detail::FillPath(*m_impl, path);
    SmoothStroke(*m_impl, path);
}

void DeviceContext::SmoothArc(double x, double y, double width, double height, double startAngle, double sweepAngle) {
    if (!IsValid() || !(width > 0.0) || !(height > 0.0) || sweepAngle == 0.0) return;
    const double rx = width / 2.0, ry = height / 2.0;
    // Screen angles turn clockwise; Qt's turn counter-clockwise on parametric angles.
    const double t1 = ParametricAngle(-startAngle / kDegrees, rx, ry);
    double sweep = -std::clamp(sweepAngle, -360.0, 360.0);
    if (std::abs(sweep) < 360.0) {
        const double t2 = ParametricAngle(-(startAngle + sweepAngle) / kDegrees, rx, ry);
        double d = std::fmod(t2 - t1, 360.0);
        if (sweep > 0.0 && d <= 0.0) d += 360.0;
        if (sweep < 0.0 && d >= 0.0) d -= 360.0;
        sweep = d;
    }
    SmoothScope scope(m_impl->painter);
    QPainterPath path;
    const QRectF box(x, y, width, height);
    path.arcMoveTo(box, t1);
    path.arcTo(box, t1, sweep);
    SmoothStroke(*m_impl, path);
}

void DeviceContext::SmoothPolyline(std::span<const PointD> points) {
    if (!IsValid() || points.size() < 2) return;
    SmoothScope scope(m_impl->painter);
    QPainterPath path;
    path.moveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
    SmoothStroke(*m_impl, path);
}

void DeviceContext::SmoothPolygon(std::span<const PointD> points) {
    if (!IsValid() || points.size() < 2) return;
    SmoothScope scope(m_impl->painter);
    QPolygonF polygon;
    for (const PointD& p : points) polygon << QPointF(p.x, p.y);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    path.setFillRule(m_impl->state.fillMode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    detail::FillPath(*m_impl, path);
    SmoothStroke(*m_impl, path);
}

}  // namespace platform
