// The historical data graph: its tables, the groups and pens kept in step with the field groups,
// the three loads (whole range, progressive, real time) and the report of the range.
#include "graphs/historical_data_graph.h"

#include <vector>

#include "graphs/date_span.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/view_connection_point.h"
#include "platform/clock.h"
#include "util/datetime_literal_ops.h"
#include "util/global.h"

using platform::OleDate;

namespace {

constexpr std::u16string_view kTimeRangeChangedEvent = u"OnTimeRangeChanged";

std::array<CNObject::PROPERTYINFO, CNPHistoricalDataGraph::kPropertyCount> MakeTable() {
    namespace PropType = objects::PropType;
    constexpr std::array<CNObject::PROPERTYINFO, 5> kServerRows{{
        {u"HistricalDataServer", u"HDSDataMax", PropType::kInteger, nullptr, 1, 1, 0},
        {u"HistricalDataServer", u"HDSRequestType", PropType::kEnum, u"RAWDATA,MULTIRAWDATA", 1, 1, 0},
        {u"HistricalDataServer", u"RealtimeUpdateMode", PropType::kEnum, u"NEW,OLD,ALL", 1, 1, 0},
        {u"HistricalDataServer", u"HistoricalUpdateMode", PropType::kEnum, u"OLD,ALL", 1, 1, 0},
        {u"HistricalDataServer", u"UpdateCounterMax", PropType::kInteger, nullptr, 1, 1, 0},
    }};
    std::array<CNObject::PROPERTYINFO, CNPHistoricalDataGraph::kPropertyCount> table{};
    size_t at = 0;
    for (const CNObject::PROPERTYINFO& row : CNPTrendGraph::kPropertyTable) {
        if (std::u16string_view(row.name) != u"AutoDeleteMode") {
            table[at++] = row;
            continue;
        }
        for (const CNObject::PROPERTYINFO& own : kServerRows) table[at++] = own;
    }
    return table;
}

const std::array<CNObject::PROPERTYINFO, CNPHistoricalDataGraph::kPropertyCount> kGraphTable = MakeTable();

std::optional<platform::SystemTime> SystemTimeOf(const OleDate& date) {
    if (!date.IsValid()) return std::nullopt;
    return date.ToSystemTime();
}

// The graph's own properties; the rest belong to the trend graph or the data object.
enum class OwnProp { HDSDataMax, RealtimeUpdateMode, HistoricalUpdateMode, UpdateCounterMax, kCount };
constexpr auto kOwnProps = objects::MakeNameIndex<OwnProp>({
    {OwnProp::HDSDataMax, u"HDSDataMax"},
    {OwnProp::RealtimeUpdateMode, u"RealtimeUpdateMode"},
    {OwnProp::HistoricalUpdateMode, u"HistoricalUpdateMode"},
    {OwnProp::UpdateCounterMax, u"UpdateCounterMax"},
});

}  // namespace

CNPHistoricalDataGraph::CNPHistoricalDataGraph() : m_data(new CNPHistoricalData) {
    // The embedded object's queue and events stay silent: the graph reads synchronously.
    m_data->GetClient()->SetConnectionPoint(this);
    m_realtimeClockStart = platform::GetClock().NowUtc().ticks;
}

CNPHistoricalDataGraph::~CNPHistoricalDataGraph() { m_data->Release(); }

platform::String CNPHistoricalDataGraph::GetClassName() { return platform::String(u"HistoricalDataGraph"); }

const std::type_info& CNPHistoricalDataGraph::CommonChainClass() const { return typeid(CNPHistoricalDataGraph); }

int32_t CNPHistoricalDataGraph::GetPropertyTableSize() { return static_cast<int32_t>(kGraphTable.size()); }

const CNObject::PROPERTYINFO* CNPHistoricalDataGraph::GetPropertyTable() { return kGraphTable.data(); }

