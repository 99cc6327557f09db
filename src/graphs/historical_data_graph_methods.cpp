// The historical data graph's script methods: pens with their data sources, the time range and
// its spans, scrolling, refresh and real time.
#include <cstdlib>

#include "data/data_object.h"
#include "graphs/date_span.h"
#include "graphs/historical_data_graph.h"
#include "objects/script_method_table.h"

using platform::OleDate;

namespace {

using namespace objects::method_shape;

enum Method {
    kAddPen,
    kInsertPen,
    kDelPen,
    kGetPenDataSource,
    kSetPenDataSource,
    kGetTimeRange,
    kSetTimeRange,
    kSetTimeSpan,
    kScroll,
    kRefresh,
    kStartRealTime,
    kStopRealTime,
    kSetHistoricalUpdateMode,
    kOther,
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kAddPen, u"AddPen", 10, kAny},
    {kInsertPen, u"InsertPen", 11, kAny},
    {kDelPen, u"DelPen", 1, 1},
    {kGetPenDataSource, u"GetPenDataSource", 2, kAny},
    {kSetPenDataSource, u"SetPenDataSource", 2, kAny},
    {kGetTimeRange, u"GetTimeRange", 2, kAny},
    {kSetTimeRange, u"SetTimeRange", 2, kAny},
    {kSetTimeSpan, u"SetTimeSpan", 4, kAny},
    {kScroll, u"Scroll", 0, kAny},
    {kRefresh, u"Refresh", 0, 0},
    {kStartRealTime, u"StartRealTime", 0, kAny},
    {kStopRealTime, u"StopRealTime", 0, 0},
    {kSetHistoricalUpdateMode, u"SetHistoricalUpdateMode", 1, 1},
});

bool Is(const platform::String& text, std::u16string_view word) { return text.EqualsNoCase(word); }

// A pen number argument; below 1 counts as 1.
int32_t PenNo(const data::MethodArgs& args, size_t i) { return std::max(1, args.Integer(i)); }

// A time argument (a time value or a date-time text) as a local date.
OleDate TimeArg(const data::MethodArgs& args, size_t i) {
    const CNValue* value = args.At(i);
    return CNPHistoricalDataGraph::LocalOfUtc(value ? value->GetTime(0) : 0);
}

void SetOut(CNValue* out, const CNValue& value) {
    if (!out) return;
    *out = value;
    out->WriteBack();
}

CNValue TimeValue(const OleDate& local) {
    return CNValue(platform::FileTime{CNPHistoricalDataGraph::UtcOfLocal(local)});
}

// "scroll"'s and "page"'s interval text: "500ms" counts milliseconds, a plain number heartbeats.
int32_t LeadingInteger(const platform::String& text) {
    return static_cast<int32_t>(std::strtol(text.ToUtf8().c_str(), nullptr, 10));
}

int32_t AnchorMode(const platform::String& text) {
    if (Is(text, u"center")) return 1;
    if (Is(text, u"right")) return 2;
    return 0;
}

}  // namespace

void CNPHistoricalDataGraph::ListScriptMethods(core::ScriptMethodList& methods) {
    // Names neither the graph nor the trend graph answers go on to the historical data object.
    m_data->ListScriptMethods(methods);
    CNPTrendGraph::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPHistoricalDataGraph::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPTrendGraph::TakesMethodFirst(method);
}

bool CNPHistoricalDataGraph::CallMethodWithKey(const MethodKey& key, std::u16string_view method,
                                               CNValue::ArgumentList& arguments, CNValue& result) {
    // CallMethod itself goes on to the data part.
    if (!key.IsResolved()) return CallMethod(method, arguments, result);
    return CNPTrendGraph::CallMethodWithKey(key, method, arguments, result) ||
           m_data->CallMethod(method, arguments, result);
}

bool CNPHistoricalDataGraph::CallMethodByIndex(const MethodKey& key, std::u16string_view method,
                                               CNArgumentStack& arguments, CNValue& result) {
    return CallMethodAsListed(key, method, arguments, result);
}

bool CNPHistoricalDataGraph::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    bool handled = false;
    bool answer = CallPenMethod(method, arguments, result, handled);
    if (handled) return answer;
    answer = CallTimeMethod(method, arguments, result, handled);
    if (handled) return answer;
    return CNPTrendGraph::CallMethod(method, arguments, result) || m_data->CallMethod(method, arguments, result);
}

