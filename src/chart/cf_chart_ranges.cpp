// The chart data's ranges of x, value and z, the value and point adders with their axis
// labels, the index type, and the axis title and style sets made on first use.
#include "chart/cf_chart_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/cf_chart_engine.h"

namespace {

constexpr std::u16string_view kNumberLabelFormat = u"%g";

// Where the axis title and style texts of an axis stand.
enum Place : uint32_t { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

struct AxisPlacement {
    uint32_t style;
    uint32_t title;
    int32_t titleAngle;
};

// By axis index 1 (X2) to 7 (radial).
constexpr AxisPlacement kAxisPlacements[cf_ChartData::kAxisCount] = {
    {kAbove, kLeft | kAbove, 0}, {kBelow, kRight | kBelow, 0},          {kRight, kRight | kBelow, -90},
    {kLeft, kLeft | kAbove, 90}, {kRight | kBelow, kRight | kBelow, 0}, {kLeft | kAbove, kLeft | kAbove, 0},
    {kBelow, kBelow, 0},
};

void Place(cf_TextStyle* style, uint32_t where) {
    if (where & kLeft) style->PlaceLeft();
    if (where & kRight) style->PlaceRight();
    if (where & kAbove) style->PlaceAbove();
    if (where & kBelow) style->PlaceBelow();
}

bool IsAxisIndex(int32_t axis) { return axis >= 1 && axis <= cf_ChartData::kAxisCount; }

// A per-axis set, made black on first use and placed when asked for by a real axis index.
cf_DataSet* AxisSlot(std::unique_ptr<cf_DataSet>& slot, bool known, uint32_t where, int32_t angle) {
    if (slot) return slot.get();
    slot = std::make_unique<cf_DataSet>();
    slot->SetStyled(1);
    slot->GetDrawStyle()->SetLineColor(kChartBlack);
    slot->GetDrawStyle()->SetFillColor(kChartBlack);
    if (known) {
        Place(slot->GetTextStyle(), where);
        if (angle != 0) slot->GetTextStyle()->SetAngle(angle);
    }
    return slot.get();
}

}  // namespace

double cf_ChartData::GetMaxX() {
    if (m_indexType == 3) {
        double m = -std::numeric_limits<double>::infinity();
        for (auto& s : m_series) m = std::max(m, s->GetMaxX());
        return m;
    }
    double m = m_series.front()->GetMaxX();
    for (auto& s : m_series) m = std::max(m, static_cast<double>(s->GetPointCount()));
    return m_indexType == 2 ? m - 1 : m;
}

double cf_ChartData::GetMinX() {
    if (m_indexType == 2) return 0.0;
    if (m_indexType != 3) return 1.0;
    double m = std::numeric_limits<double>::infinity();
    for (auto& s : m_series) m = std::min(m, s->GetMinX());
    return m;
}

double cf_ChartData::GetMinXStep() {
    double step = 1.0;
    if (m_indexType != 3) return step;
    for (int32_t i = m_lowestSeries; i <= m_highestSeries; ++i) step = std::min(step, GetSeries(i)->GetSmallestStepX());
    return step;
}

double cf_ChartData::GetMinValue() {
    double m = GetSeries(m_lowestSeries)->GetMinY();
    double top = GetSeries(m_lowestSeries)->GetMaxY();
    for (int32_t i = m_lowestSeries; i <= m_highestSeries; ++i) {
        m = std::min(m, GetSeries(i)->GetMinY());
        top = std::max(top, GetSeries(i)->GetMaxY());
    }
    // All above zero: zero joins the range unless the data lie far from it.
    if (m > 0.0 && (m_showOrigin == 1 || !((top - m) * m_origin < m))) m = 0.0;
    if (m_useFixedMin == 1 && m > m_fixedMin) m = m_fixedMin;
    m -= m_lowerMargin;
    return m_roundMinDown == 1 ? std::floor(m) : m;
}

double cf_ChartData::GetMaxValue() {
    double m = GetSeries(m_lowestSeries)->GetMaxY();
    double bottom = GetSeries(m_lowestSeries)->GetMinY();
    for (int32_t i = m_lowestSeries; i <= m_highestSeries; ++i) {
        m = std::max(m, GetSeries(i)->GetMaxY());
        bottom = std::min(bottom, GetSeries(i)->GetMinY());
    }
    if (m < 0.0 && (m_showOrigin == 1 || !(-m > (m - bottom) * m_origin))) m = 0.0;
    if (m_useFixedMax == 1 && m < m_fixedMax) m = m_fixedMax;
    m += m_upperMargin;
    return m_roundMaxUp == 1 ? std::ceil(m) : m;
}

double cf_ChartData::GetMaxZ() {
    if (m_indexType != 3) return m_highestSeries;
    double m = GetSeries(m_lowestSeries)->GetMaxZ();
    for (int32_t i = m_lowestSeries; i <= m_highestSeries; ++i) m = std::max(m, GetSeries(i)->GetMaxZ());
    return m;
}

double cf_ChartData::GetMinZ() {
    if (m_indexType != 3) return 0.0;
    double m = GetSeries(m_lowestSeries)->GetMinZ();
    for (int32_t i = m_lowestSeries; i <= m_highestSeries; ++i) m = std::min(m, GetSeries(i)->GetMinZ());
    return m;
}

cf_DataPoint* cf_ChartData::AddLabel(cf_DataSet* set, double x, double y, double z, const char16_t* text) {
    cf_DataPoint* p = set->AddPoint(x, y, z);
    p->SetLabel(text);
    return p;
}

cf_DataPoint* cf_ChartData::AddValueLabel(cf_DataSet* set, double x, double y, double z, double value) {
    cf_DataPoint* p = set->AddPoint(x, y, z);
    p->SetLabel(value, kNumberLabelFormat);
    return p;
}

cf_DataPoint* cf_ChartData::AddValueAt(double x, double value, const char16_t* xLabel, const char16_t* yLabel,
                                       bool addNumericLabel) {
    cf_DataPoint* p = m_series[static_cast<size_t>(m_currentSeries - 1)]->AddPoint(x, value, m_currentSeries);
    if (xLabel)
        p->SetLabelRef(AddLabel(m_domain.get(), x, 0, 0, xLabel)->GetLabel());
    else if (addNumericLabel)
        AddValueLabel(m_domain.get(), x, 0, 0, x);
    if (yLabel) p->SetLabelRef(AddLabel(m_range.get(), x, value, 0, yLabel)->GetLabel());
    m_changed = 1;
    return p;
}

cf_DataPoint* cf_ChartData::AddSequentialValue(double value, const char16_t* xLabel, const char16_t* yLabel) {
    const int32_t n = GetSeries(m_currentSeries)->GetPointCount();
    return AddValueAt(n + 1, value, xLabel, yLabel, m_domain->GetPointCount() < n + 1);
}

cf_DataPoint* cf_ChartData::AddIndexedValue(double value, const char16_t* xLabel, const char16_t* yLabel) {
    const int32_t n = GetSeries(m_currentSeries)->GetPointCount();
    return AddValueAt(n, value, xLabel, yLabel, m_domain->GetPointCount() <= n);
}

cf_DataPoint* cf_ChartData::AddPoint3D(double x, double y, double z, const char16_t* xLabel, const char16_t* yLabel) {
    m_indexType = 3;
    cf_DataPoint* p = GetSeries(m_currentSeries)->AddPoint(x, y, z);
    if (xLabel) AddLabel(m_domain.get(), x, 0, 0, xLabel);
    if (yLabel) AddLabel(m_range.get(), 0, y, 0, yLabel);
    m_changed = 1;
    return p;
}

cf_DataPoint* cf_ChartData::AddDomainLabel(double position, const char16_t* text) {
    return AddLabel(m_domain.get(), position, 0, m_currentSeries, text);
}

cf_DataPoint* cf_ChartData::AddDomainValueLabel(double position, double value) {
    return AddValueLabel(m_domain.get(), position, 0, m_currentSeries, value);
}

cf_DataPoint* cf_ChartData::AddRangeLabel(double position, const char16_t* text) {
    return AddLabel(m_range.get(), 0, position, m_currentSeries, text);
}

cf_DataPoint* cf_ChartData::AddRangeValueLabel(double position, double value) {
    return AddValueLabel(m_range.get(), 0, position, m_currentSeries, value);
}

cf_DataPoint* cf_ChartData::AddGroupsLabel(double position, const char16_t* text) {
    return AddLabel(m_groups.get(), m_groups->GetPointCount() + 1, 0, position, text);
}

cf_DataPoint* cf_ChartData::AddGroupsValueLabel(double position, double value) {
    return AddValueLabel(m_groups.get(), m_groups->GetPointCount() + 1, 0, position, value);
}

int32_t cf_ChartData::SetIndexType(int32_t type, int32_t update) {
    m_indexType = type;
    const int32_t n = m_domain->GetPointCount();
    m_domain->Clear();
    if (type == 3) {
        cf_DataSet* first = m_series.front().get();
        for (int32_t i = 1; i <= first->GetPointCount(); ++i) {
            const double x = first->GetPoint(i)->GetX();
            AddValueLabel(m_domain.get(), x, 0, 0, x);
        }
    } else {
        const int32_t shift = type == 2 ? 1 : 0;
        for (int32_t i = 1; i <= n; ++i) AddValueLabel(m_domain.get(), i - shift, 0, 0, i - shift);
    }
    if (update != 1 || !m_engine) return 0;
    m_engine->Build(this);
    m_engine->Relayout();
    m_engine->TransformAll();
    m_engine->ProjectAll();
    m_engine->PrepareAll();
    return 1;
}

cf_DataSet* cf_ChartData::GetAxisStyle(int32_t axis) {
    const bool known = IsAxisIndex(axis);
    const int32_t slot = known ? axis : 2;
    const AxisPlacement& place = kAxisPlacements[slot - 1];
    return AxisSlot(m_axisStyles[static_cast<size_t>(slot - 1)], known, place.style, 0);
}

cf_DataSet* cf_ChartData::GetAxisTitle(int32_t axis) {
    const bool known = IsAxisIndex(axis);
    const int32_t slot = known ? axis : 2;
    const AxisPlacement& place = kAxisPlacements[slot - 1];
    return AxisSlot(m_axisTitles[static_cast<size_t>(slot - 1)], known, place.title, place.titleAngle);
}

cf_DataSet* cf_ChartData::SetAxisTitle(const char16_t* text, int32_t axis, double x, double y, double z) {
    return SetTextSet(GetAxisTitle(axis), text, x, y, z);
}
