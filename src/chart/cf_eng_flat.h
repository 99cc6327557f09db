// The nine flat cartesian chart types. Each turns the used series of the data model into scene
// objects in its Build; layout, walls, axes and drawing are the cartesian engine's.
#pragma once

#include "chart/cf_eng_cart_xyz.h"

#define CF_FLAT_ENGINE(Name)                     \
    class Name : public cf_eng_CartXYZ {         \
    public:                                      \
        Name();                                  \
        void Build(cf_ChartData* data) override; \
    };
CF_FLAT_ENGINE(cf_eng_Area2D)
CF_FLAT_ENGINE(cf_eng_Col2D)
CF_FLAT_ENGINE(cf_eng_Line2D)
CF_FLAT_ENGINE(cf_eng_PointSer2D)
CF_FLAT_ENGINE(cf_eng_ColPoint2D)
CF_FLAT_ENGINE(cf_eng_ColLine2D)
CF_FLAT_ENGINE(cf_eng_ColLinePoint2D)
#undef CF_FLAT_ENGINE

// Stacked columns: positive values stack up from 0, negative ones down, each in series order.
class cf_eng_Stack2D : public cf_eng_CartXYZ {
public:
    cf_eng_Stack2D();
    void Build(cf_ChartData* data) override;
    void SetupAxes() override;
};

// Columns lying sideways: the values run along x.
class cf_eng_Bar2D : public cf_eng_CartXYZ {
public:
    cf_eng_Bar2D();
    void Build(cf_ChartData* data) override;
    void SetupAxes() override;
    void ComputeDataRange(cf_ChartData* data) override;
};
