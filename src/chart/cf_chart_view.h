// The chart view: owns the data model and the current chart-type engine, and replaces the
// engine through the chart-type factory when the type or the dimension changes, keeping the
// data model with its series, labels and titles.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/bf_color.h"

class bf_Display;
class cf_3DGridTickSeries;
class cf_ChartData;
class cf_ChartEngine;

class cf_ChartView {
public:
    cf_ChartView(int32_t chartType, int32_t dimension, int32_t indexType);
    ~cf_ChartView();
    cf_ChartView(const cf_ChartView&) = delete;
    cf_ChartView& operator=(const cf_ChartView&) = delete;

    // The factory: a new engine for the code and dimension (code 10, unknown codes and
    // dimensions give the flat point-series chart), handed to the data model; always 1.
    int32_t SetChartType(int32_t chartType, int32_t dimension);
    int32_t SetChartTypeKeepDimension(int32_t chartType);
    int32_t SetDimension(int32_t dimension);
    int32_t GetChartType() const;
    int32_t GetDimension() const;
    // Installs the engine (owned) and builds it from the data; 0 for none.
    int32_t SetEngine(cf_ChartEngine* engine);

    cf_ChartData* GetChartData() const { return m_data.get(); }
    cf_ChartEngine* GetEngine() const { return m_engine.get(); }
    int32_t IsPrepared() const { return m_prepared; }
    void SetUnprepared() { m_prepared = 0; }
    // 1 to 7 by the axis numbering; any other index the floor x axis (2).
    cf_3DGridTickSeries* GetAxis(int32_t index) const;

    // A layout pass: the camera fitted to the display, then project and prepare; draws nothing.
    void Draw(bf_Display* display);
    // The camera fitted to the display alone, for a full rebuild that projects and prepares anew.
    void FitCamera(bf_Display* display);
    // The layout pass and a full update of the data model.
    void Prepare(bf_Display* display);
    // Catches up a changed data model, then draws; 1.
    int32_t Render(bf_Display* display);
    void SetBackColor(bf_Color color);
    void SetIndexType(int32_t type);
    int32_t GetIndexType() const;
    // Origin 0 and fixed bounds; 1 when the data stay within one of them.
    bool SetValueRange(double minimum, double maximum);
    // 0 when the values span 0, else 1.
    bool SetShowOrigin(int32_t on);
    bool SetOrigin(double value);
    // The bar width in percent, then a new build.
    void SetObjectSize(double percent);

    // Read straight from the camera: its viewing angles, margins (percent) and stretch flag.
    double GetElevation() const;
    double GetAzimuth() const;
    double GetLeftMargin() const;
    double GetTopMargin() const;
    double GetRightMargin() const;
    double GetBottomMargin() const;
    int32_t GetStretch() const;
    // Straight on the engine: the box proportions in percent, the frame around the plot area and
    // the wall picture of the 3D types.
    void SetBoxProportions(double heightPercent, double depthPercent);
    double GetBoxHeight() const;
    double GetBoxDepth() const;
    void SetFramePlotArea(int32_t on);
    int32_t GetFramePlotArea() const;
    void SetWallBitmapIn3D(int32_t on);
    int32_t GetWallBitmapIn3D() const;

private:
    bool OriginOutsideValues() const;

    std::unique_ptr<cf_ChartData> m_data;
    std::unique_ptr<cf_ChartEngine> m_engine;
    int32_t m_prepared = 0;
};
