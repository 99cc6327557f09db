// A scene point through the camera, and its circle marker.
#include "chart/cf_3d_point.h"

#include <algorithm>

#include "chart/bf_display.h"
#include "chart/cf_camera.h"
#include "chart/cf_draw_style.h"

void cf_3DPoint::SetPosition(double x, double y, double z) {
    SetX(x);
    SetY(y);
    SetZ(z);
}

void cf_3DPoint::Prepare(cf_Camera* camera) {
    if (m_autoSize && camera) {
        const bf_Rect& wall = camera->GetBackWallRect();
        m_radius = static_cast<int32_t>(std::min(wall.Width(), wall.Height()) * m_markerSize / 200);
    }
    cf_Virt3DObj::Prepare(camera);
}

void cf_3DPoint::Transform(cf_Camera* camera) {
    if (m_preTransformed || !camera) {
        std::copy(m_world, m_world + 3, m_view);
        return;
    }
    const cf_ViewPoint v = camera->TransformPoint(m_world[0], m_world[1], m_world[2]);
    m_view[0] = v.x;
    m_view[1] = v.y;
    m_view[2] = v.z;
}

void cf_3DPoint::Project(cf_Camera* camera) {
    if (camera) m_screen = camera->ToScreen(m_view[0], m_view[1]);
    cf_Virt3DObj::Prepare(camera);
}

void cf_3DPoint::Scale(double sx, double sy, double sz) {
    m_world[0] *= sx;
    m_world[1] *= sy;
    m_world[2] *= sz;
}

void cf_3DPoint::Translate(double dx, double dy, double dz) {
    m_world[0] += dx;
    m_world[1] += dy;
    m_world[2] += dz;
}

void cf_3DPoint::DrawMarker(bf_Display* display, int32_t radius, int32_t /*markerKind*/) {
    // Every marker kind draws the same circle.
    if (!m_visible) return;
    const bool styled = HasDrawStyle();
    if (styled) {
        SelectPen(display);
        SelectBrush(display);
    }
    display->Circle(m_screen, radius);
    display->SetPixel(m_screen, styled ? m_drawStyle->GetLineColor() : kChartBlack);
    if (styled) {
        ReleaseBrush(display);
        ReleasePen(display);
    }
}
