// The probe readout: the X values under the probes, the interpolated and nearest values of each
// pen there, the statistics between two probes, the power-factor conversions they pass through,
// and "OnProbeChanged" once per pen. Not here: dragging the probes (plotter_mouse.cpp).
#include <algorithm>
#include <cmath>
#include <optional>

#include "graphs/plotter.h"
#include "util/global.h"

namespace {

using graphs::IsLack;
using Point = CNPPlotter::SXYPair;

// Where one probe found its bracketing points.
struct ProbeSearch {
    double at = 0.0;
    bool bracketed = false;
    std::optional<Point> a, b, largest, smallest;

    void Visit(const Point& c) {
        if (bracketed) return;
        if (a && ((a->x <= at && at <= c.x) || (c.x <= at && at <= a->x))) {
            bracketed = true;
            if (c.x == at) {
                a = b = c;
            } else if (c.x < a->x) {
                b = a;
                a = c;
            } else {
                b = c;
            }
            return;
        }
        a = c;
        if (!largest || c.x > largest->x) largest = c;
        if (!smallest || c.x < smallest->x) smallest = c;
    }

    void Settle() {
        if (bracketed || !largest) return;
        a = largest->x <= at ? largest : smallest;
        b.reset();
    }

    // Writes expect and nearest; returns the flags (expect, nearest) that hold values.
    int32_t Outputs(double& expect, double& nearest, int32_t expectFlag, int32_t nearestFlag) const {
        if (a && b) {
            if (a->x == b->x) {
                expect = nearest = a->y;
            } else {
                nearest = at - a->x <= b->x - at ? a->y : b->y;
                expect = a->y + (at - a->x) / (b->x - a->x) * (b->y - a->y);
            }
            return expectFlag | nearestFlag;
        }
        if (a) {
            nearest = a->y;
            return nearestFlag;
        }
        return 0;
    }
};

}  // namespace

double CNPPlotter::PowerFactorRToLinear(int32_t dataType, double value) {
    if (IsLack(value) || dataType < 7 || dataType > 10) return value;
    const double v = dataType >= 9 ? value / 100.0 : value;
    return (dataType == 7 || dataType == 9) ? CQGlobal::PowerFactor00ToLinear(v, 1, 0)
                                            : CQGlobal::PowerFactor05ToLinear(v, 1, 0);
}

double CNPPlotter::LinearToPowerFactorR(int32_t dataType, double value) {
    if (IsLack(value) || dataType < 7 || dataType > 10) return value;
    const double pf = (dataType == 7 || dataType == 9) ? CQGlobal::LinearToPowerFactor00(value, 1, 0, true)
                                                       : CQGlobal::LinearToPowerFactor05(value, 1, 0, true);
    return dataType >= 9 ? pf * 100.0 : pf;
}

double CNPPlotter::PenValueToDisplay(int32_t penIndex, double value) {
    const CPlotPen* pen = GetPen(penIndex + 1);
    if (!pen || pen->dataType < 3 || pen->dataType > 6) return value;
    const bool type00 = pen->dataType == 3 || pen->dataType == 5;
    const double pf = type00 ? CQGlobal::LinearToPowerFactor00(value, pen->high, pen->low, true)
                             : CQGlobal::LinearToPowerFactor05(value, pen->high, pen->low, true);
    return pen->dataType >= 5 ? pf * 100.0 : pf;
}

bool CNPPlotter::GetProbeValueX(int32_t probeNo, double* x) {
    if (m_probe.probe == PROBE::kNone || (m_probe.probe == PROBE::kSingle && probeNo == 2)) return false;
    if (probeNo != 1 && probeNo != 2) return false;
    const platform::Point& at = probeNo == 1 ? m_probe.probe1Point : m_probe.probe2Point;
    if (x) *x = PixelToValue({m_xMax, m_xMin}, {m_yMax, m_yMin}, m_plotRect, at).x;
    return true;
}

