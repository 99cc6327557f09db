// The chart window: one chart view painted into a given device context inside its control
// rectangle, and the flat set of charting operations the chart object uses, each forwarded to
// the view, its data model, its engine, the camera or one of the seven axis grids.
// Not a window of its own: the chart object draws it straight into the form's context.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/bf_color.h"
#include "chart/bf_geometry.h"

namespace platform {
class DeviceContext;
}
class cf_3DGridTickSeries;
class cf_ChartData;
class cf_ChartEngine;
class cf_ChartView;
class cf_DrawStyle;
class cf_TextStyle;

class CChartCtrl {
public:
    // Bits of the axis flags arguments.
    static constexpr int32_t kHideTickMarks = 1;
    static constexpr int32_t kInward = 2;
    static constexpr int32_t kStagger = 4;

    CChartCtrl();
    virtual ~CChartCtrl();
    CChartCtrl(const CChartCtrl&) = delete;
    CChartCtrl& operator=(const CChartCtrl&) = delete;

    // A second view replaces (and deletes) the first; 1.
    int32_t CreateView(int32_t chartType, int32_t dimension, int32_t indexType);
    bool HasView() const { return m_view != nullptr; }
    // Each hands out the chart to be changed: the scene is built again at the next paint.
    cf_ChartView* GetView() const;
    cf_ChartData* GetChartData() const;
    cf_ChartEngine* GetEngine() const;

    void SetControlRect(const bf_Rect& rect) { m_controlRect = rect; }
    const bf_Rect& GetControlRect() const { return m_controlRect; }
    void SetBackColor(bf_Color color) {
        m_backColor = color;
        m_sceneChanged = true;
    }
    bf_Color GetBackColor() const { return m_backColor; }

    // Each keeps the data model and rebuilds; 1.
    int32_t SetChartType(int32_t chartType);
    int32_t SetDimension(int32_t dimension);
    int32_t SetIndexType(int32_t indexType);
    void SwitchDimension(int32_t dimension);
    void SetStretch(int32_t on);
    // A layout pass over the control rectangle; nothing is drawn.
    virtual void DrawNow();
    // The layout pass, then a full rebuild from the data model.
    virtual void Recompute();
    // Draws the chart into the context inside the control rectangle, rebuilding its scene first
    // when anything changed since the last paint (every operation here but the read-only ones
    // counts as a change) or the rectangle is another.
    void PaintTo(platform::DeviceContext* dc);
    virtual void OnAfterPaint(platform::DeviceContext* /*dc*/) {}
    int32_t IsRecomputed() const { return m_recomputed; }
    // For changes made around these operations (settings kept by the caller, for one).
    void MarkSceneChanged() { m_sceneChanged = true; }
    bool IsSceneChanged() const { return m_sceneChanged; }

    void AddValue(int32_t series, double value);
    void AddPoint(int32_t series, double x, double y);
    // 1 to 7; any other index the floor x axis.
    cf_3DGridTickSeries* GetAxis(int32_t axis) const;
    void ShowAxis(int32_t axis, int32_t show);
    void SetAxisKind(int32_t axis, int32_t kind);
    void SetAxisTickStep(int32_t axis, double step, int32_t majorInterval, double tickLengthPercent, int32_t flags);
    void SetAxisDivisions(int32_t axis, int32_t divisions, int32_t majorInterval, double tickLengthPercent,
                          int32_t flags);
    void SetAxisLabelInterval(int32_t axis, int32_t n, int32_t flags);
    void SetAxisGrid(int32_t axis, int32_t interval, int32_t flags);
    // Kind 1 or 5 "Domain", 2 or 6 "Range", 4 or 8 "Groups"; other kinds add nothing. The view
    // is unprepared.
    void AddAxisLabel(const char16_t* text, int32_t kind, double position);
    bool SetValueRange(double minimum, double maximum);
    bool SetShowOrigin(int32_t on);
    // Series, label sets, axis titles, legend and titles; with update 1 the engine rebuilds.
    void ClearData(int32_t update);
    cf_DrawStyle* GetAxisDrawStyle(int32_t axis) const;
    cf_TextStyle* GetAxisTextStyle(int32_t axis) const;
    // Selects the series, making the missing ones.
    cf_DrawStyle* GetSeriesDrawStyle(int32_t series) const;
    // 2 the sub-title at its preset place, anything else the title.
    void SetTitleText(const char16_t* text, int32_t which);
    // At the axis title's preset place; unknown numbers name axis title 2.
    void SetAxisTitleText(const char16_t* text, int32_t axis);

