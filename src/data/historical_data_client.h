// CNHistoricalDataClient: the client side of the panel server's historical data service (client
// kind 2, with the event connection): the synchronous reads and listings, the asynchronous
// "RequestHistoricalData" whose data the server pushes later, and the field lists every read
// carries. Pushed packets are decoded on the transport's event thread and handed to a
// ConnectionPoint there. Not here: what the HistoricalData object makes of them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "data/remote_db_stub.h"
#include "platform/ole_date.h"
#include "platform/string.h"

class CNValue;

class CNHistoricalDataClient : public CNRemoteDbStub {
public:
    static constexpr uint8_t kClientKind = 2;
    static constexpr uint32_t kRawData = 0;
    static constexpr uint32_t kMultiRawData = 1;

    // One data source of a request: the name the server reads and two texts it gives meaning to.
    struct FieldInfo {
        platform::String name;
        platform::String text2;
        platform::String text3;
    };

    // The owned fields of a request, in the order they travel.
    class FieldInfos {
    public:
        int GetCount() const { return static_cast<int>(m_fields.size()); }
        // Null outside 0..count-1.
        FieldInfo* At(int index) const;
        void Append(FieldInfo field);
        // An index past the count does nothing (false); the count appends.
        bool InsertAt(int index, FieldInfo field);
        // count -1: to the end. False on an empty list or a range past the end; count 0 removes nothing.
        bool RemoveAt(int start, int count);
        // The first field with exactly this name; -1 when none has it.
        int IndexOfName(std::u16string_view name) const;
        void Clear() { m_fields.clear(); }

    private:
        std::vector<std::unique_ptr<FieldInfo>> m_fields;
    };

    // The receiver of pushed data, called on the event thread. The values are the client's for
    // the call; a receiver that keeps one takes a reference of its own.
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        virtual void OnReceiveData(int32_t requestId, uint32_t requestType, CNValue* count, CNValue* dateTime,
                                   CNValue* data, int32_t ok, const platform::String& errorText) {
            (void)requestId, (void)requestType, (void)count, (void)dateTime, (void)data, (void)ok, (void)errorText;
        }
        virtual void OnServerShutdown() {}
    };

    CNHistoricalDataClient() = default;
    // Stops the client (its event thread with it) before the receiver can go.
    ~CNHistoricalDataClient() override;

    // Null ignores pushed data; setting waits for a delivery in progress.
    void SetConnectionPoint(ConnectionPoint* callback);
    // "Connect" (servers inherited from the root) or "Connect2"; true at once when connected,
    // keeping the number, settings and transport.
    bool Connect(uint32_t clientNumber, CONNECTSETTINGS* settings) { return StartService(clientNumber, settings); }
    // Suspending closes the transport; the next request opens it again.
    void SetSuspended(bool suspended);

    // The server's time as a local date; invalid when it cannot be converted (still true).
    bool GetServerTime(platform::OleDate& localTime);
    bool ReadRealtimeData(const FieldInfos& fields, std::u16string_view fromText, uint32_t mode, uint32_t maxCount,
                          uint32_t requestType, uint32_t resampleInterval, CNValue* result1, CNValue* result2,
                          CNValue* result3, CNValue* result4, uint32_t* number);
    // number is 0 when the reply has no fourth result.
    bool ReadHistoricalData(const FieldInfos& fields, std::u16string_view startText, uint32_t startFlag,
                            std::u16string_view endText, uint32_t endFlag, uint32_t maxCount, uint32_t requestType,
                            uint32_t resampleInterval, CNValue* count, CNValue* dateTime, CNValue* data,
                            uint32_t* number);
    // Accepted requests are counted; the data comes later through the ConnectionPoint.
    bool RequestHistoricalData(const FieldInfos& fields, std::u16string_view startText, uint32_t startFlag,
                               std::u16string_view endText, uint32_t endFlag, uint32_t maxCount, uint32_t requestType,
                               uint32_t resampleInterval, uint32_t requestId);
    bool ChangeDataSource(std::u16string_view text1, uint32_t flag, std::u16string_view text2, uint32_t* number);
    // The listings append to their outputs.
    bool GetHistoricalDataServer(std::u16string_view text1, uint32_t flag, std::u16string_view text2,
                                 std::vector<platform::String>& names);
    bool GetHistoricalDataServerName(std::u16string_view text1, std::u16string_view text2,
                                     std::vector<platform::String>& names);
    // Pairs of name and comment; an unpaired last text is not read.
    bool GetHistoricalDataFieldName(std::u16string_view kind, std::u16string_view filter,
                                    std::vector<platform::String>& names, std::vector<platform::String>& comments);

    uint32_t GetRequestsAccepted() const { return m_requestsAccepted.load(); }
    uint32_t GetPacketsReceived() const { return m_packetsReceived.load(); }

    // A pushed packet (event thread): a "RequestHistoricalData" that passes the check reaches
    // the receiver; any other is dropped.
    void OnReceivePacket(CNPacketHolder& holder) override;

    // The local date-time as the server reads it: "%Y/%m/%d %H:%M:%S", ".%u" milliseconds when
    // not 0; empty for an invalid date.
    static platform::String FormatLocalTime(const platform::OleDate& local, uint32_t milliseconds = 0);

protected:
    uint8_t GetClientKind() const override { return kClientKind; }
    void WriteOpenRequest(CNPacketHolder& holder, CNDAPacketCreator& creator) override;
    bool UsesEventConnection() const override { return true; }
    // Plain "Error from server.": this service sends no text with a refusal.
    platform::String RefusalText(const CNDAReply& answer) const override;
    // A refusing server is given a moment before the next attempt.
    void OnOpenRefused() override;

private:
    bool ListRequest(std::u16string_view name, const ArgumentWriter& write, std::vector<platform::String>& names);

    std::mutex m_deliveryMutex;  // held while pushed data is delivered
    ConnectionPoint* m_callback = nullptr;
    bool m_suspended = false;
    std::atomic<uint32_t> m_requestsAccepted{0};
    std::atomic<uint32_t> m_packetsReceived{0};
};
