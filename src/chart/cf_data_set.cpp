// Points with their labels and the running statistics of a chart data set.
#include "chart/cf_data_set.h"

#include <algorithm>
#include <cmath>
#include <limits>

void cf_DataPoint::SetLabel(const char16_t* text) { m_label.Own() = cf_String(text); }

void cf_DataPoint::SetLabel(double value, std::u16string_view format) {
    m_label.Own().Format(value, format, cf_DataSet::kLabelCapacity);
}

void cf_DataPoint::SetLabel(int32_t value, std::u16string_view format) {
    m_label.Own().Format(value, format, cf_DataSet::kLabelCapacity);
}

void cf_DataPoint::SetLabelRef(std::shared_ptr<cf_String> label) { m_label.Share(std::move(label)); }

cf_DataSet& cf_DataSet::operator=(const cf_DataSet& other) {
    if (this == &other) return *this;
    m_styled = other.m_styled;
    *m_text = *other.m_text;
    m_drawStyle = other.m_drawStyle;
    m_maxX = other.m_maxX, m_minX = other.m_minX, m_sumX = other.m_sumX;
    m_maxY = other.m_maxY, m_minY = other.m_minY, m_sumY = other.m_sumY;
    m_maxZ = other.m_maxZ, m_minZ = other.m_minZ, m_sumZ = other.m_sumZ;
    m_validY = other.m_validY;
    m_points.clear();
    for (const auto& p : other.m_points) m_points.push_back(std::make_unique<cf_DataPoint>(*p));
    return *this;
}

cf_DataPoint* cf_DataSet::AddPoint(double x, double y, double z) { return AddPoint(cf_DataPoint(x, y, z)); }

cf_DataPoint* cf_DataSet::AddPoint(const cf_DataPoint& point) {
    m_points.push_back(std::make_unique<cf_DataPoint>(point));
    AddToStatistics(point);
    return m_points.back().get();
}

cf_DataPoint* cf_DataSet::GetPoint(int32_t i) {
    if (m_points.empty()) return AddPoint(0.0, 0.0, 0.0);
    const size_t index = static_cast<size_t>(std::clamp(i, 1, GetPointCount()));
    return m_points[index - 1].get();
}

void cf_DataSet::Clear() {
    m_points.clear();
    ResetStatistics();
    m_text->Clear();
    m_styled = 1;
}

void cf_DataSet::ResetStatistics() {
    m_maxX = m_minX = m_sumX = 0.0;
    m_maxY = m_minY = m_sumY = 0.0;
    m_maxZ = m_minZ = m_sumZ = 0.0;
    m_validY = 0;
}

void cf_DataSet::AddToStatistics(const cf_DataPoint& p) {
    const bool first = m_points.size() == 1;
    auto widen = [first](double v, double& max, double& min, double& sum) {
        if (first) {
            max = min = v;
        } else {
            max = std::max(max, v);
            min = std::min(min, v);
        }
        sum += v;
    };
    widen(p.GetX(), m_maxX, m_minX, m_sumX);
    widen(p.GetZ(), m_maxZ, m_minZ, m_sumZ);
    const double y = p.GetY();
    if (y == std::numeric_limits<double>::infinity()) return;  // a missing value
    if (m_validY == 0) {
        m_maxY = m_minY = y;
    } else {
        m_maxY = std::max(m_maxY, y);
        m_minY = std::min(m_minY, y);
    }
    m_sumY += y;
    ++m_validY;
}

double cf_DataSet::GetSmallestStepX() const {
    double step = m_maxX - m_minX;
    for (size_t i = 1; i < m_points.size(); ++i) step = std::min(step, m_points[i]->GetX() - m_points[i - 1]->GetX());
    return step;
}

double cf_DataSet::GetAbsSumY() const {
    double sum = 0.0;
    for (const auto& p : m_points) sum += std::fabs(p->GetY());
    return sum;
}
