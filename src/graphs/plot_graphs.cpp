// The plot graph and the trend graph: their construction, names and class binding, and the trend
// graph's X axis in time: seconds after CreationTime, the date and time label texts, the probe
// times and "OnPlotValueChanged". Not here: the script method aliases (plot_graph_methods.cpp).
#include "graphs/plot_graphs.h"

#include <cmath>
#include <cstdlib>

#include "core/object_class_registrations.h"
#include "graphs/historical_data_graph.h"
#include "platform/clock.h"
#include "util/c_time_format.h"
#include "util/global.h"

namespace graphs {

bool BindGraphClasses() {
    const bool plot = core::BindObjectClass(u"PlotGraph", core::MakeStandardFactory<CNPPlotGraph>);
    const bool trend = core::BindObjectClass(u"TrendGraph", core::MakeStandardFactory<CNPTrendGraph>);
    const bool history =
        core::BindObjectClass(u"HistoricalDataGraph", core::MakeStandardFactory<CNPHistoricalDataGraph>);
    return plot && trend && history;
}

}  // namespace graphs

namespace {

using platform::OleDate;

constexpr double kSecondsPerDay = 86400.0;

// A local time without its milliseconds as an OLE date (the milliseconds are added apart).
OleDate WholeSecondDate(platform::SystemTime st) {
    st.milliseconds = 0;
    return OleDate::FromSystemTime(st);
}

OleDate AddSeconds(const OleDate& date, double seconds) {
    if (!date.IsValid()) return OleDate::Invalid();
    return OleDate(date.GetDays() + seconds / kSecondsPerDay);
}

}  // namespace

CNPPlotGraph::CNPPlotGraph() { m_property.isTimeAxis = 0; }

platform::String CNPPlotGraph::GetClassName() { return platform::String(u"PlotGraph"); }

const std::type_info& CNPPlotGraph::CommonChainClass() const { return typeid(CNPPlotGraph); }

bool CNPPlotGraph::SetsCommonThenRepaints(int32_t) const { return typeid(*this) == typeid(CNPPlotGraph); }

CNPTrendGraph::CNPTrendGraph() { m_property.isTimeAxis = 1; }

platform::String CNPTrendGraph::GetClassName() { return platform::String(u"TrendGraph"); }

const std::type_info& CNPTrendGraph::CommonChainClass() const { return typeid(CNPTrendGraph); }

bool CNPTrendGraph::SetsCommonThenRepaints(int32_t) const { return typeid(*this) == typeid(CNPTrendGraph); }

// ---- Time and X.

double CNPTrendGraph::WholeSecondsBetween(const OleDate& a, const OleDate& b) {
    if (!a.IsValid() || !b.IsValid()) return 0.0;
    const double span = std::fabs(a.GetDays() - b.GetDays());
    const auto seconds = static_cast<int64_t>(std::trunc((span + 0.5 / kSecondsPerDay) * kSecondsPerDay));
    return static_cast<double>(a.GetDays() < b.GetDays() ? -seconds : seconds);
}

double CNPTrendGraph::SecondsBetween(const platform::SystemTime& a, const platform::SystemTime& b,
                                     bool withMilliseconds) {
    double seconds = WholeSecondsBetween(WholeSecondDate(a), WholeSecondDate(b));
    if (withMilliseconds) seconds += a.milliseconds / 1000.0 - b.milliseconds / 1000.0;
    return seconds;
}

void CNPTrendGraph::SetTimeRange(const platform::SystemTime& max, const platform::SystemTime& min) {
    m_xMax = SecondsBetween(max, m_creationTime, false);
    m_xMin = SecondsBetween(min, m_creationTime, false);
}

void CNPTrendGraph::XToTimeUnchecked(double x, OleDate& time, int32_t& milliseconds) const {
    const double whole = std::trunc(x);
    time = AddSeconds(WholeSecondDate(m_creationTime), whole);
    int32_t ms = CQGlobal::DoubleToLong((x - CQGlobal::DoubleToLong(x)) * 1000.0);
    if (ms < 0) {
        ms += 1000;
        time = AddSeconds(time, -1.0);
    }
    milliseconds = ms;
}

