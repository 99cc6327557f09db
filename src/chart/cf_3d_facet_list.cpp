// Taking in facets, the box faces and the facet orderings.
#include "chart/cf_3d_facet_list.h"

#include "chart/cf_paint_order.h"

void cf_3DFacetList::AddFacet(cf_3DFacet* facet) {
    if (HasDrawStyle()) {
        facet->SetDrawStyle(m_drawStyle);
    } else {
        facet->SetKeepPen(1);
        facet->SetKeepBrush(1);
    }
    facet->SetOcclusionSort(m_occlusionSort);
    facet->SetDepthSort(m_depthSort);
    facet->SetBackFaceTest(m_backFaceTest);
    AddMember(facet);
}

cf_3DFacet* MakeFacet(cf_DrawStyle* style, std::initializer_list<std::array<double, 3>> corners) {
    auto* facet = new cf_3DFacet(style);
    for (const auto& c : corners) facet->AddPoint(new cf_3DPoint(c[0], c[1], c[2]));
    return facet;
}

void cf_3DFacetList::AddBoxFaces(double x0, double x1, double y0, double y1, double z0, double z1) {
    cf_DrawStyle* style = HasDrawStyle() ? m_drawStyle : nullptr;
    AddFacet(MakeFacet(style, {{x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}}));
    AddFacet(MakeFacet(style, {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}));
    AddFacet(MakeFacet(style, {{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}}));
    AddFacet(MakeFacet(style, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}));
    AddFacet(MakeFacet(style, {{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}}));
    AddFacet(MakeFacet(style, {{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}));
}

void cf_3DFacetList::OrderFacetsByDepth() {
    chart_order::ByDepth(m_members, [](const cf_3DFacet& earlier, const cf_3DFacet& later) {
        return later.GetMinViewZ() < earlier.GetMinViewZ();
    });
}

void cf_3DFacetList::OrderFacetsByOcclusion() {
    chart_order::ByOcclusion(m_members, [](const cf_3DFacet& a, const cf_3DFacet& b) { return a.MustFollow(b); });
}
