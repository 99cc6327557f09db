// The pie's value labels: their texts and the room they take beside the pie, a free place for
// each at the middle of its slice or slid along it, and the label with its leader line.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart2/chart2.h"
#include "chart2/chart2_paint_support.h"
#include "chart2/chart2_text_drawing.h"
#include "chart2/value_texts.h"
#include "shapes/shape_raster.h"

namespace chart2 {

namespace {

bool HasLabel(const PieItem& item) { return item.value && item.value->y != 0.0; }

bool Overlaps(const RectF& a, const RectF& b) {
    const RectF i = Intersect(a, b);
    return i.width > 0 && i.height > 0;
}

}  // namespace

Size2F ChartPie::MeasureLabels(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, double zoomX,
                               double zoomY) {
    Size2F largest;
    for (auto& ring : rings)
        for (PieItem& item : ring) {
            if (!HasLabel(item)) continue;
            item.labelText = MakeValueLabelText(chart, datas.valueDisplayFormatPie.view(), *item.value, item.series,
                                                item.name.view());
            item.labelSize = MeasureText(dc, datas.valueFont, item.labelText.view(), zoomX, zoomY, 0.0);
            largest.width = std::max(largest.width, item.labelSize.width);
            largest.height = std::max(largest.height, item.labelSize.height);
        }
    return largest;
}

void ChartPie::MakeLabelRoom(RectF& q, const RectF& plot, Size2F largest, double lineHeight, double minZoom) const {
    const float gap = static_cast<float>(10 * minZoom);
    const float e = largest.width + (singleRing ? largest.height : gap);
    auto shrink = [&q](float d) { q = {q.x + d / 2, q.y + d / 2, q.width - d, q.height - d}; };
    const float over = q.width + 2 * e - plot.width;
    if (over > 0) shrink(over);
    const float l = static_cast<float>(lineHeight);
    const float g = q.y - plot.y;
    if (!singleRing) {
        if (g < gap + l) shrink(gap + l - g);
        return;
    }
    // One ring: a line of room above the pie for the top label and below it for the bottom one.
    if (g < 2 * l) {
        q.y += 2 * l - g;
        q.height -= 2 * l - g;
    }
    if (g < l) q.height -= l - g;
    const float centre = q.x + q.width / 2;
    q.width = q.height;
    q.x = centre - q.width / 2;
}

void ChartPie::PlaceLabels(double minZoom) {
    std::vector<RectF> placed;
    for (size_t n = 0; n < rings.size(); ++n) {
        const RectF r = RingRect(static_cast<int32_t>(n));
        const double radius = r.width / 2.0, cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0;
        for (PieItem& item : rings[n]) {
            item.labelPlaced = 0;
            if (!HasLabel(item)) continue;
            const float w = item.labelSize.width, h = item.labelSize.height;
            const double dist = std::max(10 * minZoom, static_cast<double>(h));
            // Tries the label at angle m; true when its box overlaps none placed before.
            auto tryAt = [&](double m) {
                const double a = NormalizeAngle(m), rad = m * std::numbers::pi / 180.0;
                const double c = std::cos(rad), s = std::sin(rad);
                item.edgePoint = {static_cast<float>(cx + radius * c), static_cast<float>(cy + radius * s)};
                const float lx = static_cast<float>(cx + (radius + dist) * c);
                const float ly = static_cast<float>(cy + (radius + dist) * s);
                item.labelPoint = {lx, ly};
                if (singleRing) {
                    const bool right = a <= 90 || a >= 270;
                    item.leaderEnd = {right ? lx + w : lx - w, ly};
                    item.labelBox = {right ? lx : lx - w, ly - h, w, h};
                } else {
                    // The corner that faces the pie touches the label point.
                    const bool left = a > 90 && a <= 270, up = a > 180;
                    item.labelBox = {left ? lx - w : lx, up ? ly - h : ly, w, h};
                }
                return std::none_of(placed.begin(), placed.end(),
                                    [&](const RectF& other) { return Overlaps(item.labelBox, other); });
            };
            // Slides towards the slice's end, then from the middle towards its start; a
            // counter-clockwise slice is walked the same way in its own direction.
            const double dir = item.sweepAngle < 0 ? -1.0 : 1.0;
            const double mid = item.startAngle + item.sweepAngle / 2, end = item.startAngle + item.sweepAngle;
            bool found = false;
            for (double m = mid; !found && (m - end) * dir < 0; m += 2 * dir) found = tryAt(m);
            for (double m = mid - 2 * dir; !found && (m - item.startAngle) * dir > 0; m -= 2 * dir) found = tryAt(m);
            if (!found) continue;
            item.labelPlaced = 1;
            placed.push_back(item.labelBox);
        }
    }
}

void ChartPie::PaintLabel(platform::DeviceContext& dc, const PieItem& item, const CNFont& font, uint32_t lineArgb,
                          double zoomX, double zoomY, uint8_t alpha) const {
    shapes::StrokePen pen;
    pen.argb = lineArgb;
    shapes::ShapePath leader;
    if (singleRing) {
        const platform::PointD points[] = {{item.edgePoint.x, item.edgePoint.y},
                                           {item.labelPoint.x, item.labelPoint.y},
                                           {item.leaderEnd.x, item.leaderEnd.y}};
        leader.AddPolygon(points, false);
    } else {
        const RectF& b = item.labelBox;
        shapes::ShapePath box;
        box.AddRectangle(b.x, b.y, b.width, b.height);
        shapes::FillBrush white;
        white.argb1 = shapes::ColorRefToArgb(alpha, 0xFFFFFF);
        shapes::FillPath(dc, box, white);
        chart2::StrokeOnPixels(dc, box, pen);
        const platform::PointD points[] = {{item.edgePoint.x, item.edgePoint.y},
                                           {item.labelPoint.x, item.labelPoint.y}};
        leader.AddPolygon(points, false);
    }
    chart2::StrokeOnPixels(dc, leader, pen);
    Text(item.labelText)
        .DrawInRect(dc, item.labelBox, zoomX, zoomY, 0.0, {TextAlign::Center, TextAlign::Center, false}, alpha,
                    item.color, &font);
}

}  // namespace chart2
