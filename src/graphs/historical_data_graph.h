// CNPHistoricalDataGraph ("HistoricalDataGraph"): the trend graph whose pens the historical data
// server fills. An embedded HistoricalData object holds one field group per plot group (one
// field per pen) and the connection; the graph keeps a time range, reads that range's data at
// once or in steps while the server reports more, follows the present in real time by
// scrolling or by pages, and reports range changes as "OnTimeRangeChanged". Every read is a
// synchronous request of the client on the user-interface thread; pushed data is not used.
// Not here: the trend graph (plot_graphs.h) and the protocol (data/historical_data_client.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "controls/rect_hook_need.h"
#include "data/historical_data_object.h"
#include "graphs/plot_graphs.h"
#include "platform/ole_date.h"

class CNPHistoricalDataGraph : public CNPTrendGraph, public CNHistoricalDataClient::ConnectionPoint {
public:
    static constexpr size_t kPropertyCount = 98;
    static constexpr int32_t kEventCount = 28;
    static constexpr uint32_t kDefaultDataMax = 400;
    static constexpr uint32_t kDefaultUpdateCounterMax = 20;
    enum class RealtimeUpdate : int32_t { New = 0, Old, All };
    enum class HistoricalUpdate : int32_t { Old = 0, All };
    enum class Realtime : int32_t { Off = 0, Scroll, Page };

    // The trend graph's one group and the embedded object's one field group, both selected.
    CNPHistoricalDataGraph();

    void Destroy() override { delete this; }
    // "HistoricalDataGraph".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override { return kEventCount; }
    // The four own names, then the plotter's, then the embedded object's.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The graph's own methods, then the trend graph's, then the embedded object's.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The graph's own method names, then the trend graph's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // A common method by its key; one the graph declines goes on to the embedded object by name,
    // as CallMethod does.
    bool CallMethodWithKey(const MethodKey& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                           CNValue& result) override;
    // Through a list, as above: the embedded object takes a list.
    bool CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                           CNValue& result) override;
    // None: every call goes through the list, and what the graph declines on to the embedded object.
    DirectMethod DirectMethodOf(const MethodKey&, size_t) override { return {}; }
    // The trend graph's chain: the four own names are none of the common ones, and the embedded
    // object hears only what the chain declines.
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    bool CopyFrom(CNObject* source) override;
    void OnAttach(platform::Window* window) override;
    // The load that is due (historical, progressive or real time), then the common heartbeat.
    void OnHeartBeat() override;
    void OnLoginChanged(int32_t loggedIn, int32_t userLevel) override;

    // ---- Groups and pens, kept in step with the field groups.
    void ClearAll() override;
    // Empties the shown pens, selects (StartupXSpan moves EndTime), and restarts the loads.
    void SelectGroup(int32_t groupNo, int32_t applyStartupSpan) override;
    CPlotGroup* AddGroup() override;
    CPlotGroup* InsertGroup(int32_t groupNo) override;
    int32_t DeleteGroup(int32_t groupNo) override;
    void ClearPens() override;

    // ---- Time range and loads.
    void ResetRealtimeState();
    void ResetHistoricalState();
    // mode 0: from the anchor, 1: centred on it, 2: up to it; other modes change nothing.
    void SetTimeRangeBySpan(const platform::OleDate& anchor, double days, double hours, double minutes, double seconds,
                            int32_t mode);
    // False for a refused range or direction argument; otherwise the new range and RequestData.
    bool ScrollTime(std::u16string_view direction, double a, double b, double c, double d);
    bool RequestData();
    void ReadTimeRange();
    void ReadTimeRangeStep();
    void ReadRealtime(bool page);
    void ReportTimeRange();

    CNPHistoricalData& GetHistoricalData() const { return *m_data; }
    const platform::OleDate& GetStartTime() const { return m_startTime; }
    const platform::OleDate& GetEndTime() const { return m_endTime; }
    void SetTimes(const platform::OleDate& start, const platform::OleDate& end) {
        m_startTime = start;
        m_endTime = end;
    }
    Realtime GetRealtimeMode() const { return m_realtimeMode; }
    bool IsHistoricalDone() const { return m_historicalDone != 0; }
    bool IsHistoricalPending() const { return m_historicalPending != 0; }

    // The current local time, and the conversions between local dates and UTC file times.
    static platform::OleDate NowLocal();
    static platform::OleDate LocalOfUtc(uint64_t utc);
    static uint64_t UtcOfLocal(const platform::OleDate& local);

protected:
    // The embedded object goes first, then the plotter part.
    ~CNPHistoricalDataGraph() override;

private:
    // Connects and finds the selected field group with at least one field; null otherwise.
    CNHistoricalDataClient::FieldInfos* ReadyFields();
    // XMin and XMax from StartTime and EndTime; an invalid end leaves them.
    void ApplyXRange();
    // The received data into the pens (merged or replacing); the time the next read starts
    // from, or an invalid date when none came.
    platform::OleDate PutData(const CNValue& counts, const CNValue& times, const CNValue& values, bool merge);
    bool CallPenMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result, bool& handled);
    bool CallTimeMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result, bool& handled);
    void StartRealTime(CNValue::ArgumentList& arguments);
    bool RealtimeDue();

    CNPHistoricalData* m_data;  // owned: one reference
    platform::OleDate m_startTime;
    platform::OleDate m_lastStartTime;
    platform::OleDate m_endTime;
    platform::OleDate m_lastEndTime;
    uint32_t m_dataMax = kDefaultDataMax;
    Realtime m_realtimeMode = Realtime::Off;
    int32_t m_realtimeIntervalCount = 0;
    int32_t m_realtimeIntervalMs = -1;
    int64_t m_realtimeLastSlot = -1;
    uint64_t m_realtimeClockStart = 0;  // UTC file time
    uint32_t m_updateCounterMax = kDefaultUpdateCounterMax;
    uint32_t m_updateCounter = 0;
    double m_pageRatio = 1.0;
    int32_t m_heartbeatCounter = 0;
    RealtimeUpdate m_realtimeUpdateMode = RealtimeUpdate::New;
    int32_t m_realtimeFirst = 1;
    int32_t m_realtimeDone = 0;
    platform::OleDate m_realtimeCursor = platform::OleDate::Null();
    HistoricalUpdate m_historicalUpdateMode = HistoricalUpdate::Old;
    int32_t m_historicalPending = 0;
    int32_t m_historicalDone = 0;
    platform::OleDate m_historicalCursor;
};
