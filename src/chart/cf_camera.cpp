// The camera's matrix, its fit into the display and the wall sizes.
#include "chart/cf_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/bf_display.h"
#include "chart/chart_constants.h"

namespace {

// Toward zero into 32 bits; out-of-range values are held at the ends and NaN gives 0.
int32_t Truncate(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

}  // namespace

cf_Camera::cf_Camera(double width, double height, double depth) { SetBoxSize(width, height, depth); }

void cf_Camera::SetBoxSize(double width, double height, double depth) {
    m_width = width;
    m_height = height;
    m_depth = depth;
    const double w = width / 2, h = height / 2, d = depth / 2;
    m_worldCorners = {{{-w, -h, +d},
                       {+w, -h, +d},
                       {+w, -h, -d},
                       {-w, -h, -d},
                       {-w, +h, +d},
                       {+w, +h, +d},
                       {+w, +h, -d},
                       {-w, +h, -d}}};
    Changed();
}

void cf_Camera::SetViewAngles(double elevation, double azimuth) {
    m_elevation = std::clamp(elevation, 0.0, 90.0);
    m_azimuth = std::clamp(azimuth, -90.0, 0.0);
    m_roll = 0.0;
    Changed();
}

void cf_Camera::SetPerspective(double perspective) {
    m_perspective = std::min(perspective, 100.0);
    Changed();
}

void cf_Camera::Changed() {
    m_dirty = 1;
    m_matrixValid = 0;
    ComputeMatrix();
}

void cf_Camera::EnsureMatrix() {
    if (!m_matrixValid) ComputeMatrix();
    m_dirty = 0;
}

void cf_Camera::ComputeMatrix() {
    const double k = kChartDegreesToRadians;
    const double c1 = std::cos(m_elevation * k), s1 = std::sin(m_elevation * k);
    const double c2 = std::cos(m_azimuth * k), s2 = std::sin(m_azimuth * k);
    const double c3 = std::cos(m_roll * k), s3 = std::sin(m_roll * k);
    // The perspective is scaled by the depth of the box's nearest corner.
    double nearest = -std::numeric_limits<double>::infinity();
    for (const cf_ViewPoint& c : m_worldCorners) nearest = std::max(nearest, -c1 * s2 * c.x + s1 * c.y + c1 * c2 * c.z);
    // A box without depth has no corner to scale by: it stays parallel rather than divide by 0.
    const double p = m_perspective != 0.0 && nearest != 0.0 ? m_perspective / (std::fabs(nearest) * 10) : 0.0;
    m_matrix = {c2 * c3 - s2 * s1 * s3,
                s2 * s1 * c3 + s3 * c2,
                -c1 * s2,
                p * c1 * s2,  //
                -c1 * s3,
                c3 * c1,
                s1,
                -p * s1,  //
                s2 * c3 + s1 * c2 * s3,
                s3 * s2 - s1 * c2 * c3,
                c2 * c1,
                -p * c2 * c1,  //
                0.0,
                0.0,
                0.0,
                1.0};
    for (int i = 0; i < kCorners; ++i) {
        const cf_ViewPoint& c = m_worldCorners[i];
        m_viewCorners[i] = TransformPoint(c.x, c.y, c.z);
    }
    m_matrixValid = 1;
}

cf_ViewPoint cf_Camera::TransformPoint(double x, double y, double z) const {
    const std::array<double, 16>& m = m_matrix;
    cf_ViewPoint v{x * m[0] + y * m[4] + z * m[8], x * m[1] + y * m[5] + z * m[9], x * m[2] + y * m[6] + z * m[10]};
    const double w = x * m[3] + y * m[7] + z * m[11] + m[15];
    if (std::fabs(w) > 0.001) {
        v.x /= w;
        v.y /= w;
    }
    return v;
}

bf_Point cf_Camera::ToScreen(double viewX, double viewY) const {
    return {Truncate(viewX * m_mapping.xScale + m_mapping.xOffset),
            Truncate(viewY * m_mapping.yScale + m_mapping.yOffset)};
}

void cf_Camera::Update(const bf_Display* display) {
    display->GetDisplayRect(m_displayRect);
    const double W = m_displayRect.Width(), H = m_displayRect.Height();
    m_plotRect = {Truncate(m_displayRect.left + W * m_leftMargin / 100),
                  Truncate(m_displayRect.top + H * m_topMargin / 100),
                  Truncate(m_displayRect.right - W * m_rightMargin / 100),
                  Truncate(m_displayRect.bottom - H * m_bottomMargin / 100)};

    double minX = m_viewCorners[0].x, maxX = minX, minY = m_viewCorners[0].y, maxY = minY;
    for (const cf_ViewPoint& v : m_viewCorners) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    const double bw = std::fabs(maxX - minX), bh = std::fabs(maxY - minY);
    const double pw = std::max(0, m_plotRect.Width()), ph = std::max(0, m_plotRect.Height());
    // A box with no extent on screen gets no scale rather than an infinite one.
    double sx = bw > 0.0 ? pw / bw : 0.0;
    double sy = bh > 0.0 ? ph / bh : 0.0;
    if (m_stretch != 1) sx = sy = std::min(sx, sy);
    m_mapping = {sx, -sy, m_plotRect.left + pw / 2, m_plotRect.top + ph / 2};

    for (int i = 0; i < kCorners; ++i) m_screenCorners[i] = ToScreen(m_viewCorners[i].x, m_viewCorners[i].y);
    m_leftWall = MeasureWall(kLeftWallCorners);
    m_backWall = MeasureWall(kBackWallCorners);
    m_floor = MeasureWall(kFloorCorners);
    m_fitted = 1;
}

bf_Rect cf_Camera::MeasureWall(const std::array<int, 4>& corners) const {
    // World x and y straight through the screen mapping: the wall's size seen face on.
    auto length = [&](int a, int b) {
        const cf_ViewPoint& p = m_worldCorners[corners[a]];
        const cf_ViewPoint& q = m_worldCorners[corners[b]];
        return std::hypot((q.x - p.x) * m_mapping.xScale, (q.y - p.y) * m_mapping.yScale);
    };
    return {0, 0, Truncate(std::max(length(0, 1), length(3, 2))), Truncate(std::max(length(0, 3), length(1, 2)))};
}
