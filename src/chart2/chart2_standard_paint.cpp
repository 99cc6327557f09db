// The standard renderer: the category inset of the plot, the paint order (columns under areas
// under lines) and the paint of every shown series with its line, anchors, bubbles and
// regression line. Not here: areas and columns (chart2_standard_fill.cpp).
#include "chart2/chart2_standard_paint.h"

#include <algorithm>
#include <cmath>

#include "chart2/chart2.h"
#include "chart2/chart2_paint_support.h"
#include "chart2/chart2_text_drawing.h"
#include "platform/device_context.h"

namespace chart2 {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;

// The cardinal spline of tension 0.5 through the points as Bezier segments.
void AddCurve(shapes::ShapePath& path, const std::vector<platform::PointD>& pts) {
    std::vector<platform::PointD> bez{pts.front()};
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const platform::PointD& a = pts[i > 0 ? i - 1 : 0];
        const platform::PointD& b = pts[i];
        const platform::PointD& c = pts[i + 1];
        const platform::PointD& d = pts[std::min(i + 2, n - 1)];
        bez.push_back({b.x + (c.x - a.x) / 6.0, b.y + (c.y - a.y) / 6.0});
        bez.push_back({c.x - (d.x - b.x) / 6.0, c.y - (d.y - b.y) / 6.0});
        bez.push_back(c);
    }
    path.AddBeziers(bez, false);
}

// An opaque solid straight line one pixel wide: the context's own anti-aliased line draws it
// far faster than the shapes' rasteriser, which keeps wide, dashed, translucent and curved lines.
bool IsPlainLine(const shapes::StrokePen& pen, int32_t lineType) {
    return lineType == 1 && pen.width <= 1.0 && pen.dash == shapes::DashStyle::Solid && (pen.argb >> 24) == 0xFF;
}

// The run in the rasteriser's coordinates (pixel centres at + 0.5), shifted in place.
void DrawPlainRun(platform::DeviceContext& dc, std::vector<platform::PointD>& run, const shapes::StrokePen& pen) {
    for (platform::PointD& point : run) {
        point.x -= 0.5;
        point.y -= 0.5;
    }
    platform::Pen line;
    line.color = ((pen.argb >> 16) & 0xFF) | (pen.argb & 0xFF00) | ((pen.argb & 0xFF) << 16);
    line.cap = platform::LineCap::Flat;
    line.join = platform::LineJoin::Round;
    const platform::Pen before = dc.SelectPen(line);
    dc.SmoothPolyline(run);
    dc.SelectPen(before);
}

void DrawRun(platform::DeviceContext& dc, std::vector<platform::PointD>& run, int32_t lineType,
             const shapes::StrokePen& pen) {
    if (run.size() < 2 || lineType == 0) return;
    if (IsPlainLine(pen, lineType)) {
        DrawPlainRun(dc, run, pen);
        return;
    }
    shapes::ShapePath path;
    if (lineType == 2)
        AddCurve(path, run);
    else
        path.AddPolygon(run, false);
    chart2::StrokeOnPixels(dc, path, pen);
}

double RegressionAt(const Data& series, double x) {
    const std::vector<double>& c = series.regressionCoefficients;
    double y = 0.0;
    for (double coefficient : c) y = y * x + coefficient;
    return y;
}

void PaintRegressionLine(StandardPaint& p, const SeriesPaint& s, uint32_t seriesArgb) {
    const Data& d = s.series;
    if (!d.showRegressionLine || d.regressionCoefficients.empty() || d.regressionDegree != 1 || !d.axisY) return;
    const bool chartWide = d.isXY && d.regressionLineDrawArea == 1 && d.axisX;
    const double x1 = chartWide ? d.axisX->min : d.xMin, x2 = chartWide ? d.axisX->max : d.xMax;
    if (IsNoValue(x1) || IsNoValue(x2)) return;
    float px1 = p.firstX, px2 = p.CategoryX(s.count - 1);
    if (d.isXY) {
        if (!d.axisX) return;
        px1 = d.axisX->ValueToPixel(p.rect, x1, p.xMargin);
        px2 = d.axisX->ValueToPixel(p.rect, x2, p.xMargin);
    }
    const uint32_t own = d.regressionLineColor.GetColor();
    const uint32_t argb = own == CNThemeColor::kNoColor ? seriesArgb : shapes::ColorRefToArgb(p.alpha, own);
    shapes::ShapePath path;
    const platform::PointD ends[] = {{px1, s.PixelY(p, RegressionAt(d, x1))}, {px2, s.PixelY(p, RegressionAt(d, x2))}};
    path.AddPolygon(ends, false);
    chart2::StrokeOnPixels(p.dc, path, MakePen(argb, d.regressionLineWidth, d.regressionLineStyle, p.minZoom));
}

}  // namespace

