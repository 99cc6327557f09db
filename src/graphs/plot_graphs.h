// The two registered graphs: CNPPlotGraph ("PlotGraph"), whose X values are plain numbers, and
// CNPTrendGraph ("TrendGraph"), whose X values are seconds after its CreationTime (milliseconds as
// the fraction), with the time conversions, the date and time label texts and "OnPlotValueChanged".
// Not here: anything the two share (plotter.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "controls/rect_hook_need.h"
#include "graphs/plotter.h"
#include "platform/ole_date.h"

class CNPPlotGraph : public CNPPlotter {
public:
    static constexpr size_t kPropertyCount = 94;
    static constexpr int32_t kEventCount = 26;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPPlotGraph();

    void Destroy() override { delete this; }
    // "PlotGraph".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // "SetRangeX" and "SetXRange" as "SetPlotRangeX", "GetXRange" as "GetPlotRangeX".
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // Those names, then the plotter's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The plotter's chain: the graph takes no common name of its own.
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    // For the graph itself: that chain is the common setter and the plotter's repaint.
    bool SetsCommonThenRepaints(int32_t id) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

protected:
    ~CNPPlotGraph() override = default;
};

class CNPTrendGraph : public CNPPlotter {
public:
    static constexpr size_t kPropertyCount = 94;
    static constexpr int32_t kEventCount = 27;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPTrendGraph();

    void Destroy() override { delete this; }
    // "TrendGraph".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // "SetRangeX" and "SetTimeRange" as "SetTimeRangeX"; "GetTimeRange" and "GetProbeTime".
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // Those names, then the plotter's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The plotter's chain: the graph takes no common name of its own.
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    // For the graph itself: that chain is the common setter and the plotter's repaint.
    bool SetsCommonThenRepaints(int32_t id) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Signed whole seconds from b to a (rounded to the nearest); 0 when either is invalid.
    static double WholeSecondsBetween(const platform::OleDate& a, const platform::OleDate& b);
    static double SecondsBetween(const platform::SystemTime& a, const platform::SystemTime& b, bool withMilliseconds);
    // XMax and XMin from two local times.
    void SetTimeRange(const platform::SystemTime& max, const platform::SystemTime& min);
    // CreationTime plus the whole seconds of x, with the fraction as milliseconds (a negative
    // fraction borrows one second); false when the time is invalid.
    bool XToTime(double x, platform::OleDate& time, int32_t& milliseconds) const;
    // The same without the validity test.
    void XToTimeUnchecked(double x, platform::OleDate& time, int32_t& milliseconds) const;
    bool GetProbeTime(int32_t probeNo, platform::OleDate& time, int32_t& milliseconds);
    // The format texts themselves when the time is invalid.
    void FormatProbeTime(double x, platform::String& dateText, platform::String& timeText) override;
    // Empty when CheckTimeFormat refuses the format or the date is invalid.
    static platform::String FormatDateText(const platform::OleDate& date, std::u16string_view format);
    // False without a selected group, for an index outside it or a pen without points.
    bool GetLastPenPoint(int32_t penIndex, int32_t& state, double& x, double& y) const;
    void FirePlotValueChanged(int32_t penIndex) override;
    void FirePlotValueChangedAll() override;
    // The time at the probe; false when the probe is not shown or the time is invalid.
    bool GetProbeResult(int32_t probeNo, CNValue& result) override;

protected:
    ~CNPTrendGraph() override = default;
};