int32_t CNPPlotter::ComputeProbeStatistics(int32_t penIndex, double& expect1, double& expect2, double& nearest1,
                                           double& nearest2, double& min, double& max, double& ave, double& validCount,
                                           double& lackCount) {
    validCount = 0.0;
    lackCount = 0.0;
    const CPlotPen* pen = GetPen(penIndex + 1);
    if (!pen || m_probe.probe == PROBE::kNone || !pen->visible || pen->data.empty()) return 0;
    const bool reversed = m_xMin > m_xMax;
    const XRange xr{m_xMax, m_xMin}, yr{m_yMax, m_yMin};
    const bool dual = m_probe.probe == PROBE::kDual;
    ProbeSearch first, second;
    first.at = PixelToValue(xr, yr, m_plotRect, m_probe.probe1Point).x;
    second.at = PixelToValue(xr, yr, m_plotRect, m_probe.probe2Point).x;
    const int32_t type = pen->dataType;
    for (const SXYPair& raw : pen->data) {
        const Point c{raw.x, PowerFactorRToLinear(type, raw.y)};
        if (IsLack(c.y)) continue;
        first.Visit(c);
        if (dual) second.Visit(c);
    }
    first.Settle();
    int32_t flags = first.Outputs(expect1, nearest1, 0x01, 0x10);
    if (dual) {
        second.Settle();
        flags |= second.Outputs(expect2, nearest2, 0x02, 0x20);
        const double lo = reversed ? second.at : first.at, hi = reversed ? first.at : second.at;
        const bool typeTwo = IsPowerFactorType(type) && m_property.powerfactorMaxMinType == 1;
        const double centre = type <= 6 ? (pen->high - pen->low) * 0.5 : 0.5;
        auto d = [centre](double v) { return std::fabs(v - centre); };
        double sum = 0.0;
        for (const SXYPair& raw : pen->data) {
            if (!(lo <= raw.x && raw.x <= hi)) continue;
            const double y = PowerFactorRToLinear(type, raw.y);
            if (IsLack(y)) {
                lackCount += 1.0;
                continue;
            }
            if (validCount == 0.0) {
                min = max = y;
            } else if (typeTwo) {
                if (d(max) > d(y)) max = y;
                if (d(y) > d(min)) min = y;
            } else {
                if (y > max) max = y;
                if (y < min) min = y;
            }
            validCount += 1.0;
            sum += y;
        }
        if (validCount > 0.0) {
            ave = sum / validCount;
            flags |= 0x04;
        }
        flags |= 0x08;
    }
    expect1 = LinearToPowerFactorR(type, expect1);
    expect2 = LinearToPowerFactorR(type, expect2);
    nearest1 = LinearToPowerFactorR(type, nearest1);
    nearest2 = LinearToPowerFactorR(type, nearest2);
    min = LinearToPowerFactorR(type, min);
    max = LinearToPowerFactorR(type, max);
    ave = LinearToPowerFactorR(type, ave);
    return flags;
}

void CNPPlotter::UpdateProbe() {
    if (!m_selectedGroup) return;
    if (m_plotRect.IsEmpty()) {
        m_probeUpdatePending = 1;
        return;
    }
    for (int32_t i = 0; i < graphs::CountOf(m_selectedGroup->pens); ++i) {
        double e1 = 0, e2 = 0, n1 = 0, n2 = 0, mn = 0, mx = 0, av = 0, valid = 0, lack = 0;
        const int32_t flags = ComputeProbeStatistics(i, e1, e2, n1, n2, mn, mx, av, valid, lack);
        CNValue penNo(static_cast<double>(i + 1));
        auto shown = [&](double v, int32_t flag) {
            CNValue out;
            if (flags & flag) out.SetNumber(PenValueToDisplay(i, v));
            return out;
        };
        CNValue expect1 = shown(e1, 0x01), expect2 = shown(e2, 0x02), nearest1 = shown(n1, 0x10),
                nearest2 = shown(n2, 0x20), minimum = shown(mn, 0x04), maximum = shown(mx, 0x04),
                average = shown(av, 0x04);
        CNValue validCount, lackCount;
        if (flags & 0x08) {
            validCount.SetNumber(valid);
            lackCount.SetNumber(lack);
        }
        CallEvent(u"OnProbeChanged", {&penNo, &expect1, &expect2, &nearest1, &nearest2, &minimum, &maximum, &average,
                                      &validCount, &lackCount});
    }
}

void CNPPlotter::SetProbePos(int32_t probeNo, double pos) {
    pos = std::clamp(pos, 0.0, 1.0);
    double* ratio = nullptr;
    platform::Point* point = nullptr;
    if (probeNo == 1) {
        if (m_probe.probe == PROBE::kDual && pos > m_probe.probe2Ratio) pos = m_probe.probe2Ratio;
        ratio = &m_probe.probe1Ratio;
        point = &m_probe.probe1Point;
    } else if (probeNo == 2) {
        if (pos < m_probe.probe1Ratio) pos = m_probe.probe1Ratio;
        ratio = &m_probe.probe2Ratio;
        point = &m_probe.probe2Point;
    } else {
        return;
    }
    if (pos == *ratio) return;
    *ratio = pos;
    *point = {m_plotRect.left + CQGlobal::DoubleToLong(pos * static_cast<double>(m_plotRect.Width())), m_plotRect.top};
    OnProbeMoved();
    Invalidate(0);
}
