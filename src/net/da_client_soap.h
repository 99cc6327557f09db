// CNDAClientSoap: the transport that carries the TCP transport's frames to a SOAP relay over
// HTTP (one `Process` call per chunk, hexadecimal inside `strIn`), with SOAPSESSION, the relay
// session, and the poll thread that fetches pushed packets. Not here: the text forms
// (da_client_soap_wire.h), the reply queue (da_client_soap_queue.h), the HTTP client itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "net/da_client.h"
#include "net/da_client_soap_queue.h"
#include "net/da_client_soap_wire.h"
#include "platform/string.h"

namespace platform {
class HttpCancel;
class HttpClient;
}  // namespace platform

namespace net {

// The first eight fields of the HTTP connect text as this transport reads them (trimmed; a
// missing field reads as an empty one; -1 time-outs become 4). Never fails.
struct SoapConnectText {
    platform::String settingsText;
    platform::String url;
    platform::String user;
    platform::String password;
    platform::String node;
    uint32_t port = 0;
    int32_t connectTimeOut = 0;  // seconds
    int32_t receiveTimeOut = 0;  // seconds

    static SoapConnectText Parse(std::u16string_view text);
};

// One HTTP POST of a SOAP body: the headers "Content-Length", "Content-Type" "text/xml;
// charset=UTF-8" and "SOAPAction", user and password each only when not empty. True with the
// response text for any HTTP status; false with "Fail to XMLHttpRequest." when the request
// could not be made (unreachable, certificate refused, time-out, a body over maxBodyBytes,
// cancelled), with nothingSent (when given) telling whether it provably never reached the relay.
bool HttpPost(platform::HttpClient& client, std::u16string_view url, std::u16string_view user,
              std::u16string_view password, std::u16string_view soapAction, const std::string& body,
              std::u16string& text, uint64_t maxBodyBytes, platform::HttpCancel* cancel = nullptr,
              bool* nothingSent = nullptr);

// The largest response body taken from the relay: a whole queue's worth in hexadecimal plus
// room for the envelope.
inline constexpr uint64_t kSoapMaxResponseBytes = SOAPFRAMEQUEUE::kMaxBytes * 2 + 64 * 1024;

}  // namespace net

// The relay session of one transport. Its texts are set while it is opened and only read
// afterwards; the counter and the last data result are shared by the caller's thread and the
// poll thread.
class SOAPSESSION {
public:
    // Results of Request.
    enum : int { kOk = 0, kPostFailed = 1, kBadReply = 2, kRefused = 3 };

    // A session that posts through the client (shared with whoever else holds it; never null).
    explicit SOAPSESSION(std::shared_ptr<platform::HttpClient> client);
    ~SOAPSESSION();

    // Sends one message in chunks of at most 30,000 bytes, then fetches continuations while the
    // relay says more follows (type 4 after 3, type 5 after 5; any other type: kBadReply). The
    // target queue (may be null) is cleared first and gets the data of the last chunk's reply
    // and of every continuation. Returns kOk, kPostFailed, kBadReply or kRefused (a type 7
    // reply); on any failure the target queue is left empty.
    int Request(net::SoapMessage type, std::string_view name, const uint8_t* data, uint32_t length,
                SOAPFRAMEQUEUE* target);
    // As Request, also handing back the data of the reply to the last chunk (for the opening),
    // and (when given) whether the message provably never reached the panel server: its first
    // POST never reached the relay, or the relay refused it.
    int Request(net::SoapMessage type, std::string_view name, const uint8_t* data, uint32_t length,
                SOAPFRAMEQUEUE* target, std::vector<uint8_t>* lastData, bool* notDelivered = nullptr);

    // The texts the session uses; set before it is opened.
    platform::String m_url;
    platform::String m_user;
    platform::String m_password;
    std::string m_prefix;     // "%d|" with the receive time-out
    std::string m_sessionId;  // from the relay's answer to the opening