bool CNPHistoricalDataGraph::CallPenMethod(std::u16string_view method, CNValue::ArgumentList& arguments,
                                           CNValue& result, bool& handled) {
    const data::MethodArgs args(arguments);
    const size_t count = args.Count();
    handled = true;
    switch (kMethods.Lookup(method).value_or(kOther)) {
        case kAddPen:
        case kInsertPen: {
            const bool insert = kMethods.Lookup(method) == kInsertPen;
            const size_t first = insert ? 1 : 0;
            if (count < first + 10) return false;
            const int32_t pens = m_selectedGroup ? static_cast<int32_t>(m_selectedGroup->pens.size()) : 0;
            const int32_t at = insert ? std::min(PenNo(args, 0), pens + 1) : pens + 1;
            const auto text = [&](size_t i) { return args.Text(first + i); };
            const int32_t added = insert ? InsertPen(at, text(0).view(), text(1).view(), text(2).view(), text(3).view(),
                                                     text(4).view(), args.Number(first + 5), args.Number(first + 6),
                                                     args.Number(first + 7), args.Number(first + 8))
                                         : CNPPlotter::AddPen(0, text(0).view(), text(1).view(), text(2).view(),
                                                              text(3).view(), text(4).view(), args.Number(5),
                                                              args.Number(6), args.Number(7), args.Number(8));
            if (!added) return data::Answer(result, false);
            const bool field = insert ? m_data->InsertField(at - 1, text(9), text(10), text(11))
                                      : m_data->AddField(text(9), text(10), text(11));
            if (!field) {
                DeletePen(at);
                return data::Answer(result, false);
            }
            ResetRealtimeState();
            Invalidate(0);
            return true;
        }
        case kDelPen: {
            if (count < 1) return false;
            const int32_t no = PenNo(args, 0);
            const bool pen = DeletePen(no) != 0;
            const bool field = m_data->DeleteFieldAt(no - 1);
            if (!pen || !field) return data::Answer(result, false);
            ResetRealtimeState();
            Invalidate(0);
            return true;
        }
        case kGetPenDataSource: {
            if (count < 2) return false;
            platform::String texts[3];
            if (!m_data->GetField(PenNo(args, 0) - 1, &texts[0], &texts[1], &texts[2]))
                return data::Answer(result, false);
            for (size_t i = 0; i < 3 && 1 + i < count; ++i) SetOut(args.At(1 + i), CNValue(texts[i].view()));
            return true;
        }
        case kSetPenDataSource: {
            if (count < 2) return false;
            platform::String texts[3];
            const platform::String* given[3] = {};
            for (size_t i = 0; i < 3 && 1 + i < count; ++i) {
                texts[i] = args.Text(1 + i);
                given[i] = &texts[i];
            }
            if (!m_data->SetField(PenNo(args, 0) - 1, given[0], given[1], given[2])) return data::Answer(result, false);
            ResetRealtimeState();
            return true;
        }
        default:
            handled = false;
            return false;
    }
}

bool CNPHistoricalDataGraph::CallTimeMethod(std::u16string_view method, CNValue::ArgumentList& arguments,
                                            CNValue& result, bool& handled) {
    const data::MethodArgs args(arguments);
    const size_t count = args.Count();
    handled = true;
    switch (kMethods.Lookup(method).value_or(kOther)) {
        case kGetTimeRange:
            if (count < 2) return false;
            SetOut(args.At(0), TimeValue(m_startTime));
            SetOut(args.At(1), TimeValue(m_endTime));
            return true;
        case kSetTimeRange:
            if (count < 2) return false;
            if (count == 2) {
                m_startTime = TimeArg(args, 0);
                m_endTime = TimeArg(args, 1);
            } else if (count >= 5) {
                SetTimeRangeBySpan(TimeArg(args, 0), args.Integer(1), args.Integer(2), args.Integer(3), args.Integer(4),
                                   AnchorMode(args.Text(5)));
            }
            ResetRealtimeState();
            return data::Answer(result, count == 2 || count >= 5);
        case kSetTimeSpan: {
            if (count < 4) return false;
            const int32_t mode = AnchorMode(args.Text(4));
            OleDate anchor = m_startTime;
            if (mode == 1) anchor = graphs::AddDays(m_startTime, graphs::DaysBetween(m_endTime, m_startTime) / 2);
            if (mode == 2) anchor = m_endTime;
            SetTimeRangeBySpan(anchor, args.Integer(0), args.Integer(1), args.Integer(2), args.Integer(3), mode);
            ResetRealtimeState();
            return true;
        }
        case kScroll: {
            const bool ok =
                ScrollTime(args.Text(0).view(), args.Number(1), args.Number(2), args.Number(3), args.Number(4));
            if (ok) ResetRealtimeState();
            return data::Answer(result, ok);
        }
        case kRefresh:
            if (m_realtimeMode != Realtime::Off) {
                m_heartbeatCounter = m_realtimeIntervalCount + 1;
                return true;
            }
            return data::Answer(result, RequestData());
        case kStartRealTime:
            StartRealTime(arguments);
            return true;
        case kStopRealTime:
            m_realtimeMode = Realtime::Off;
            return true;
        case kSetHistoricalUpdateMode: {
            if (count < 1) return false;
            const platform::String mode = args.Text(0);
            if (Is(mode, u"all")) m_historicalUpdateMode = HistoricalUpdate::All;
            if (Is(mode, u"old")) m_historicalUpdateMode = HistoricalUpdate::Old;
            return true;
        }
        default:
            handled = false;
            return false;
    }
}

