// The chart's axes painted around the plot: each shown axis stacked outward from the last, its
// line, ticks, labels (normal, turned or staggered on X axes), title and guide lines or bands.
// Not here: measuring the axes (chart2_axis_layout.cpp) or the grid.
#include <algorithm>
#include <cmath>

#include "chart2/chart2.h"
#include "chart2/chart2_paint_support.h"

namespace chart2 {

namespace {

enum AxisLine : int32_t { kLineNone = 0, kLineAll, kLineTick, kLineOnly };
enum GuideLabelPos : int32_t { kGuideNone = 0, kOutside1, kOutside2, kInside1, kInside2 };

// One axis being painted: which way is outward and where its parts stand across the plot.
struct AxisPaint {
    platform::DeviceContext& dc;
    const Axis& axis;
    RectF plot;
    double zoomX, zoomY;
    uint8_t alpha;
    int32_t inset;
    bool horizontal;  // an X axis: positions along x
    float outward;    // +1 down / right, -1 up / left
    float base = 0.0f;
    float bandStart = 0.0f;

    // The plot's edge on the axis's side.
    float PlotEdge() const {
        return horizontal ? (outward > 0 ? plot.y + plot.height : plot.y)
                          : (outward > 0 ? plot.x + plot.width : plot.x);
    }
    bool Inside(float at) const { return horizontal ? RectContainsX(plot, at) : RectContainsY(plot, at); }
    PointF At(float along, float across) const { return horizontal ? PointF{along, across} : PointF{across, along}; }
    // The text aligned near or far as seen outward from the plot.
    TextAlign Hanging() const { return outward > 0 ? TextAlign::Near : TextAlign::Far; }
    TextAlign Standing() const { return outward > 0 ? TextAlign::Far : TextAlign::Near; }
    StringFormat Format(TextAlign along, TextAlign across) const {
        return horizontal ? StringFormat{along, across, false} : StringFormat{across, along, false};
    }
};

double Zoomed(const AxisPaint& a) { return a.horizontal ? a.zoomY : a.zoomX; }

void PaintLineAndTicks(AxisPaint& a) {
    const Axis& axis = a.axis;
    a.bandStart = a.base;
    if (axis.line == kLineNone || axis.lineWidth <= 0) return;
    const shapes::StrokePen pen = MakePen(shapes::ColorRefToArgb(a.alpha, axis.lineColor.GetColor()), axis.lineWidth, 0,
                                          std::min(a.zoomX, a.zoomY));
    shapes::ShapePath path;
    if (axis.line == kLineAll || axis.line == kLineOnly) {
        const float from = a.horizontal ? a.plot.x : a.plot.y + a.plot.height;
        const float to = a.horizontal ? a.plot.x + a.plot.width : a.plot.y;
        const PointF p1 = a.At(from, a.base), p2 = a.At(to, a.base);
        AddSegment(path, {p1.x, p1.y}, {p2.x, p2.y});
    }
    if ((axis.line == kLineAll || axis.line == kLineTick) && axis.tickSize > 0) {
        const float end = a.base + a.outward * static_cast<float>(pen.width + axis.tickSize * Zoomed(a));
        for (int32_t k = 0; k < axis.labels.Size(); ++k) {
            const float at = CategoryPosition(axis, a.plot, a.inset, k);
            if (!a.Inside(at)) continue;
            const PointF p1 = a.At(at, a.base), p2 = a.At(at, end);
            AddSegment(path, {p1.x, p1.y}, {p2.x, p2.y});
        }
        a.bandStart = end;
    }
    shapes::StrokePen squared = pen;
    squared.startCap = shapes::LineCap::Square;
    chart2::StrokeOnPixels(a.dc, path, squared);
}

void ApplyStartGap(AxisPaint& a, int32_t offsetC) {
    const float edge = a.PlotEdge();
    const double z = Zoomed(a);
    if (std::fabs(a.bandStart - edge) < a.axis.startGap * z)
        a.bandStart = edge + a.outward * static_cast<float>(offsetC + a.axis.offset * z + a.axis.startGap * z);
}

bool StepShows(int32_t step, int32_t k, int32_t last) {
    if (step == -2) return k == 0;
    if (step == -1) return k == 0 || k == last;
    return step <= 0 || k % step == 0;
}

// The counter-clockwise angle of a turned X label and its alignments.
void TurnedLabel(const AxisPaint& a, double used, double& angle, StringFormat& format) {
    const int32_t deg = static_cast<int32_t>(used) % 180;
    const bool top = a.outward < 0;
    format.horizontal = (top ? deg > 90 : deg <= 90) ? TextAlign::Far : TextAlign::Near;
    format.vertical = deg < 60 || deg > 120 ? a.Hanging() : TextAlign::Center;
    format.clip = false;
    angle = deg <= 88 ? deg : deg <= 90 ? 90 : deg == 91 ? 270 : deg + 180;
}

void PaintLabels(const AxisPaint& a, const CopyingVector<SORTXY>* order) {
    const Axis& axis = a.axis;
    if (!axis.showLabel) return;
    const uint32_t color = axis.labels.labelColor.GetColor();
    const auto* x = a.horizontal ? static_cast<const AxisX*>(&axis) : nullptr;
    if (x && x->labelMode == AxisX::kLabelsHidden) return;
    const CopyingVector<SORTXY>* use = x && axis.categorySeriesCount >= 1 ? order : nullptr;
    const int32_t last = axis.GetLastLabelIndex();
    for (int32_t k = 0; k <= last; ++k) {
        const float at = CategoryPosition(axis, a.plot, a.inset, k);
        if (!a.Inside(at) || (x && !StepShows(x->labelStep, k, last))) continue;
        const DataLabel* label = axis.LabelAt(k, use);
        if (!label) continue;
        double angle = 0.0;
        StringFormat format = a.Format(TextAlign::Center, a.Hanging());
        float across = a.bandStart;
        if (x && x->labelMode == AxisX::kLabelsRotated) TurnedLabel(a, x->labelAngleUsed, angle, format);
        if (x && x->labelMode == AxisX::kLabelsStaggered && x->labelLines > 0)
            across += a.outward * static_cast<float>((k % x->labelLines) * (x->labelBand / x->labelLines));
        Text(label->text)
            .DrawAt(a.dc, a.At(at, across), a.zoomX, a.zoomY, angle, format, a.alpha, color, &axis.labels.labelFont);
    }
}

void PaintTitle(const AxisPaint& a) {
    const Axis& axis = a.axis;
    if (axis.title.text.IsEmpty() || axis.titlePos == 0) return;
    const float band = static_cast<float>(axis.labelBand);
    const bool centre = axis.titlePos == 1;
    if (a.horizontal) {
        const float across = centre ? a.bandStart + a.outward * (band + axis.title.GetHeight() / 2)
                                    : a.bandStart + a.outward * static_cast<float>(axis.labelBand / 2);
        const PointF at{centre ? a.plot.x + a.plot.width / 2 : a.plot.x + a.plot.width, across};
        axis.title.DrawAt(a.dc, at, a.zoomX, a.zoomY, 0.0,
                          {centre ? TextAlign::Center : TextAlign::Near, TextAlign::Center, false}, a.alpha,
                          CNThemeColor::kNoColor);
        return;
    }
    if (centre) {
        const PointF at{a.bandStart + a.outward * (band + axis.title.GetWidth() / 2), a.plot.y + a.plot.height / 2};
        // Reads upward on the left, downward on the right.
        axis.title.DrawAt(a.dc, at, a.zoomX, a.zoomY, a.outward < 0 ? 90.0 : -90.0,
                          {TextAlign::Center, TextAlign::Center, false}, a.alpha, CNThemeColor::kNoColor);
        return;
    }
    const PointF at{a.bandStart + a.outward * static_cast<float>(axis.labelBand / 2),
                    a.plot.y - axis.title.GetHeight() / 2};
    axis.title.DrawAt(a.dc, at, a.zoomX, a.zoomY, 0.0, {TextAlign::Center, TextAlign::Far, false}, a.alpha,
                      CNThemeColor::kNoColor);
}

float GuidePosition(const AxisPaint& a, double value) {
    if (value == GuideLine::kAxisMax) return a.horizontal ? a.plot.x + a.plot.width : a.plot.y;
    if (value == GuideLine::kAxisMin) return a.horizontal ? a.plot.x : a.plot.y + a.plot.height;
    if (a.horizontal) return static_cast<const AxisX&>(a.axis).ValueToPixel(a.plot, value, a.inset);
    return static_cast<const AxisY&>(a.axis).ValueToPixel(a.plot, value, a.inset);
}

void PaintGuideLines(const AxisPaint& a) {
    const double z = std::min(a.zoomX, a.zoomY);
    // The plot's edge on the axis's side and the one across from it.
    const float nearEdge = a.PlotEdge();
    const float otherEdge =
        a.horizontal ? 2 * a.plot.y + a.plot.height - nearEdge : 2 * a.plot.x + a.plot.width - nearEdge;
    for (const GuideLine* guide : a.axis.guideLines) {
        if (!guide || IsNoValue(guide->startValue)) continue;
        const uint8_t ga = static_cast<uint8_t>(
            std::clamp(std::min(std::trunc(guide->alpha * 255.0), static_cast<double>(a.alpha)), 0.0, 255.0));
        const uint32_t color = guide->lineColor.GetColor();
        const float s = GuidePosition(a, guide->startValue);
        const float g = static_cast<float>(5 * Zoomed(a));
        float across = 0.0f;
        TextAlign side = TextAlign::Near;
        // Outward of the plot from the axis's own side, or inward from it; "1" is the axis's side.
        switch (guide->labelPos) {
            case kOutside1:
                across = nearEdge + a.outward * g, side = a.Hanging();
                break;
            case kOutside2:
                across = otherEdge - a.outward * g, side = a.Standing();
                break;
            case kInside1:
                across = nearEdge - a.outward * g, side = a.Standing();
                break;
            case kInside2:
                across = otherEdge + a.outward * g, side = a.Hanging();
                break;
            default:
                break;
        }
        across += static_cast<float>(a.horizontal ? guide->labelOffsetY * a.zoomY : guide->labelOffsetX * a.zoomX);
        const float shift =
            static_cast<float>(a.horizontal ? guide->labelOffsetX * a.zoomX : guide->labelOffsetY * a.zoomY);
        auto label = [&](const Text& text, float at) {
            if (guide->labelPos == kGuideNone || text.text.IsEmpty() || !a.Inside(at)) return;
            text.DrawAt(a.dc, a.At(at + shift, across), a.zoomX, a.zoomY, 0.0, a.Format(TextAlign::Center, side),
                        a.alpha, color, &guide->labelFont);
        };
        if (IsNoValue(guide->endValue)) {
            if (!a.Inside(s)) continue;
            shapes::ShapePath path;
            const PointF p1 = a.At(s, nearEdge), p2 = a.At(s, otherEdge);
            AddSegment(path, {p1.x, p1.y}, {p2.x, p2.y});
            chart2::StrokeOnPixels(a.dc, path,
                                   MakePen(shapes::ColorRefToArgb(ga, color), guide->lineWidth, guide->lineStyle, z));
            label(guide->label, s);
            continue;
        }
        const float e = GuidePosition(a, guide->endValue);
        const float lo = std::min(s, e), hi = std::max(s, e);
        const RectF band = Intersect(
            a.horizontal ? RectF{lo, a.plot.y, hi - lo, a.plot.height} : RectF{a.plot.x, lo, a.plot.width, hi - lo},
            a.plot);
        if (band.width > 0 && band.height > 0) FillRect(a.dc, band, shapes::ColorRefToArgb(ga, color));
        label(guide->label, (s + e) / 2);
        label(guide->startLabel, s);
        label(guide->endLabel, e);
    }
}

}  // namespace

const DataLabel* Axis::LabelAt(int32_t i, const CopyingVector<SORTXY>* order) const {
    if (order && labels.useLabels && !labels.labelsHaveValues && i >= 0 && i < order->Size()) {
        const SORTXY* entry = order->GetAt(i);
        return entry ? labels.GetAt(entry->index) : nullptr;
    }
    return labels.GetAt(i);
}

static void PaintAxis(AxisPaint& a, int32_t offsetC, const CopyingVector<SORTXY>* order) {
    const float away = static_cast<float>(offsetC + a.axis.offset * (a.horizontal ? a.zoomY : a.zoomX));
    const float edge = a.PlotEdge();
    a.base = edge + a.outward * away;
    PaintLineAndTicks(a);
    ApplyStartGap(a, offsetC);
    PaintLabels(a, order);
    PaintTitle(a);
    PaintGuideLines(a);
}

void AxisX::Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha,
                  int32_t inset, int32_t offsetC, const CopyingVector<SORTXY>* order) const {
    AxisPaint a{dc, *this, plot, zoomX, zoomY, alpha, inset, true, position == kBottom ? 1.0f : -1.0f};
    PaintAxis(a, offsetC, order);
}

void AxisY::Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha,
                  int32_t inset, int32_t offsetC) const {
    AxisPaint a{dc, *this, plot, zoomX, zoomY, alpha, inset, false, position == kRight ? 1.0f : -1.0f};
    PaintAxis(a, offsetC, nullptr);
}

void AxisXs::Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha,
                   int32_t inset, const CopyingVector<SORTXY>* order) const {
    for (const Xs* side : {&top, &bottom}) {
        int32_t c = 0;
        for (const AxisX* axis : *side) {
            if (!axis || !axis->show) continue;
            axis->Paint(dc, plot, zoomX, zoomY, alpha, inset, c, order);
            c = static_cast<int32_t>(axis->thickness + 3 * zoomY + c);
        }
    }
}

void AxisYs::Paint(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, uint8_t alpha,
                   int32_t inset) const {
    for (const Ys* side : {&right, &left}) {
        int32_t c = 0;
        for (const AxisY* axis : *side) {
            if (!axis || !axis->show) continue;
            axis->Paint(dc, plot, zoomX, zoomY, alpha, inset, c);
            c = static_cast<int32_t>(axis->thickness + 10 * zoomX + c);
        }
    }
}

}  // namespace chart2
