// How much room each axis takes beside the plot: ticks, offset, title and labels (with the X
// axes' choice of normal, staggered, turned or hidden labels), guide-line label extents, the
// side totals, the x of a value, and the stack buffers that live while series are painted.
// Not here: painting the axes.
#include <algorithm>
#include <cmath>

#include "chart2/chart2_axes.h"
#include "chart2/chart2_text_drawing.h"
#include "platform/device_context.h"

namespace chart2 {

namespace {

enum TitlePos : int32_t { kTitleNone = 0, kTitleCenter = 1, kTitleEnd = 2 };
enum LineKind : int32_t { kLineAll = 1, kLineTick = 2 };
enum LabelPos : int32_t { kLabelAuto = 0, kLabelNormal = 1, kLabelRotate = 2, kLabelStagger = 3 };
enum GuideLabelPos : int32_t { kGuideNone = 0, kGuideOutside1 = 1, kGuideOutside2 = 2 };

int32_t Whole(double v) { return static_cast<int32_t>(v); }

// Ticks and offset, in the zoom across the axis.
int32_t TickAndOffset(const Axis& axis, double zoom) {
    int32_t t = 0;
    if (axis.tickSize > 0 && (axis.line == kLineAll || axis.line == kLineTick)) t = Whole(axis.tickSize * zoom);
    if (axis.offset != 0) t = Whole(axis.offset * zoom + t);
    return t;
}

// The label layout of an X axis when LabelPos is AUTO: side by side, staggered, turned upright
// (all, every second, first and last) or hidden, by what fits.
void ChooseAutoLabels(AxisX& axis, const RectF& plot, int32_t halfCategory, Size2F longest, int32_t& mode) {
    const int32_t avail = Whole(plot.width - 2.0 * halfCategory);
    const int32_t n = axis.labels.Size() - 1;
    mode = AxisX::kLabelsNormal;
    if (n < 1) return;
    const int32_t per = avail / n;
    if (per >= longest.width) return;
    const int32_t per2 = avail / (n / 2 + n % 2);
    if (per2 >= longest.width) {
        if (axis.labelStaggerLines > 1) {
            mode = AxisX::kLabelsStaggered;
            axis.labelLines = 2;
        }
        return;
    }
    mode = AxisX::kLabelsRotated;
    axis.labelAngleUsed = 90.0;
    if (longest.height <= per) return;
    if (2.0 * per >= 1.1 * longest.height)
        axis.labelStep = 2;
    else if (avail >= longest.height)
        axis.labelStep = -1;
    else
        mode = AxisX::kLabelsHidden;
}

template <typename AxisT, typename MeasureOne>
void MeasureSide(AxisSide<AxisT>& side, double step, MeasureOne measure) {
    side.totalThickness = side.maxFarLabel = side.maxEndOverhang = 0;
    for (AxisT* axis : side) {
        if (!axis) continue;
        const int32_t far = measure(*axis);
        if (!axis->show) continue;
        side.totalThickness = Whole(axis->thickness + step + side.totalThickness);
        side.maxFarLabel = std::max(side.maxFarLabel, far);
        side.maxEndOverhang = std::max(side.maxEndOverhang, axis->endOverhang);
    }
}

}  // namespace

void Axis::MeasureGuideLines(platform::DeviceContext& dc, double zoomX, double zoomY) {
    guideLines.outside1Height = guideLines.outside1Width = 0;
    guideLines.outside2Height = guideLines.outside2Width = 0;
    for (GuideLine* guide : guideLines) {
        if (!guide) continue;
        guide->labelHeight = guide->labelWidth = 0;
        if (guide->labelPos == kGuideNone) continue;
        for (Text* text : {&guide->label, &guide->startLabel, &guide->endLabel}) {
            // Sizes follow the zoom, so they are measured on every pass.
            text->ForgetSize();
            text->Measure(dc, zoomX, zoomY, 0.0, &guide->labelFont);
            guide->labelHeight = std::max(guide->labelHeight, Whole(text->GetHeight()));
            guide->labelWidth = std::max(guide->labelWidth, Whole(text->GetWidth()));
        }
        if (guide->labelPos == kGuideOutside1) {
            guideLines.outside1Height = std::max(guideLines.outside1Height, guide->labelHeight);
            guideLines.outside1Width = std::max(guideLines.outside1Width, guide->labelWidth);
        } else if (guide->labelPos == kGuideOutside2) {
            guideLines.outside2Height = std::max(guideLines.outside2Height, guide->labelHeight);
            guideLines.outside2Width = std::max(guideLines.outside2Width, guide->labelWidth);
        }
    }
}

void AxisX::Measure(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, int32_t halfCategory) {
    MeasureGuideLines(dc, zoomX, zoomY);
    endOverhang = 0;
    if (!show) {
        labelBand = thickness = 0;
        return;
    }
    int32_t t = TickAndOffset(*this, zoomY);
    if (!title.text.IsEmpty() && titlePos != kTitleNone) {
        title.Measure(dc, zoomX, zoomY, 0.0);
        if (titlePos == kTitleCenter)
            t = Whole(title.GetHeight() + t);
        else
            endOverhang = Whole(title.GetWidth());
    }
    labelBand = 0;
    if (showLabel && !labels.longestLabel.IsEmpty()) {
        const CNFont& font = labels.labelFont;
        labelAngleUsed = labelAngle;
        labelLines = labelStaggerLines;
        labelStep = 1;
        const Size2F longest = MeasureText(dc, font, labels.longestLabel.view(), zoomX, zoomY, 0.0);
        int32_t mode = labelPos;
        if (labelPos == kLabelAuto) ChooseAutoLabels(*this, plot, halfCategory, longest, mode);
        if (mode == kLabelsRotated && static_cast<int64_t>(labelAngleUsed) % 180 == 0) mode = kLabelsNormal;
        if (mode == kLabelsStaggered && labelStaggerLines <= 1) mode = kLabelsNormal;
        double band = 0.0;
        switch (mode) {
            case kLabelsNormal:
                band = longest.height;
                break;
            case kLabelsRotated:
                band = MeasureText(dc, font, labels.longestLabel.view(), zoomX, zoomY,
                                   static_cast<double>(static_cast<int64_t>(labelAngleUsed) % 180))
                           .height;
                break;
            case kLabelsStaggered:
                band = labelLines * longest.height;
                break;
            default:
                break;
        }
        t = Whole(t + band);
        labelBand = Whole(band);
        labelMode = mode;
    }
    // The start gap of an X axis is not zoomed.
    thickness = startGap + t;
}

void AxisY::Measure(platform::DeviceContext& dc, const RectF&, double zoomX, double zoomY) {
    MeasureGuideLines(dc, zoomX, zoomY);
    endOverhang = 0;
    if (!show) {
        labelBand = thickness = 0;
        return;
    }
    int32_t t = TickAndOffset(*this, zoomX);
    if (!title.text.IsEmpty() && titlePos == kTitleCenter) {
        title.Measure(dc, zoomX, zoomY, 90.0);
        t = Whole(title.GetWidth() + t);
    } else if (!title.text.IsEmpty() && titlePos == kTitleEnd) {
        title.Measure(dc, zoomX, zoomY, 0.0);
        endOverhang = Whole(title.GetHeight());
    }
    labelBand = 0;
    if (showLabel && !labels.longestLabel.IsEmpty()) {
        const Size2F longest = MeasureText(dc, labels.labelFont, labels.longestLabel.view(), zoomX, zoomY, 0.0);
        t = Whole(t + longest.width);
        labelBand = Whole(longest.width);
    }
    thickness = Whole(startGap * zoomX + t);
}

void AxisXs::Measure(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY, int32_t halfCategory) {
    for (Xs* side : {&top, &bottom})
        MeasureSide(*side, 3.0 * zoomY, [&](AxisX& axis) {
            axis.Measure(dc, plot, zoomX, zoomY, halfCategory);
            return axis.guideLines.outside2Height;
        });
}

void AxisYs::Measure(platform::DeviceContext& dc, const RectF& plot, double zoomX, double zoomY) {
    for (Ys* side : {&right, &left})
        MeasureSide(*side, 10.0 * zoomX, [&](AxisY& axis) {
            axis.Measure(dc, plot, zoomX, zoomY);
            return axis.guideLines.outside2Width;
        });
}

float AxisX::ValueToPixel(const RectF& rect, double value, int32_t inset) const {
    const double left = rect.x + static_cast<double>(inset);
    const double width = rect.width - 2.0 * inset;
    if (max == min) return static_cast<float>(left);
    if (labels.valueFormat.IsLog10()) {
        const double v = value > 0.0 ? value : 1.0;
        return static_cast<float>(left +
                                  (std::log10(v) - std::log10(min)) / (std::log10(max) - std::log10(min)) * width);
    }
    return static_cast<float>(left + (value - min) / (max - min) * width);
}

void AxisXs::AllocStackBuffers(bool column, bool area, int32_t n) {
    const size_t count = static_cast<size_t>(std::max(n, 0));
    for (Xs* side : {&top, &bottom})
        for (AxisX* axis : *side) {
            if (!axis) continue;
            if (column && axis->stackedColumnCount > 0)
                for (auto& buffer : axis->columnBuffers) buffer.assign(count, 0.0);
            if (area && axis->stackedAreaCount > 0)
                for (auto& buffer : axis->areaBuffers) buffer.assign(count, 0.0);
        }
}

void AxisXs::FreeStackBuffers() {
    for (Xs* side : {&top, &bottom})
        for (AxisX* axis : *side)
            if (axis) axis->FreeStackBuffers();
}

}  // namespace chart2