uint32_t PaletteColorAt(const Palette* palette, int32_t index) {
    if (!palette || palette->colors.empty()) return 0;
    const int32_t n = static_cast<int32_t>(palette->colors.size());
    return palette->colors[static_cast<size_t>(((index % n) + n) % n)].GetColor();
}

XY* GetOrderedPoint(Data& series, int32_t position, const CopyingVector<SORTXY>* order) {
    if (!series.isXY && order && position >= 0 && position < order->Size()) {
        const SORTXY* entry = order->GetAt(position);
        return entry ? series.GetAt(entry->index) : nullptr;
    }
    return series.GetAt(position);
}

DataSummary* GetOrderedSummary(DataSummarys& summaries, int32_t position, const CopyingVector<SORTXY>* order) {
    if (order && position >= 0 && position < order->Size()) {
        const SORTXY* entry = order->GetAt(position);
        return entry ? summaries.GetAt(entry->index) : nullptr;
    }
    return summaries.GetAt(position);
}

XY* SeriesPaint::PointAt(const StandardPaint& p, int32_t position) const {
    return GetOrderedPoint(series, position, p.datas.sortOrder.empty() ? nullptr : &p.datas.sortOrder);
}

float SeriesPaint::PixelX(const StandardPaint& p, int32_t position, const XY& point) const {
    if (series.isXY && series.axisX) return series.axisX->ValueToPixel(p.rect, point.x, p.xMargin);
    return p.CategoryX(position);
}

float SeriesPaint::PixelY(const StandardPaint& p, double value) const {
    return series.axisY ? series.axisY->ValueToPixel(p.rect, value, p.yMargin) : p.rect.y + p.rect.height;
}

bool SeriesPaint::Lacks(const XY* point) const {
    return !point || IsNoValue(point->y) || (series.isXY && IsNoValue(point->x));
}

void PaintAnchors(StandardPaint& p, const SeriesPaint& s, const shapes::ShapePath& anchors, uint8_t anchorAlpha) {
    if (s.series.anchorType == kAnchorNone || anchors.IsEmpty()) return;
    shapes::FillBrush brush;
    brush.argb1 = shapes::ColorRefToArgb(anchorAlpha, s.series.anchorFill ? s.color : kWhite);
    shapes::FillPath(p.dc, anchors, brush);
    shapes::StrokePen pen;
    pen.argb = shapes::ColorRefToArgb(p.alpha, s.color);
    chart2::StrokeOnPixels(p.dc, anchors, pen);
}

void PaintLineSeries(StandardPaint& p, SeriesPaint& s) {
    if (s.count == 0) return;
    Data& d = s.series;
    const uint32_t seriesArgb = shapes::ColorRefToArgb(p.alpha, s.color);
    const uint8_t anchorAlpha = d.showBubble && p.alpha > 128 ? 128 : p.alpha;
    shapes::StrokePen pen = MakePen(seriesArgb, d.lineWidth, d.lineStyle, p.minZoom);
    pen.join = shapes::LineJoin::Round;
    shapes::ShapePath anchors;
    std::vector<platform::PointD> run;
    run.reserve(static_cast<size_t>(s.count));
    for (int32_t i = 0; i < s.count; ++i) {
        XY* point = s.PointAt(p, i);
        if (s.Lacks(point)) {
            if (point) point->rect.width = point->rect.height = 0.0f;
            DrawRun(p.dc, run, d.lineType, pen);
            run.clear();
            continue;
        }
        const float x = s.PixelX(p, i, *point), y = s.PixelY(p, point->y);
        run.push_back({x, y});
        if (!d.showBubble || !IsNoValue(point->z))
            AddAnchorToPath(anchors, x, y, d.anchorType, static_cast<int32_t>(d.GetBubbleSize(point->z) * p.minZoom));
        point->rect = {x, y, 0.0f, 0.0f};
    }
    DrawRun(p.dc, run, d.lineType, pen);
    PaintAnchors(p, s, anchors, anchorAlpha);
    PaintRegressionLine(p, s, seriesArgb);
}

