// The range an axis is drawn with: its data range widened by its guide lines, each end by its
// Adjust setting, zero brought in and both sides of it rounded to one nice step, then the value
// tick labels. Not here: the data range itself (chart2_prepare.cpp) or the axis layout.
#include <algorithm>
#include <cmath>

#include "chart2/chart2.h"

namespace chart2 {

namespace {

enum Adjust : int32_t { kAdjustNone = 0, kAdjustAuto = 1, kAdjustOverLimit = 2 };

bool IsSpecialGuideValue(double v) { return IsNoValue(v) || v == GuideLine::kAxisMax || v == GuideLine::kAxisMin; }

struct End {
    double value;
    bool automatic;
};

// One end of the range by its setting; upper tells Max from Min (whose comparisons turn round).
End AdjustEnd(int32_t adjust, double data, double preset, bool upper) {
    const bool hasData = !IsNoValue(data), hasPreset = !IsNoValue(preset);
    const double fallback = upper ? 1.0 : 0.0;
    auto beyondZero = [&] { return upper ? data > 0.0 : data < 0.0; };
    switch (adjust) {
        case kAdjustNone:
            if (hasPreset) return {preset, false};
            if (hasData) return {data, true};
            return {fallback, false};
        case kAdjustOverLimit:
            if (hasData) {
                if (!hasPreset) return {data, true};
                if (upper ? data <= preset : preset <= data) return {preset, false};
                return {data, true};
            }
            [[fallthrough]];
        default:
            if (!hasData) return {hasPreset ? preset : fallback, false};
            if (beyondZero()) return {data, true};
            return {0.0, false};
    }
}

// How many of the d divisions lie below zero.
int32_t NegativeDivisions(int32_t d, double max, double min) {
    if (d == 0 || min == 0.0) return 0;
    if (max == 0.0) return d;
    const double r = d * -min / (max - min);
    if (r <= 1.0) return 1;
    if (r >= d - 1) return d - 1;
    const double f = r / d;
    if (f < 0.333) return static_cast<int32_t>(std::ceil(r));
    if (f <= 0.666) return static_cast<int32_t>(std::round(r));  // halves away from zero
    return static_cast<int32_t>(std::floor(r));
}

// Whole units below the value, as a C cast truncates; false when that is no finite number.
bool Units(double v, double unit, double& whole) {
    const double q = v / unit;
    if (!std::isfinite(q) || std::fabs(q) > 2147483647.0) return false;
    whole = std::trunc(q);
    return true;
}

}  // namespace

double NiceUnit(double x) {
    if (x == 0.0 || !std::isfinite(x)) return 0.0;
    double m = x, p = 1.0;
    while (m >= 10.0) {
        m /= 10.0;
        p *= 10.0;
    }
    while (m < 1.0) {
        m *= 10.0;
        p /= 10.0;
    }
    if (m >= 5.0) return p;
    if (m >= 2.0) return 0.5 * p;
    return 0.2 * p;
}

void Axis::ComputeRange(CNPChart2& chart) {
    for (const GuideLine* guide : guideLines) {
        if (!guide) continue;
        for (double v : {guide->startValue, guide->endValue})
            if (!IsSpecialGuideValue(v)) UpdateDataRange(v, v);
    }

    const bool asData = IsAxisX() && (labels.valueFormat.type == ValueFormat::kDateTime || IsCategoryAxis());
    if (asData) {
        max = dataMax;
        min = dataMin;
    } else {
        End high{dataMax, true}, low{dataMin, true};
        if (!percentAxis) {
            high = AdjustEnd(adjustMax, dataMax, defaultMax, true);
            low = AdjustEnd(adjustMin, dataMin, defaultMin, false);
        }
        max = high.value;
        min = low.value;
        if (high.automatic || low.automatic) {
            if (min > 0.0) min = 0.0;
            if (max < 0.0) max = 0.0;
            // A negative count cannot be split; it counts as none.
            const int32_t d = divs > 0 ? divs : 0;
            const int32_t k = NegativeDivisions(d, max, min);
            if (!percentAxis) RoundToSteps(d, k);
        }
    }
    MakeValueLabels(labels, chart.resolvedFormats, divs + 1, max, min);
}

void Axis::RoundToSteps(int32_t d, int32_t k) {
    double whole = 0.0;
    if (k == 0) {
        // Already on a unit still goes one unit up. A range of 0 .. 0 has no unit and stays.
        const double u = NiceUnit(max);
        if (u > 0.0 && Units(max, u, whole)) max = (whole + 1.0) * u;
    } else if (d - k == 0) {
        const double u = NiceUnit(-min);
        if (u > 0.0 && Units(min, u, whole)) min = (whole - 1.0) * u;
    } else {
        const double u = NiceUnit(max);
        if (!(u > 0.0) || !Units(max, u, whole)) return;
        // The first j whose negative side reaches below Min; counting up one by one from the
        // top unit would take as many steps as Min is units deep, so start just short of it.
        const double depth = std::floor(-min * (d - k) / (k * u));
        double j = std::max(whole + 1.0, std::isfinite(depth) ? depth : 0.0);
        max = j * u;
        while (-(max / (d - k)) * k >= min) {
            j += 1.0;
            max = j * u;
        }
        min = -(max / (d - k)) * k;
    }
}

}  // namespace chart2
