// Regions over QRegion: rectangles, ellipses and polygons turned into pixel rectangles once,
// combined by the region operations.
#include "platform/clip_region.h"
#include "platform/clip_region_data.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

namespace platform {

ClipRegion::ClipRegion() : m_data(std::make_unique<Data>()) {}
ClipRegion::~ClipRegion() = default;
ClipRegion::ClipRegion(const ClipRegion& other) : m_data(std::make_unique<Data>(*other.m_data)) {}
ClipRegion& ClipRegion::operator=(const ClipRegion& other) {
    if (this != &other) *m_data = *other.m_data;
    return *this;
}
ClipRegion::ClipRegion(ClipRegion&& other) noexcept : m_data(std::make_unique<Data>()) {
    std::swap(m_data, other.m_data);
}
ClipRegion& ClipRegion::operator=(ClipRegion&& other) noexcept {
    std::swap(m_data, other.m_data);
    return *this;
}

namespace {

QRect ToQRect(const Rect& rect) {
    const int64_t w = std::clamp<int64_t>(rect.Width(), 0, INT32_MAX / 2);
    const int64_t h = std::clamp<int64_t>(rect.Height(), 0, INT32_MAX / 2);
    return QRect(rect.left, rect.top, static_cast<int>(w), static_cast<int>(h));
}

// The pixels whose centres lie inside the path.
QRegion RegionOfPath(const QPainterPath& path, Qt::FillRule rule) {
    QPainterPath filled = path;
    filled.setFillRule(rule);
    // QRegion(QPolygon) takes pixel corners; a half-pixel shift makes it a pixel-centre test.
    const QPolygonF outline = filled.toFillPolygon().translated(-0.5, -0.5);
    return QRegion(outline.toPolygon(), rule);
}

}  // namespace

ClipRegion ClipRegion::FromRect(const Rect& rect) {
    ClipRegion region;
    if (!rect.IsEmpty()) region.m_data->region = QRegion(ToQRect(rect));
    return region;
}

ClipRegion ClipRegion::FromEllipse(const Rect& rect) {
    ClipRegion region;
    if (rect.IsEmpty()) return region;
    QPainterPath path;
    path.addEllipse(QRectF(ToQRect(rect)));
    region.m_data->region = RegionOfPath(path, Qt::WindingFill);
    return region;
}

ClipRegion ClipRegion::FromRoundRect(const Rect& rect, int32_t ellipseWidth, int32_t ellipseHeight) {
    ClipRegion region;
    if (rect.IsEmpty()) return region;
    const double rx = std::clamp<double>(ellipseWidth, 0.0, double(rect.Width())) / 2.0;
    const double ry = std::clamp<double>(ellipseHeight, 0.0, double(rect.Height())) / 2.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(ToQRect(rect)), rx, ry);
    region.m_data->region = RegionOfPath(path, Qt::WindingFill);
    return region;
}

ClipRegion ClipRegion::FromPolygon(std::span<const Point> points, PolyFillMode mode) {
    ClipRegion region;
    if (points.size() < 3) return region;
    QPolygon polygon;
    for (const Point& p : points) polygon << QPoint(p.x, p.y);
    region.m_data->region = QRegion(polygon, mode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    return region;
}

ClipRegion& ClipRegion::Combine(const ClipRegion& other, RegionOp op) {
    QRegion& r = m_data->region;
    const QRegion& o = other.m_data->region;
    switch (op) {
        case RegionOp::And:
            r = r.intersected(o);
            break;
        case RegionOp::Or:
            r = r.united(o);
            break;
        case RegionOp::Xor:
            r = r.xored(o);
            break;
        case RegionOp::Diff:
            r = r.subtracted(o);
            break;
        case RegionOp::Copy:
            r = o;
            break;
    }
    return *this;
}

bool ClipRegion::IsEmpty() const { return m_data->region.isEmpty(); }

bool ClipRegion::Contains(int32_t x, int32_t y) const { return m_data->region.contains(QPoint(x, y)); }

Rect ClipRegion::GetBox() const {
    if (m_data->region.isEmpty()) return Rect{};
    const QRect box = m_data->region.boundingRect();
    return Rect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

}  // namespace platform
