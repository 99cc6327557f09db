// CNPHistoricalData, class "HistoricalData": the non-visual object through which scripts read
// the historical data server: groups of fields (one selected) that every read carries, its own
// client and connection block, synchronous reads and listings, and asynchronous requests whose
// pushed data waits in a queue for the heartbeat and then fires "OnRecvData" or
// "OnRecvMultiData". The historical data graph embeds one and reads through its client.
// Not here: the protocol (historical_data_client.h).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "data/historical_data_client.h"
#include "data/remote_data_object.h"

class CNPHistoricalData : public CNPRemoteDataObject, public CNHistoricalDataClient::ConnectionPoint {
public:
    static constexpr int32_t kEventCount = 23;
    static constexpr size_t kPropertyCount = 42;
    static constexpr int32_t kDefaultResampleInterval = 3600;
    using FieldInfos = CNHistoricalDataClient::FieldInfos;

    // One empty group, selected; the client reports to this object.
    CNPHistoricalData();

    void Destroy() override { delete this; }
    // "HistoricalData".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The 20 common events, then "OnRecvData", "OnRecvMultiData" and "OnServerShutdown".
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override { return kEventCount; }
    // The base's names, Text and the connection block, then "HDSRequestType" and
    // "HDSResampleInterval" (defaults in any mode but the current one).
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The methods by exact name; a count outside a method's rule is not handled. Other names go
    // to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The object's method names; none of the data object's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The remote data object's chain: the two own names come after it.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // From another HistoricalData: copies of its groups, none selected; then the properties.
    bool CopyFrom(CNObject* source) override;
    // The pushed data queued since the last tick in arrival order (only the shutdown event when
    // the server shut down meanwhile), then the common heartbeat.
    void OnHeartBeat() override;
    // Both suspend the client while nobody is logged in.
    void OnAttach(platform::Window* window) override;
    void OnLoginChanged(int32_t loggedIn, int32_t userLevel) override;

    // ---- Pushed data (the client's event thread): queued for the heartbeat.
    void OnReceiveData(int32_t requestId, uint32_t requestType, CNValue* count, CNValue* dateTime, CNValue* data,
                       int32_t ok, const platform::String& errorText) override;
    void OnServerShutdown() override;

    // ---- Operations, also the embedding graph's. Group indexes are 0-based.
    // The connection block resolved against the project's and the client connected; false with
    // the client's error.
    bool Connect();
    bool Disconnect();
    void AddGroup();
    bool InsertGroup(uint32_t index);
    bool DeleteGroup(uint32_t index);
    // An index outside the groups keeps the selection.
    void SelectGroup(uint32_t index);
    size_t GetGroupCount() const { return m_groups.size(); }
    // Field operations on the selected group; "Not selected group." without one (GetField,
    // SetField and ClearFields say nothing).
    bool GetField(int32_t index, platform::String* name, platform::String* text2, platform::String* text3) const;
    bool SetField(int32_t index, const platform::String* name, const platform::String* text2,
                  const platform::String* text3);
    bool AddField(const platform::String& name, const platform::String& text2, const platform::String& text3);
    bool InsertField(int32_t index, const platform::String& name, const platform::String& text2,
                     const platform::String& text3);
    bool DeleteFieldAt(int32_t index);
    bool DeleteFieldByName(const platform::String& name);
    void ClearFields();
    // Every group's fields; the groups and the selection stay.
    void ClearEveryGroup();

    CNHistoricalDataClient* GetClient() const { return m_client.get(); }
    FieldInfos* GetSelectedGroup() const { return m_selectedGroup; }
    uint32_t GetRequestType() const { return m_requestType; }
    int32_t GetResampleInterval() const { return m_resampleInterval; }
    const platform::String& GetLastErrorText() const { return m_lastError; }

protected:
    // The client goes first (its event thread ends), then the queue.
    ~CNPHistoricalData() override;

private:
    // One pushed packet waiting for the heartbeat; one reference on each value.
    struct RECVDATA {
        uint32_t requestType = 0;
        CNValue* values[6] = {};  // requestId, count, dateTime, data, ok, errorText
        ~RECVDATA();
    };
    bool NoGroup();
    bool ClientAnswer(CNValue& result, bool ok);

    uint32_t m_requestType = CNHistoricalDataClient::kRawData;
    int32_t m_resampleInterval = kDefaultResampleInterval;
    std::vector<std::unique_ptr<FieldInfos>> m_groups;
    FieldInfos* m_selectedGroup = nullptr;
    platform::String m_lastError;
    std::mutex m_queueMutex;  // the queue and the shutdown flag
    std::deque<std::unique_ptr<RECVDATA>> m_queue;
    bool m_shutdown = false;
    std::unique_ptr<CNHistoricalDataClient> m_client;
};