const CNObject::EVENTINFO* CNPHistoricalDataGraph::GetEventTable() {
    static const auto table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* trend = CNPTrendGraph::GetEventTable();
        const auto find = [trend](std::u16string_view name) {
            for (int32_t i = 0; i < CNPTrendGraph::kEventCount; ++i)
                if (std::u16string_view(trend[i].name) == name) return trend[i];
            return EVENTINFO{};
        };
        size_t at = 0;
        for (; at < 20; ++at) events[at] = trend[at];
        events[at++] = {u"Control", kTimeRangeChangedEvent.data(), u"startTime,endTime"};
        for (std::u16string_view name :
             {u"OnProbeChanged", u"OnProbeChanging", u"OnRangeControlerChanging", u"OnSelectedPenChanged",
              u"OnSelectedGroupChanged", u"OnPlotValueChanged", u"OnChangeMouseZoom"})
            events[at++] = find(name);
        return events;
    }();
    return table.data();
}

bool CNPHistoricalDataGraph::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    const auto choice = [&] { return GetPropertyChoiceIndex(name, value.GetText(0).view()); };
    switch (kOwnProps.Lookup(name).value_or(OwnProp::kCount)) {
        case OwnProp::HDSDataMax:
            m_dataMax = CQGlobal::DoubleToULong(value.GetNumber(0));
            break;
        case OwnProp::RealtimeUpdateMode:
            m_realtimeUpdateMode = static_cast<RealtimeUpdate>(choice());
            break;
        case OwnProp::HistoricalUpdateMode:
            m_historicalUpdateMode = static_cast<HistoricalUpdate>(choice());
            break;
        case OwnProp::UpdateCounterMax:
            m_updateCounterMax = CQGlobal::DoubleToULong(value.GetNumber(0));
            break;
        case OwnProp::kCount:
            return CNPTrendGraph::SetPropertyByName(name, value) || m_data->SetPropertyByName(name, value);
    }
    Invalidate(0);
    return true;
}

bool CNPHistoricalDataGraph::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    const bool current = mode == kPropertyCurrent;
    switch (kOwnProps.Lookup(name).value_or(OwnProp::kCount)) {
        case OwnProp::HDSDataMax:
            value.SetNumber(current ? m_dataMax : kDefaultDataMax);
            return true;
        case OwnProp::RealtimeUpdateMode:
            value.SetString(
                GetPropertyChoiceText(name, current ? static_cast<int32_t>(m_realtimeUpdateMode) : 0).view());
            return true;
        case OwnProp::HistoricalUpdateMode:
            value.SetString(
                GetPropertyChoiceText(name, current ? static_cast<int32_t>(m_historicalUpdateMode) : 0).view());
            return true;
        case OwnProp::UpdateCounterMax:
            value.SetNumber(current ? m_updateCounterMax : kDefaultUpdateCounterMax);
            return true;
        case OwnProp::kCount:
            break;
    }
    return CNPTrendGraph::GetPropertyByName(mode, name, value) || m_data->GetPropertyByName(mode, name, value);
}

bool CNPHistoricalDataGraph::CopyFrom(CNObject* source) {
    auto* other = dynamic_cast<CNPHistoricalDataGraph*>(source);
    if (other && other->GetClassName() == GetClassName()) {
        CopyGroupsFrom(*other);
        m_data->CopyFrom(other->m_data);
    }
    return CNPPlotter::CopyFrom(source);
}

void CNPHistoricalDataGraph::OnAttach(platform::Window* window) {
    CNPTrendGraph::OnAttach(window);
    m_data->AttachToView(window, GetView(), false);
}

void CNPHistoricalDataGraph::OnLoginChanged(int32_t loggedIn, int32_t userLevel) {
    m_data->OnLoginChanged(loggedIn, userLevel);
    CNPTrendGraph::OnLoginChanged(loggedIn, userLevel);
}

// ---- Groups and pens.

void CNPHistoricalDataGraph::ClearAll() {
    m_data->ClearEveryGroup();
    CNPTrendGraph::ClearAll();
}

