// The SOAP transport: connect text, the relay session (opening, chunked data messages and
// their continuations, closing), frames sent in type 3 messages and read back from the reply
// queue, and the poll thread for pushed packets. Not here: the text forms and the queue.
#include "net/da_client_soap.h"

#include <cerrno>
#include <chrono>
#include <system_error>

#include "net/packet_holder.h"
#include "net/tcp_frame.h"
#include "platform/http_client.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace net {

namespace {

constexpr int32_t kDefaultTimeOut = 4;
// The poll thread's first pause, and its pause after a poll that failed or brought nothing.
constexpr auto kFirstPollWait = std::chrono::milliseconds(1500);
constexpr auto kIdlePollWait = std::chrono::milliseconds(3000);
// Extra seconds an HTTP request may take beyond the relay's own wait for the panel server.
constexpr uint32_t kHttpMarginSeconds = 5;
// The relay wait assumed when the receive time-out sets no limit.
constexpr uint32_t kUnlimitedWaitSeconds = 30;
// Continuations in a row that bring no data before the relay's "more" is taken as damage.
constexpr uint32_t kMaxEmptyContinuations = 1000;
// The longest session id taken from the relay.
constexpr size_t kMaxSessionId = 256;

// The session id goes back into every request text unescaped: only printable ASCII without the
// field separator and the XML specials can travel there.
bool IsUsableSessionId(const std::string& id) {
    if (id.empty() || id.size() > kMaxSessionId) return false;
    for (const char c : id) {
        if (c < 0x21 || c > 0x7E || c == ':' || c == '<' || c == '>' || c == '&') return false;
    }
    return true;
}

}  // namespace

SoapConnectText SoapConnectText::Parse(std::u16string_view text) {
    std::vector<platform::String> fields;
    CQGlobal::SplitString(text, u",", fields, util::TextSplitOptions{true, false});
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : platform::String(); };
    SoapConnectText parsed;
    parsed.settingsText = field(0);
    parsed.url = field(1);
    parsed.user = field(2);
    parsed.password = field(3);
    parsed.node = field(4);
    parsed.port = platform::ParseULong(field(5).view()).m_value;
    parsed.connectTimeOut = platform::Atol(field(6).view());
    parsed.receiveTimeOut = platform::Atol(field(7).view());
    if (parsed.connectTimeOut == -1) parsed.connectTimeOut = kDefaultTimeOut;
    if (parsed.receiveTimeOut == -1) parsed.receiveTimeOut = kDefaultTimeOut;
    return parsed;
}

bool HttpPost(platform::HttpClient& client, std::u16string_view url, std::u16string_view user,
              std::u16string_view password, std::u16string_view soapAction, const std::string& body,
              std::u16string& text, uint64_t maxBodyBytes, platform::HttpCancel* cancel, bool* nothingSent) {
    platform::HttpRequest request;
    request.method = u"POST";
    request.url = platform::String(url);
    // The library names the URL's own host in "Host": a fixed local name would misroute the
    // request at any relay behind a name-based host or proxy.
    request.headers = {{u"Content-Length", platform::String::FromUtf8(std::to_string(body.size()))},
                       {u"Content-Type", u"text/xml; charset=UTF-8"},
                       {u"SOAPAction", platform::String(soapAction)}};
    request.body = body;
    if (!user.empty()) request.user = platform::String(user);
    if (!password.empty()) request.password = platform::String(password);
    request.maxBodyBytes = maxBodyBytes;
    request.cancel = cancel;
    platform::HttpResponse response;
    if (!client.Send(request, response)) {
        text = u"Fail to XMLHttpRequest.";
        if (nothingSent) *nothingSent = response.nothingSent;
        return false;
    }
    text = std::move(response.text);
    return true;
}

}  // namespace net

SOAPSESSION::SOAPSESSION(std::shared_ptr<platform::HttpClient> client)
    : m_cancel(std::make_unique<platform::HttpCancel>()), m_http(std::move(client)) {}

SOAPSESSION::~SOAPSESSION() = default;

int SOAPSESSION::Request(net::SoapMessage type, std::string_view name, const uint8_t* data, uint32_t length,
                         SOAPFRAMEQUEUE* target) {
    return Request(type, name, data, length, target, nullptr);
}

