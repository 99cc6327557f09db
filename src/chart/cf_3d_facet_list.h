// The containers of loose facets (solids and surfaces): how a facet is taken in, the six faces
// of an axis-parallel box, and the painter's orderings of facets.
#pragma once

#include <array>
#include <initializer_list>

#include "chart/cf_3d_member_list.h"
#include "chart/cf_3d_polygon.h"

class cf_3DFacetList : public cf_3DMemberList<cf_3DFacet> {
public:
    using cf_3DMemberList::cf_3DMemberList;

    // Owned from now on: it shares the list's style (without one it keeps the tools selected
    // when it draws), takes the list's ordering flags, scale and origin, and joins the extents.
    virtual void AddFacet(cf_3DFacet* facet);

    cf_3DFacet* GetFacet(int32_t index) const { return At(index); }
    cf_3DFacet* GetFirstFacet() const { return At(1); }
    cf_3DFacet* GetLastFacet() const { return At(GetCount()); }

protected:
    // Six new facets, wound so that each faces out of the box when x0 < x1, y0 < y1, z0 < z1:
    // y = y0, z = z0, x = x0, x = x1, z = z1, y = y1, in that order.
    void AddBoxFaces(double x0, double x1, double y0, double y1, double z0, double z1);
    // Far to near by the smallest view z; equal ones keep their order.
    void OrderFacetsByDepth();
    void OrderFacetsByOcclusion();
};

// A facet through the given corners, each a new point the facet owns.
cf_3DFacet* MakeFacet(cf_DrawStyle* style, std::initializer_list<std::array<double, 3>> corners);
