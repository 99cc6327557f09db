// Loose facets that together form a ribbon, an area or a set of boxes, all in the surface's
// one draw style, outlined or not, ordered for painter's drawing after each transform. Its
// view extents are read through its own View... operations, not the scene object's.
#pragma once

#include "chart/cf_3d_facet_list.h"

class cf_3DSurface : public cf_3DFacetList {
public:
    // Occlusion sort 1, depth sort 0, back-face test 0; edges shown.
    cf_3DSurface();
    explicit cf_3DSurface(cf_DrawStyle* style);

    // The facets, the view extents, then SortByDepth and SortByOcclusion as flagged.
    void Transform(cf_Camera* camera) override;
    // Without edges the facets are outlined in the fill colour; the line colour is put back.
    void Draw(bf_Display* display) override;
    double GetMinViewX() const override { return 0.0; }
    double GetMaxViewX() const override { return 0.0; }
    double GetMinViewY() const override { return 0.0; }
    double GetMaxViewY() const override { return 0.0; }
    double GetMinViewZ() const override { return 0.0; }
    double GetMaxViewZ() const override { return 0.0; }

    // The six faces of an axis-parallel box, as a box solid's.
    virtual void AddBox(double x0, double x1, double y0, double y1, double z0, double z1);
    // One facet (x0, y0, z1), (x1, y1, z1), (x1, y1, z0), (x0, y0, z0).
    virtual void AddBand(double x0, double x1, double y0, double y1, double z0, double z1);
    virtual void SortByDepth() { OrderFacetsByDepth(); }
    virtual void SortByOcclusion() { OrderFacetsByOcclusion(); }
    double ViewMinX() const { return m_view.min[0]; }
    double ViewMaxX() const { return m_view.max[0]; }
    double ViewMidX() const { return m_middle[0]; }
    double ViewMinY() const { return m_view.min[1]; }
    double ViewMaxY() const { return m_view.max[1]; }
    double ViewMidY() const { return m_middle[1]; }
    double ViewMinZ() const { return m_view.min[2]; }
    double ViewMaxZ() const { return m_view.max[2]; }
    double ViewMidZ() const { return m_middle[2]; }

    void SetShowEdges(int32_t on) { m_showEdges = on; }
    int32_t GetShowEdges() const { return m_showEdges; }

private:
    int32_t m_showEdges = 1;
};
