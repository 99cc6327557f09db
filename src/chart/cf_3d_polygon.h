// Point series drawn joined: an open polyline stroked in the fill colour (vertex markers by the
// style's flags), a filled closed polygon, and the facet, a polygon that is one face of a solid
// and knows whether it faces the viewer and how it lies against another facet.
#pragma once

#include "chart/cf_3d_point_series.h"

class cf_3DPolyLine : public cf_3DPointSeries {
public:
    using cf_3DPointSeries::cf_3DPointSeries;
    void Draw(bf_Display* display) override;
    void DrawAlt(bf_Display* display) override;

private:
    void DrawLine(bf_Display* display, bool alt);
};

class cf_3DPolygon : public cf_3DPointSeries {
public:
    using cf_3DPointSeries::cf_3DPointSeries;
    void Draw(bf_Display* display) override { DrawFilled(display); }
    void DrawAlt(bf_Display* display) override { DrawFilled(display); }
    // The closed outline with the pen only.
    virtual void DrawOutline(bf_Display* display);

protected:
    void DrawFilled(bf_Display* display);
};

class cf_3DFacet : public cf_3DPolygon {
public:
    using cf_3DPolygon::cf_3DPolygon;
    // Then, with the back-face test on, whether the first three vertices turn to the viewer.
    void Transform(cf_Camera* camera) override;
    // Members and screen extents only: a facet is not marked prepared here.
    void Project(cf_Camera* camera) override { ProjectMembers(camera); }
    // Nothing for a facet facing away while the back-face test is on.
    void Draw(bf_Display* display) override;
    void DrawAlt(bf_Display* display) override { Draw(display); }

    int32_t IsFrontFacing() const { return m_frontFacing; }

    // View x and y ranges meet (touching counts).
    bool OverlapsInPlane(const cf_3DFacet& other) const;
    // Screen x and y ranges meet (touching counts).
    bool OverlapsOnScreen(const cf_3DFacet& other) const;
    // This centre lies within 5 of the other's plane: no ordering against it needed.
    bool CentreOnPlaneOf(const cf_3DFacet& other) const;
    // This centre lies on the far side of the other's plane as the other faces.
    bool CentreBehindPlaneOf(const cf_3DFacet& other) const;
    // The other's centre lies on this facet's near side.
    bool OtherInFrontOfPlane(const cf_3DFacet& other) const;
    // Whether this facet must be drawn after the other.
    bool MustFollow(const cf_3DFacet& other) const;

private:
    // n . (c - p1) with n the normal of the first three vertices; 0 for fewer.
    double PlaneValue(const std::array<double, 3>& c) const;

    int32_t m_frontFacing = 1;
};