void CNPHistoricalDataGraph::SelectGroup(int32_t groupNo, int32_t applyStartupSpan) {
    if (static_cast<uint32_t>(groupNo) > m_groups.size()) return;
    // The mouse zoom stays.
    SwitchGroup(groupNo);
    bool rangeChanged = false;
    if (applyStartupSpan && m_selectedGroup && m_selectedGroup->startupXSpan != 0.0) {
        const double span = std::trunc(m_selectedGroup->startupXSpan) / graphs::kSecondsPerDay;
        const OleDate end = graphs::AddDays(m_startTime, span);
        if (!graphs::SameTime(end, m_endTime)) {
            m_endTime = end;
            rangeChanged = true;
        }
    }
    FireSelectedGroupChanged();
    FireSelectedPenChanged();
    if (rangeChanged) UpdateProbe();
    m_data->SelectGroup(static_cast<uint32_t>(groupNo - 1));
    ResetRealtimeState();
    ResetHistoricalState();
}

CNPPlotter::CPlotGroup* CNPHistoricalDataGraph::AddGroup() {
    CPlotGroup* group = CNPTrendGraph::AddGroup();
    if (group) m_data->AddGroup();
    return group;
}

CNPPlotter::CPlotGroup* CNPHistoricalDataGraph::InsertGroup(int32_t groupNo) {
    CPlotGroup* group = CNPTrendGraph::InsertGroup(groupNo);
    if (group) m_data->InsertGroup(static_cast<uint32_t>(groupNo - 1));
    return group;
}

int32_t CNPHistoricalDataGraph::DeleteGroup(int32_t groupNo) {
    CNPTrendGraph::DeleteGroup(groupNo);
    m_data->DeleteGroup(static_cast<uint32_t>(groupNo - 1));
    return 1;
}

void CNPHistoricalDataGraph::ClearPens() {
    m_data->ClearFields();
    CNPTrendGraph::ClearPens();
}

// ---- Time.

OleDate CNPHistoricalDataGraph::LocalOfUtc(uint64_t utc) {
    const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::FileTime{utc});
    return local ? OleDate::FromFileTime(*local) : OleDate::Invalid();
}

uint64_t CNPHistoricalDataGraph::UtcOfLocal(const OleDate& local) {
    return util::DateTimeLiteralOps::OleDateTimeToUtcFileTime(local, 0);
}

OleDate CNPHistoricalDataGraph::NowLocal() { return LocalOfUtc(platform::GetClock().NowUtc().ticks); }

void CNPHistoricalDataGraph::ResetRealtimeState() {
    m_realtimeFirst = 1;
    m_realtimeDone = 0;
    m_realtimeCursor = OleDate::Null();
    m_realtimeClockStart = platform::GetClock().NowUtc().ticks;
    m_realtimeLastSlot = -1;
}

void CNPHistoricalDataGraph::ResetHistoricalState() {
    m_historicalPending = 1;
    m_historicalDone = 0;
    m_historicalCursor = OleDate::Null();
}

void CNPHistoricalDataGraph::SetTimeRangeBySpan(const OleDate& anchor, double days, double hours, double minutes,
                                                double seconds, int32_t mode) {
    const double span = graphs::SpanDays(days, hours, minutes, seconds);
    switch (mode) {
        case 0:
            m_startTime = anchor;
            m_endTime = graphs::AddDays(anchor, span);
            return;
        case 1:
            m_startTime = graphs::AddDays(anchor, -span / 2);
            m_endTime = graphs::AddDays(anchor, span / 2);
            return;
        case 2:
            m_endTime = anchor;
            m_startTime = graphs::AddDays(anchor, -span);
            return;
        default:
            return;
    }
}

// ---- Loads.

void CNPHistoricalDataGraph::ApplyXRange() {
    const std::optional<platform::SystemTime> start = SystemTimeOf(m_startTime);
    const std::optional<platform::SystemTime> end = SystemTimeOf(m_endTime);
    if (start && end) SetTimeRange(*end, *start);
}

CNHistoricalDataClient::FieldInfos* CNPHistoricalDataGraph::ReadyFields() {
    if (!m_data->Connect()) return nullptr;
    CNHistoricalDataClient::FieldInfos* fields = m_data->GetSelectedGroup();
    return fields && fields->GetCount() > 0 ? fields : nullptr;
}

