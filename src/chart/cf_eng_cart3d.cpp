// The 3D cartesian chart types: what each builds from the used series and its data box.
#include "chart/cf_eng_cart3d.h"

#include <algorithm>

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_3d_phedra_series.h"
#include "chart/cf_3d_surface.h"
#include "chart/cf_chart_data.h"

namespace {

// What every 3D type reads of the data model, and where a point stands. Solids, markers and
// lines stand at j - 0.5 with index type 2, ribbons and areas at j - 1; the series stand one
// behind the other at 0.5, 2.5, 4.5 and so on.
struct Layout3D {
    Layout3D(cf_ChartData* data, double barWidth)
        : data(data),
          t(data->GetIndexType()),
          lowest(data->GetLowestSeries()),
          highest(data->GetHighestSeries()),
          u(data->GetMinXStep()),
          w(u * 0.5 * barWidth) {}
    double SolidX(int32_t j, const cf_DataPoint& p) const { return t == 3 ? p.GetX() : t == 2 ? j - 0.5 : j; }
    double RibbonX(int32_t j, const cf_DataPoint& p) const { return t == 3 ? p.GetX() : t == 2 ? j - 1.0 : j; }
    double SolidZ(int32_t i, const cf_DataPoint& p) const { return t == 3 ? p.GetZ() : (2.0 * i - 1) - 0.5; }
    double RibbonZ(int32_t i, cf_DataSet* series) const {
        return t == 3 ? series->GetPoint(1)->GetZ() : (2.0 * i - 1) - 0.5;
    }
    // x of the column family's data box: the slots with room for half a step at each end.
    std::pair<double, double> SlotRange() const {
        if (t == 3) return {data->GetMinX() - u / 2, data->GetMaxX() + u / 2};
        return {0.0, data->GetMaxX() + 1.0};
    }
    std::pair<double, double> SeriesDepthRange() const {
        if (t == 3) return {data->GetMinZ() - u / 2, data->GetMaxZ() + u / 2};
        return {0.0, 2.0 * data->GetMaxZ() - 1.0};
    }

    cf_ChartData* data;
    int32_t t;
    int32_t lowest;
    int32_t highest;
    double u;
    double w;
};

// Per used series with points, a solid series of boxes from 0 to each value: add(series, x, lo,
// hi, z) makes the box.
template <typename AddBox>
void BuildSolidPerSeries(cf_ChartEngine& engine, const Layout3D& layout, AddBox add) {
    for (int32_t i = layout.lowest; i <= layout.highest; ++i) {
        cf_DataSet* series = layout.data->GetSeries(i);
        if (!series->HasPoints()) continue;
        auto* solids = new cf_3DPhedraSeries(series->GetDrawStyle());
        solids->SetOcclusionSort(1);
        solids->SetDepthSort(1);
        solids->SetBackFaceTest(1);
        for (int32_t j = 1; j <= series->GetPointCount(); ++j) {
            const cf_DataPoint& p = *series->GetPoint(j);
            const double v = p.GetY();
            add(*solids, layout.SolidX(j, p), std::min(0.0, v), std::max(0.0, v), layout.SolidZ(i, p));
        }
        engine.AddSeriesObject(solids);
    }
}

void AddVertex(cf_3DPointSeries& series, double x, double y, double z) { series.AddPointCopy(cf_3DPoint(x, y, z)); }

// x and y of the ribbons' and areas' data box.
void SetRibbonRange(std::array<double, 6>& range, cf_ChartData* data, const Layout3D& layout) {
    const double xMin = data->GetMinX(), xMax = data->GetMaxX();
    const double pad = layout.t == 1 ? 1.0 : 0.0;
    range[0] = xMin - pad, range[3] = xMax + pad;
    range[1] = data->GetMinValue(), range[4] = data->GetMaxValue();
    if (layout.t == 3)
        range[2] = data->GetMinZ() - layout.u / 2, range[5] = data->GetMaxZ() + layout.u / 2;
    else
        range[2] = 0.0, range[5] = 2.0 * data->GetMaxZ() - (layout.t == 2 ? 1.0 : 0.0);
}

// The constructor's steps after the cartesian engine's.
void FinishSpatial(cf_ChartEngine& engine) {
    engine.SetDimension(2);
    engine.SetupAxes();
}

}  // namespace

cf_eng_Col3D::cf_eng_Col3D(int32_t chartType) : cf_eng_CartXYZ(chartType, 2) { FinishSpatial(*this); }

void cf_eng_Col3D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    const Layout3D layout(data, m_barWidth);
    const double w = layout.w;
    BuildSolidPerSeries(*this, layout, [w](cf_3DPhedraSeries& s, double x, double lo, double hi, double z) {
        s.AddColumn(x - w, x + w, lo, hi, z - w, z + w);
    });
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_Col3D::ComputeDataRange(cf_ChartData* data) {
    const Layout3D layout(data, m_barWidth);
    const auto [x0, x1] = layout.SlotRange();
    const auto [z0, z1] = layout.SeriesDepthRange();
    m_dataRange = {x0, data->GetMinValue(), z0, x1, data->GetMaxValue(), z1};
}

