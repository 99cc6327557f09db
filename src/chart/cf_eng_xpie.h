// The exploded pie (flat or spatial alike): one wedge solid per series, each pushed out along
// its middle angle, in painter's order by depth, drawn by the solids themselves. It shares the
// spatial pie's upper face and layout but neither its walls nor its floor disc.
#pragma once

#include "chart/cf_eng_pie3d.h"

class cf_3DPhedraSeries;

class cf_eng_XPie2D3D : public cf_eng_Pie3D {
public:
    static constexpr double kExplodePercent = 10.0;

    cf_eng_XPie2D3D();

    // The flat pie's build, then the wedges in one solid series.
    void Build(cf_ChartData* data) override;
    // Whatever is owed, then the wedges and the labels; no walls, axes or floor disc.
    void Draw3D(bf_Display* display) override;

    // None before the first build.
    cf_3DPhedraSeries* GetWedges() const;
};