OleDate CNPHistoricalDataGraph::PutData(const CNValue& counts, const CNValue& times, const CNValue& values,
                                        bool merge) {
    const int32_t pens = m_selectedGroup ? static_cast<int32_t>(m_selectedGroup->pens.size()) : 0;
    const bool multi = m_data->GetRequestType() == CNHistoricalDataClient::kMultiRawData;
    OleDate next = OleDate::Invalid();
    for (int32_t i = 1; i <= pens; ++i) {
        const uint32_t row = multi ? static_cast<uint32_t>(i - 1) : 0;
        const uint32_t count = CQGlobal::DoubleToULong(counts.GetNumber(multi ? static_cast<uint32_t>(i - 1) : 0));
        InputPenData(i, count, times, row, values, static_cast<uint32_t>(i - 1), !merge, merge);
        if (count == 0 || (!multi && i > 1)) continue;
        const OleDate last = LocalOfUtc(TimeAt2D(times, row, count - 1));
        // Several time rows: the next read starts at the pen that is furthest behind.
        if (!next.IsValid() || (last.IsValid() && last.GetDays() < next.GetDays())) next = last;
    }
    return next;
}

void CNPHistoricalDataGraph::ReadTimeRange() {
    ApplyXRange();
    if (CNHistoricalDataClient::FieldInfos* fields = ReadyFields()) {
        CNValue counts, times, values;
        uint32_t more = 0;
        if (m_data->GetClient()->ReadHistoricalData(
                *fields, CNHistoricalDataClient::FormatLocalTime(m_startTime).view(), 1,
                CNHistoricalDataClient::FormatLocalTime(m_endTime).view(), 1, m_dataMax, m_data->GetRequestType(),
                static_cast<uint32_t>(m_data->GetResampleInterval()), &counts, &times, &values, &more)) {
            PutData(counts, times, values, false);
            m_historicalPending = 0;
        }
    }
    ReportTimeRange();
}

void CNPHistoricalDataGraph::ReadTimeRangeStep() {
    ApplyXRange();
    if (CNHistoricalDataClient::FieldInfos* fields = ReadyFields()) {
        if (m_historicalPending) {
            m_historicalCursor = m_startTime;
            TrimPenData(0, 0);
            m_updateCounter = 0;
        }
        CNValue counts, times, values;
        uint32_t more = 0;
        if (m_data->GetClient()->ReadHistoricalData(
                *fields, CNHistoricalDataClient::FormatLocalTime(m_historicalCursor).view(), 1,
                CNHistoricalDataClient::FormatLocalTime(m_endTime).view(), 1, m_dataMax, m_data->GetRequestType(),
                static_cast<uint32_t>(m_data->GetResampleInterval()), &counts, &times, &values, &more)) {
            const OleDate next = PutData(counts, times, values, true);
            if (next.IsValid()) m_historicalCursor = next;
            if (!m_historicalDone) {
                if (more == 0 || ++m_updateCounter >= m_updateCounterMax) m_historicalDone = 1;
            }
            m_historicalPending = 0;
        }
    }
    ReportTimeRange();
}

void CNPHistoricalDataGraph::ReadRealtime(bool page) {
    CNHistoricalDataClient::FieldInfos* fields = ReadyFields();
    if (!fields) {
        ReportTimeRange();
        return;
    }
    CNHistoricalDataClient* client = m_data->GetClient();
    if (m_realtimeFirst) {
        OleDate serverTime;
        if (!client->GetServerTime(serverTime)) return;
        m_realtimeCursor = graphs::AddDays(serverTime, -graphs::DaysBetween(m_endTime, m_startTime));
        m_updateCounter = 0;
        TrimPenData(0, 0);
    }
    CNValue counts, times, values, now;
    uint32_t more = 0;
    const uint32_t firstRead = m_realtimeUpdateMode == RealtimeUpdate::New ? static_cast<uint32_t>(m_realtimeFirst) : 0;
    if (!client->ReadRealtimeData(*fields, CNHistoricalDataClient::FormatLocalTime(m_realtimeCursor).view(), firstRead,
                                  m_dataMax, m_data->GetRequestType(),
                                  static_cast<uint32_t>(m_data->GetResampleInterval()), &counts, &times, &values, &now,
                                  &more)) {
        ReportTimeRange();
        return;
    }
    const OleDate next = PutData(counts, times, values, true);
    const bool multi = m_data->GetRequestType() == CNHistoricalDataClient::kMultiRawData;
    if (next.IsValid() && !(multi && page)) m_realtimeCursor = next;
    const OleDate serverTime = LocalOfUtc(TimeAt2D(now, 0, 0));
    if (page) {
        if (graphs::EarlierOrSame(m_endTime, serverTime)) ScrollTime(u"ratio", m_pageRatio, 0, 0, 0);
    } else {
        const double span = graphs::DaysBetween(m_endTime, m_startTime);
        m_endTime = serverTime;
        m_startTime = graphs::AddDays(m_endTime, -span);
    }
    ApplyXRange();
    if (!m_realtimeDone) {
        if (m_realtimeUpdateMode == RealtimeUpdate::New) {
            m_realtimeDone = 1;
        } else if (m_realtimeUpdateMode == RealtimeUpdate::All) {
            if (more == 0) {
                m_realtimeDone = 1;
            } else if (++m_updateCounter >= m_updateCounterMax) {
                m_realtimeCursor = serverTime;
                m_realtimeDone = 1;
            }
        }
    }
    m_realtimeFirst = 0;
    ReportTimeRange();
}