void cf_eng_ColPoint3D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    const Layout3D layout(data, m_barWidth);
    for (int32_t i = layout.lowest; i <= layout.highest; ++i) {
        cf_DataSet* series = data->GetSeries(i);
        auto* points = new cf_3DPointSeries(series->GetDrawStyle());
        for (int32_t j = 1; j <= series->GetPointCount(); ++j) {
            const cf_DataPoint& p = *series->GetPoint(j);
            AddVertex(*points, layout.SolidX(j, p), p.GetY(), layout.SolidZ(i, p) + layout.w);
        }
        AddSeriesObject(points);
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_ColLine3D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    const Layout3D layout(data, m_barWidth);
    for (int32_t i = layout.lowest; i <= layout.highest; ++i) {
        cf_DataSet* series = data->GetSeries(i);
        if (!series->HasPoints()) continue;
        auto* line = new cf_3DPolyLine(series->GetDrawStyle());
        for (int32_t j = 1; j <= series->GetPointCount(); ++j) {
            const cf_DataPoint& p = *series->GetPoint(j);
            AddVertex(*line, layout.SolidX(j, p), p.GetY(), layout.SolidZ(i, p) + layout.w);
        }
        AddSeriesObject(line);
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

cf_eng_Bar3D::cf_eng_Bar3D() : cf_eng_CartXYZ(chart_type::kBar, 2) { FinishSpatial(*this); }

void cf_eng_Bar3D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    const Layout3D layout(data, m_barWidth);
    const double w = layout.w;
    BuildSolidPerSeries(*this, layout, [w](cf_3DPhedraSeries& s, double x, double lo, double hi, double z) {
        s.AddBar(lo, hi, x - w, x + w, z - w, z + w);
    });
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_Bar3D::ComputeDataRange(cf_ChartData* data) {
    const Layout3D layout(data, m_barWidth);
    const auto [y0, y1] = layout.SlotRange();
    const auto [z0, z1] = layout.SeriesDepthRange();
    m_dataRange = {data->GetMinValue(), y0, z0, data->GetMaxValue(), y1, z1};
}

void cf_eng_Bar3D::SetupAxes() {
    ShowAxis(kBottomFaceX, cf_3DGridTickSeries::kValueRange, 2, 2);
    ShowAxis(kLeftFaceY, cf_3DGridTickSeries::kXRange, 1, 1);
}

cf_eng_Stack3D::cf_eng_Stack3D() : cf_eng_CartXYZ(chart_type::kStack, 2) { FinishSpatial(*this); }

void cf_eng_Stack3D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    const Layout3D layout(data, m_barWidth);
    int32_t longest = 0;
    for (int32_t i = layout.lowest; i <= layout.highest; ++i)
        longest = std::max(longest, data->GetSeries(i)->GetPointCount());
    int32_t full = layout.lowest;
    for (int32_t i = layout.lowest; i <= layout.highest; ++i) {
        if (data->GetSeries(i)->GetPointCount() != longest) continue;
        full = i;
        break;
    }
    const double w = layout.w;
    for (int32_t j = 1; j <= longest; ++j) {
        auto* category = new cf_3DPhedraSeries;
        const double x = layout.t == 3 ? data->GetSeries(full)->GetPoint(j)->GetX() : layout.t == 2 ? j - 0.5 : j;
        double up = 0.0, down = 0.0;
        for (int32_t i = layout.lowest; i <= layout.highest; ++i) {
            cf_DataSet* series = data->GetSeries(i);
            category->SetDrawStyle(series->GetDrawStyle());
            // A short series repeats its last value.
            const double v = series->GetPoint(j)->GetY();
            double low, high;
            if (v < 0.0) {
                low = down + v, high = down, down += v;
            } else {
                low = up, high = up + v, up += v;
            }
            category->AddStack(x - w, x + w, low, high, 0.5 - w, 0.5 + w);
        }
        AddSeriesObject(category);
    }
    if (layout.t == 1) {
        auto* end = new cf_3DPoint(longest + 1.0, 0.0, 0.0);
        end->SetVisible(0);
        AddAuxiliaryObject(end);
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_Stack3D::ComputeDataRange(cf_ChartData* data) {
    const Layout3D layout(data, m_barWidth);
    const auto [x0, x1] = layout.SlotRange();
    m_dataRange = {x0, data->GetStackedMin(), 0.0, x1, data->GetStackedMax(), 1.0};
}

void cf_eng_Stack3D::SetupAxes() {
    ShowAxis(kBottomFaceX, cf_3DGridTickSeries::kXRange, 1, 1);
    ShowAxis(kLeftFaceY, cf_3DGridTickSeries::kStackedRange, 2, 2);
}

cf_eng_Ribbon3D::cf_eng_Ribbon3D(int32_t dimension) : cf_eng_CartXYZ(chart_type::kRibbon, 2) {
    SetDimension(dimension);
    SetupAxes();
}

void cf_eng_Ribbon3D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    const Layout3D layout(data, m_barWidth);
    const double w = layout.w;
    for (int32_t i = layout.lowest; i <= layout.highest; ++i) {
        cf_DataSet* series = data->GetSeries(i);
        if (series->GetPointCount() < 2) continue;
        auto* ribbon = new cf_3DSurface(series->GetDrawStyle());
        ribbon->SetShowEdges(0);
        ribbon->SetBackFaceTest(0);
        const double z = layout.RibbonZ(i, series);
        for (int32_t j = 1; j < series->GetPointCount(); ++j) {
            const cf_DataPoint &a = *series->GetPoint(j), &b = *series->GetPoint(j + 1);
            ribbon->AddBand(layout.RibbonX(j, a), layout.RibbonX(j + 1, b), a.GetY(), b.GetY(), z - w, z + w);
        }
        AddSeriesObject(ribbon);
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_Ribbon3D::ComputeDataRange(cf_ChartData* data) {
    SetRibbonRange(m_dataRange, data, Layout3D(data, m_barWidth));
}

cf_eng_Area3D::cf_eng_Area3D() { SetDimension(2); }

void cf_eng_Area3D::ComputeDataRange(cf_ChartData* data) {
    SetRibbonRange(m_dataRange, data, Layout3D(data, m_barWidth));
}

namespace {

// The band at height 0 under one step of an area, where the step is not all above 0.
void AddZeroBand(cf_3DSurface& area, double xa, double va, double xb, double vb, double z0, double z1) {
    if ((va > 0.0 && vb < 0.0) || (va < 0.0 && vb > 0.0)) {
        const double m = xb - xa <= 0.001 ? 1.0 : (vb - va) / (xb - xa);
        const double c = xa - va / m;
        if (m <= 0.0)
            area.AddBand(c, xb, 0.0, 0.0, z0, z1);
        else
            area.AddBand(xa, c, 0.0, 0.0, z0, z1);
    } else if (!(va > 0.0) && !(vb > 0.0)) {
        area.AddBand(xa, xb, 0.0, 0.0, z0, z1);
    }
}

}  // namespace

void cf_eng_Area3D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    const Layout3D layout(data, m_barWidth);
    const double w = layout.w;
    for (int32_t i = layout.lowest; i <= layout.highest; ++i) {
        cf_DataSet* series = data->GetSeries(i);
        const int32_t count = series->GetPointCount();
        if (count < 2) continue;
        auto* area = new cf_3DSurface(series->GetDrawStyle());
        area->SetShowEdges(1);
        area->SetOcclusionSort(1);
        area->SetBackFaceTest(0);
        const double z = layout.RibbonZ(i, series), z0 = z - w, z1 = z + w;
        const double first = layout.t == 3 ? series->GetMinX() : layout.t == 2 ? 0.0 : 1.0;
        const double last = layout.t == 3 ? series->GetMaxX() : layout.t == 2 ? count - 1.0 : count;
        area->AddBand(first, first, 0.0, series->GetPoint(1)->GetY(), z0, z1);
        for (int32_t j = 1; j < count; ++j) {
            const cf_DataPoint &a = *series->GetPoint(j), &b = *series->GetPoint(j + 1);
            const double xa = layout.RibbonX(j, a), xb = layout.RibbonX(j + 1, b);
            area->AddBand(xa, xb, a.GetY(), b.GetY(), z0, z1);
            AddZeroBand(*area, xa, a.GetY(), xb, b.GetY(), z0, z1);
        }
        area->AddBand(last, last, series->GetPoint(count)->GetY(), 0.0, z0, z1);
        auto* front = new cf_3DFacet(series->GetDrawStyle());
        AddVertex(*front, last, 0.0, z1);
        for (int32_t j = count; j >= 1; --j) {
            const cf_DataPoint& p = *series->GetPoint(j);
            AddVertex(*front, layout.RibbonX(j, p), p.GetY(), z1);
        }
        AddVertex(*front, first, 0.0, z1);
        area->AddFacet(front);
        AddSeriesObject(area);
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

cf_ChartEngine* MakeCartesian3DEngine(int32_t chartType) {
    switch (chartType) {
        case chart_type::kArea:
            return new cf_eng_Area3D;
        case chart_type::kBar:
            return new cf_eng_Bar3D;
        case chart_type::kColumn:
            return new cf_eng_Col3D;
        case chart_type::kLine:
            return new cf_eng_Line3D;
        case chart_type::kPointSeries:
            return new cf_eng_PointSer3D;
        case chart_type::kRibbon:
            return new cf_eng_Ribbon3D;
        case chart_type::kStack:
            return new cf_eng_Stack3D;
        case chart_type::kColumnPoint:
            return new cf_eng_ColPoint3D;
        case chart_type::kColumnLine:
            return new cf_eng_ColLine3D;
        case chart_type::kColumnLinePoint:
            return new cf_eng_ColLinePoint3D;
        default:
            return nullptr;
    }
}
