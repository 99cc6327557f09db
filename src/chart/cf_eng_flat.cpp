// The flat cartesian chart types: columns, bars, stacks, lines, points and areas built from the
// used series, with the column slots shared by the column-based types.
#include "chart/cf_eng_flat.h"

#include <algorithm>
#include <cmath>

#include "chart/cf_3d_grid_tick_series.h"
#include "chart/cf_3d_polygon2.h"
#include "chart/cf_chart_data.h"

namespace {

bool IsMissing(double y) { return y == HUGE_VAL; }

// What every flat type reads of the data model: index type, used series, the longest count and
// the column slot unit and half width.
struct FlatLayout {
    FlatLayout(cf_ChartData* data, double barWidth, bool sharedSlot = false) : data(data) {
        t = data->GetIndexType();
        lowest = data->GetLowestSeries();
        highest = data->GetHighestSeries();
        for (int32_t s = lowest; s <= highest; ++s) longest = std::max(longest, data->GetSeries(s)->GetPointCount());
        const int32_t n = highest - lowest;
        const int32_t slots = sharedSlot ? 1 : t == 1 ? n + 2 : t == 2 ? n + 1 : 1;
        u = data->GetMinXStep() / slots;
        h = sharedSlot ? data->GetMinXStep() * 0.5 * barWidth : u * 0.5 * barWidth;
    }
    double Position(int32_t j, const cf_DataPoint& p) const { return t == 3 ? p.GetX() : t == 2 ? j - 1 : j; }
    double Depth(int32_t s) { return t == 3 ? data->GetSeries(s)->GetMinZ() : s - 1; }
    double ColumnCentre(int32_t j, int32_t s, const cf_DataPoint& p) const {
        if (t == 2) return (j - 1) + (s - 1) * u + h;
        if (t == 3) return p.GetX();
        return (j - 0.5) + s * u;
    }
    // The z of a single-point marker at position j.
    double MarkerDepth(int32_t j) { return t == 3 ? data->GetSeries(highest)->GetMinZ() : j - 1; }

    cf_ChartData* data;
    int32_t t = 1;
    int32_t lowest = 0;
    int32_t highest = 0;
    int32_t longest = 0;
    double u = 0.0;
    double h = 0.0;
};

template <typename Series>
void AddVertex(Series* series, double x, double y, double z) {
    cf_3DPoint scratch;
    scratch.SetPosition(x, y, z);
    series->AddPointCopy(scratch);
}

cf_3DPolygon2* MakeFace(const cf_ChartEngine& engine, cf_DrawStyle* style) {
    return new cf_3DPolygon2(style, engine.m_polygonFillMode, 1, engine.m_polygonAlpha);
}

void AddQuad(cf_3DPolygon2* face, const std::array<std::array<double, 2>, 4>& corners) {
    for (const auto& c : corners) AddVertex(face, c[0], c[1], 0.0);
}

// The column chart's faces, one per point and series.
void BuildColumns(cf_ChartEngine& engine, FlatLayout& layout) {
    for (int32_t j = 1; j <= layout.longest; ++j) {
        for (int32_t s = layout.lowest; s <= layout.highest; ++s) {
            cf_DataSet* series = layout.data->GetSeries(s);
            const cf_DataPoint p = *series->GetPoint(j);
            const double y = p.GetY(), c = layout.ColumnCentre(j, s, p), h = layout.h;
            cf_3DPolygon2* face = MakeFace(engine, series->GetDrawStyle());
            AddQuad(face, {{{c - h, 0}, {c - h, y}, {c + h, y}, {c + h, 0}}});
            engine.AddSeriesObject(face);
        }
    }
}

// One polyline per used series with points, through the column centres.
void BuildColumnLines(cf_ChartEngine& engine, FlatLayout& layout) {
    for (int32_t s = layout.lowest; s <= layout.highest; ++s) {
        cf_DataSet* series = layout.data->GetSeries(s);
        if (!series->HasPoints()) continue;
        auto* line = new cf_3DPolyLine(series->GetDrawStyle());
        const double depth = layout.Depth(s);
        for (int32_t j = 1; j <= series->GetPointCount(); ++j) {
            const cf_DataPoint p = *series->GetPoint(j);
            AddVertex(line, layout.ColumnCentre(j, s, p), p.GetY(), depth);
        }
        engine.AddSeriesObject(line);
    }
}

// One single-point marker per position and series at the column centre.
template <typename MakeMarker>
void BuildColumnMarkers(cf_ChartEngine& engine, FlatLayout& layout, MakeMarker make) {
    for (int32_t j = 1; j <= layout.longest; ++j) {
        for (int32_t s = layout.lowest; s <= layout.highest; ++s) {
            cf_DataSet* series = layout.data->GetSeries(s);
            const cf_DataPoint p = *series->GetPoint(j);
            cf_3DPointSeries* marker = make(series->GetDrawStyle());
            AddVertex(marker, layout.ColumnCentre(j, s, p), p.GetY(), layout.MarkerDepth(j));
            engine.AddSeriesObject(marker);
        }
    }
}

// Per used series with points: an object through (position, y, depth) of its points, those with
// a missing y left out when asked; kept only when it received a point.
template <typename MakeSeries>
void BuildThroughPoints(cf_ChartEngine& engine, FlatLayout& layout, bool skipMissing, MakeSeries make) {
    for (int32_t s = layout.lowest; s <= layout.highest; ++s) {
        cf_DataSet* series = layout.data->GetSeries(s);
        if (!series->HasPoints()) continue;
        cf_3DPointSeries* object = make(series->GetDrawStyle());
        const double depth = layout.Depth(s);
        for (int32_t j = 1; j <= series->GetPointCount(); ++j) {
            const cf_DataPoint p = *series->GetPoint(j);
            if (skipMissing && IsMissing(p.GetY())) continue;
            AddVertex(object, layout.Position(j, p), p.GetY(), depth);
        }
        if (object->GetCount() > 0)
            engine.AddSeriesObject(object);
        else
            delete object;
    }
}

// The constructor's common steps after the cartesian engine's.
template <typename Engine>
void FinishFlat(Engine& engine) {
    engine.SetDimension(1);
    engine.SetupAxes();
}

}  // namespace

