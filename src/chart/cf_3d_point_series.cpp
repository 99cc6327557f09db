// The point series: members and their extents through the stages, and the markers.
#include "chart/cf_3d_point_series.h"

#include <algorithm>

cf_3DPointSeries::cf_3DPointSeries() { m_template.SetAutoSize(1); }

cf_3DPointSeries::cf_3DPointSeries(cf_DrawStyle* style) : cf_3DBoxedObj(style) { m_template.SetAutoSize(1); }

cf_3DPointSeries::cf_3DPointSeries(const cf_3DPointSeries& other) : cf_3DBoxedObj() { *this = other; }

cf_3DPointSeries& cf_3DPointSeries::operator=(const cf_3DPointSeries& other) {
    if (this == &other) return *this;
    cf_3DBoxedObj::operator=(other);  // the boxes too
    m_template = other.m_template;
    m_origin = other.m_origin;
    m_scale = other.m_scale;
    m_middle = other.m_middle;
    m_screenMax = other.m_screenMax;
    m_screenMin = other.m_screenMin;
    m_members.clear();
    for (const auto& p : other.m_members) m_members.push_back(std::make_unique<cf_3DPoint>(*p));
    return *this;
}

cf_3DPointSeries::~cf_3DPointSeries() = default;

void cf_3DPointSeries::Prepare(cf_Camera* camera) {
    m_template.Prepare(camera);
    cf_Virt3DObj::Prepare(camera);
}

void cf_3DPointSeries::Transform(cf_Camera* camera) {
    for (auto& p : m_members) p->Transform(camera);
    if (m_members.empty()) return;
    const cf_3DPoint& first = *m_members.front();
    m_view.max = {first.GetMaxViewX(), first.GetMaxViewY(), first.GetMaxViewZ()};
    m_view.min = {first.GetMinViewX(), first.GetMinViewY(), first.GetMinViewZ()};
    for (const auto& p : m_members) {
        const double max[3] = {p->GetMaxViewX(), p->GetMaxViewY(), p->GetMaxViewZ()};
        const double min[3] = {p->GetMinViewX(), p->GetMinViewY(), p->GetMinViewZ()};
        for (int a = 0; a < 3; ++a) {
            m_view.max[a] = std::max(m_view.max[a], max[a]);
            m_view.min[a] = std::min(m_view.min[a], min[a]);
        }
    }
    for (int a = 0; a < 3; ++a) m_middle[a] = (m_view.max[a] - m_view.min[a]) * 0.5 + m_view.min[a];
}

void cf_3DPointSeries::ProjectMembers(cf_Camera* camera) {
    // The screen extents start at 0, so they always take it in.
    m_screenMax = {0.0, 0.0};
    m_screenMin = {0.0, 0.0};
    for (auto& p : m_members) {
        p->Project(camera);
        const bf_Point s = p->GetScreen();
        m_screenMax = {std::max(m_screenMax[0], double(s.x)), std::max(m_screenMax[1], double(s.y))};
        m_screenMin = {std::min(m_screenMin[0], double(s.x)), std::min(m_screenMin[1], double(s.y))};
    }
}

void cf_3DPointSeries::Project(cf_Camera* camera) {
    ProjectMembers(camera);
    cf_Virt3DObj::Prepare(camera);
}

void cf_3DPointSeries::Scale(double sx, double sy, double sz) {
    const std::array<double, 3> origin = m_origin;
    Translate(-origin[0], -origin[1], -origin[2]);
    const double s[3] = {sx, sy, sz};
    for (auto& p : m_members) p->Scale(sx, sy, sz);
    for (int a = 0; a < 3; ++a) {
        m_scale[a] *= s[a];
        m_world.max[a] *= s[a];
        m_world.min[a] *= s[a];
    }
    Translate(origin[0], origin[1], origin[2]);
}

void cf_3DPointSeries::Translate(double dx, double dy, double dz) {
    const double d[3] = {dx, dy, dz};
    for (auto& p : m_members) p->Translate(dx, dy, dz);
    for (int a = 0; a < 3; ++a) {
        m_origin[a] += d[a];
        m_world.max[a] += d[a];
        m_world.min[a] += d[a];
    }
}

void cf_3DPointSeries::DrawMarkers(bf_Display* display, int32_t radius) {
    SelectPen(display);
    SelectBrush(display);
    for (auto& p : m_members) p->DrawMarker(display, radius, m_template.GetMarkerKind());
    ReleaseBrush(display);
    ReleasePen(display);
}

void cf_3DPointSeries::DrawAlt(bf_Display* display) { DrawMarkers(display, m_template.GetRadius()); }

cf_3DPoint* cf_3DPointSeries::AddPointCopy(const cf_3DPoint& point) { return AddPoint(new cf_3DPoint(point)); }

cf_3DPoint* cf_3DPointSeries::AddPoint(cf_3DPoint* point) {
    point->SetMarkerKind(m_template.GetMarkerKind());
    point->SetAutoSize(0);
    point->SetRadius(m_template.GetRadius());
    point->SetKeepPen(1);
    point->SetKeepBrush(1);
    m_members.emplace_back(point);
    const double data[3] = {point->GetX(), point->GetY(), point->GetZ()};
    const double world[3] = {point->GetMinWorldX(), point->GetMinWorldY(), point->GetMinWorldZ()};
    const bool first = m_members.size() == 1;
    for (int a = 0; a < 3; ++a) {
        m_data.max[a] = first ? data[a] : std::max(m_data.max[a], data[a]);
        m_data.min[a] = first ? data[a] : std::min(m_data.min[a], data[a]);
        m_world.max[a] = first ? world[a] : std::max(m_world.max[a], world[a]);
        m_world.min[a] = first ? world[a] : std::min(m_world.min[a], world[a]);
    }
    return point;
}

void cf_3DPointSeries::Clear() {
    m_members.clear();
    m_data = m_world = m_view = Extents{};
    m_middle = {};
    m_screenMax = m_screenMin = {};
}

cf_3DPoint* cf_3DPointSeries::GetPoint(int32_t index) const {
    if (index < 1 || index > GetCount()) return nullptr;
    return m_members[static_cast<size_t>(index - 1)].get();
}

bool cf_3DPointSeries::CopyPoint(int32_t index, cf_3DPoint& out) const {
    const cf_3DPoint* p = GetPoint(index);
    if (!p) return false;
    out = *p;
    return true;
}

std::vector<bf_Point> cf_3DPointSeries::ScreenPoints() const {
    std::vector<bf_Point> points;
    points.reserve(m_members.size());
    for (const auto& p : m_members) points.push_back(p->GetScreen());
    return points;
}