void CNPHistoricalDataGraph::ReportTimeRange() {
    if (!graphs::SameTime(m_startTime, m_lastStartTime) || !graphs::SameTime(m_endTime, m_lastEndTime)) {
        m_lastStartTime = m_startTime;
        m_lastEndTime = m_endTime;
        CNValue start(platform::FileTime{UtcOfLocal(m_startTime)});
        CNValue end(platform::FileTime{UtcOfLocal(m_endTime)});
        CallEvent(kTimeRangeChangedEvent, {&start, &end});
    }
    UpdateProbe();
    Invalidate(0);
    CNPViewConnectionPoint* view = GetView();
    if (view && !view->IsApplicationVisible()) AutoDeleteOutOfScreen();
}

bool CNPHistoricalDataGraph::RequestData() {
    if (m_realtimeMode == Realtime::Off) {
        switch (m_historicalUpdateMode) {
            case HistoricalUpdate::Old:
                ReadTimeRange();
                return true;
            case HistoricalUpdate::All:
                ResetHistoricalState();
                return true;
        }
        return false;
    }
    if (m_realtimeUpdateMode != RealtimeUpdate::Old) return false;
    ReadTimeRange();
    return true;
}

bool CNPHistoricalDataGraph::RealtimeDue() {
    if (m_realtimeIntervalCount == -1) {
        // An interval of 0 ms makes every heartbeat due.
        if (m_realtimeIntervalMs <= 0) return true;
        const int64_t elapsedMs = static_cast<int64_t>(platform::GetClock().NowUtc().ticks / 10000) -
                                  static_cast<int64_t>(m_realtimeClockStart / 10000);
        const int64_t slot = elapsedMs / m_realtimeIntervalMs;
        if (slot == m_realtimeLastSlot) return false;
        m_realtimeLastSlot = slot;
        return true;
    }
    if (++m_heartbeatCounter <= m_realtimeIntervalCount) return false;
    m_heartbeatCounter = 0;
    return true;
}

void CNPHistoricalDataGraph::OnHeartBeat() {
    if (m_realtimeMode == Realtime::Off) {
        if (m_historicalUpdateMode == HistoricalUpdate::Old && m_historicalPending)
            ReadTimeRange();
        else if (m_historicalUpdateMode == HistoricalUpdate::All && !m_historicalDone)
            ReadTimeRangeStep();
    } else {
        const bool due = RealtimeDue();
        const bool catchUp = m_realtimeUpdateMode == RealtimeUpdate::All && !m_realtimeDone;
        if (due || catchUp) {
            const bool old = m_realtimeUpdateMode == RealtimeUpdate::Old;
            if (m_realtimeMode == Realtime::Scroll) {
                if (old)
                    ScrollTime(u"now", 0, 0, 0, 0);
                else
                    ReadRealtime(false);
            } else if (!old) {
                ReadRealtime(true);
            } else if (graphs::EarlierOrSame(m_endTime, NowLocal())) {
                ScrollTime(u"ratio", m_pageRatio, 0, 0, 0);
            } else {
                RequestData();
            }
        }
    }
    CNPTrendGraph::OnHeartBeat();
}
