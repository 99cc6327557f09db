// The surface through the stages and its bands and boxes.
#include "chart/cf_3d_surface.h"

#include "chart/cf_draw_style.h"

cf_3DSurface::cf_3DSurface() { m_occlusionSort = 1; }

cf_3DSurface::cf_3DSurface(cf_DrawStyle* style) : cf_3DFacetList(style) { m_occlusionSort = 1; }

void cf_3DSurface::Transform(cf_Camera* camera) {
    cf_3DFacetList::Transform(camera);
    if (m_depthSort == 1) SortByDepth();
    if (m_occlusionSort == 1) SortByOcclusion();
}

void cf_3DSurface::Draw(bf_Display* display) {
    if (m_showEdges == 1) {
        DrawAlt(display);
        return;
    }
    cf_DrawStyle* style = GetDrawStyle();
    const bf_Color line = style->GetLineColor();
    style->SetLineColor(style->GetFillColor());
    DrawAlt(display);
    style->SetLineColor(line);
}

void cf_3DSurface::AddBox(double x0, double x1, double y0, double y1, double z0, double z1) {
    AddBoxFaces(x0, x1, y0, y1, z0, z1);
}

void cf_3DSurface::AddBand(double x0, double x1, double y0, double y1, double z0, double z1) {
    AddFacet(
        MakeFacet(HasDrawStyle() ? m_drawStyle : nullptr, {{x0, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y0, z0}}));
}