    // ---- For other users than the chart object.
    void AddPoint3D(int32_t series, double x, double y, double z);
    // As AddPoint3D, and the view is unprepared.
    void AddPointAt(int32_t series, double x, double y, double z);
    // Each marks the view unprepared.
    void SetTitle(const char16_t* text, int32_t which, double x, double y, double z);
    void SetAxisTitle(const char16_t* text, int32_t axis, double x, double y, double z);
    void SetViewAngles(double elevation, double azimuth);
    void SetEngineSize(double heightPercent, double depthPercent);
    // Kind, step, intervals, tick length in percent and the flags bits in one call.
    void SetAxis(int32_t axis, int32_t kind, double step, int32_t labelInterval, int32_t gridInterval,
                 int32_t majorInterval, double tickLengthPercent, int32_t flags);
    double GetValueMin() const;
    double GetValueMax() const;
    int32_t GetShowOrigin() const;
    double GetOrigin() const;
    bool SetOrigin(double value);
    void SetMargins(double left, double top, double right, double bottom);
    void SetMarginLeft(double percent);
    void SetMarginTop(double percent);
    void SetMarginRight(double percent);
    void SetMarginBottom(double percent);
    // Each pair of margins takes half of what the percentage leaves.
    void SetPlotSize(double widthPercent, double heightPercent);
    // At most 100.
    void SetPerspective(double value);
    // The camera's perspective 1.0, 0.5 and 0.0.
    void SetPerspectiveOne();
    void SetPerspectiveHalf();
    void SetPerspectiveNone();
    // A label showing the value: kind 1 on "Domain" at the position, 6 on "Range", any other
    // kind on "Groups"; the view is unprepared.
    void AddAxisLabelAt(double position, int32_t kind, double value);
    cf_DrawStyle* GetAxisTitleDrawStyle(int32_t axis) const;
    cf_TextStyle* GetAxisTitleTextStyle(int32_t axis) const;
    cf_TextStyle* GetSeriesTextStyle(int32_t series) const;
    // 2 the left wall, 1 the floor, anything else the back wall.
    cf_DrawStyle* GetWallDrawStyle(int32_t index) const;
    cf_DrawStyle* GetTitleDrawStyle(int32_t which) const;
    cf_TextStyle* GetTitleTextStyle(int32_t which) const;
    // Of legend entry i, made when missing.
    cf_DrawStyle* GetLegendDrawStyle(int32_t entry) const;
    cf_TextStyle* GetLegendTextStyle(int32_t entry) const;
    // Each with the update flag of ClearData.
    void ClearSeries(int32_t update);
    void ClearAxisTitles(int32_t update);
    void ClearLegend(int32_t update);
    void ClearTitles(int32_t update);

private:
    void SelectSeries(int32_t series) const;
    void UpdateIf(int32_t update) const;
    // The view, the scene marked for a rebuild at the next paint.
    cf_ChartView* ChangedView() const;

    bf_Rect m_controlRect;
    std::unique_ptr<cf_ChartView> m_view;
    int32_t m_recomputed = 0;
    bf_Color m_backColor = kChartWhite;
    // Set by whatever may change the scene; the rectangle the scene was last built for.
    mutable bool m_sceneChanged = true;
    bf_Rect m_sceneRect;
};
