// The cartesian engine: axes, the extents rule and the build order of every cartesian type.
#include "chart/cf_eng_cart_xyz.h"

#include <algorithm>
#include <cmath>

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_camera.h"

namespace {

// The missing-value mark of the data model.
bool IsMissing(double y) { return y == HUGE_VAL; }

}  // namespace

cf_eng_CartXYZ::cf_eng_CartXYZ(int32_t chartType, int32_t dimension) : cf_ChartEngine(chartType, dimension) {
    SyncOrigin();
    SetPerspective(0.0);
    SetViewAngles(20.0, -30.0);
    SetBoxProportions(100.0, 50.0);
}

void cf_eng_CartXYZ::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_CartXYZ::SetupAxes() {
    ShowAxis(kBottomFaceX, cf_3DGridTickSeries::kXRange, 1, 1);
    ShowAxis(kLeftFaceY, cf_3DGridTickSeries::kValueRange, 2, 2);
}

void cf_eng_CartXYZ::ShowAxis(Axis axis, int32_t kind, int32_t labelInterval, int32_t gridInterval) {
    cf_3DGridTickSeries* grid = GetAxisGrid(axis);
    grid->Show();
    grid->SetKind(kind);
    grid->SetLabelInterval(labelInterval);
    grid->SetGridInterval(gridInterval);
}

void cf_eng_CartXYZ::ComputeExtents() {
    auto& e = m_extents;
    e = {m_camera->GetMinX(), m_camera->GetMinY(), m_camera->GetMinZ(),
         m_camera->GetMaxX(), m_camera->GetMaxY(), m_camera->GetMaxZ()};
    auto widenXZ = [&](const cf_Virt3DObj& o) {
        e[0] = std::min(e[0], o.GetMinWorldX()), e[3] = std::max(e[3], o.GetMaxWorldX());
        e[2] = std::min(e[2], o.GetMinWorldZ()), e[5] = std::max(e[5], o.GetMaxWorldZ());
    };
    bool ySet = false;
    for (size_t i = 0; i < m_seriesList.size(); ++i) {
        const cf_Virt3DObj& o = *m_seriesList[i];
        if (i == 0) {
            e = {o.GetMinWorldX(), o.GetMinWorldY(), o.GetMinWorldZ(),
                 o.GetMaxWorldX(), o.GetMaxWorldY(), o.GetMaxWorldZ()};
            ySet = true;
            continue;
        }
        widenXZ(o);
        e[1] = std::min(e[1], o.GetMinWorldY()), e[4] = std::max(e[4], o.GetMaxWorldY());
    }
    for (size_t i = 0; i < m_auxiliaryList.size(); ++i) {
        const cf_Virt3DObj& o = *m_auxiliaryList[i];
        const double yMin = o.GetMinWorldY(), yMax = o.GetMaxWorldY();
        if (m_seriesList.empty() && i == 0) {
            e[0] = o.GetMinWorldX(), e[3] = o.GetMaxWorldX();
            e[2] = o.GetMinWorldZ(), e[5] = o.GetMaxWorldZ();
        }
        if (!ySet) {
            if (!IsMissing(yMin)) e[1] = yMin, ySet = true;
            if (!IsMissing(yMax)) e[4] = yMax, ySet = true;
        }
        widenXZ(o);
        if (!IsMissing(yMin)) e[1] = std::min(e[1], yMin);
        if (!IsMissing(yMax)) e[4] = std::max(e[4], yMax);
    }
    // Where the data start or end at exactly 0, the box starts or ends at the origin.
    for (size_t a = 0; a < 3; ++a) {
        const double lo = m_dataRange[a], hi = m_dataRange[a + 3];
        if (!(lo <= 0.0 && 0.0 <= hi)) continue;
        if (lo == 0.0 && e[a] > m_origin[a]) e[a] = m_origin[a];
        if (hi == 0.0 && e[a + 3] < m_origin[a]) e[a + 3] = m_origin[a];
    }
}

void cf_eng_CartXYZ::Draw2D(bf_Display* display) {
    cf_ChartEngine::Draw2D(display);
    ForEachListed([&](cf_Virt3DObj& o) { o.Draw(display); });
}

void cf_eng_CartXYZ::Draw3D(bf_Display* display) {
    cf_ChartEngine::Draw3D(display);
    ForEachListed([&](cf_Virt3DObj& o) { o.DrawAlt(display); });
}
