// CNRemoteDbStub: what the remote SQL and remote DAO stubs share: the transport opened on
// demand with the stub's own open request, requests whose arguments carry u32 lengths, replies
// of a status and an error text or values, and the one repeat rule of every stub
// (net/request_exchange.h): a request goes again, over a connection opened anew, only when it
// never reached the server. No lock and no thread of its own; a service may ask for the event connection
// and read its pushed packets. Not here: the open requests and the requests of each service
// (query_db_remote_stub.h, dao_remote_stub.h, historical_data_client.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "net/da_client.h"
#include "net/packet_holder.h"
#include "platform/string.h"

class CNDAPacketCreator;
class CNDAReply;
struct CONNECTSETTINGS;

class CNRemoteDbStub : public CNDAClient::ClientConnectionPoint {
public:
    using ArgumentWriter = std::function<void(CNDAPacketCreator&)>;
    // Reads the results of an accepted reply; false for a reply that lacks them.
    using ReplyReader = std::function<bool(const CNDAReply&)>;
    // Whether result 0 of a reply is the success flag.
    enum class ReplyStatus { Flagged, Unflagged };

    CNRemoteDbStub() = default;
    // Stops and frees the transport.
    ~CNRemoteDbStub() override;
    CNRemoteDbStub(const CNRemoteDbStub&) = delete;
    CNRemoteDbStub& operator=(const CNRemoteDbStub&) = delete;

    // When connected already: true. Else connects the transport and sends the open request.
    // False with the last error: the transport's text (disconnected with fail-over), the
    // check's text or "Error from server. : %s" (disconnected without).
    bool OpenService();
    // Disconnects; with failOver and an own server list moves that list on. Always true.
    bool Disconnect(bool failOver);
    // When started: not started any more, disconnected. Always true.
    bool Stop();
    // Sends the request packet and receives its reply under the repeat rule. False with the
    // last error: the reopen's text, OnReopened's for a service that lost state when it had to be
    // opened anew, or the send's or receive's text (then disconnected with fail-over).
    bool SendAndReceive(CNPacketHolder& reply);

    // One request: "Not connected." when not started, the open, the request built by the
    // writer, the exchange and the reply's status. A refusal keeps the connection; a failed
    // check drops it. The reader gets an accepted reply (any reply when unflagged).
    bool Request(std::u16string_view name, const ArgumentWriter& write, const ReplyReader& read,
                 ReplyStatus status = ReplyStatus::Flagged);

    bool IsStarted() const { return m_started; }
    const platform::String& GetLastError() const { return m_lastError; }
    void SetLastError(std::u16string_view text) { m_lastError = platform::String(text); }
    CNDAClient* GetClient() const { return m_client; }
    uint32_t GetClientNumber() const { return m_clientNumber; }
    // The settings of the last start; null before it.
    const CONNECTSETTINGS* GetSettings() const { return m_settings; }

protected:
    // The client kind of the connect block.
    virtual uint8_t GetClientKind() const = 0;
    // The service's open request, with the stored parameters.
    virtual void WriteOpenRequest(CNPacketHolder& holder, CNDAPacketCreator& creator) = 0;
    // Whether the transport opens the event connection for pushed packets.
    virtual bool UsesEventConnection() const { return false; }
    // The last error of a refused reply: "Error from server. : %s" with the server's text.
    virtual platform::String RefusalText(const CNDAReply& answer) const;
    // Called after a refused open request, before the open answers false.
    virtual void OnOpenRefused() {}
    // Called when a request finds that its connection had to be opened anew: the error for that
    // request when the server lost state it kept for the old connection (an open recordset, an
    // edit, a transaction), so that nothing is answered from the fresh state; empty when nothing
    // was lost and the request goes.
    virtual platform::String OnReopened() { return platform::String(); }
    // Steps shared by the connects once the subclass has stored its parameters: the transport
    // made when missing, the number and settings kept, started, the open (twice when the list
    // in use has fail-over). True at once when already started.
    bool StartService(uint32_t clientNumber, CONNECTSETTINGS* settings);

private:
    bool ListHasFailOver() const;
    bool CheckReply(CNPacketHolder& reply, uint8_t packetId, bool isOpen, const ReplyReader& read, ReplyStatus status);
    // The open for a request; opened anew (the link it had is gone), a service that lost state
    // fails with OnReopened's error after the open.
    bool ReopenForRequest();

    uint32_t m_clientNumber = 0;
    CONNECTSETTINGS* m_settings = nullptr;  // not owned
    bool m_started = false;
    bool m_openedSinceStart = false;  // an open succeeded since Start: a later one is a reopen
    platform::String m_lastError;
    CNPacketHolder m_request;
    CNDAClient* m_client = nullptr;  // owned
};
