// The TCP transport: connect text, the CLIENTINFO handshake on the main and the event
// connection, request frames, and the event thread with its error rule. Not here: the frame
// layout and its checks (tcp_frame.cpp).
#include "net/da_client_tcp.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "net/packet_holder.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "util/global.h"

namespace net {

namespace {

// An idle event connection is looked at this often, so that a closing flag is seen.
constexpr int32_t kEventWaitMs = 2000;
// Errors closer together than this are rapid; more than kMaxRapidErrors of them end the thread.
constexpr uint32_t kRapidErrorMs = 100;
constexpr uint32_t kMaxRapidErrors = 10;
constexpr uint32_t kPingTimeOutMs = 5000;
// Disconnect waits this long for the event thread, then looks again at this interval.
constexpr auto kFirstStopWait = std::chrono::milliseconds(5000);
constexpr auto kNextStopWait = std::chrono::milliseconds(1000);
constexpr int32_t kDefaultTimeOut = 4;
constexpr int32_t kDefaultFifth = 3;

}  // namespace

struct TcpEventLink {
    platform::TcpSocket socket;
    FrameReader reader{socket};  // the thread's only
    CNDAClient::ClientConnectionPoint* connectionPoint = nullptr;
    std::atomic<int32_t> receiveTimeOut{0};
    std::atomic<bool> closing{false};
    std::atomic<bool> ended{true};
    std::atomic<bool> inCallback{false};
    // Only the thread touches these once it runs.
    uint32_t lastErrorTick = 0;
    uint32_t rapidErrors = 0;
    bool hadError = false;
    std::mutex mutex;
    std::condition_variable endedSignal;

    // The error rule: true when the thread must stop.
    bool OnError() {
        if (socket.GetLastError() == ECONNRESET) return true;
        const uint32_t now = platform::GetClock().TickCount();
        if (hadError && now - lastErrorTick < kRapidErrorMs) {
            ++rapidErrors;
        } else {
            rapidErrors = 0;
        }
        hadError = true;
        lastErrorTick = now;
        return rapidErrors > kMaxRapidErrors;
    }

    void Deliver(CNPacketHolder& holder) {
        if (!connectionPoint) return;
        inCallback.store(true);
        // No exception may leave the thread; a failing handler loses only its own packet.
        try {
            connectionPoint->OnReceivePacket(holder);
        } catch (...) {
        }
        inCallback.store(false);
    }

    void Run() {
        while (!closing.load()) {
            // Bytes of a next frame may already wait in the reader.
            const platform::SocketWait wait =
                reader.HasBuffered() ? platform::SocketWait::Ready : socket.WaitReadable(kEventWaitMs);
            if (closing.load()) break;
            if (wait == platform::SocketWait::Ready) {
                CNPacketHolder holder;
                const CNDAResult result = ReceiveFrame(reader, kFrameEvent, receiveTimeOut.load(), holder);
                if (result.IsSuccess()) {
                    // A packet that arrives while the connection closes goes nowhere.
                    if (closing.load()) break;
                    Deliver(holder);
                    rapidErrors = 0;
                    continue;
                }
            }
            if (OnError()) break;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            ended.store(true);
        }
        endedSignal.notify_all();
    }
};

TcpConnectText TcpConnectText::Parse(std::u16string_view text) {
    std::vector<platform::String> fields;
    CQGlobal::SplitString(text, u",", fields, util::TextSplitOptions{true, false});
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : platform::String(); };
    TcpConnectText parsed;
    parsed.host = field(0);
    parsed.port = platform::ParseULong(field(1).view()).m_value;
    parsed.connectTimeOut = platform::Atol(field(2).view());
    parsed.receiveTimeOut = platform::Atol(field(3).view());
    parsed.fifth = platform::Atol(field(4).view());
    if (parsed.connectTimeOut == -1) parsed.connectTimeOut = kDefaultTimeOut;
    if (parsed.receiveTimeOut == -1) parsed.receiveTimeOut = kDefaultTimeOut;
    if (parsed.fifth == 0) parsed.fifth = kDefaultFifth;
    parsed.ping = field(5) != platform::String(u"N");
    return parsed;
}

}  // namespace net