    SOAPFRAMEQUEUE m_mainQueue;   // the caller's thread only
    SOAPFRAMEQUEUE m_eventQueue;  // the poll thread only
    std::atomic<int> m_lastDataResult{kOk};
    std::atomic<uint8_t> m_requestCounter{0};

    // Set while the relay's last answer on the session was a refusal (it no longer knows it:
    // restarted, say), so nothing sent on it can reach the panel server.
    std::atomic<bool> m_relayRefused{false};
    // Ends every POST of the session at once, the one in progress included (Abort).
    std::unique_ptr<platform::HttpCancel> m_cancel;

    // The poll thread's stop signal: the closing flag and a wake-up for its pauses.
    std::atomic<bool> m_closing{false};
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;

private:
    std::shared_ptr<platform::HttpClient> m_http;
};

class CNDAClientSoap final : public CNDAClientTcpBase {
public:
    // The connection point is not owned and may be null (pushed packets are then dropped).
    explicit CNDAClientSoap(ClientConnectionPoint* connectionPoint);
    // Disconnects (closing the session).
    ~CNDAClientSoap() override;

    // Opens a relay session (and the poll thread with eventConnection). Failure (1000, closed):
    // "Fail to connect." when the opening fails or brings no usable session id, "Fail to connect.
    // Thread creation failed.". Success at once when already connected.
    void Connect(CNDAResult& result, std::u16string_view connectText, uint8_t clientKind, uint32_t processId,
                 uint32_t clientValue, bool eventConnection) override;
    // Closes the session and waits for the poll thread (not when called on it). Always success.
    void Disconnect(CNDAResult& result) override;
    // Sends the holder as an 'N' / 'C' frame in a type 3 message. Failure ("Failed to send
    // packet. Code:%u") only when the frame provably never reached the panel server: the
    // transport is not connected or was aborted, the first POST never reached the relay, or the
    // relay refused the message. A POST that failed after the relay may have taken it, and a bad
    // reply, show only in the following Receive: the request may have been carried out.
    void Send(CNDAResult& result, CNPacketHolder& holder) override;
    void SendEvent(CNDAResult& result, CNPacketHolder& holder) override;
    // The next 'N' frame of the main queue. Failure as net::ReadQueuedFrame, with the last data
    // result as the code; every read fails while the last data message failed.
    void Receive(CNDAResult& result, CNPacketHolder& holder) override;
    bool IsConnected() const override;
    // True while connected when the relay's last answer on the session (data or poll) refused it.
    bool HasPeerClosed() override;
    // Ends the POST in progress (from any thread) and every later one of this session at once;
    // Disconnect still closes it (without a close message the relay would have to wait for).
    void Abort() override;
    // Write 9 / 6 zero bytes at the holder's position, as the TCP transport does.
    void BeginPacket(CNPacketHolder& holder, int32_t flag) override;
    void EndPacket(CNPacketHolder& holder, int32_t flag) override;
    int32_t IsHttp() const override { return 1; }
    void Delete() override { delete this; }

    // The number of session openings so far.
    uint32_t GetOpenCount() const { return m_openCount; }
    // The session id of the open session; empty while closed.
    std::string GetSessionId() const;

private:
    enum class Marker : int { Closed = 0, Open = 1, OpenWithEvents = 2 };

    void SendFrame(CNDAResult& result, CNPacketHolder& holder, uint8_t type);
    static void PollLoop(std::shared_ptr<SOAPSESSION> session, ClientConnectionPoint* connectionPoint);

    std::shared_ptr<SOAPSESSION> CurrentSession() const;

    ClientConnectionPoint* m_connectionPoint;
    // Shared with the poll thread, so a thread that outlives a Disconnect from its own callback
    // keeps valid memory. Set and read under the mutex, as Abort may come from another thread;
    // the session being opened is there too, so an Abort ends the opening's wait.
    mutable std::mutex m_sessionMutex;
    std::shared_ptr<SOAPSESSION> m_session;
    std::shared_ptr<SOAPSESSION> m_opening;
    std::thread m_pollThread;
    std::atomic<Marker> m_marker{Marker::Closed};
    uint32_t m_openCount = 0;
};