void ChartStandard::Prepare(CNPChart2& chart, Datas& datas, platform::DeviceContext&, RectF& rect, double, double) {
    (void)chart;
    if (prepared && rect == plotRect) return;
    prepared = 1;
    xMargin = 10;
    yMargin = 0;
    plotRect = rect;
    const int32_t n = datas.GetCategoryLabelCount();
    // Without labels to share the width, columns keep the inset of a chart without them.
    if (datas.columnSeriesCount > 0 && n > 0) xMargin = static_cast<int32_t>(rect.width / n * 0.5);
}

void ChartStandard::SortData(Datas& datas) {
    paintOrder.clear();
    if (datas.shownCount == 0) return;
    for (RenderType type : {RenderType::Column, RenderType::Area, RenderType::Line}) {
        int32_t index = 0;
        for (Data* series : datas) {
            if (series && series->show && series->Is(type)) {
                series->drawIndex = index;
                paintOrder.push_back(series);
            }
            ++index;
        }
    }
}

void ChartStandard::Paint(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, const RectF& rect, double zoomX,
                          double zoomY, uint8_t alpha) {
    if (datas.shownCount == 0) return;
    StandardPaint p{datas, dc, rect};
    p.xMargin = xMargin;
    p.yMargin = yMargin;
    p.lineColor = lineColor.GetColor();
    p.minZoom = std::min(zoomX, zoomY);
    p.alpha = alpha;
    p.categories = datas.GetCategoryLabelCount();
    const int32_t n = p.categories;
    p.step = n > 1 ? (rect.width - 2.0f * xMargin) / static_cast<float>(n - 1) : 0.0f;
    p.firstX = rect.x + static_cast<float>(xMargin);
    if (datas.columnSeriesCount > 0 && n > 0) {
        const float catW = rect.width / static_cast<float>(n);
        const int32_t s =
            datas.stackedColumn != Datas::kNotStacked ? datas.stackedColumnAxisCount : datas.columnSeriesCount;
        if (s > 0) p.columnWidth = s < 3 ? catW / (s + 1) : catW / (s + 1.0f / (s - 1));
    }

    // Clips narrow the caller's clip and are undone with it, so the view's own clip survives.
    const bool clip = chart.Props().head.clipChart != 0;
    dc.Save();
    if (clip)
        dc.IntersectClipRect(platform::Rect{static_cast<int32_t>(rect.x), static_cast<int32_t>(rect.y),
                                            static_cast<int32_t>(std::ceil(rect.x + rect.width)),
                                            static_cast<int32_t>(std::ceil(rect.y + rect.height))});
    for (Data* series : paintOrder) {
        uint32_t color = series->dataColor.GetColor();
        if (color == CNThemeColor::kNoColor) color = PaletteColorAt(datas.palette, series->drawIndex);
        SeriesPaint s{*series, color, series->isXY ? series->Size() : std::min(series->Size(), n)};
        if (series->Is(RenderType::Column))
            PaintColumnSeries(p, s);
        else if (series->Is(RenderType::Area))
            PaintAreaSeries(p, s);
        else
            PaintLineSeries(p, s);
    }
    dc.Restore();
    // Labels may leave the plot but not the object.
    dc.Save();
    if (clip) dc.IntersectClipRect(chart.lastRect);
    PaintValueLabels(chart, p, paintOrder, zoomX, zoomY);
    dc.Restore();
}

}  // namespace chart2
