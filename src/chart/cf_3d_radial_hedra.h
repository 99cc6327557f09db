// The pie wedge solid: four walls as facets, its round top and bottom drawn as pies of the
// display (ellipses taken from a level view, as the display draws only upright ellipses), and
// the edges and silhouette lines that outline it. Not here: placing wedges in a pie.
#pragma once

#include <array>

#include "chart/bf_color.h"
#include "chart/cf_3d_poly_hedra.h"
#include "chart/cf_3d_polygon.h"

class cf_3DRadialHedra : public cf_3DPolyHedra {
public:
    // The fourteen points, in order.
    enum Point : int32_t {
        kLevelCentreBottom,
        kCentreBottom,
        kBottomCorner1,
        kBottomCorner2,
        kStartBottom,
        kMiddleBottom,
        kEndBottom,
        kLevelCentreTop,
        kCentreTop,
        kTopCorner1,
        kTopCorner2,
        kStartTop,
        kMiddleTop,
        kEndTop,
        kPointCount
    };
    // The seven edges, in order.
    enum Edge : int32_t {
        kBottomStartRadius,
        kBottomEndRadius,
        kCentreLine,
        kStartEdge,
        kEndEdge,
        kTopStartRadius,
        kTopEndRadius,
        kEdgeCount
    };
    enum Wall : int32_t { kStartWall, kFirstOuterWall, kSecondOuterWall, kEndWall, kWallCount };

    // Angles in radians; the height in percent of the way from the base to the top point, the
    // explode in percent of the radius along the middle angle. Back-face test and occlusion
    // sort on.
    cf_3DRadialHedra(const cf_3DPoint* base, const cf_3DPoint* top, double radius, double startAngle, double endAngle,
                     double heightPercent, double explodePercent, int32_t tag, cf_DrawStyle* style);

    // The solid's transform, the eight points, the level points through the level camera (the
    // camera's elevation, azimuth 0), then the edges.
    void Transform(cf_Camera* camera) override;
    void Project(cf_Camera* camera) override;
    // The solid's scale about its origin, then the points and edges about the world origin.
    void Scale(double sx, double sy, double sz) override;
    void Draw(bf_Display* display) override { DrawAlt(display); }
    void DrawAlt(bf_Display* display) override;
    // The middle bottom point's transform; the distance is sqrt(x'^2 + z'^2).
    void ComputeSortDistance(cf_Camera* camera) override;

    int32_t GetTag() const { return m_tag; }
    const cf_3DPoint& GetPoint(Point p) const { return m_points[p]; }
    const cf_3DPolyLine& GetEdge(Edge e) const { return m_edges[e]; }
    cf_3DFacet* GetWall(Wall w) const { return m_walls[w]; }

protected:
    void TranslateContents(double dx, double dy, double dz) override;

private:
    bool Faces(Wall w) const { return m_walls[w]->IsFrontFacing() != 0; }
    bf_Point Screen(Point p) const { return m_points[p].GetScreen(); }
    // Lifts the current pen, sets the line colour and pushes the style's pen again.
    void RepushPen(bf_Display* display, bf_Color line);

    std::array<cf_3DPoint, kPointCount> m_points;
    int32_t m_tag;
    std::array<cf_3DPolyLine, kEdgeCount> m_edges;
    std::array<cf_3DFacet*, kWallCount> m_walls{};
};
