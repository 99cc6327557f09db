// CNPFileTransfer, class id "FileTransfer": the form object through which scripts use the
// server's file service: whole files both ways, file and folder operations, the server's FTP
// client, and CSV and text files on the server loaded into values and saved from them. FTP
// completions pushed on the event thread wait in a queue and become "OnFTPRequestDone" in the
// heartbeat. Not here: the protocol (file_transfer_stub.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "data/file_transfer_stub.h"
#include "data/locked_queue.h"
#include "data/remote_data_object.h"

class CNPFileTransfer : public CNPRemoteDataObject,
                        public CNFileTransferStub,
                        public CNFileTransferStub::ConnectionPoint {
public:
    static constexpr int32_t kEventCount = 21;

    // Not started; Text "FileTransfer"; completions come to this object.
    CNPFileTransfer();

    void Destroy() override { delete this; }
    // "FileTransfer".
    platform::String GetClassName() override;
    // The 20 common events, then "OnFTPRequestDone" (category "Control").
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override { return kEventCount; }
    // The methods by exact name; an argument count outside a method's rule is not handled.
    // Other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The transfer's method names; none of the data object's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The data object's chain: "Text" and the server settings come after the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // Every completion queued since the last tick, in arrival order, then the common heartbeat.
    void OnHeartBeat() override;

    // Event thread: queued for the heartbeat.
    void OnFTPClientTaskDone(uint16_t requestId, uint32_t result, const platform::String& message) override;

protected:
    // The stub stops (its event thread ends) while the queue still exists.
    ~CNPFileTransfer() override;

private:
    struct FTPREQUESTDONE {
        uint16_t requestId = 0;
        uint32_t result = 0;
        platform::String message;
    };

    CLockedQueue<FTPREQUESTDONE> m_done;
};