int SOAPSESSION::Request(net::SoapMessage type, std::string_view name, const uint8_t* data, uint32_t length,
                         SOAPFRAMEQUEUE* target, std::vector<uint8_t>* lastData, bool* notDelivered) {
    if (notDelivered) *notDelivered = false;
    if (target) target->Clear();
    const auto fail = [target](int code) {
        if (target) target->Clear();
        return code;
    };
    // One POST and its parsed reply; kOk or the failure.
    // Whether the last failed POST provably never reached the relay.
    bool nothingSent = false;
    const auto post = [this, &nothingSent](net::SoapMessage messageType, std::string_view messageName, bool first,
                                           bool more, const uint8_t* chunk, uint32_t chunkLength,
                                           net::SoapReply& reply) {
        const uint8_t counter = static_cast<uint8_t>(m_requestCounter.fetch_add(1) + 1);
        const std::string text =
            net::BuildSoapRequestText(m_prefix, messageType, messageName, first, more, counter, chunk, chunkLength);
        std::u16string answer;
        if (!net::HttpPost(*m_http, m_url.view(), m_user.view(), m_password.view(), net::kSoapAction,
                           net::BuildSoapEnvelope(text), answer, net::kSoapMaxResponseBytes, m_cancel.get(),
                           &nothingSent))
            return kPostFailed;
        if (!net::ParseSoapReply(answer, reply)) return kBadReply;
        // The relay's latest word on the session: refused, or taken again.
        const bool refused = reply.type == static_cast<uint32_t>(net::SoapMessage::Refused);
        m_relayRefused.store(refused);
        return refused ? kRefused : kOk;
    };

    const uint32_t chunks = net::SoapChunkCount(length);
    bool more = false;
    for (uint32_t i = 0; i < chunks; ++i) {
        const uint32_t offset = i * net::kSoapChunkBytes;
        const uint32_t size = i + 1 < chunks ? net::kSoapChunkBytes : length - offset;
        net::SoapReply reply;
        const int result = post(type, name, i == 0, i + 1 < chunks, data ? data + offset : nullptr, size, reply);
        if (result != kOk) {
            // The relay forwards a message once it has every chunk: one it never got, or refused
            // from the start, cannot have reached the panel server.
            if (notDelivered && i == 0) *notDelivered = result == kRefused || (result == kPostFailed && nothingSent);
            return fail(result);
        }
        if (i + 1 == chunks) {
            more = reply.more;
            if (lastData) *lastData = reply.data;
            if (target && !target->Append(std::move(reply.data))) return fail(kBadReply);
        }
    }
    if (!more) return kOk;

    net::SoapMessage next;
    if (type == net::SoapMessage::Data) {
        next = net::SoapMessage::DataMore;
    } else if (type == net::SoapMessage::Poll) {
        next = net::SoapMessage::Poll;
    } else {
        return fail(kBadReply);
    }
    uint32_t empty = 0;
    while (more) {
        net::SoapReply reply;
        const int result = post(next, name, false, false, nullptr, 0, reply);
        if (result != kOk) return fail(result);
        more = reply.more;
        // A relay that keeps saying "more" without sending anything would hold the caller forever.
        empty = reply.data.empty() ? empty + 1 : 0;
        if (empty > net::kMaxEmptyContinuations) return fail(kBadReply);
        // The queue's byte bound ends a relay that keeps sending.
        if (target && !target->Append(std::move(reply.data))) return fail(kBadReply);
    }
    return kOk;
}

CNDAClientSoap::CNDAClientSoap(ClientConnectionPoint* connectionPoint) : m_connectionPoint(connectionPoint) {}

CNDAClientSoap::~CNDAClientSoap() {
    CNDAResult result;
    Disconnect(result);
    if (m_pollThread.joinable()) m_pollThread.detach();
}

bool CNDAClientSoap::IsConnected() const { return m_marker.load() != Marker::Closed; }

bool CNDAClientSoap::HasPeerClosed() {
    const std::shared_ptr<SOAPSESSION> session = CurrentSession();
    return IsConnected() && session && session->m_relayRefused.load();
}

void CNDAClientSoap::Abort() {
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    if (m_session) m_session->m_cancel->Cancel();
    if (m_opening) m_opening->m_cancel->Cancel();
}

std::shared_ptr<SOAPSESSION> CNDAClientSoap::CurrentSession() const {
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    return m_session;
}

std::string CNDAClientSoap::GetSessionId() const {
    const std::shared_ptr<SOAPSESSION> session = CurrentSession();
    return session ? session->m_sessionId : std::string();
}