void CNPHistoricalDataGraph::StartRealTime(CNValue::ArgumentList& arguments) {
    const data::MethodArgs args(arguments);
    const platform::String mode = args.IsEmptyCall() ? platform::String(u"scroll") : args.Text(0);
    m_heartbeatCounter = 0;
    const bool scroll = Is(mode, u"scroll");
    const bool page = Is(mode, u"page");
    if (!scroll && !page) {
        m_realtimeMode = Realtime::Off;
        return;
    }
    if (page) m_pageRatio = args.Count() > 1 ? args.Number(1) : 1.0;
    const size_t intervalAt = page ? 2 : 1;
    const platform::String interval = args.Count() > intervalAt ? args.Text(intervalAt) : platform::String(u"10");
    const std::u16string_view text = interval.view();
    if (text.size() > 2 && platform::String(text.substr(text.size() - 2)).EqualsNoCase(u"ms")) {
        m_realtimeIntervalCount = -1;
        m_realtimeIntervalMs = LeadingInteger(interval);
    } else {
        m_realtimeIntervalCount = LeadingInteger(interval);
        m_realtimeIntervalMs = -1;
        if (scroll) m_heartbeatCounter = m_realtimeIntervalCount + 1;
    }
    m_realtimeMode = scroll ? Realtime::Scroll : Realtime::Page;
    if (page) ScrollTime(u"nowleft", 0, 0, 0, 0);
    ResetRealtimeState();
}

bool CNPHistoricalDataGraph::ScrollTime(std::u16string_view directionText, double a, double b, double c, double d) {
    const platform::String direction(directionText);
    const double span = graphs::DaysBetween(m_endTime, m_startTime);
    OleDate start, end;
    if (Is(direction, u"backward")) {
        start = graphs::AddDays(m_startTime, -span), end = graphs::AddDays(m_endTime, -span);
    } else if (Is(direction, u"backward_half")) {
        start = graphs::AddDays(m_startTime, -span / 2), end = graphs::AddDays(m_endTime, -span / 2);
    } else if (Is(direction, u"forward")) {
        start = graphs::AddDays(m_startTime, span), end = graphs::AddDays(m_endTime, span);
    } else if (Is(direction, u"forward_half")) {
        start = graphs::AddDays(m_startTime, span / 2), end = graphs::AddDays(m_endTime, span / 2);
    } else if (Is(direction, u"now")) {
        end = NowLocal(), start = graphs::AddDays(end, -span);
    } else if (Is(direction, u"nowleft")) {
        start = NowLocal(), end = graphs::AddDays(start, span);
    } else if (Is(direction, u"ratio")) {
        start = graphs::AddDays(m_startTime, span * a), end = graphs::AddDays(m_endTime, span * a);
    } else if (Is(direction, u"span")) {
        const double s = graphs::SpanDays(std::trunc(a), std::trunc(b), std::trunc(c), std::trunc(d));
        start = graphs::AddDays(m_startTime, s), end = graphs::AddDays(m_endTime, s);
    } else if (Is(direction, u"probe")) {
        int32_t ms = 0;
        if (!GetProbeTime(1, start, ms) || !GetProbeTime(2, end, ms)) return false;
    } else if (Is(direction, u"zoom")) {
        if (!(a > 0)) return false;
        const int64_t seconds = graphs::WholeSeconds(span);
        const auto length = static_cast<int64_t>(static_cast<double>(seconds) * a);
        const int64_t half = (length - seconds) / 2;
        start = graphs::AddDays(m_startTime, -static_cast<double>(half) / graphs::kSecondsPerDay);
        end = graphs::AddDays(m_endTime, static_cast<double>(half) / graphs::kSecondsPerDay);
    } else {
        return true;
    }
    if (!start.IsValid() || !end.IsValid() || graphs::WholeSeconds(graphs::DaysBetween(end, start)) < 1 ||
        start.GetYear() < 1970 || end.GetYear() > 3000)
        return false;
    if (m_realtimeMode == Realtime::Scroll && m_realtimeUpdateMode != RealtimeUpdate::Old) ResetRealtimeState();
    m_startTime = start;
    m_endTime = end;
    return RequestData();
}
