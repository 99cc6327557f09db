// Everything a chart shows, apart from how it is drawn: series, the three axis label sets,
// titles, axis titles and styles, legend texts, the palette, pen defaults and the value-range
// settings, with the ranges and adders the engines and the chart object use. Lists are
// 1-based; asking beyond the end makes the missing entries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/bf_color.h"
#include "chart/cf_data_set.h"

class cf_ChartEngine;
class cf_ChartView;

class cf_ChartData {
public:
    static constexpr int32_t kPaletteSize = 16;
    static constexpr int32_t kAxisCount = 7;
    // Series and legend indexes above this count as this, so that no index can ask for more
    // entries than memory holds.
    static constexpr int32_t kMaxListIndex = 65535;

    cf_ChartData(cf_ChartView* view, int32_t indexType);
    ~cf_ChartData();
    cf_ChartData(const cf_ChartData&) = delete;
    cf_ChartData& operator=(const cf_ChartData&) = delete;

    // ---- Palette and pens. Index below 1: black / style 0.
    bf_Color GetPaletteColor(int32_t index) const;
    void SetPaletteColor(int32_t index, bf_Color color);
    void SetPalette(const std::array<bf_Color, kPaletteSize>& colors) { m_palette = colors; }
    int32_t GetPenStyle(int32_t index) const;
    void SetPenStyle(int32_t index, int32_t style);
    void SetPenStyles(int32_t a, int32_t b, int32_t c) { m_penStyles = {a, b, c}; }
    int32_t GetPenWidth() const { return m_penWidth; }
    void SetPenWidth(int32_t width) { m_penWidth = width; }
    void SetSeriesMarkers(int32_t inDraw, int32_t inDrawAlt, int32_t applyNow);
    // which 2: markers in Draw, 3: in DrawAlt, else 0.
    int32_t GetSeriesMarkerDefault(int32_t which) const;

    // ---- Series, legend, titles.
    // Selects series i (below 1: 1), making the missing ones and giving a new one its look.
    cf_DataSet* GetSeries(int32_t index);
    cf_DataPoint* AddValue(double value, const char16_t* xLabel, const char16_t* yLabel);
    cf_DataPoint* AddPointXY(double x, double y, const char16_t* xLabel, const char16_t* yLabel);
    // Empties the label sets and leaves only a fresh series 1; the engine drops the objects
    // that showed the old series.
    void ClearSeries();
    int32_t GetLegendCount() const { return static_cast<int32_t>(m_legend.size()); }
    cf_DataSet* GetLegendText(int32_t index);
    cf_DataSet* AddLegendText(const char16_t* text, double x, double y, double z);
    cf_DataSet* SetTitle(const char16_t* text, int32_t which, double x, double y, double z);
    // 2: the sub-title; anything else the title.
    cf_DataSet* GetTitle(int32_t which);
    cf_DataSet* GetAxisTitle(int32_t axis);
    cf_DataSet* GetAxisStyle(int32_t axis);
    cf_DataSet* SetAxisTitle(const char16_t* text, int32_t axis, double x, double y, double z);
    // The engine lets go of the styles its markers borrow from these sets first.
    void ClearTitles();
    void ClearAxisTitles();
    void ClearLegend();

    // ---- Ranges over the used series (lowest to highest index).
    double GetMaxX();
    double GetMinX();
    double GetXSpan() { return GetMaxX() - GetMinX(); }
    double GetMinXStep();
    double GetMaxValue();
    double GetMinValue();
    double GetValueSpan() { return GetMaxValue() - GetMinValue(); }
    double GetMaxZ();
    double GetMinZ();
    double GetZSpan() { return GetMaxZ() - GetMinZ(); }
    // Sums of the positive (negative) values at each position, widened by the settings.
    double GetStackedMax();
    double GetStackedMin();
    double GetStackedSpan() { return GetStackedMax() - GetStackedMin(); }

    // ---- Value-range settings; none marks the model changed.
    void SetShowOrigin(int32_t on) { m_showOrigin = on; }
    int32_t GetShowOrigin() const { return m_showOrigin; }
    void SetOrigin(double v) { m_origin = v; }
    double GetOrigin() const { return m_origin; }
    void SetLowerMargin(double v) { m_lowerMargin = v; }
    void SetRoundMinDown(int32_t on) { m_roundMinDown = on; }
    void SetUpperMargin(double v) { m_upperMargin = v; }
    double GetUpperMargin() const { return m_upperMargin; }
    void SetRoundMaxUp(int32_t on) { m_roundMaxUp = on; }
    void SetFixedMax(double v) {
        m_fixedMax = v;
        m_useFixedMax = 1;
    }
    void SetUseFixedMax(int32_t on) { m_useFixedMax = on; }
    int32_t GetUseFixedMax() const { return m_useFixedMax; }
    void SetFixedMin(double v) {
        m_fixedMin = v;
        m_useFixedMin = 1;
    }
    void SetUseFixedMin(int32_t on) { m_useFixedMin = on; }
    int32_t GetUseFixedMin() const { return m_useFixedMin; }

