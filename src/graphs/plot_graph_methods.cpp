// The two graphs' own script methods: the plot graph's and the trend graph's aliases of the
// X range methods, and the trend graph's time range and probe time read as times.
// Not here: the methods the two share (plotter_methods.cpp, plotter_data.cpp).
#include <cmath>

#include "builtins/builtin_args.h"
#include "graphs/plot_graphs.h"
#include "objects/script_method_table.h"
#include "util/global.h"

namespace {

// A local OLE date and milliseconds as the UTC file time a script value holds.
uint64_t UtcOf(const platform::OleDate& date, int32_t milliseconds) {
    return CQGlobal::OleDateTimeToUtcFileTime(date, static_cast<uint32_t>(milliseconds));
}

// The plot graph's aliases of the plotter's X range methods.
enum class PlotMethod { SetRangeX, SetXRange, GetXRange, kCount };
constexpr auto kPlotMethods = objects::MakeMethodTable<PlotMethod>({
    {PlotMethod::SetRangeX, u"SetRangeX", 2, 2},
    {PlotMethod::SetXRange, u"SetXRange", 2, 2},
    {PlotMethod::GetXRange, u"GetXRange", 2, 2},
});

// The trend graph's own methods: two aliases of the time range setter and two read as times.
enum class TrendMethod { SetRangeX, SetTimeRange, GetTimeRange, GetProbeTime, kCount };
constexpr auto kTrendMethods = objects::MakeMethodTable<TrendMethod>({
    {TrendMethod::SetRangeX, u"SetRangeX", 2, 2},
    {TrendMethod::SetTimeRange, u"SetTimeRange", 2, 2},
    {TrendMethod::GetTimeRange, u"GetTimeRange", 2, 2},
    {TrendMethod::GetProbeTime, u"GetProbeTime", 1, 1},
});

}  // namespace

void CNPPlotGraph::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPPlotter::ListScriptMethods(methods);
    kPlotMethods.AddTo(methods);
}

bool CNPPlotGraph::TakesMethodFirst(std::u16string_view method) const {
    return kPlotMethods.Contains(method) || CNPPlotter::TakesMethodFirst(method);
}

bool CNPPlotGraph::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kPlotMethods.Lookup(method).value_or(PlotMethod::kCount)) {
        case PlotMethod::SetRangeX:
        case PlotMethod::SetXRange:
            return CNPPlotter::CallMethod(u"SetPlotRangeX", arguments, result);
        case PlotMethod::GetXRange:
            return CNPPlotter::CallMethod(u"GetPlotRangeX", arguments, result);
        case PlotMethod::kCount:
            break;
    }
    return CNPPlotter::CallMethod(method, arguments, result);
}

void CNPTrendGraph::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPPlotter::ListScriptMethods(methods);
    kTrendMethods.AddTo(methods);
}

bool CNPTrendGraph::TakesMethodFirst(std::u16string_view method) const {
    return kTrendMethods.Contains(method) || CNPPlotter::TakesMethodFirst(method);
}

bool CNPTrendGraph::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kTrendMethods.Lookup(method).value_or(TrendMethod::kCount)) {
        case TrendMethod::SetRangeX:
        case TrendMethod::SetTimeRange:
            return CNPPlotter::CallMethod(u"SetTimeRangeX", arguments, result);
        case TrendMethod::GetTimeRange: {
            // Fewer than two variables: nothing to write into.
            if (arguments.size() < 2) return true;
            CNValue* start = builtins::PopArg(arguments);
            CNValue* end = builtins::PopArg(arguments);
            platform::OleDate t;
            int32_t ms = 0;
            XToTimeUnchecked(std::trunc(m_xMin), t, ms);
            if (start) start->SetTime(UtcOf(t, 0));
            XToTimeUnchecked(std::trunc(m_xMax), t, ms);
            if (end) end->SetTime(UtcOf(t, 0));
            return true;
        }
        case TrendMethod::GetProbeTime: {
            if (arguments.size() != 1) return false;
            const int32_t probeNo = builtins::PopArgAsInt(arguments);
            const platform::Point& at = probeNo == 2 ? m_probe.probe2Point : m_probe.probe1Point;
            const double x = PixelToValue({m_xMax, m_xMin}, {m_yMax, m_yMin}, m_plotRect, at).x;
            platform::OleDate t;
            int32_t ms = 0;
            XToTimeUnchecked(x, t, ms);
            result.SetTime(UtcOf(t, ms));
            return true;
        }
        case TrendMethod::kCount:
            break;
    }
    return CNPPlotter::CallMethod(method, arguments, result);
}

bool CNPTrendGraph::GetProbeResult(int32_t probeNo, CNValue& result) {
    platform::OleDate t;
    int32_t ms = 0;
    if (!GetProbeTime(probeNo, t, ms)) return false;
    result.SetTime(UtcOf(t, ms));
    return true;
}
