// Drawing the joined series, and the facet's facing and occlusion tests.
#include "chart/cf_3d_polygon.h"

#include "chart/bf_display.h"
#include "chart/cf_draw_style.h"

void cf_3DPolyLine::Draw(bf_Display* display) { DrawLine(display, false); }

void cf_3DPolyLine::DrawAlt(bf_Display* display) { DrawLine(display, true); }

void cf_3DPolyLine::DrawLine(bf_Display* display, bool alt) {
    const std::vector<bf_Point> points = ScreenPoints();
    cf_DrawStyle* style = HasDrawStyle() ? m_drawStyle : nullptr;
    // A polyline is stroked in its fill colour.
    const bf_Color lineColor = style ? style->GetLineColor() : kChartBlack;
    if (style) style->SetLineColor(style->GetFillColor());
    SelectPen(display);
    display->Polyline(points);
    ReleasePen(display);
    if (style) style->SetLineColor(lineColor);

    if (!style || (alt ? style->GetMarkersInDrawAlt() : style->GetMarkersInDraw()) != 1) return;
    // Markers are outlined one pixel wide whatever the line's width.
    const int32_t width = style->GetLineWidth();
    style->SetLineWidth(1);
    SelectBrush(display);
    SelectPen(display);
    for (auto& p : m_members) {
        if (alt)
            p->DrawAlt(display);
        else
            p->Draw(display);
    }
    ReleasePen(display);
    ReleaseBrush(display);
    style->SetLineWidth(width);
}

void cf_3DPolygon::DrawFilled(bf_Display* display) {
    const std::vector<bf_Point> points = ScreenPoints();
    SelectPen(display);
    SelectBrush(display);
    display->Polygon(points);
    ReleaseBrush(display);
    ReleasePen(display);
}

void cf_3DPolygon::DrawOutline(bf_Display* display) {
    std::vector<bf_Point> points = ScreenPoints();
    if (!points.empty()) points.push_back(points.front());
    SelectPen(display);
    display->Polyline(points);
    ReleasePen(display);
}

void cf_3DFacet::Transform(cf_Camera* camera) {
    cf_3DPointSeries::Transform(camera);
    if (m_backFaceTest != 1 || GetCount() < 3) return;
    const cf_3DPoint& p1 = *m_members[0];
    const cf_3DPoint& p2 = *m_members[1];
    const cf_3DPoint& p3 = *m_members[2];
    const double c = (p3.GetViewY() - p2.GetViewY()) * (p2.GetViewX() - p1.GetViewX()) -
                     (p3.GetViewX() - p2.GetViewX()) * (p2.GetViewY() - p1.GetViewY());
    m_frontFacing = c > 0.0 ? 1 : 0;
}

void cf_3DFacet::Draw(bf_Display* display) {
    if (m_backFaceTest == 1 && !m_frontFacing) return;
    DrawFilled(display);
}

namespace {

bool RangesMeet(double minA, double maxA, double minB, double maxB) { return !(maxB < minA || maxA < minB); }

}  // namespace

bool cf_3DFacet::OverlapsInPlane(const cf_3DFacet& b) const {
    return RangesMeet(GetMinViewX(), GetMaxViewX(), b.GetMinViewX(), b.GetMaxViewX()) &&
           RangesMeet(GetMinViewY(), GetMaxViewY(), b.GetMinViewY(), b.GetMaxViewY());
}

bool cf_3DFacet::OverlapsOnScreen(const cf_3DFacet& b) const {
    return RangesMeet(GetMinScreenX(), GetMaxScreenX(), b.GetMinScreenX(), b.GetMaxScreenX()) &&
           RangesMeet(GetMinScreenY(), GetMaxScreenY(), b.GetMinScreenY(), b.GetMaxScreenY());
}

double cf_3DFacet::PlaneValue(const std::array<double, 3>& c) const {
    // A facet of fewer than three vertices has no plane: everything lies on it.
    if (GetCount() < 3) return 0.0;
    const cf_3DPoint& p1 = *m_members[0];
    const cf_3DPoint& p2 = *m_members[1];
    const cf_3DPoint& p3 = *m_members[2];
    const double u[3] = {p2.GetViewX() - p1.GetViewX(), p2.GetViewY() - p1.GetViewY(), p2.GetViewZ() - p1.GetViewZ()};
    const double v[3] = {p3.GetViewX() - p1.GetViewX(), p3.GetViewY() - p1.GetViewY(), p3.GetViewZ() - p1.GetViewZ()};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return n[0] * (c[0] - p1.GetViewX()) + n[1] * (c[1] - p1.GetViewY()) + n[2] * (c[2] - p1.GetViewZ());
}

bool cf_3DFacet::CentreOnPlaneOf(const cf_3DFacet& b) const {
    const double v = b.PlaneValue(m_middle);
    return v >= -5.0 && v <= 5.0;
}

bool cf_3DFacet::CentreBehindPlaneOf(const cf_3DFacet& b) const {
    const double v = b.PlaneValue(m_middle);
    return b.m_frontFacing ? v <= 0.0 : v >= 0.0;
}

bool cf_3DFacet::OtherInFrontOfPlane(const cf_3DFacet& b) const {
    const double v = PlaneValue(b.m_middle);
    return m_frontFacing ? v >= 0.0 : v <= 0.0;
}

bool cf_3DFacet::MustFollow(const cf_3DFacet& b) const {
    if (!OverlapsInPlane(b)) return false;
    if (CentreOnPlaneOf(b) || CentreBehindPlaneOf(b) || OtherInFrontOfPlane(b)) return false;
    return OverlapsOnScreen(b);
}
