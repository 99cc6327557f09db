// The wedge: its construction, the stages of its points and edges, and its drawing.
#include "chart/cf_3d_radial_hedra.h"

#include <cmath>

#include "chart/bf_display.h"
#include "chart/cf_camera.h"
#include "chart/cf_draw_style.h"

cf_3DRadialHedra::cf_3DRadialHedra(const cf_3DPoint* base, const cf_3DPoint* top, double radius, double startAngle,
                                   double endAngle, double heightPercent, double explodePercent, int32_t tag,
                                   cf_DrawStyle* style)
    : cf_3DPolyHedra(style), m_tag(tag) {
    m_backFaceTest = 1;
    m_occlusionSort = 1;
    const double yb = base->GetMinWorldY();
    const double yt = yb + heightPercent / 100.0 * (top->GetMinWorldY() - yb);
    const double e = radius * explodePercent / 100.0;
    const double ro = radius + e;
    const double m = startAngle + (endAngle - startAngle) * 0.5;
    const double cx = e * std::cos(m), cz = -e * std::sin(m);
    auto& p = m_points;
    p[kCentreBottom].SetPosition(cx, yb, cz);
    p[kCentreTop].SetPosition(cx, yt, cz);
    p[kLevelCentreBottom] = p[kCentreBottom];
    p[kLevelCentreTop] = p[kCentreTop];
    p[kBottomCorner1].SetPosition(cx - ro, yb, cz - ro);
    p[kBottomCorner2].SetPosition(cx + ro, yb, cz + ro);
    p[kTopCorner1].SetPosition(cx - ro, yt, cz - ro);
    p[kTopCorner2].SetPosition(cx + ro, yt, cz + ro);
    const std::pair<Point, double> rim[] = {{kStartBottom, startAngle}, {kMiddleBottom, m}, {kEndBottom, endAngle}};
    for (const auto& [at, a] : rim) {
        p[at].SetPosition(cx + ro * std::cos(a), yb, cz - ro * std::sin(a));
        p[at + (kStartTop - kStartBottom)].SetPosition(cx + ro * std::cos(a), yt, cz - ro * std::sin(a));
    }
    const Point walls[kWallCount][4] = {{kCentreBottom, kStartBottom, kStartTop, kCentreTop},
                                        {kStartBottom, kMiddleBottom, kMiddleTop, kStartTop},
                                        {kMiddleBottom, kEndBottom, kEndTop, kMiddleTop},
                                        {kCentreTop, kEndTop, kEndBottom, kCentreBottom}};
    for (int w = 0; w < kWallCount; ++w) {
        auto* facet = new cf_3DFacet(style);
        for (Point corner : walls[w]) facet->AddPointCopy(p[corner]);
        AddFacet(facet);
        m_walls[w] = facet;
    }
    const Point edges[kEdgeCount][2] = {{kCentreBottom, kStartBottom}, {kCentreBottom, kEndBottom},
                                        {kCentreBottom, kCentreTop},   {kStartBottom, kStartTop},
                                        {kEndBottom, kEndTop},         {kCentreTop, kStartTop},
                                        {kCentreTop, kEndTop}};
    for (int k = 0; k < kEdgeCount; ++k)
        for (Point end : edges[k]) m_edges[k].AddPointCopy(p[end]);
    m_reference = p[kMiddleBottom];
}

void cf_3DRadialHedra::ComputeSortDistance(cf_Camera* camera) {
    m_reference.Transform(camera);
    m_sortDistance = std::hypot(m_reference.GetViewX(), m_reference.GetViewZ());
}

void cf_3DRadialHedra::Transform(cf_Camera* camera) {
    cf_3DPolyHedra::Transform(camera);
    for (Point at :
         {kCentreBottom, kStartBottom, kMiddleBottom, kEndBottom, kCentreTop, kStartTop, kMiddleTop, kEndTop})
        m_points[at].Transform(camera);
    cf_Camera level(100.0, 100.0, 100.0);
    level = *camera;
    level.SetViewAngles(camera->GetElevation(), 0.0);
    for (Point at : {kBottomCorner1, kBottomCorner2, kTopCorner1, kTopCorner2, kLevelCentreBottom, kLevelCentreTop})
        m_points[at].Transform(&level);
    for (auto& e : m_edges) e.Transform(camera);
}