    // ---- Adding to the current series (each marks the model changed) and labels (which don't).
    cf_DataPoint* AddSequentialValue(double value, const char16_t* xLabel, const char16_t* yLabel);
    cf_DataPoint* AddIndexedValue(double value, const char16_t* xLabel, const char16_t* yLabel);
    // Switches the model to index type 3.
    cf_DataPoint* AddPoint3D(double x, double y, double z, const char16_t* xLabel, const char16_t* yLabel);
    cf_DataPoint* AddDomainLabel(double position, const char16_t* text);
    cf_DataPoint* AddDomainValueLabel(double position, double value);
    cf_DataPoint* AddRangeLabel(double position, const char16_t* text);
    cf_DataPoint* AddRangeValueLabel(double position, double value);
    cf_DataPoint* AddGroupsLabel(double position, const char16_t* text);
    cf_DataPoint* AddGroupsValueLabel(double position, double value);

    cf_DataSet* GetGroupsSet() { return m_groups.get(); }
    cf_DataSet* GetDomainSet() { return m_domain.get(); }
    cf_DataSet* GetRangeSet() { return m_range.get(); }
    int32_t GetCurrentSeriesIndex() const { return m_currentSeries; }
    int32_t GetSeriesCount() const { return m_seriesMade; }
    int32_t GetLowestSeries() const { return m_lowestSeries; }
    int32_t GetHighestSeries() const { return m_highestSeries; }
    int32_t GetIndexType() const { return m_indexType; }
    // Renumbers the "Domain" labels for the type; with update and an engine, rebuilds (1).
    int32_t SetIndexType(int32_t type, int32_t update);
    cf_ChartEngine* GetEngine() const { return m_engine; }
    // A null engine is refused with 0.
    int32_t SetEngine(cf_ChartEngine* engine);
    cf_ChartView* GetView() const { return m_view; }

    int32_t IsChanged() const { return m_changed; }
    // Only with an engine: a full update (or a changed model) rebuilds, then each stage asked for.
    void Update(int32_t full, int32_t relayout, int32_t transform, int32_t project, int32_t prepare);

private:
    static int32_t ClampIndex(int32_t index);
    cf_DataPoint* AddLabel(cf_DataSet* set, double x, double y, double z, const char16_t* text);
    cf_DataPoint* AddValueLabel(cf_DataSet* set, double x, double y, double z, double value);
    cf_DataPoint* AddValueAt(double x, double value, const char16_t* xLabel, const char16_t* yLabel,
                             bool addNumericLabel);
    void MakeLabelSets();
    double StackedSum(bool positive);
    // Empties the set and gives it the text and the three points of a text marker.
    cf_DataSet* SetTextSet(cf_DataSet* set, const char16_t* text, double x, double y, double z);
    // The set of a title slot, made black on first use.
    cf_DataSet* TitleSlot(std::unique_ptr<cf_DataSet>& slot);

    cf_ChartView* m_view;
    cf_ChartEngine* m_engine = nullptr;
    int32_t m_indexType;
    std::array<bf_Color, kPaletteSize> m_palette;
    std::array<int32_t, 3> m_penStyles{0, 1, 2};
    int32_t m_penWidth = 1;
    int32_t m_markersInDraw = 0;
    int32_t m_markersInDrawAlt = 0;
    int32_t m_showOrigin = 0;
    double m_origin = 1.0;
    double m_lowerMargin = 0.0;
    int32_t m_roundMinDown = 0;
    double m_upperMargin = 0.0;
    int32_t m_roundMaxUp = 0;
    double m_fixedMax = 0.0;
    int32_t m_useFixedMax = 0;
    double m_fixedMin = 0.0;
    int32_t m_useFixedMin = 0;
    int32_t m_seriesMade = 0;
    int32_t m_highestSeries = 0;
    int32_t m_lowestSeries = 0;
    int32_t m_currentSeries = 0;
    int32_t m_changed = 0;
    std::vector<std::unique_ptr<cf_DataSet>> m_series;
    std::unique_ptr<cf_DataSet> m_groups;
    std::unique_ptr<cf_DataSet> m_domain;
    std::unique_ptr<cf_DataSet> m_range;
    std::array<std::unique_ptr<cf_DataSet>, 2> m_titles;
    std::array<std::unique_ptr<cf_DataSet>, kAxisCount> m_axisTitles;
    std::array<std::unique_ptr<cf_DataSet>, kAxisCount> m_axisStyles;
    std::vector<std::unique_ptr<cf_DataSet>> m_legend;
};
