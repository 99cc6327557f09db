// The 3D cartesian chart types: columns, bars and stacks as solids, column points and lines,
// ribbons and areas as surfaces, and the line and point charts of the flat types drawn in the
// box. Each only builds its scene and fixes its data box; the rest is the cartesian engine's.
#pragma once

#include "chart/cf_eng_flat.h"

// One solid series of columns per used series.
class cf_eng_Col3D : public cf_eng_CartXYZ {
public:
    cf_eng_Col3D() : cf_eng_Col3D(chart_type::kColumn) {}
    void Build(cf_ChartData* data) override;
    void ComputeDataRange(cf_ChartData* data) override;

protected:
    explicit cf_eng_Col3D(int32_t chartType);
};

// A marker at the front of each column's place.
class cf_eng_ColPoint3D : public cf_eng_Col3D {
public:
    cf_eng_ColPoint3D() : cf_eng_Col3D(chart_type::kColumnPoint) {}
    void Build(cf_ChartData* data) override;
};

// A line through the fronts of the columns' places.
class cf_eng_ColLine3D : public cf_eng_Col3D {
public:
    cf_eng_ColLine3D() : cf_eng_Col3D(chart_type::kColumnLine) {}
    void Build(cf_ChartData* data) override;
};

// The columns only.
class cf_eng_ColLinePoint3D : public cf_eng_Col3D {
public:
    cf_eng_ColLinePoint3D() : cf_eng_Col3D(chart_type::kColumnLinePoint) {}
};

// Columns lying sideways: the values run along x, the categories up.
class cf_eng_Bar3D : public cf_eng_CartXYZ {
public:
    cf_eng_Bar3D();
    void Build(cf_ChartData* data) override;
    void ComputeDataRange(cf_ChartData* data) override;
    void SetupAxes() override;
};

// One solid series per category, the series' values stacked up and down from 0 in one row.
class cf_eng_Stack3D : public cf_eng_CartXYZ {
public:
    cf_eng_Stack3D();
    void Build(cf_ChartData* data) override;
    void ComputeDataRange(cf_ChartData* data) override;
    void SetupAxes() override;
};

// A ribbon of bands per series, drawn without edges.
class cf_eng_Ribbon3D : public cf_eng_CartXYZ {
public:
    cf_eng_Ribbon3D() : cf_eng_Ribbon3D(2) {}
    void Build(cf_ChartData* data) override;
    void ComputeDataRange(cf_ChartData* data) override;

protected:
    explicit cf_eng_Ribbon3D(int32_t dimension);
};

// The ribbons seen flat.
class cf_eng_Ribbon2D : public cf_eng_Ribbon3D {
public:
    cf_eng_Ribbon2D() : cf_eng_Ribbon3D(1) {}
};

// A slab per series: top bands, the bands closing it at 0, two caps and a front face.
class cf_eng_Area3D : public cf_eng_Area2D {
public:
    cf_eng_Area3D();
    void Build(cf_ChartData* data) override;
    void ComputeDataRange(cf_ChartData* data) override;
};

// The flat line and point charts' scenes with their series one behind the other.
class cf_eng_Line3D : public cf_eng_Line2D {
public:
    cf_eng_Line3D() { SetDimension(2); }
};

class cf_eng_PointSer3D : public cf_eng_PointSer2D {
public:
    cf_eng_PointSer3D() { SetDimension(2); }
};

// The 3D engine of a chart type code, or none for the codes without one here.
cf_ChartEngine* MakeCartesian3DEngine(int32_t chartType);