CNDAClientTcp::CNDAClientTcp(ClientConnectionPoint* connectionPoint) : m_connectionPoint(connectionPoint) {}

CNDAClientTcp::~CNDAClientTcp() {
    CNDAResult result;
    Disconnect(result);
    if (m_eventThread.joinable()) m_eventThread.detach();
}

bool CNDAClientTcp::IsConnected() const { return m_marker.load() != Marker::Closed; }

bool CNDAClientTcp::HasPeerClosed() { return IsConnected() && m_mainSocket.PeerHasClosed(); }

bool CNDAClientTcp::IsEventThreadRunning() const {
    const auto link = m_eventLink;
    return link && !link->ended.load();
}

void CNDAClientTcp::SetTimeOut(int32_t seconds) {
    m_receiveTimeOut.store(seconds);
    if (m_eventLink) m_eventLink->receiveTimeOut.store(seconds);
}

void CNDAClientTcp::BeginPacket(CNPacketHolder& holder, int32_t /*flag*/) { net::ReserveFrameHeader(holder); }

void CNDAClientTcp::EndPacket(CNPacketHolder& holder, int32_t /*flag*/) { net::ReserveFrameFooter(holder); }

bool CNDAClientTcp::OpenSocket(platform::TcpSocket& socket) const {
    if (m_port > 0xFFFF) return false;
    return socket.Connect(m_address.ToUtf8(), static_cast<uint16_t>(m_port), net::TimeOutToMs(m_connectTimeOut));
}

int CNDAClientTcp::Handshake(net::FrameReader& connection, uint8_t clientKind, uint32_t processId, uint32_t clientValue,
                             net::ClientInfoFlag flag, const net::ClientInfoCookie& cookie, CNPacketHolder& reply) {
    CNPacketHolder request;
    BeginPacket(request, 1);
    const auto block = net::MakeClientInfo(clientKind, processId, clientValue, flag, cookie);
    request.Write(block.data(), static_cast<uint32_t>(block.size()));
    EndPacket(request, 1);
    if (net::SendFrame(connection, request, net::kFrameMain, net::DrainFirst::Yes).IsFailure()) return 1;
    if (net::ReceiveFrame(connection, net::kFrameMain, m_receiveTimeOut.load(), reply).IsFailure()) return 1;
    const uint8_t* answer = reply.GetBuffer(0);
    if (reply.GetSize() < 2 || !answer || answer[0] != 'O' || answer[1] != 'K') return 2;
    return 0;
}

