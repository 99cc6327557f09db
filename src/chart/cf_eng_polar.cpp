// The polar engine: the square box in plan, the origin at the floor's centre, the reference
// points on the floor's rim and the rim ellipse they bound.
#include "chart/cf_eng_polar.h"

#include <algorithm>

#include "chart/bf_display.h"
#include "chart/cf_camera.h"

void TransformAtAzimuthZero(cf_Camera* camera, std::span<cf_3DPoint> points) {
    const double elevation = camera->GetElevation(), azimuth = camera->GetAzimuth();
    camera->SetViewAngles(elevation, 0.0);
    for (cf_3DPoint& p : points) p.Transform(camera);
    camera->SetViewAngles(elevation, azimuth);
    // Back where it was: the camera has not changed since it was last caught up.
    camera->EnsureMatrix();
}

bf_Rect RimBounds(std::span<const cf_3DPoint> level, const cf_3DPoint& plusX, const cf_3DPoint& plusZ) {
    const bf_Point first = level.front().GetScreen();
    bf_Rect r{first.x, first.y, first.x, first.y};
    for (const cf_3DPoint& p : level) {
        const bf_Point s = p.GetScreen();
        r.left = std::min(r.left, s.x);
        r.top = std::min(r.top, s.y);
        r.right = std::max(r.right, s.x);
        r.bottom = std::max(r.bottom, s.y);
    }
    for (const cf_3DPoint* p : {&plusX, &plusZ}) {
        r.right = std::max(r.right, p->GetScreen().x);
        r.bottom = std::max(r.bottom, p->GetScreen().y);
    }
    return r;
}

cf_eng_Polar::cf_eng_Polar(int32_t chartType, int32_t dimension) : cf_ChartEngine(chartType, dimension) {
    // The axis grids were placed at the base's corner origin; the radial one is drawn about the
    // floor's centre, so their frame starts at the world origin.
    for (auto& axis : m_axisList) axis->Translate(-m_origin[0], -m_origin[1], -m_origin[2]);
    SetViewAngles(30.0, 0.0);
    SetCameraPerspective(0.0);
    SetBoxProportions(5.0, 100.0);
    SyncOrigin();
}

void cf_eng_Polar::TransformAll() {
    cf_ChartEngine::TransformAll();
    for (int i : {kCentre, kPlusX, kMinusX, kPlusZ, kMinusZ}) m_rim[static_cast<size_t>(i)].Transform(m_camera);
    TransformAtAzimuthZero(m_camera, std::span(m_rim).subspan(kLevelPlusX, 4));
}

void cf_eng_Polar::ProjectAll() {
    cf_ChartEngine::ProjectAll();
    if (!m_camera->IsFitted()) return;
    for (int i : {kLevelPlusX, kLevelMinusX, kLevelPlusZ, kLevelMinusZ, kCentre, kPlusX, kMinusX, kPlusZ, kMinusZ})
        m_rim[static_cast<size_t>(i)].Project(m_camera);
}

bf_Rect cf_eng_Polar::RimEllipseRect() const {
    return RimBounds(std::span(m_rim).subspan(kLevelPlusX, 4), m_rim[kPlusX], m_rim[kPlusZ]);
}

void cf_eng_Polar::Draw3D(bf_Display* display) {
    cf_ChartEngine::Draw3D(display);
    const bf_Rect e = RimEllipseRect();
    display->Ellipse({e.left, e.top}, {e.right, e.bottom});
    for (auto& axis : m_axisList) axis->DrawAlt(display);
}

int32_t cf_eng_Polar::SwitchDimension(int32_t dimension) {
    const int32_t done = cf_ChartEngine::SwitchDimension(dimension);
    if (done && dimension == 1) m_camera->SetViewAngles(90.0, 0.0);
    return done;
}

void cf_eng_Polar::SyncBoxSize() {
    cf_ChartEngine::SyncBoxSize();
    const double w = m_camera->GetBoxWidth();
    if (m_camera->GetBoxDepth() != w) {
        m_camera->SetBoxSize(w, m_camera->GetBoxHeight(), w);
        cf_ChartEngine::SyncBoxSize();
    }
    const double y0 = m_origin[1], half = w / 2.0;
    m_rim[kPlusX].SetPosition(half, y0, 0.0);
    m_rim[kMinusX].SetPosition(-half, y0, 0.0);
    m_rim[kPlusZ].SetPosition(0.0, y0, half);
    m_rim[kMinusZ].SetPosition(0.0, y0, -half);
    for (int i = kPlusX; i <= kMinusZ; ++i) m_rim[static_cast<size_t>(i + kLevelPlusX)] = m_rim[static_cast<size_t>(i)];
    m_rim[kCentre].SetPosition(0.0, y0, 0.0);
}

void cf_eng_Polar::SyncOrigin() { m_origin = {0.0, m_camera->GetMinY(), 0.0}; }

std::array<double, 3> cf_eng_Polar::GetPolarCentre() const {
    const cf_3DPoint& c = m_rim[kCentre];
    return {c.GetX(), c.GetY(), c.GetZ()};
}
