// The solids of one data series: one box per value for the bar, column and stacked types in
// the series' draw style, or the wedges of a 3D pie, ordered for painter's drawing after each
// transform by their reference depth (ties: the one farther from the view's centre line first).
#pragma once

#include "chart/cf_3d_member_list.h"
#include "chart/cf_3d_poly_hedra.h"

class cf_3DPhedraSeries : public cf_3DMemberList<cf_3DPolyHedra> {
public:
    // Occlusion sort 0, depth sort 1, back-face test 1.
    cf_3DPhedraSeries();
    explicit cf_3DPhedraSeries(cf_DrawStyle* style);

    // The solids, the view extents, then the depth and the occlusion ordering as flagged.
    void Transform(cf_Camera* camera) override;

    // Owned from now on, scaled and moved as the series was; no style or flag is handed on.
    virtual void AddSolid(cf_3DPolyHedra* solid);
    // A box in the series' style that selects no tools of its own (its facets select the
    // shared style's), ordered by depth with the back-face test.
    virtual void AddBar(double x0, double x1, double y0, double y1, double z0, double z1);
    virtual void AddColumn(double x0, double x1, double y0, double y1, double z0, double z1);
    virtual void AddStack(double x0, double x1, double y0, double y1, double z0, double z1);
    // A wedge in the style given (not the series'), selecting its own tools; ordered by
    // occlusion with the back-face test. The arguments are the wedge's.
    virtual void AddRadial(const cf_3DPoint* base, const cf_3DPoint* top, double radius, double startAngle,
                           double endAngle, double heightPercent, double explodePercent, int32_t tag,
                           cf_DrawStyle* style);
    // No solid, world extents 0.
    virtual void Clear() { ClearMembers(); }

    cf_3DPolyHedra* GetSolid(int32_t index) const { return At(index); }
    cf_3DPolyHedra* GetFirstSolid() const { return At(1); }

protected:
    void AddBox(cf_3DPolyHedra* box);
    void OrderSolidsByDepth();
    // By the last facets: a box's top face, a wedge's end wall.
    void OrderSolidsByOcclusion();
};
