// CNSummaryReportStub: the client side of the summary report server (client kind 15): reports
// loaded, saved, printed and made, the report master down as text and up as its file (through a
// temporary file removed on every path), the link kept alive while started (keep_alive_stub.h),
// and the pushed notifications handed to a ConnectionPoint on the transport's event thread.
// Not here: what the grid does with them (the summary report grid).
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>

#include "core/value.h"
#include "net/keep_alive_stub.h"
#include "platform/string.h"
#include "reports/awaited_file_paths.h"

namespace summaryreport {

class CGroups;
struct CReportData;

class CNSummaryReportStub : public CNKeepAliveStub {
public:
    static constexpr uint8_t kClientKind = 15;

    // The listener of pushed notifications; the value is valid during the call only, on the
    // event thread.
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        virtual void OnSummaryNotification(const platform::String& name, const CNValue& value) {
            (void)name, (void)value;
        }
    };

    // Not started; the keep-alive worker runs from Start on.
    CNSummaryReportStub();
    // The stub stops (worker and event thread included), then the sink goes.
    ~CNSummaryReportStub() override;

    platform::String GetServerName() const override { return platform::String(u"summary report server"); }
    uint8_t GetClientKind() const override { return kClientKind; }
    // A pushed packet (event thread): "OnSummaryNotification" and "OnSummaryNotificationWithFile"
    // to the sink; anything else, or a packet shorter than its fields, is dropped.
    void OnReceivePacket(CNPacketHolder& holder) override;

    // Every request: "Not connected." before Start (nothing sent), Connect's text, the
    // transport's text (then disconnected), or "Error from server. : %s" for a refusal.
    bool CreateReport(std::u16string_view summaryName, uint64_t startTime, uint64_t endTime);
    bool GetFieldMasterInfo(std::u16string_view text1, std::u16string_view text2, std::u16string_view text3,
                            const CNValue& argument, CNValue& result);
    // Fills the reply fields from a complete reply only; ModifiedFlags one none per slot time.
    bool LoadReport(CReportData& report);
    // On success Dirty 0 and every modified flag false.
    bool SaveReport(CReportData& report);
    // With LocalFile set (and no event wait mode) the produced file comes back and is written
    // there: "...\*" takes the server's file name, "...\.*" its extension; LocalFile then holds
    // the path written ("Can't write file. : %s" when it cannot be).
    bool PrintReport(CReportData& report);
    // headerCount and master from the reply; an empty master text empties the master.
    bool LoadReportMaster(std::u16string_view masterName, uint32_t& headerCount, CGroups& master);
    // The master written to a temporary file and uploaded as that file's bytes.
    bool SaveReportMaster(std::u16string_view masterName, const CGroups& master);

    // Null ignores notifications; setting waits for a delivery in progress.
    void SetSink(ConnectionPoint* sink);

    // The last error under the stub lock, a failed write of a pushed file included.
    platform::String GetLastErrorText();
    void SetLastError(std::u16string_view text);

    // The path a received file goes to (see PrintReport); empty for a server name that is empty,
    // "." or "..".
    static platform::String PlaceLocalFile(const platform::String& path, const platform::String& serverFileName);

private:
    // The file bytes written to the placed path; the path, or empty with the last error set.
    platform::String WriteReceivedFile(const platform::String& path, const platform::String& serverFileName,
                                       const uint8_t* bytes, uint32_t count, platform::String& error);
    // Takes over a write failure the event thread left (called under the stub lock).
    void TakePushedError();

    std::mutex m_deliveryMutex;  // held while a notification is delivered
    ConnectionPoint* m_sink = nullptr;
    // The event thread never takes the stub lock (Stop holds it while the thread ends).
    std::mutex m_pushedErrorMutex;
    platform::String m_pushedError;
    // The local paths of event-mode prints: the only places a pushed file may be written.
    reports::AwaitedFilePaths m_awaitedFiles;
};

}  // namespace summaryreport