bool CNPTrendGraph::XToTime(double x, OleDate& time, int32_t& milliseconds) const {
    if (!std::isfinite(x)) return false;
    XToTimeUnchecked(x, time, milliseconds);
    return time.IsValid();
}

bool CNPTrendGraph::GetProbeTime(int32_t probeNo, OleDate& time, int32_t& milliseconds) {
    double x = 0.0;
    if (!GetProbeValueX(probeNo, &x)) return false;
    return XToTime(x, time, milliseconds);
}

platform::String CNPTrendGraph::FormatDateText(const OleDate& date, std::u16string_view format) {
    if (CQGlobal::CheckTimeFormat(format) == 0 || !date.IsValid()) return {};
    return util::FormatOleDateCTime(date, format);
}

void CNPTrendGraph::FormatProbeTime(double x, platform::String& dateText, platform::String& timeText) {
    OleDate t;
    int32_t ms = 0;
    const PROPERTY& p = m_property;
    if (!XToTime(x, t, ms)) {
        dateText = p.formatDate;
        timeText = p.formatTime;
        return;
    }
    auto named = [&](const platform::String& format) {
        return FormatDateTimeByName(
            platform::FileTime{CQGlobal::OleDateTimeToUtcFileTime(t, static_cast<uint32_t>(ms))}, format.view(), {});
    };
    const std::u16string_view date = p.formatDate.view();
    dateText = !date.empty() && date.front() == u'@' ? named(p.formatDate) : FormatDateText(t, date);
    const std::u16string_view time = p.formatTime.view();
    if (!time.empty() && time.front() == u'@') {
        timeText = named(p.formatTime);
    } else if (time.find(u"%S.000") != std::u16string_view::npos) {
        timeText = FormatDateText(t, time.substr(0, time.size() - 4));
        char16_t digits[8];
        const int32_t n = std::abs(ms) % 1000;
        digits[0] = u'.';
        digits[1] = static_cast<char16_t>(u'0' + n / 100);
        digits[2] = static_cast<char16_t>(u'0' + n / 10 % 10);
        digits[3] = static_cast<char16_t>(u'0' + n % 10);
        timeText += std::u16string_view(digits, 4);
    } else {
        timeText = FormatDateText(t, time);
    }
}

bool CNPTrendGraph::GetLastPenPoint(int32_t penIndex, int32_t& state, double& x, double& y) const {
    const CPlotPen* pen = GetPen(penIndex + 1);
    if (!pen || pen->data.empty()) return false;
    const SXYPair& last = pen->data.back();
    if (graphs::IsLack(last.y)) {
        state = 0;
        x = 0.0;
        y = 0.0;
    } else {
        state = 1;
        x = last.x;
        y = last.y;
    }
    return true;
}

void CNPTrendGraph::FirePlotValueChanged(int32_t penIndex) {
    int32_t state = 0;
    double x = 0.0, y = 0.0;
    if (!GetLastPenPoint(penIndex, state, x, y)) return;
    OleDate t;
    int32_t ms = 0;
    if (!XToTime(x, t, ms)) return;
    CNValue penNo(static_cast<double>(penIndex + 1));
    CNValue valid;
    valid.SetBool(state);
    CNValue date;
    date.SetTime(CQGlobal::OleDateTimeToUtcFileTime(t, static_cast<uint32_t>(ms)));
    CNValue value(PenValueToDisplay(penIndex, y));
    CallEvent(u"OnPlotValueChanged", {&penNo, &valid, &date, &value});
}

void CNPTrendGraph::FirePlotValueChangedAll() {
    if (!m_selectedGroup) return;
    for (int32_t i = 0; i < graphs::CountOf(m_selectedGroup->pens); ++i) FirePlotValueChanged(i);
}