#define CF_FLAT_CONSTRUCTOR(Name, code) \
    Name::Name() : cf_eng_CartXYZ(code, 1) { FinishFlat(*this); }
CF_FLAT_CONSTRUCTOR(cf_eng_Area2D, chart_type::kArea)
CF_FLAT_CONSTRUCTOR(cf_eng_Col2D, chart_type::kColumn)
CF_FLAT_CONSTRUCTOR(cf_eng_Line2D, chart_type::kLine)
CF_FLAT_CONSTRUCTOR(cf_eng_PointSer2D, chart_type::kPointSeries)
CF_FLAT_CONSTRUCTOR(cf_eng_ColPoint2D, chart_type::kColumnPoint)
CF_FLAT_CONSTRUCTOR(cf_eng_ColLine2D, chart_type::kColumnLine)
CF_FLAT_CONSTRUCTOR(cf_eng_ColLinePoint2D, chart_type::kColumnLinePoint)
CF_FLAT_CONSTRUCTOR(cf_eng_Stack2D, chart_type::kStack)
CF_FLAT_CONSTRUCTOR(cf_eng_Bar2D, chart_type::kBar)
#undef CF_FLAT_CONSTRUCTOR

void cf_eng_Col2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    FlatLayout layout(data, m_barWidth);
    BuildColumns(*this, layout);
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_Bar2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    FlatLayout layout(data, m_barWidth);
    for (int32_t j = 1; j <= layout.longest; ++j) {
        for (int32_t s = layout.lowest; s <= layout.highest; ++s) {
            cf_DataSet* series = data->GetSeries(s);
            const cf_DataPoint p = *series->GetPoint(j);
            const double y = p.GetY(), c = layout.ColumnCentre(j, s, p), h = layout.h;
            cf_3DPolygon2* face = MakeFace(*this, series->GetDrawStyle());
            AddQuad(face, {{{0, c - h}, {y, c - h}, {y, c + h}, {0, c + h}}});
            AddSeriesObject(face);
        }
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_Bar2D::SetupAxes() {
    ShowAxis(kLeftFaceY, cf_3DGridTickSeries::kXRange, 1, 1);
    ShowAxis(kBottomFaceX, cf_3DGridTickSeries::kValueRange, 2, 2);
}

void cf_eng_Bar2D::ComputeDataRange(cf_ChartData* data) {
    const int32_t t = data->GetIndexType();
    m_dataRange[0] = data->GetMinValue(), m_dataRange[3] = data->GetMaxValue();
    if (t == 3) {
        const double step = data->GetMinXStep();
        m_dataRange[1] = data->GetMinX() - step / 2, m_dataRange[4] = data->GetMaxX() + step / 2;
    } else {
        m_dataRange[1] = 0.0, m_dataRange[4] = data->GetMaxX() + 1.0;
    }
    m_dataRange[2] = 0.0, m_dataRange[5] = 2.0 * data->GetMaxZ() - 1.0;
}

void cf_eng_Stack2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    FlatLayout layout(data, m_barWidth, true);
    int32_t longestSeries = layout.lowest;
    for (int32_t s = layout.lowest; s <= layout.highest; ++s) {
        if (data->GetSeries(s)->GetPointCount() == layout.longest) {
            longestSeries = s;
            break;
        }
    }
    const double h = layout.h;
    for (int32_t j = 1; j <= layout.longest; ++j) {
        const double x = layout.t == 3   ? data->GetSeries(longestSeries)->GetPoint(j)->GetX()
                         : layout.t == 2 ? j - 0.5
                                         : j;
        double up = 0.0, down = 0.0;
        for (int32_t s = layout.lowest; s <= layout.highest; ++s) {
            cf_DataSet* series = data->GetSeries(s);
            const double y = series->GetPoint(j)->GetY();
            double bottom, top;
            if (y >= 0.0) {
                bottom = up, top = up + y, up = top;
            } else {
                top = down, bottom = down + y, down = bottom;
            }
            cf_3DPolygon2* face = MakeFace(*this, series->GetDrawStyle());
            AddQuad(face, {{{x - h, bottom}, {x - h, top}, {x + h, top}, {x + h, bottom}}});
            AddSeriesObject(face);
        }
    }
    if (layout.t == 1) {
        auto* end = new cf_3DPoint(layout.longest + 1.0, 0.0, 0.0);
        end->SetVisible(0);
        AddAuxiliaryObject(end);
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_Stack2D::SetupAxes() {
    ShowAxis(kBottomFaceX, cf_3DGridTickSeries::kXRange, 1, 1);
    ShowAxis(kLeftFaceY, cf_3DGridTickSeries::kStackedRange, 2, 2);
}

void cf_eng_Line2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    FlatLayout layout(data, m_barWidth);
    BuildThroughPoints(*this, layout, true, [](cf_DrawStyle* style) { return new cf_3DPolyLine(style); });
    if (m_showMarkers != 0 && m_markerSize > 0) {
        const int32_t radius = m_markerSize;
        BuildThroughPoints(*this, layout, true,
                           [radius](cf_DrawStyle* style) { return new cf_3DPointSeries2(style, radius); });
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_PointSer2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    FlatLayout layout(data, m_barWidth);
    const int32_t radius = m_markerSize;
    BuildThroughPoints(*this, layout, false,
                       [radius](cf_DrawStyle* style) { return new cf_3DPointSeries2(style, radius); });
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_Area2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    FlatLayout layout(data, m_barWidth);
    for (int32_t s = layout.lowest; s <= layout.highest; ++s) {
        cf_DataSet* series = data->GetSeries(s);
        if (!series->HasPoints()) continue;
        auto* area = new cf_3DPolygon(series->GetDrawStyle());
        const int32_t count = series->GetPointCount();
        const double depth = layout.Depth(s);
        const double x0 = layout.t == 3 ? series->GetMinX() : layout.t == 2 ? 0.0 : 1.0;
        const double x1 = layout.t == 3 ? series->GetMaxX() : layout.t == 2 ? count - 1.0 : count;
        AddVertex(area, x0, 0.0, depth);
        for (int32_t j = 1; j <= count; ++j) {
            const cf_DataPoint p = *series->GetPoint(j);
            AddVertex(area, layout.Position(j, p), p.GetY(), depth);
        }
        AddVertex(area, x1, 0.0, depth);
        AddSeriesObject(area);
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_ColPoint2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    FlatLayout layout(data, m_barWidth);
    BuildColumnMarkers(*this, layout, [](cf_DrawStyle* style) { return new cf_3DPointSeries(style); });
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_ColLine2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    FlatLayout layout(data, m_barWidth);
    BuildColumnLines(*this, layout);
    BuildAxisLabels(data);
    AddRangeCorners(data);
}

void cf_eng_ColLinePoint2D::Build(cf_ChartData* data) {
    cf_ChartEngine::Build(data);
    FlatLayout layout(data, m_barWidth);
    if (m_showBars != 0) BuildColumns(*this, layout);
    if (m_showLines != 0) BuildColumnLines(*this, layout);
    if (m_showMarkers != 0 && m_markerSize > 0) {
        const int32_t radius = m_markerSize;
        BuildColumnMarkers(*this, layout,
                           [radius](cf_DrawStyle* style) { return new cf_3DPointSeries2(style, radius); });
    }
    BuildAxisLabels(data);
    AddRangeCorners(data);
}
