// The pie renderer: one ring per series, per category, or of totals, by StackedPie and
// TotaledPie; each slice a share of its ring, in start-angle order or sorted, painted as a
// sector or, with a doughnut hole, as a ring segment. Not here: placing the value labels
// (chart2_pie_labels.cpp).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart2/chart2.h"
#include "chart2/chart2_paint_support.h"
#include "chart2/chart2_standard_paint.h"
#include "controls/control_drawing.h"
#include "objects/draw_helpers.h"

namespace chart2 {

namespace {

double Share(double part, double whole) { return part > 0.0 && !IsNoValue(part) && whole != 0.0 ? part / whole : 0.0; }

// A slice before its angles and value label are known.
PieItem Slice(int32_t owner, Data* series, XY* value, int32_t category, const platform::String& name, uint32_t color,
              int32_t ring) {
    PieItem item;
    item.owner = owner;
    item.series = series;
    item.value = value;
    item.category = category;
    item.name = name;
    item.color = color;
    item.ring = ring;
    return item;
}

// Appends a slice of the share to the ring unless its sweep is 0; the next starts where it ends.
void AddSlice(std::vector<PieItem>& ring, PieItem item, double share, double dir, double& angle) {
    if (item.value) item.value->percent = share;
    const double sweep = share * 360.0 * dir;
    if (sweep == 0.0) return;
    item.startAngle = angle;
    item.sweepAngle = sweep;
    angle += sweep;
    ring.push_back(std::move(item));
}

uint32_t SeriesColor(const Datas& datas, const Data& series, int32_t index) {
    const uint32_t own = series.dataColor.GetColor();
    return own != CNThemeColor::kNoColor ? own : PaletteColorAt(datas.palette, index);
}

void AppendArc(std::vector<platform::PointD>& out, const RectF& r, double start, double sweep) {
    const double cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0, rx = r.width / 2.0, ry = r.height / 2.0;
    const int32_t steps = std::max(2, static_cast<int32_t>(std::ceil(std::fabs(sweep) / 2.0)));
    for (int32_t k = 0; k <= steps; ++k) {
        const double a = (start + sweep * k / steps) * std::numbers::pi / 180.0;
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

// The sector of the outer rectangle, or the segment between it and the inner one.
shapes::ShapePath SlicePath(const PieItem& item, const RectF& outer, const RectF* inner) {
    shapes::ShapePath path;
    if (!inner) {
        path.AddPie(outer.x, outer.y, outer.width, outer.height, item.startAngle, item.sweepAngle);
        return path;
    }
    std::vector<platform::PointD> points;
    AppendArc(points, outer, item.startAngle, item.sweepAngle);
    AppendArc(points, *inner, item.startAngle + item.sweepAngle, -item.sweepAngle);
    path.AddPolygon(points, true);
    return path;
}

}  // namespace

const PieItem* ChartPie::HitTest(float x, float y, double doughnutRatio) const {
    const int32_t last = static_cast<int32_t>(rings.size()) - 1;
    for (int32_t n = 0; n <= last; ++n) {
        const RectF outer = RingRect(n);
        const float in = static_cast<float>(ringStep / 2);
        RectF inner{outer.x + in, outer.y + in, outer.width - 2 * in, outer.height - 2 * in};
        const bool hasInner = n < last || doughnutRatio > 0.0;
        if (n == last) inner = holeRect;
        for (const PieItem& item : rings[static_cast<size_t>(n)])
            if (SlicePath(item, outer, hasInner ? &inner : nullptr).IsVisible(x, y)) return &item;
    }
    return nullptr;
}

RectF ChartPie::RingRect(int32_t n) const {
    const float in = static_cast<float>(ringStep / 2.0 * n);
    return {pieRect.x + in, pieRect.y + in, pieRect.width - 2 * in, pieRect.height - 2 * in};
}

void ChartPie::Prepare(CNPChart2& chart, Datas& datas, platform::DeviceContext& dc, RectF& rect, double zoomX,
                       double zoomY) {
    if (prepared && rect == plotRect) return;
    prepared = 1;
    xMargin = yMargin = 0;
    plotRect = rect;
    rings.clear();
    AxisX* axis = datas.firstAxisX;
    if (datas.shownCount == 0 || !axis) return;
    const int32_t categories = axis->labels.Size();
    const double minZoom = std::min(zoomX, zoomY);
    const float side = std::min(rect.width, rect.height);
    RectF square{rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2, side, side};
    const double start = datas.pieStartAngle, dir = datas.clockwizePie ? 1.0 : -1.0;
    const double ratio = std::min(std::fabs(datas.doughnutRatio), 1.0);
    auto pieSeries = [](const Data* s) { return s && s->IsShownPieCategorySeries(); };

    if (!datas.stackedPie && !datas.totaledPie) {
        for (int32_t j = 0; j < datas.Size(); ++j) {
            Data* s = datas.GetAt(j);
            if (!pieSeries(s) || s->Size() == 0) continue;
            std::vector<PieItem> ring;
            double angle = start;
            const int32_t ringNo = static_cast<int32_t>(rings.size());
            for (int32_t i = 0; i < std::min(categories, s->Size()); ++i) {
                DataLabel* label = axis->labels.GetAt(i);
                XY* point = s->GetAt(i);
                if (!label || !label->show || !point || IsNoValue(point->y)) continue;
                const double share = point->y > 0.0 ? Share(point->y, s->positiveSumY) : 0.0;
                AddSlice(ring, Slice(j, s, point, i, label->text, PaletteColorAt(datas.palette, i), ringNo), share, dir,
                         angle);
            }
            rings.push_back(std::move(ring));
        }
    } else if (!datas.stackedPie) {
        std::vector<PieItem> ring;
        double angle = start;
        for (int32_t i = 0; i < categories; ++i) {
            DataLabel* label = axis->labels.GetAt(i);
            const DataSummary* sum = axis->summaries.GetAt(i);
            if (!label || !label->show || !sum) continue;
            label->total.x = i;
            label->total.y = sum->piePositive;
            label->total.z = kNoValue;
            AddSlice(ring, Slice(-1, nullptr, &label->total, -1, label->text, PaletteColorAt(datas.palette, i), 0),
                     Share(sum->piePositive, axis->summaries.pieTotalPositive), dir, angle);
        }
        rings.push_back(std::move(ring));
    } else if (!datas.totaledPie) {
        for (int32_t i = 0; i < categories; ++i) {
            const DataSummary* sum = axis->summaries.GetAt(i);
            DataLabel* label = axis->labels.GetAt(i);
            if (!sum || !label) continue;
            std::vector<PieItem> ring;
            double angle = start;
            const int32_t ringNo = static_cast<int32_t>(rings.size());
            for (int32_t j = 0; j < datas.Size(); ++j) {
                Data* s = datas.GetAt(j);
                XY* point = pieSeries(s) ? s->GetAt(i) : nullptr;
                if (!point) continue;
                AddSlice(ring, Slice(j, s, point, i, label->text, SeriesColor(datas, *s, j), ringNo),
                         Share(point->y, sum->piePositive), dir, angle);
            }
            rings.push_back(std::move(ring));
        }
    } else {
        std::vector<PieItem> ring;
        double angle = start;
        for (int32_t j = 0; j < datas.Size(); ++j) {
            Data* s = datas.GetAt(j);
            if (!pieSeries(s)) continue;
            s->total.x = j;
            s->total.y = s->positiveSumY;
            s->total.z = kNoValue;
            AddSlice(ring, Slice(j, s, &s->total, -1, {}, SeriesColor(datas, *s, j), 0),
                     Share(s->positiveSumY, axis->summaries.pieTotalPositive), dir, angle);
        }
        rings.push_back(std::move(ring));
    }
    const int32_t n = static_cast<int32_t>(rings.size());
    if (datas.sortType != Datas::kSortNone)
        for (auto& ring : rings) {
            std::sort(ring.begin(), ring.end(), [&](const PieItem& a, const PieItem& b) {
                return datas.sortType == Datas::kSortAscending ? a.sweepAngle < b.sweepAngle
                                                               : a.sweepAngle > b.sweepAngle;
            });
            double angle = start;
            for (PieItem& item : ring) {
                item.startAngle = angle;
                angle += item.sweepAngle;
            }
        }
    singleRing = n == 1;
    if (datas.showValue) {
        const Size2F largest = MeasureLabels(chart, datas, dc, zoomX, zoomY);
        const platform::Rect area{static_cast<int32_t>(rect.x), static_cast<int32_t>(rect.y),
                                  static_cast<int32_t>(rect.x + rect.width),
                                  static_cast<int32_t>(rect.y + rect.height)};
        MakeLabelRoom(square, rect, largest, controls::GetLineHeight(dc, datas.valueFont, area, zoomX, zoomY), minZoom);
    } else {
        const float m = static_cast<float>(10 * minZoom);
        square = {square.x + m, square.y + m, square.width - 2 * m, square.height - 2 * m};
    }
    const double hole = std::trunc(ratio * square.width);
    ringStep = n > 0 ? (square.width - hole) / n : 0.0;
    const float in = static_cast<float>((square.width - hole) / 2);
    holeRect = {square.x + in, square.y + in, static_cast<float>(hole), square.height - 2 * in};
    pieRect = square;
    if (datas.showValue) PlaceLabels(minZoom);
}

void ChartPie::Paint(CNPChart2&, Datas& datas, platform::DeviceContext& dc, const RectF&, double zoomX, double zoomY,
                     uint8_t alpha) {
    if (datas.shownCount == 0) return;
    const int32_t last = static_cast<int32_t>(rings.size()) - 1;
    for (int32_t n = 0; n <= last; ++n) {
        const RectF outer = RingRect(n);
        for (const PieItem& item : rings[static_cast<size_t>(n)]) {
            const uint32_t fill = shapes::ColorRefToArgb(alpha, item.color);
            const uint32_t line =
                datas.shownCount < 2 ? fill : shapes::ColorRefToArgb(alpha, ScaleColor(item.color, 0.8));
            // Inner rings are painted later and cover the middle of the outer ones.
            const shapes::ShapePath path = SlicePath(item, outer, datas.doughnutRatio > 0.0 ? &holeRect : nullptr);
            shapes::FillBrush brush;
            brush.argb1 = fill;
            shapes::FillPath(dc, path, brush);
            shapes::StrokePen pen;
            pen.argb = line;
            chart2::StrokeOnPixels(dc, path, pen);
            if (datas.showValue && item.labelPlaced && !item.labelText.IsEmpty())
                PaintLabel(dc, item, datas.valueFont, line, zoomX, zoomY, alpha);
        }
    }
}

}  // namespace chart2
