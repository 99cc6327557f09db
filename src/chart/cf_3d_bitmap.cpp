// The wall picture: the left wall's screen outline walked edge by edge, each step copying one
// source row of the picture onto the line between the two edges.
#include "chart/cf_3d_bitmap.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "chart/bf_bitmap.h"
#include "chart/bf_display.h"
#include "chart/cf_3d_point.h"
#include "chart/cf_camera.h"

namespace {

// One side edge of the wall: where the walk stands on it, its lengths and its x step.
struct Edge {
    bf_Point at;
    int32_t vertical = 0;
    int32_t horizontal = 0;
    int32_t xStep = 0;
};

Edge MakeEdge(bf_Point lower, bf_Point upper) {
    return {lower, std::abs(upper.y - lower.y), std::abs(upper.x - lower.x), upper.x > lower.x ? 1 : -1};
}

// The source row (sx0 .. sx1 at row sy) onto the destination line, walked with Bresenham.
void CopyRow(bf_Display* display, const bf_ImageBuffer& source, int32_t sx0, int32_t sx1, int32_t sy, bf_Point d0,
             bf_Point d1) {
    const int32_t dx = std::abs(d1.x - d0.x), dy = std::abs(d1.y - d0.y);
    const int32_t stepX = d1.x >= d0.x ? 1 : -1, stepY = d1.y >= d0.y ? 1 : -1;
    const int32_t span = std::abs(sx1 - sx0), stepS = sx1 >= sx0 ? 1 : -1;
    int32_t x = d0.x, y = d0.y;
    if (dx >= dy) {
        const int32_t count = dx + 1;
        int32_t error = 0;
        for (int32_t i = 0; i < count; ++i) {
            // The source column in proportion to the way along the line.
            const int32_t column = sx0 + stepS * static_cast<int32_t>(int64_t{i} * span / count);
            display->SetPixel(x, y, source.GetPixel(column, sy));
            x += stepX;
            error += dy;
            if (2 * error >= dx && dx > 0) {
                y += stepY;
                error -= dx;
            }
        }
        return;
    }
    int32_t error = 0;
    int32_t column = sx0;
    for (int32_t i = 0; i < dy; ++i) {
        display->SetPixel(x, y, source.GetPixel(column, sy));
        y += stepY;
        error += dx;
        if (2 * error >= dy) {
            x += stepX;
            column += stepS;
            error -= dy;
        }
    }
}

}  // namespace

void cf_3DBitmap::DrawAlt(bf_Display* display) {
    if (!HasFileName() || !m_camera) return;
    const auto picture = std::make_unique<bf_2DBitmap>(display, m_fileName.GetBuffer());
    const int32_t w = picture->GetWidth();
    int32_t h = picture->GetHeight();

    bf_Point corners[5];
    for (int i = 0; i < 4; ++i) {
        const cf_ViewPoint& c = m_camera->GetWorldCorner(cf_Camera::kLeftWallCorners[static_cast<size_t>(i)]);
        cf_3DPoint p(c.x, c.y, c.z);
        p.Transform(m_camera);
        p.Project(m_camera);
        corners[i] = p.GetScreen();
    }
    corners[4] = corners[0];
    // Edge A rises from box corner 0 to 4, edge B from corner 3 to 7.
    Edge a = MakeEdge(corners[0], corners[3]);
    Edge b = MakeEdge(corners[1], corners[2]);
    const int32_t length = std::max(a.vertical, b.vertical);
    if (b.vertical > a.vertical) {
        std::swap(a, b);
        h = length;
    }
    bf_ImageBuffer copy(display, w, h);
    copy.DrawBitmap(picture.get(), {0, 0}, {0, 0, w, h});

    SelectPen(display);
    display->Polyline(corners);
    ReleasePen(display);

    int32_t row = h;
    int32_t errorAX = 0, errorBY = 0, errorBX = 0, errorRow = 0;
    auto copyRow = [&] { CopyRow(display, copy, 0, w, row, a.at, b.at); };
    for (int32_t step = 0; step < length; ++step) {
        copyRow();
        a.at.y -= 1;
        errorAX += a.horizontal;
        if (errorAX > 0) {
            a.at.x += a.xStep;
            errorAX -= length;
            copyRow();
        }
        errorBY += b.vertical;
        if (errorBY > 0) {
            b.at.y -= 1;
            errorBY -= length;
            copyRow();
        }
        errorBX += b.horizontal;
        if (errorBX > 0) {
            b.at.x += b.xStep;
            errorBX -= length;
            copyRow();
        }
        errorRow += h;
        if (errorRow > 0) {
            row -= 1;
            errorRow -= length;
        }
    }
    copyRow();

    SelectPen(display);
    display->Polyline(corners);
    ReleasePen(display);
}
