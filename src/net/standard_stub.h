// CNStandardStub: the common base of the service stubs (reports, schedules, demand, file
// transfer): one transport, a "Connect"/"Connect2" request naming the service, and the
// send-and-check step of every request under the one repeat rule (request_exchange.h): a
// connection found closed, or a failed send, is opened anew once; nothing is sent twice once it
// went out. Not here: any service's own requests, locks or pushed packets.
#pragma once

#include <cstdint>
#include <string_view>

#include "net/da_client.h"
#include "net/packet_holder.h"
#include "platform/string.h"

class CNDAPacketCreator;
class CNDAPacketCreatorSimple;
class CNDAPacketReader;
struct CONNECTSETTINGS;

class CNStandardStub : public CNDAClient::ClientConnectionPoint {
public:
    // The state while started (GetState); 0 otherwise.
    static constexpr uint32_t kStateStarted = 2;

    CNStandardStub() = default;
    // Stop, then the transport goes. A subclass that takes pushed packets calls Stop in its own
    // destructor, so the event thread is gone before the subclass's parts are.
    ~CNStandardStub() override;
    CNStandardStub(const CNStandardStub&) = delete;
    CNStandardStub& operator=(const CNStandardStub&) = delete;

    // Pushed packets: nothing in the base.
    void OnReceivePacket(CNPacketHolder& holder) override { (void)holder; }
    // Destroys and frees the stub (made with new).
    virtual void Delete() { delete this; }
    // The display name of the server for messages; empty in the base.
    virtual platform::String GetServerName() const { return platform::String(); }
    // The CLIENTINFO client kind; 0 in the base.
    virtual uint8_t GetClientKind() const { return 0; }
    // 0 before Start and after Stop, 2 while started.
    virtual uint32_t GetState() const { return m_started ? kStateStarted : 0; }
    // Creates the transport (SOAP for communication type 2, else TCP), keeps the values and
    // connects, once more on failure when the list in use has fail-over. True when connected;
    // false (last error set) otherwise, the stub staying started. False, not started, for null
    // settings. True at once when already started.
    virtual bool Start(uint32_t ownerValue, std::u16string_view serviceName, CONNECTSETTINGS* settings);
    // When started: not started any more, disconnected without fail-over. Always true.
    virtual bool Stop();
    // Connects the transport and sends the connect request. True when connected already or the
    // server accepted; false with the last error: the transport's text (then disconnected with
    // fail-over), the check's text or "Error from server. : %s" (disconnected without).
    virtual bool Connect();
    // Connect with its failure text in error instead of the last error.
    bool ConnectLink(platform::String& error);
    // Constructs the creator on the holder with "Connect" (the settings' inherited flag set) or
    // "Connect2", code 0 and the next packet id, and adds the service name as text.
    virtual void WriteConnectRequest(CNPacketHolder& holder, CNDAPacketCreatorSimple& creator);
    // Disconnects the transport; with failOver and an own server list (inherited clear) moves
    // that list on (only when its fail-over flag is set). Always true.
    virtual bool Disconnect(bool failOver);
    // Sends the request holder and reads the reply's success flag. False with the last error:
    // the transport's or the check's text (disconnected), or "Error from server. : %s" for a
    // refusal (the connection stays).
    virtual bool CheckResult(const CNDAPacketCreator& creator);
    // The same for a request whose reply carries results: true with the reader placed after
    // the success flag (reading from reply, which the caller keeps).
    bool ExchangeRequest(const CNDAPacketCreator& creator, CNPacketHolder& reply, CNDAPacketReader& reader);
    // A reply too short for what it announced: "Receive invalid packet.", disconnected without
    // fail-over.
    void FailInvalidReply();
    // Sends the request holder and receives its reply into holder. A connection the server has
    // closed, or a failed send, is reconnected once (any server list) and the request sent
    // again; once sent it never goes again. False with the last error: "Not connected.", the
    // reconnect's text, or the send's or receive's text (then disconnected with fail-over).
    bool SendAndReceive(CNPacketHolder& holder);
    // The transport's receive time-out in seconds; nothing without a transport.
    virtual void SetClientOption(int32_t value);

    // Steps 1 to 3 of every request: "Not connected." when not started, Connect, then the request
    // holder reset, the frame header reserved and the creator constructed on it with the function
    // name (code 0, next packet id). False (last error set, nothing sent) when not started or not
    // connected; the caller then adds the arguments and calls EndRequest.
    bool BeginRequest(CNDAPacketCreatorSimple& creator, std::u16string_view functionName);
    // Reserves the frame footer of the request holder.
    void EndRequest();

    // The text of the last failure; empty before the first.
    const platform::String& GetLastError() const { return m_lastError; }
    // The transport; null before Start.
    CNDAClient* GetClient() const { return m_client; }
    // The holder in which requests are built.
    CNPacketHolder& GetRequestHolder() { return m_requestHolder; }
    const platform::String& GetServiceName() const { return m_serviceName; }
    uint32_t GetOwnerValue() const { return m_ownerValue; }
    CONNECTSETTINGS* GetSettings() const { return m_settings; }

protected:
    // True when the server list in use (HTTP for type 2, else the nodes) has its fail-over flag.
    bool ListHasFailOver() const;

    uint32_t m_eventFlag = 0;  // set by a subclass that wants pushed packets, before Start
    uint32_t m_ownerValue = 0;
    CONNECTSETTINGS* m_settings = nullptr;  // not owned
    platform::String m_serviceName;
    bool m_started = false;
    platform::String m_lastError;
    CNPacketHolder m_requestHolder;
    CNDAClient* m_client = nullptr;  // owned
};
