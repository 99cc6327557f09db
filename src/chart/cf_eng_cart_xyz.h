// The engine of every cartesian chart type: the data fill the chart box (the extents rule), the
// x and y axes are shown, and two hidden corner points carry the data range into the extents.
#pragma once

#include "chart/cf_chart_engine.h"

class cf_eng_CartXYZ : public cf_ChartEngine {
public:
    cf_eng_CartXYZ(int32_t chartType, int32_t dimension);

    // The base build, then the axis labels and the range corners.
    void Build(cf_ChartData* data) override;
    // Shows the floor x axis and the left y axis.
    void SetupAxes() override;
    // The bounds of the series and auxiliary objects, pulled to the origin where the data
    // range starts or ends at 0.
    void ComputeExtents() override;
    // The walls, then every member of the four lists in order (Draw flat, DrawAlt in 3D).
    void Draw2D(bf_Display* display) override;
    void Draw3D(bf_Display* display) override;

protected:
    // Shows the grid with its kind and its label and grid intervals.
    void ShowAxis(Axis axis, int32_t kind, int32_t labelInterval, int32_t gridInterval);
};

// Never made: the custom chart keeps only its place among the classes.
class cf_eng_CustChart : public cf_eng_CartXYZ {
public:
    cf_eng_CustChart() : cf_eng_CartXYZ(0, 1) {}
};
