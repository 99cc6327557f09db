// The value labels of a standard chart, written after the series: above or below line points
// by their neighbours, above or below area points by sign, inside or outside each column as
// "ValuePos" and the room allow, and the totals of stacked columns. Not here: the series.
#include <algorithm>
#include <cmath>

#include "chart2/chart2.h"
#include "chart2/chart2_standard_paint.h"
#include "chart2/chart2_text_drawing.h"
#include "chart2/value_texts.h"

namespace chart2 {

namespace {

enum ValuePos : int32_t { kAuto = 0, kInsideTop, kInsideCenter, kInsideBottom, kOutside };

struct LabelPaint {
    CNPChart2& chart;
    StandardPaint& p;
    const CNFont& font;
    double zoomX;
    double zoomY;
    bool clip;

    platform::String TextFor(const XY& point, Data& series) const {
        return MakeValueLabelText(chart, p.datas.valueDisplayFormat.view(), point, &series, u"");
    }
    Size2F Measure(const platform::String& text, double angle) const {
        return MeasureText(p.dc, font, text.view(), zoomX, zoomY, angle);
    }
    void Draw(const platform::String& text, PointF at, TextAlign vertical, uint32_t color, double angle = 0.0) const {
        if (clip && !(RectContainsX(p.rect, at.x) && RectContainsY(p.rect, at.y))) return;
        Text(text).DrawAt(p.dc, at, zoomX, zoomY, angle, {TextAlign::Center, vertical, false}, p.alpha, color, &font);
    }
};

bool ShowsLabels(const Data& series, const Datas& datas) { return series.ResolveShowValue(datas.showValue) != 0; }

void LineLabels(const LabelPaint& l, SeriesPaint& s) {
    const Data& d = s.series;
    const uint32_t color = d.outsideValueColor.GetColor();
    for (int32_t i = 0; i < s.count; ++i) {
        XY* point = s.PointAt(l.p, i);
        if (s.Lacks(point)) continue;
        const float x = point->rect.x, y = point->rect.y;
        const platform::String text = l.TextFor(*point, s.series);
        if (d.showBubble) {
            l.Draw(text, {x, y}, TextAlign::Center, color);
            continue;
        }
        bool above = d.lineType == 0;
        if (!above) {
            XY* other = i + 1 < s.count ? s.PointAt(l.p, i + 1) : nullptr;
            if (!other && i > 0) other = s.PointAt(l.p, i - 1);
            // Peaks get their labels above, valleys below.
            above = !other || point->y > other->y;
        }
        if (above)
            l.Draw(text, {x, y - 2.0f}, TextAlign::Far, color);
        else
            l.Draw(text, {x, y + 2.0f}, TextAlign::Near, color);
    }
}

void AreaLabels(const LabelPaint& l, SeriesPaint& s) {
    const uint32_t color = s.series.outsideValueColor.GetColor();
    for (int32_t i = 0; i < s.count; ++i) {
        XY* point = s.PointAt(l.p, i);
        if (s.Lacks(point)) continue;
        l.Draw(l.TextFor(*point, s.series), {point->rect.x, point->rect.y},
               point->y >= 0.0 ? TextAlign::Far : TextAlign::Near, color);
    }
}

void StackTotals(const LabelPaint& l, SeriesPaint& s, std::vector<const AxisX*>& done) {
    Data& d = s.series;
    AxisX* axis = d.axisX;
    if (l.p.datas.stackedColumnAxisCount <= 0 || !axis || axis->columnBuffers[0].empty() ||
        std::find(done.begin(), done.end(), axis) != done.end())
        return;
    const auto& b = axis->columnBuffers;
    const float base = s.PixelY(l.p, 0.0);
    const uint32_t color = d.outsideValueColor.GetColor();
    const size_t n = std::min({b[0].size(), b[1].size(), static_cast<size_t>(s.count)});
    for (size_t i = 0; i < n; ++i) {
        const XY* point = s.PointAt(l.p, static_cast<int32_t>(i));
        if (!point) continue;
        const float x = point->rect.x + point->rect.width / 2;
        if (b[0][i] > 0.0)
            l.Draw(FormatY(d, l.chart.resolvedFormats, b[2][i], true), {x, static_cast<float>(base - b[0][i])},
                   TextAlign::Far, color);
        if (b[1][i] > 0.0)
            l.Draw(FormatY(d, l.chart.resolvedFormats, b[3][i], true), {x, static_cast<float>(base + b[1][i])},
                   TextAlign::Near, color);
    }
    done.push_back(axis);
}

void ColumnLabels(const LabelPaint& l, SeriesPaint& s, double autoAngle, std::vector<const AxisX*>& done) {
    StackTotals(l, s, done);
    Data& d = s.series;
    const double angle = d.rotateValue == 1 ? 90.0 : d.rotateValue == 2 ? 0.0 : autoAngle;
    const bool stacked = l.p.datas.stackedColumn != Datas::kNotStacked && !d.isXY;
    const uint32_t inside = d.insideValueColor.GetColor(), outside = d.outsideValueColor.GetColor();
    for (int32_t i = 0; i < s.count; ++i) {
        XY* point = s.PointAt(l.p, i);
        if (s.Lacks(point) || point->y == 0.0) continue;
        const platform::String text = l.TextFor(*point, d);
        const Size2F m = l.Measure(text, angle);
        const RectF bar = point->rect;
        int32_t pos = d.valuePos;
        float margin = 2.0f;
        const auto insideMargin = [&] { return std::min(5.0f, std::trunc((bar.height - m.height) / 2)); };
        if (pos != kOutside) {
            if (stacked) {
                if (m.height > bar.height || m.width > bar.width) continue;
                if (pos == kAuto) pos = kInsideCenter;
                margin = insideMargin();
            } else if (l.p.datas.columnSeriesCount > 1 && m.width > bar.width) {
                continue;
            } else if (bar.height < m.height || bar.width < m.width) {
                pos = kOutside;
            } else {
                if (pos == kAuto) pos = kInsideTop;
                margin = insideMargin();
            }
        }
        // The far end of a negative bar is its bottom.
        const bool up = point->y > 0.0;
        const float nearEnd = up ? bar.y : bar.y + bar.height, sign = up ? 1.0f : -1.0f;
        const float h = m.height;
        float y = bar.y + bar.height / 2;
        if (pos == kInsideTop) y = nearEnd + sign * (margin + h / 2);
        if (pos == kInsideBottom) y = (up ? bar.y + bar.height : bar.y) - sign * (h / 2 + margin);
        if (pos == kOutside) y = nearEnd - sign * (h / 2 + margin);
        l.Draw(text, {bar.x + bar.width / 2, y}, TextAlign::Center, pos == kOutside ? outside : inside, angle);
    }
}

// 90 when any AUTO column label is wider than its bar, else 0.
double AutoColumnAngle(const LabelPaint& l, const std::vector<Data*>& order) {
    for (Data* series : order) {
        if (!series->Is(RenderType::Column) || series->rotateValue != 0 || !ShowsLabels(*series, l.p.datas)) continue;
        const int32_t count = series->isXY ? series->Size() : std::min(series->Size(), l.p.categories);
        for (int32_t i = 0; i < count; ++i) {
            const XY* point = series->GetAt(i);
            if (!point || IsNoValue(point->y) || point->y == 0.0) continue;
            if (l.Measure(l.TextFor(*point, *series), 0.0).width > point->rect.width) return 90.0;
        }
    }
    return 0.0;
}

}  // namespace

void PaintValueLabels(CNPChart2& chart, StandardPaint& p, const std::vector<Data*>& order, double zoomX, double zoomY) {
    const LabelPaint l{chart, p, p.datas.valueFont, zoomX, zoomY, chart.Props().head.clipChart != 0};
    const double autoAngle = AutoColumnAngle(l, order);
    std::vector<const AxisX*> totalsDone;
    for (Data* series : order) {
        if (!ShowsLabels(*series, p.datas)) continue;
        SeriesPaint s{*series, 0, series->isXY ? series->Size() : std::min(series->Size(), p.categories)};
        if (series->Is(RenderType::Column))
            ColumnLabels(l, s, autoAngle, totalsDone);
        else if (series->Is(RenderType::Area))
            AreaLabels(l, s);
        else
            LineLabels(l, s);
    }
}

}  // namespace chart2
