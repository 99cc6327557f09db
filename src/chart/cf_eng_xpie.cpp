// The exploded pie: a wedge per series about the floor's centre.
#include "chart/cf_eng_xpie.h"

#include "chart/cf_3d_phedra_series.h"
#include "chart/cf_chart_data.h"

cf_eng_XPie2D3D::cf_eng_XPie2D3D() : cf_eng_Pie3D(chart_type::kExplodedPie) {
    ShowBackWall(0);
    ShowFloor(1);
    ShowLeftWall(0);
}

void cf_eng_XPie2D3D::Build(cf_ChartData* data) {
    cf_eng_Pie2D::Build(data);
    auto* wedges = new cf_3DPhedraSeries;
    wedges->SetOcclusionSort(0);
    wedges->SetDepthSort(1);
    wedges->SetBackFaceTest(1);
    // The slices open only above a total of 0.001.
    const SliceAngles angles = ComputeSliceAngles(data, true);
    // The series list lifts the wedges by the origin: they are made about the floor's centre
    // less the origin, so that they stand on the floor and not as far again below it.
    cf_3DPoint base = m_rim[kCentre], top = m_top.centre;
    base.Translate(-m_origin[0], -m_origin[1], -m_origin[2]);
    top.Translate(-m_origin[0], -m_origin[1], -m_origin[2]);
    double start = 0.0;
    for (size_t k = 0; k < angles.ends.size(); ++k) {
        cf_DataSet* series = data->GetSeries(data->GetLowestSeries() + static_cast<int32_t>(k));
        const bool empty = series->GetAbsSumY() == 0.0;
        wedges->AddRadial(&base, &top, empty ? 0.0 : angles.radius, start, angles.ends[k], empty ? 0.0 : 100.0,
                          kExplodePercent, 1, series->GetDrawStyle());
        start = angles.ends[k];
    }
    AddSeriesObject(wedges);
}

cf_3DPhedraSeries* cf_eng_XPie2D3D::GetWedges() const {
    return m_seriesList.empty() ? nullptr : dynamic_cast<cf_3DPhedraSeries*>(m_seriesList.front().get());
}

void cf_eng_XPie2D3D::Draw3D(bf_Display* display) {
    CatchUp(display);
    for (auto& object : m_seriesList) object->DrawAlt(display);
    for (auto& label : m_labelList) label->DrawAlt(display);
}
