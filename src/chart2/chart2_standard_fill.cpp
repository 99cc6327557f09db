// The standard renderer's filled series: plain and stacked areas (always half transparent) and
// side-by-side, stacked and 100 % stacked columns, each point's rectangle written as painted.
// Not here: lines, the paint order or the value labels.
#include <algorithm>
#include <cmath>

#include "chart2/chart2_paint_support.h"
#include "chart2/chart2_standard_paint.h"
#include "chart2/chart2_text_drawing.h"
#include "util/color_ops.h"

namespace chart2 {

namespace {

// The point's share of its category's total for a 100 % stack; 0 when that total is 0.
double ShareOf(double y, double positiveTotal, double negativeTotal) {
    const double total = y >= 0.0 ? positiveTotal : -negativeTotal;
    return total == 0.0 ? 0.0 : y / total;
}

const CopyingVector<SORTXY>* OrderOf(const StandardPaint& p) {
    return p.datas.sortOrder.empty() ? nullptr : &p.datas.sortOrder;
}

bool Stacks(int32_t stacking, const Data& series) { return stacking != Datas::kNotStacked && !series.isXY; }

void PaintBar(StandardPaint& p, const SeriesPaint& s, XY& point, const RectF& bar) {
    point.rect = bar;
    const uint32_t color = point.color != CNThemeColor::kNoColor ? point.color : s.color;
    shapes::ShapePath path;
    path.AddRectangle(bar.x, bar.y, bar.width, bar.height);
    const FillStyle& style = s.series.fillStyle;
    shapes::FillPathStyled(p.dc, path, Enclosing(bar), p.alpha, color, util::ColorOps::ScaleColor(color, -0.8),
                           style.kind != 0, style.pattern);
    if (style.kind == 0) return;
    shapes::StrokePen pen;
    pen.argb = shapes::ColorRefToArgb(p.alpha, p.lineColor);
    chart2::StrokeOnPixels(p.dc, path, pen);
}

}  // namespace

void PaintAreaSeries(StandardPaint& p, SeriesPaint& s) {
    if (s.count == 0) return;
    Data& d = s.series;
    const float base = s.PixelY(p, 0.0);
    const float right = p.rect.x + p.rect.width - p.xMargin, left = p.rect.x + p.xMargin;
    const int32_t anchorSize = static_cast<int32_t>(d.anchorSize * p.minZoom);
    shapes::ShapePath anchors;
    std::vector<platform::PointD> outline;
    const int32_t stacking = p.datas.stackedArea;
    if (!Stacks(stacking, d)) {
        outline = {{right, base}, {left, base}};
        for (int32_t i = 0; i < s.count; ++i) {
            XY* point = s.PointAt(p, i);
            if (s.Lacks(point)) continue;
            const float x = s.PixelX(p, i, *point), y = s.PixelY(p, point->y);
            outline.push_back({x, y});
            point->rect = {x, y, 0.0f, 0.0f};
            AddAnchorToPath(anchors, x, y, d.anchorType, anchorSize);
        }
    } else if (d.axisX) {
        std::vector<double>& up = d.axisX->areaBuffers[0];
        std::vector<double>& down = d.axisX->areaBuffers[1];
        const size_t n = std::min({up.size(), down.size(), static_cast<size_t>(s.count)});
        std::vector<platform::PointD> upper, lower;
        if (p.areaCounter == 0) {
            upper = lower = {{right, base}, {left, base}};
        } else {
            // The boundary the series below left, from the last category back.
            for (size_t i = n; i-- > 0;) {
                upper.push_back({p.CategoryX(static_cast<int32_t>(i)), base - up[i]});
                lower.push_back({p.CategoryX(static_cast<int32_t>(i)), base + down[i]});
            }
        }
        for (size_t i = 0; i < n; ++i) {
            const int32_t at = static_cast<int32_t>(i);
            XY* point = s.PointAt(p, at);
            DataSummary* sum = GetOrderedSummary(d.axisX->summaries, at, OrderOf(p));
            if (!sum) continue;
            const bool has = point && !IsNoValue(point->y);
            double v = has ? point->y : 0.0;
            if (stacking == Datas::kStack100Percent) {
                v = has ? ShareOf(point->y, sum->areaPositive, sum->areaNegative) : 0.0;
                if (point) point->percent = v;
            }
            const float x = p.CategoryX(at), y = s.PixelY(p, v);
            PointF mark;
            if (y >= base) {
                upper.push_back({x, base - up[i]});
                lower.push_back({x, y + down[i]});
                mark = {x, static_cast<float>(y + down[i])};
                down[i] += y - base;
            } else {
                upper.push_back({x, y - up[i]});
                mark = {x, static_cast<float>(y - up[i])};
                up[i] += base - y;
                lower.push_back({x, base + down[i]});
            }
            if (point) point->rect = {mark.x, mark.y, 0.0f, 0.0f};
            AddAnchorToPath(anchors, mark.x, mark.y, d.anchorType, anchorSize);
        }
        outline = std::move(upper);
        outline.insert(outline.end(), lower.begin(), lower.end());
    }
    shapes::ShapePath path;
    path.AddPolygon(outline, true);
    shapes::FillBrush brush;
    // Areas stay see-through whatever the chart's alpha.
    brush.argb1 = shapes::ColorRefToArgb(128, s.color);
    shapes::FillPath(p.dc, path, brush);
    PaintAnchors(p, s, anchors, p.alpha);
    ++p.areaCounter;
}

void PaintColumnSeries(StandardPaint& p, SeriesPaint& s) {
    if (s.count == 0) return;
    Data& d = s.series;
    const float base = s.PixelY(p, 0.0), colW = p.columnWidth;
    const int32_t stacking = p.datas.stackedColumn;
    if (!Stacks(stacking, d)) {
        for (int32_t i = 0; i < s.count; ++i) {
            XY* point = s.PointAt(p, i);
            if (!point) continue;
            if (s.Lacks(point)) {
                point->rect.width = point->rect.height = 0.0f;
                continue;
            }
            const float left = d.isXY ? s.PixelX(p, i, *point)
                                      : p.CategoryX(i) + colW * p.columnCounter -
                                            colW * static_cast<float>(p.datas.columnSeriesCount) * 0.5f;
            const float y = s.PixelY(p, point->y);
            PaintBar(p, s, *point, y >= base ? RectF{left, base, colW, y - base} : RectF{left, y, colW, base - y});
        }
    } else if (d.axisX) {
        auto& b = d.axisX->columnBuffers;
        const size_t n = std::min({b[0].size(), b[1].size(), b[2].size(), b[3].size(), static_cast<size_t>(s.count)});
        for (size_t i = 0; i < n; ++i) {
            const int32_t at = static_cast<int32_t>(i);
            XY* point = s.PointAt(p, at);
            if (!point) continue;
            const float left = p.CategoryX(at) + colW * d.axisX->stackGroup -
                               colW * static_cast<float>(p.datas.stackedColumnAxisCount) * 0.5f;
            if (IsNoValue(point->y)) {
                point->rect = {left, point->rect.y, colW, 0.0f};
                continue;
            }
            double v = point->y;
            if (stacking == Datas::kStack100Percent) {
                DataSummary* sum = GetOrderedSummary(d.axisX->summaries, at, OrderOf(p));
                if (!sum) continue;
                v = point->percent = ShareOf(point->y, sum->columnPositive, sum->columnNegative);
            }
            const float y = s.PixelY(p, v);
            RectF bar;
            if (y >= base) {
                bar = {left, static_cast<float>(base + b[1][i]), colW, y - base};
                b[1][i] += y - base;
                b[3][i] += point->y;
            } else {
                bar = {left, static_cast<float>(y - b[0][i]), colW, base - y};
                b[0][i] += base - y;
                b[2][i] += point->y;
            }
            PaintBar(p, s, *point, bar);
        }
    }
    ++p.columnCounter;
}

}  // namespace chart2