void cf_3DRadialHedra::Project(cf_Camera* camera) {
    cf_3DPolyHedra::Project(camera);
    for (auto& p : m_points) p.Project(camera);
    for (auto& e : m_edges) e.Project(camera);
}

void cf_3DRadialHedra::TranslateContents(double dx, double dy, double dz) {
    cf_3DPolyHedra::TranslateContents(dx, dy, dz);
    for (auto& p : m_points) p.Translate(dx, dy, dz);
    for (auto& e : m_edges) e.Translate(dx, dy, dz);
}

void cf_3DRadialHedra::Scale(double sx, double sy, double sz) {
    cf_3DPolyHedra::Scale(sx, sy, sz);
    for (auto& p : m_points) p.Scale(sx, sy, sz);
    for (auto& e : m_edges) e.Scale(sx, sy, sz);
}

void cf_3DRadialHedra::RepushPen(bf_Display* display, bf_Color line) {
    ReleasePen(display);
    m_drawStyle->SetLineColor(line);
    m_drawStyle->PushPen(display);
}

void cf_3DRadialHedra::DrawAlt(bf_Display* display) {
    cf_DrawStyle* style = GetDrawStyle();
    const bf_Color fill = style->GetFillColor(), line = style->GetLineColor();
    SelectPen(display);
    SelectBrush(display);

    auto offset = [&](Point real, Point level) {
        const bf_Point a = Screen(real), b = Screen(level);
        return bf_Point(a.x - b.x, a.y - b.y);
    };
    auto box = [&](Point c1, Point c2, bf_Point d) {
        const bf_Point a = Screen(c1), b = Screen(c2);
        return bf_Rect(a.x + d.x, a.y + d.y, b.x + d.x, b.y + d.y);
    };
    const bf_Point d = offset(kCentreBottom, kLevelCentreBottom);
    const bf_Rect bottom = box(kBottomCorner1, kBottomCorner2, d);
    display->Pie(bottom, Screen(kStartBottom), Screen(kEndBottom));

    // The walls outlined in their own fill colour, so no wall edge shows.
    ReleasePen(display);
    style->SetLineColor(fill);
    SelectPen(display);
    cf_3DPolyHedra::DrawAlt(display);
    RepushPen(display, line);

    if (Faces(kFirstOuterWall) || Faces(kSecondOuterWall))
        display->Arc(bottom, Screen(kStartBottom), Screen(kEndBottom));
    if (Faces(kStartWall)) m_edges[kBottomStartRadius].Draw(display);
    if (Faces(kEndWall)) m_edges[kBottomEndRadius].Draw(display);

    // Where the bottom rim turns behind the centre, a band of fill colour and a line stand for
    // the curved side's silhouette.
    const double zs = m_points[kStartBottom].GetViewZ(), ze = m_points[kEndBottom].GetViewZ();
    const double zc = m_points[kCentreBottom].GetViewZ();
    const bf_Point top = Screen(kCentreTop), foot = Screen(kCentreBottom);
    bool sideDrawn = false;
    auto silhouette = [&](int32_t x, bf_Rect band) {
        RepushPen(display, fill);
        display->Rectangle(band);
        RepushPen(display, line);
        const bf_Point ends[] = {{x, top.y}, {x, foot.y}};
        display->Polyline(ends);
        sideDrawn = true;
    };
    if (ze < zc && zc < zs) {
        const int32_t x = Screen(kBottomCorner2).x + d.x;
        silhouette(x, {top.x, top.y, x, foot.y});
    } else if (zs < zc && zc < ze) {
        const int32_t x = Screen(kTopCorner1).x + d.x;
        silhouette(x, {x, top.y, foot.x, foot.y});
    }

    RepushPen(display, line);
    m_edges[kCentreLine].Draw(display);

    const bf_Rect upper = box(kTopCorner1, kTopCorner2, offset(kCentreTop, kLevelCentreTop));
    display->Pie(upper, Screen(kStartTop), Screen(kEndTop));
    display->Arc(upper, Screen(kStartTop), Screen(kEndTop));

    if (Faces(kStartWall)) m_edges[kStartEdge].Draw(display);
    if (Faces(kFirstOuterWall) && !sideDrawn) m_edges[kStartEdge].Draw(display);
    if (Faces(kEndWall)) m_edges[kEndEdge].Draw(display);
    if (Faces(kSecondOuterWall) && !sideDrawn) m_edges[kEndEdge].Draw(display);

    ReleaseBrush(display);
    ReleasePen(display);
}