void CNDAClientTcp::Connect(CNDAResult& result, std::u16string_view connectText, uint8_t clientKind, uint32_t processId,
                            uint32_t clientValue, bool eventConnection) {
    if (IsConnected()) {
        result.Clear();
        return;
    }
    const net::TcpConnectText parsed = net::TcpConnectText::Parse(connectText);
    m_host = parsed.host;
    m_port = parsed.port;
    m_connectTimeOut = parsed.connectTimeOut;
    m_receiveTimeOut.store(parsed.receiveTimeOut);
    m_fifth = parsed.fifth;
    m_eventConnection = eventConnection;

    platform::String host;
    CQGlobal::GetLocalHostName(host, m_host.view());
    m_address.Empty();
    CQGlobal::ResolveHostAddress(m_address, host.view());

    if (parsed.ping) {
        CQGlobal::PINGER pinger;
        if (!pinger.Ping(m_address.view(), net::kPingTimeOutMs)) {
            result.Set(CNDAResult::kFailureCode, u"Fail to ping.");
            return;
        }
    }

    if (!OpenSocket(m_mainSocket)) {
        result.Set(CNDAResult::kFailureCode, u"Fail to connect.");
        return;
    }
    CNPacketHolder reply;
    const net::ClientInfoCookie noCookie{};
    const int mainAnswer = Handshake(
        m_mainReader, clientKind, processId, clientValue,
        eventConnection ? net::ClientInfoFlag::EventConnectionFollows : net::ClientInfoFlag::NoEventConnection,
        noCookie, reply);
    if (mainAnswer != 0) {
        m_mainSocket.Close();
        result.Set(CNDAResult::kFailureCode,
                   mainAnswer == 1 ? u"Fail to connect." : u"Fail to connect. Error from server.");
        return;
    }
    if (!eventConnection) {
        m_marker.store(Marker::Open);
        result.Clear();
        return;
    }

    // The server's cookie is bytes 2 to 9 of its answer; a shorter answer leaves zeros, which
    // the server then refuses on the event connection.
    net::ClientInfoCookie cookie{};
    for (uint32_t i = 0; i < cookie.size() && 2 + i < reply.GetSize(); ++i) cookie[i] = *reply.GetBuffer(2 + i);

    auto link = std::make_shared<net::TcpEventLink>();
    link->connectionPoint = m_connectionPoint;
    link->receiveTimeOut.store(m_receiveTimeOut.load());
    if (!OpenSocket(link->socket)) {
        m_mainSocket.Close();
        result.Set(CNDAResult::kFailureCode, u"Fail to connect.");
        return;
    }
    CNPacketHolder eventReply;
    const int eventAnswer = Handshake(link->reader, clientKind, processId, clientValue,
                                      net::ClientInfoFlag::EventConnection, cookie, eventReply);
    if (eventAnswer != 0) {
        link->socket.Close();
        m_mainSocket.Close();
        result.Set(CNDAResult::kFailureCode,
                   eventAnswer == 1 ? u"Fail to connect." : u"Fail to connect. Error from server.");
        return;
    }

    // Marked as running before the thread starts, so that a Disconnect right after this waits.
    link->ended.store(false);
    try {
        m_eventThread = std::thread([link] { link->Run(); });
    } catch (const std::system_error&) {
        link->socket.Close();
        m_mainSocket.Close();
        m_marker.store(Marker::Closed);
        result.Set(CNDAResult::kFailureCode, u"Fail to connect. Thread creation failed.");
        return;
    }
    m_eventLink = std::move(link);
    m_marker.store(Marker::OpenWithEvents);
    result.Clear();
}

void CNDAClientTcp::StopEventThread() {
    const std::shared_ptr<net::TcpEventLink> link = std::move(m_eventLink);
    m_eventLink.reset();
    if (!link) return;
    link->closing.store(true);
    // Wakes the thread's wait; the descriptor stays valid until the link goes.
    link->socket.Shutdown();
    if (!m_eventThread.joinable()) return;
    if (m_eventThread.get_id() == std::this_thread::get_id()) {
        // Called from the callback: the thread ends when the callback returns.
        m_eventThread.detach();
        return;
    }
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(link->mutex);
        ended = link->endedSignal.wait_for(lock, net::kFirstStopWait, [&link] { return link->ended.load(); });
        while (!ended && !link->inCallback.load()) {
            ended = link->endedSignal.wait_for(lock, net::kNextStopWait, [&link] { return link->ended.load(); });
        }
    }
    if (ended) {
        m_eventThread.join();
    } else {
        // Busy in its callback: it sees the closing flag afterwards and ends on its own.
        m_eventThread.detach();
    }
}

void CNDAClientTcp::Disconnect(CNDAResult& result) {
    result.Clear();
    if (!IsConnected()) return;
    m_mainSocket.Close();
    StopEventThread();
    m_marker.store(Marker::Closed);
}

void CNDAClientTcp::Abort() { m_mainSocket.Shutdown(); }

void CNDAClientTcp::Send(CNDAResult& result, CNPacketHolder& holder) {
    result = net::SendFrame(m_mainReader, holder, net::kFrameMain, net::DrainFirst::Yes);
}

void CNDAClientTcp::SendEvent(CNDAResult& result, CNPacketHolder& holder) {
    const std::shared_ptr<net::TcpEventLink> link = m_eventLink;
    if (!link) {
        result.Set(CNDAResult::kFailureCode, u"Failed to send packet. Code:%u", static_cast<uint32_t>(EBADF));
        return;
    }
    // Not drained: the event thread reads this socket, and the bytes would be a pushed packet.
    result = net::SendFrame(link->reader, holder, net::kFrameEvent, net::DrainFirst::No);
}

void CNDAClientTcp::Receive(CNDAResult& result, CNPacketHolder& holder) {
    result = net::ReceiveFrame(m_mainReader, net::kFrameMain, m_receiveTimeOut.load(), holder);
}
