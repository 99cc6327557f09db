// The solid series: adding boxes and ordering the solids.
#include "chart/cf_3d_phedra_series.h"

#include "chart/cf_3d_radial_hedra.h"
#include "chart/cf_paint_order.h"

cf_3DPhedraSeries::cf_3DPhedraSeries() {
    m_depthSort = 1;
    m_backFaceTest = 1;
}

cf_3DPhedraSeries::cf_3DPhedraSeries(cf_DrawStyle* style) : cf_3DMemberList(style) {
    m_depthSort = 1;
    m_backFaceTest = 1;
}

void cf_3DPhedraSeries::Transform(cf_Camera* camera) {
    cf_3DMemberList::Transform(camera);
    if (m_depthSort == 1) OrderSolidsByDepth();
    if (m_occlusionSort == 1) OrderSolidsByOcclusion();
}

void cf_3DPhedraSeries::AddSolid(cf_3DPolyHedra* solid) { AddMember(solid); }

void cf_3DPhedraSeries::AddBox(cf_3DPolyHedra* box) {
    if (HasDrawStyle()) box->SetDrawStyle(m_drawStyle);
    box->SetKeepBrush(1);
    box->SetKeepPen(1);
    box->SetOcclusionSort(0);
    box->SetDepthSort(1);
    box->SetBackFaceTest(1);
    AddSolid(box);
}

void cf_3DPhedraSeries::AddBar(double x0, double x1, double y0, double y1, double z0, double z1) {
    AddBox(new cf_3DBarHedra(x0, x1, y0, y1, z0, z1, m_drawStyle));
}

void cf_3DPhedraSeries::AddColumn(double x0, double x1, double y0, double y1, double z0, double z1) {
    AddBox(new cf_3DColumnHedra(x0, x1, y0, y1, z0, z1, m_drawStyle));
}

void cf_3DPhedraSeries::AddStack(double x0, double x1, double y0, double y1, double z0, double z1) {
    AddBox(new cf_3DStackHedra(x0, x1, y0, y1, z0, z1, m_drawStyle));
}

void cf_3DPhedraSeries::AddRadial(const cf_3DPoint* base, const cf_3DPoint* top, double radius, double startAngle,
                                  double endAngle, double heightPercent, double explodePercent, int32_t tag,
                                  cf_DrawStyle* style) {
    auto* wedge =
        new cf_3DRadialHedra(base, top, radius, startAngle, endAngle, heightPercent, explodePercent, tag, style);
    AddSolid(wedge);
    wedge->SetOcclusionSort(1);
    wedge->SetDepthSort(0);
    wedge->SetBackFaceTest(1);
}

void cf_3DPhedraSeries::OrderSolidsByDepth() {
    chart_order::ByDepth(m_members, [](const cf_3DPolyHedra& a, const cf_3DPolyHedra& b) {
        const double za = a.GetReferenceViewZ(), zb = b.GetReferenceViewZ();
        return za > zb || (za == zb && b.GetSortDistance() > a.GetSortDistance());
    });
}

void cf_3DPhedraSeries::OrderSolidsByOcclusion() {
    chart_order::ByOcclusion(m_members, [](const cf_3DPolyHedra& a, const cf_3DPolyHedra& b) {
        const cf_3DFacet* fa = a.GetLastFacet();
        const cf_3DFacet* fb = b.GetLastFacet();
        return fa && fb && fa->MustFollow(*fb);
    });
}
