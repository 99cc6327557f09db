// CNDayReportStub: the client side of the daily report server (client kind 8), a standard stub
// with nine requests; each one blocks its caller until the reply is there and leaves the reason
// of a failure in the last-error text. Not here: script access (day_report_client.h) or what
// the grid does with a loaded report.
#pragma once

#include <cstdint>
#include <string_view>

#include "net/standard_stub.h"
#include "platform/string.h"

class CNDAPacketCreator;
class CNDAPacketReader;
class CNValue;
struct DAYREPORTDATA;

class CNDayReportStub : public CNStandardStub {
public:
    static constexpr uint8_t kClientKind = 8;

    CNDayReportStub() = default;

    // "daily report server".
    platform::String GetServerName() const override;
    uint8_t GetClientKind() const override { return kClientKind; }
    void Delete() override { delete this; }

    // Times are UTC FILETIMEs. Every request fails with "Not connected." before Start (nothing
    // sent), with Connect's text when the transport cannot connect, with the transport's or the
    // check's text (then disconnected), or "Error from server. : %s" when the server refuses.
    // The last-error text changes only on failure.

    // Uploads the local file; false also when it cannot be read ("Can't open the file. %s").
    bool SendFile(const platform::String& localPath, std::u16string_view text1, std::u16string_view text2,
                  uint64_t time);
    bool CreateReport(std::u16string_view report, uint64_t firstTime, uint64_t lastTime, uint32_t option1,
                      uint32_t option2);
    bool CreateSubReport(std::u16string_view report, uint64_t firstTime, uint64_t lastTime,
                         std::u16string_view subReport);
    bool PrintReport(std::u16string_view report, uint64_t firstTime, uint64_t lastTime, uint32_t option1,
                     uint32_t option2, uint32_t option3);
    bool MaintenanceReport(std::u16string_view report, uint32_t option);
    // Fills the record from a complete reply (Loaded 1, Modified 0); a failed or truncated
    // reply leaves the record as it was.
    bool LoadReport(std::u16string_view reportType, uint64_t time, uint32_t option1, uint32_t option2,
                    DAYREPORTDATA& data);
    // The server's field names into fields; fields untouched on failure.
    bool GetReportInfo(CNValue& fields);
    // Sends the record's Values; Modified 0 on success, kept on failure.
    bool SaveReport(DAYREPORTDATA& data);
    // Downloads a file to localPath, or, when localPath ends in "\*", into that folder under the
    // last component of the server's file name (an empty one, "." or ".." is refused: "Invalid
    // file name from server. : %s"). The file is replaced, never written through a link. The
    // path written; empty on failure ("Can't write file. : %s" when it cannot be written).
    platform::String ReceiveFile(std::u16string_view text1, std::u16string_view text2, uint64_t time,
                                 const platform::String& localPath, uint32_t option1, uint32_t option2);

    // The path a downloaded file goes to: localPath, or for "...\*" the folder and the server's
    // name's last component; empty (reason in error) when that names no file.
    static platform::String TargetPathFor(const platform::String& localPath, const platform::String& serverName,
                                          platform::String& error);
};