void CNDAClientSoap::BeginPacket(CNPacketHolder& holder, int32_t /*flag*/) { net::ReserveFrameHeader(holder); }

void CNDAClientSoap::EndPacket(CNPacketHolder& holder, int32_t /*flag*/) { net::ReserveFrameFooter(holder); }

void CNDAClientSoap::Connect(CNDAResult& result, std::u16string_view connectText, uint8_t clientKind,
                             uint32_t processId, uint32_t clientValue, bool eventConnection) {
    if (IsConnected()) {
        result.Clear();
        return;
    }
    const net::SoapConnectText parsed = net::SoapConnectText::Parse(connectText);

    // Each request ends within the relay's own wait for the panel server and a margin, so a
    // relay that does not answer cannot hold the poll thread or Disconnect.
    platform::HttpTimeouts timeouts;
    timeouts.connectSeconds = static_cast<uint32_t>(parsed.connectTimeOut > 0 ? parsed.connectTimeOut : 1);
    timeouts.transferSeconds =
        timeouts.connectSeconds + net::kHttpMarginSeconds +
        (parsed.receiveTimeOut > 0 ? static_cast<uint32_t>(parsed.receiveTimeOut) : net::kUnlimitedWaitSeconds);
    auto session =
        std::make_shared<SOAPSESSION>(std::shared_ptr<platform::HttpClient>(platform::CreateHttpClient(timeouts)));
    session->m_url = parsed.url;
    session->m_user = parsed.user;
    session->m_password = parsed.password;
    session->m_prefix = std::to_string(parsed.receiveTimeOut) + "|";

    const platform::String sessionText =
        platform::Format(u"%s,%u,%u,%p,%u,%s,%d,%d,%d,%s,%u,%u", parsed.settingsText, processId, clientValue,
                         static_cast<const void*>(session.get()), m_openCount, parsed.node,
                         static_cast<int32_t>(parsed.port), parsed.connectTimeOut, parsed.receiveTimeOut,
                         eventConnection ? u"Y" : u"N", static_cast<uint32_t>(clientKind), 10u);
    const std::string text = sessionText.ToUtf8();
    ++m_openCount;
    {
        // An Abort while the opening waits ends it too.
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        m_opening = session;
    }
    std::vector<uint8_t> answer;
    const int opened = session->Request(net::SoapMessage::Open, "*", reinterpret_cast<const uint8_t*>(text.data()),
                                        static_cast<uint32_t>(text.size()), nullptr, &answer);
    {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        m_opening.reset();
    }
    // The id is 8-bit text: it ends at its first NUL.
    std::string id(answer.begin(), answer.end());
    id.resize(std::min(id.size(), id.find('\0')));
    if (opened != SOAPSESSION::kOk || !net::IsUsableSessionId(id)) {
        result.Set(CNDAResult::kFailureCode, u"Fail to connect.");
        return;
    }
    session->m_sessionId = id;

    if (eventConnection) {
        try {
            m_pollThread = std::thread(&CNDAClientSoap::PollLoop, session, m_connectionPoint);
        } catch (const std::system_error&) {
            session->Request(net::SoapMessage::Close, session->m_sessionId, nullptr, 0, nullptr);
            m_marker.store(Marker::Closed);
            result.Set(CNDAResult::kFailureCode, u"Fail to connect. Thread creation failed.");
            return;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        m_session = std::move(session);
    }
    m_marker.store(eventConnection ? Marker::OpenWithEvents : Marker::Open);
    result.Clear();
}

void CNDAClientSoap::PollLoop(std::shared_ptr<SOAPSESSION> session, ClientConnectionPoint* connectionPoint) {
    // True when closing was set before the pause ended.
    const auto pause = [&session](std::chrono::milliseconds length) {
        std::unique_lock<std::mutex> lock(session->m_wakeMutex);
        return session->m_wake.wait_for(lock, length, [&session] { return session->m_closing.load(); });
    };
    if (pause(net::kFirstPollWait)) return;
    SOAPFRAMEQUEUE& queue = session->m_eventQueue;
    while (!session->m_closing.load()) {
        const int polled = session->Request(net::SoapMessage::Poll, session->m_sessionId, nullptr, 0, &queue);
        if (session->m_closing.load()) break;
        if (polled == SOAPSESSION::kOk && queue.HasUnread()) {
            while (queue.HasUnread() && !session->m_closing.load()) {
                const uint64_t before = queue.Consumed();
                const int lastData = session->m_lastDataResult.load();
                CNPacketHolder holder;
                const CNDAResult read = lastData != SOAPSESSION::kOk
                                            ? CNDAResult(CNDAResult::kFailureCode, u"Failed to receive packet. Code:%u",
                                                         static_cast<uint32_t>(lastData))
                                            : net::ReadQueuedFrame(queue, net::kFrameEvent, SOAPSESSION::kOk, holder);
                if (read.IsSuccess()) {
                    // A packet that arrives while the connection closes goes nowhere.
                    if (session->m_closing.load()) break;
                    if (connectionPoint) {
                        // No exception may leave the thread; a failing handler loses only its packet.
                        try {
                            connectionPoint->OnReceivePacket(holder);
                        } catch (...) {
                        }
                    }
                } else if (queue.Consumed() == before) {
                    // A read that cannot move on would spin: the rest of this poll's data goes.
                    break;
                }
            }
            continue;
        }
        if (pause(net::kIdlePollWait)) break;
    }
}

void CNDAClientSoap::Disconnect(CNDAResult& result) {
    result.Clear();
    if (!IsConnected()) return;
    std::shared_ptr<SOAPSESSION> session;
    {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        session = std::move(m_session);
        m_session.reset();
    }
    if (session) {
        {
            std::lock_guard<std::mutex> lock(session->m_wakeMutex);
            session->m_closing.store(true);
        }
        session->m_wake.notify_all();
        if (!session->m_cancel->IsCancelled())
            session->Request(net::SoapMessage::Close, session->m_sessionId, nullptr, 0, nullptr);
    }
    if (m_pollThread.joinable()) {
        if (m_pollThread.get_id() == std::this_thread::get_id()) {
            // Called from the callback: the thread ends by itself when the callback returns.
            m_pollThread.detach();
        } else {
            // Each of its requests ends within the HTTP time-outs, so this wait ends too.
            m_pollThread.join();
        }
    }
    m_marker.store(Marker::Closed);
}

void CNDAClientSoap::SendFrame(CNDAResult& result, CNPacketHolder& holder, uint8_t type) {
    const std::shared_ptr<SOAPSESSION> session = CurrentSession();
    const uint32_t size = holder.GetSize();
    uint8_t* frame = holder.GetBuffer(0);
    if (!session) {
        result.Set(CNDAResult::kFailureCode, u"Failed to send packet. Code:%u", static_cast<uint32_t>(ENOTCONN));
        return;
    }
    if (!net::SealFrame(frame, size, type)) {
        result.Set(CNDAResult::kFailureCode, u"Failed to send packet. Code:%u", static_cast<uint32_t>(EINVAL));
        return;
    }
    errno = 0;
    bool notDelivered = false;
    const int sent = session->Request(net::SoapMessage::Data, session->m_sessionId, frame, size, &session->m_mainQueue,
                                      nullptr, &notDelivered);
    const int error = errno;
    session->m_lastDataResult.store(sent);
    if (notDelivered) {
        result.Set(CNDAResult::kFailureCode, u"Failed to send packet. Code:%u",
                   static_cast<uint32_t>(sent == SOAPSESSION::kRefused ? ECONNRESET : error));
        return;
    }
    result.Clear();
}

void CNDAClientSoap::Send(CNDAResult& result, CNPacketHolder& holder) { SendFrame(result, holder, net::kFrameMain); }

void CNDAClientSoap::SendEvent(CNDAResult& result, CNPacketHolder& holder) {
    SendFrame(result, holder, net::kFrameEvent);
}

void CNDAClientSoap::Receive(CNDAResult& result, CNPacketHolder& holder) {
    const std::shared_ptr<SOAPSESSION> session = CurrentSession();
    if (!session) {
        result.Set(CNDAResult::kFailureCode, u"Failed to receive packet. Code:%u", static_cast<uint32_t>(ENOTCONN));
        return;
    }
    const int lastData = session->m_lastDataResult.load();
    if (lastData != SOAPSESSION::kOk) {
        result.Set(CNDAResult::kFailureCode, u"Failed to receive packet. Code:%u", static_cast<uint32_t>(lastData));
        return;
    }
    result = net::ReadQueuedFrame(session->m_mainQueue, net::kFrameMain, SOAPSESSION::kOk, holder);
}
