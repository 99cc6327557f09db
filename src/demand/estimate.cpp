// The estimate of the value at the end of a demand cycle from the plots so far: two points, a
// moving average of two-point estimates, or a least-squares line over the last window.
#include <algorithm>
#include <cmath>

#include "demand/demand_master.h"

namespace demand {

namespace {

// The newest plot older than index from with t - second >= window; the oldest when none is.
const CPlot& FirstOutsideWindow(const CCycle& plots, int from, int32_t t, double window) {
    for (int i = from - 1; i >= 0; --i)
        if (t - static_cast<double>(plots[static_cast<size_t>(i)]->second) >= window)
            return *plots[static_cast<size_t>(i)];
    return *plots[0];
}

// The line through q and p carried to the end of the cycle; HUGE_VAL when both lie at the same
// second (no slope to carry).
double Extrapolate(const CPlot& p, const CPlot& q, double length) {
    const double span = static_cast<double>(p.second) - q.second;
    if (span == 0) return HUGE_VAL;
    return p.value + (length - p.second) * (p.value - q.value) / span;
}

}  // namespace

bool CDemandMaster::CalcEstimate(double& result) {
    CCycle* cycle = cycles.GetAt(0);
    if (!cycle || cycle->size() < 2) return false;
    for (const CPlot* plot : *cycle)
        if (!plot) return false;
    const double length = cycleTime * 60.0;
    const double window = estimatePeriod * 60.0;
    const double start = estimateStartTime * 60.0;
    const CCycle& plots = *cycle;
    const int newest = static_cast<int>(plots.size()) - 1;
    const int32_t t = plots[static_cast<size_t>(newest)]->second;
    if (t < start || t >= length) return false;

    double estimate = 0.0;
    if (estimateType == kMovingAverage) {
        if (estimateMVNumOfSamples < 1) return false;
        const int walk = std::min(estimateMVNumOfSamples, newest);
        double sum = 0.0;
        int counted = 0;
        for (int k = 0; k < walk; ++k) {
            const int i = newest - k;
            CPlot& p = *plots[static_cast<size_t>(i)];
            if (t - static_cast<double>(p.second) >= window) break;
            if (p.estimate == HUGE_VAL) p.estimate = Extrapolate(p, FirstOutsideWindow(plots, i, t, window), length);
            if (p.estimate == HUGE_VAL) continue;
            sum += p.estimate;
            ++counted;
        }
        if (counted == 0) return false;
        estimate = sum / counted;
    } else if (estimateType == kLeastSquares) {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int i = newest; i >= 0; --i) {
            const CPlot& p = *plots[static_cast<size_t>(i)];
            if (t - static_cast<double>(p.second) > window) break;
            const double x = p.second;
            n += 1;
            sx += x;
            sy += p.value;
            sxx += x * x;
            sxy += x * p.value;
        }
        if (n < 2) return false;
        const double d = n * sxx - sx * sx;
        if (d == 0) return false;
        const double slope = (n * sxy - sx * sy) / d;
        const double intercept = (sxx * sy - sxy * sx) / d;
        estimate = intercept + slope * length;
    } else {
        const CPlot& p = *plots[static_cast<size_t>(newest)];
        estimate = Extrapolate(p, FirstOutsideWindow(plots, newest, t, window), length);
        if (estimate == HUGE_VAL) return false;
    }
    result = estimate;
    return true;
}

}  // namespace demand
