// The TCP transport against the loopback panel-server peer: handshakes, requests and replies
// byte for byte, pushed packets, refused and broken frames, time-outs, disconnecting (also from
// the callback) and the event thread's error rule. No timing assertions beyond generous limits.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/buffer.h"
#include "net/da_client_tcp.h"
#include "net/packet_holder.h"
#include "net/tcp_frame.h"
#include "tcp_test_support.h"
#include "util/global.h"

namespace {

using tcptest::Bytes;
using tcptest::PanelServerPeer;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes HolderBytes(const CNPacketHolder& holder) {
    const uint8_t* data = holder.GetBuffer(0);
    return data ? Bytes(data, data + holder.GetSize()) : Bytes();
}

void BuildRequest(CNDAClient& client, CNPacketHolder& holder, const Bytes& payload) {
    holder.Reset();
    client.BeginPacket(holder, 1);
    holder.Write(payload.data(), static_cast<uint32_t>(payload.size()));
    client.EndPacket(holder, 1);
}

std::string Hex(const Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Utf8(const platform::String& text) { return text.ToUtf8(); }

// Waits for a condition that another thread makes true; false after a generous limit.
template <typename Predicate>
bool Eventually(Predicate predicate) {
    const auto end = std::chrono::steady_clock::now() + tcptest::kWaitLimit;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Keeps what the event thread delivers.
class Recorder : public CNDAClient::ClientConnectionPoint {
public:
    void OnReceivePacket(CNPacketHolder& holder) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_packets.push_back(HolderBytes(holder));
            m_positions.push_back(holder.GetPosition());
        }
        if (m_onPacket) m_onPacket();
        // Notified under the lock: a waiter that sees the count may destroy the recorder at once.
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_returned;
        m_changed.notify_all();
    }
    bool WaitReturned(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, tcptest::kWaitLimit, [&] { return m_returned >= count; });
    }
    std::vector<Bytes> Packets() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_packets;
    }
    std::vector<uint32_t> Positions() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_positions;
    }
    std::function<void()> m_onPacket;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Bytes> m_packets;
    std::vector<uint32_t> m_positions;
    size_t m_returned = 0;
};

Bytes ExpectedClientInfo(uint8_t kind, uint32_t a, uint32_t b, uint32_t flag, const Bytes& cookie) {
    Bytes out = ToBytes(std::string_view("CLIENTINFO\0", 11));
    out.push_back(kind);
    tcptest::AppendU32(out, a);
    tcptest::AppendU32(out, b);
    tcptest::AppendU32(out, flag);
    out.insert(out.end(), cookie.begin(), cookie.end());
    return out;
}

const Bytes kNoCookie(8, 0);

// Connects the client to the peer (kind 1, A 1, B 2, no ping) and, with an event connection,
// waits until the peer has seen that many event handshakes.
testing::AssertionResult Connected(CNDAClient& client, PanelServerPeer& peer, bool eventConnection,
                                   size_t eventConnections = 1) {
    CNDAResult result;
    client.Connect(result, peer.ConnectText(), 1, 1, 2, eventConnection);
    if (result.IsFailure()) return testing::AssertionFailure() << Utf8(result.GetText());
    if (eventConnection && !peer.WaitEventConnections(eventConnections)) {
        return testing::AssertionFailure() << "no event connection";
    }
    return testing::AssertionSuccess();
}

TEST(TcpConnectText, FieldsAndDefaults) {
    struct Case {
        const char16_t* text;
        const char16_t* host;
        uint32_t port;
        int32_t connectTimeOut;
        int32_t receiveTimeOut;
        int32_t fifth;
        bool ping;
    };
    const Case cases[] = {
        {u"server1, 5001, -1, -1, 0, N", u"server1", 5001, 4, 4, 3, false},
        {u" 10.0.0.5 ,7000,7,9,5,n", u"10.0.0.5", 7000, 7, 9, 5, true},
        {u"host,1,2,3,4,", u"host", 1, 2, 3, 4, true},
        {u",80,-2,0,1, N ", u"", 80, -2, 0, 1, false},
        {u"", u"", 0, 0, 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.text).ToUtf8());
        const auto parsed = net::TcpConnectText::Parse(c.text);
        EXPECT_EQ(parsed.host, platform::String(c.host));
        EXPECT_EQ(parsed.port, c.port);
        EXPECT_EQ(parsed.connectTimeOut, c.connectTimeOut);
        EXPECT_EQ(parsed.receiveTimeOut, c.receiveTimeOut);
        EXPECT_EQ(parsed.fifth, c.fifth);
        EXPECT_EQ(parsed.ping, c.ping);
    }
}

TEST(CreateDAClient, MakesATcpTransportAndLeavesASetPointerAlone) {
    Recorder recorder;
    CNDAClient* client = nullptr;
    ASSERT_TRUE(CreateDAClient(client, &recorder, 0));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->IsHttp(), 0);
    EXPECT_FALSE(client->IsConnected());
    CNDAClient* const first = client;
    EXPECT_TRUE(CreateDAClient(client, &recorder, 1));
    EXPECT_EQ(client, first);
    client->Delete();

    // Flag 1 makes the SOAP transport.
    CNDAClient* soap = nullptr;
    ASSERT_TRUE(CreateDAClient(soap, &recorder, 1));
    ASSERT_NE(soap, nullptr);
    EXPECT_EQ(soap->IsHttp(), 1);
    soap->Delete();
}

TEST(TcpTransport, HandshakeOnTheMainConnectionOnly) {
    PanelServerPeer peer;
    CNDAClientTcp client(nullptr);
    CNDAResult result(1000, u"stale");
    client.Connect(result, peer.ConnectText(), 7, 4242, 0x1234, false);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_EQ(result.GetCode(), 0u);
    EXPECT_TRUE(result.GetText().IsEmpty());
    EXPECT_TRUE(client.IsConnected());
    EXPECT_FALSE(client.IsEventThreadRunning());
    EXPECT_EQ(client.GetAddress(), platform::String(u"127.0.0.1"));
    EXPECT_EQ(client.GetConnectTimeOut(), 4);
    const auto infos = peer.ClientInfos();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], ExpectedClientInfo(7, 4242, 0x1234, 0, kNoCookie));

    // A second Connect while connected does nothing.
    client.Connect(result, peer.ConnectText(), 7, 4242, 0x1234, false);
    EXPECT_TRUE(result.IsSuccess());
    EXPECT_EQ(peer.ClientInfos().size(), 1u);
}

TEST(TcpTransport, HandshakeWithEventConnectionEchoesTheServersCookie) {
    PanelServerPeer peer;
    Recorder recorder;
    CNDAClientTcp client(&recorder);
    CNDAResult result;
    const uint32_t pid = static_cast<uint32_t>(getpid());
    client.Connect(result, peer.ConnectText(), 1, pid, 99, true);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    ASSERT_TRUE(peer.WaitEventConnections(1));
    const auto infos = peer.ClientInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0], ExpectedClientInfo(1, pid, 99, 1, kNoCookie));
    EXPECT_EQ(infos[1], ExpectedClientInfo(1, pid, 99, 2, Bytes(tcptest::kCookie.begin(), tcptest::kCookie.end())));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(client.IsEventThreadRunning());
}

TEST(TcpTransport, RequestAndReplyByteForByte) {
    PanelServerPeer peer;
    const Bytes reply = {0x05, 0x00, 0x00, 0x02, 0x00, 'A', 0, 0, 0, 0xFF};
    peer.SetHandler([&](const Bytes&) { return PanelServerPeer::Reply{tcptest::Frame('N', reply)}; });
    CNDAClientTcp client(nullptr);
    CNDAResult result;
    ASSERT_TRUE(Connected(client, peer, false));

    CNPacketHolder request;
    BuildRequest(client, request, ToBytes("123456789"));
    EXPECT_EQ(request.GetSize(), 9u + 9u + 6u);
    client.Send(result, request);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());

    CNPacketHolder answer;
    client.Receive(result, answer);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_EQ(HolderBytes(answer), reply);
    EXPECT_EQ(answer.GetPosition(), 0u);

    const auto frames = peer.MainFrames();
    ASSERT_EQ(frames.size(), 1u);
    const Bytes expected = {'@', 'Q', 'M', '\n', 'N', 15,  0,   0,   0,   '1', '2',  '3',
                            '4', '5', '6', '7',  '8', '9', '*', 'Q', 'M', '*', 0x4B, 0x37};
    EXPECT_EQ(frames[0], expected);
}

TEST(TcpTransport, SendDropsALateReplyBeforeTheNextRequest) {
    PanelServerPeer peer;
    int calls = 0;
    peer.SetHandler([&](const Bytes& payload) {
        Bytes bytes = tcptest::Frame('N', payload);
        // The first request is answered twice; the second answer comes "late".
        if (calls++ == 0) {
            const Bytes again = tcptest::Frame('N', ToBytes("late"));
            bytes.insert(bytes.end(), again.begin(), again.end());
        }
        return PanelServerPeer::Reply{bytes};
    });
    CNDAClientTcp client(nullptr);
    CNDAResult result;
    ASSERT_TRUE(Connected(client, peer, false));
    CNPacketHolder request;
    CNPacketHolder answer;
    BuildRequest(client, request, ToBytes("first"));
    client.Send(result, request);
    client.Receive(result, answer);
    ASSERT_TRUE(result.IsSuccess());
    EXPECT_EQ(HolderBytes(answer), ToBytes("first"));
    BuildRequest(client, request, ToBytes("second"));
    client.Send(result, request);
    client.Receive(result, answer);
    ASSERT_TRUE(result.IsSuccess());
    EXPECT_EQ(HolderBytes(answer), ToBytes("second"));
}

// What Receive makes of the bytes a peer answers with.
struct ReceiveCase {
    const char* name;
    Bytes wire;
    bool closeAfter;
    std::string expectedText;  // empty: success
    Bytes expectedPayload;
};

Bytes HeaderOnly(uint32_t length) {
    Bytes out = {'@', 'Q', 'M', '\n', 'N'};
    tcptest::AppendU32(out, length);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::vector<ReceiveCase> ReceiveCases() {
    const Bytes good = tcptest::Frame('N', ToBytes("reply"));
    Bytes badFooter = tcptest::Frame('N', ToBytes("AB"));
    badFooter[9 + 2 + 3] = '#';
    Bytes badCrc = tcptest::Frame('N', ToBytes("AB"));
    badCrc.back() ^= 0x01;
    Bytes badPayload = tcptest::Frame('N', ToBytes("AB"));
    badPayload[9] = 'X';
    const Bytes lyingLength = Concat({HeaderOnly(200u * 1024u * 1024u), ToBytes("only a few bytes")});
    return {
        {"garbage before the marker", Concat({ToBytes("xyz@Q\n@QM"), good}), false, "", ToBytes("reply")},
        {"a stray '@' right before the marker", Concat({ToBytes("@"), good}), false, "", ToBytes("reply")},
        {"a frame of the other type", Concat({tcptest::Frame('C', ToBytes("event")), good}), false, "",
         ToBytes("reply")},
        {"an empty payload", tcptest::Frame('N', Bytes()), false, "", Bytes()},
        {"length 5", Concat({HeaderOnly(5), Bytes(5, 0)}), false, "Fail to receive : Packet size is too small.", {}},
        {"footer marker wrong",
         badFooter,
         false,
         "Fail to receive : footer check is error. [" + Hex(Bytes(badFooter.begin() + 9, badFooter.end())) + "]",
         {}},
        {"CRC wrong",
         badCrc,
         false,
         "Fail to receive : CRC check error. [" + Hex(Bytes(badCrc.begin() + 9, badCrc.end())) + "]",
         {}},
        {"payload changed",
         badPayload,
         false,
         "Fail to receive : CRC check error. [" + Hex(Bytes(badPayload.begin() + 9, badPayload.end())) + "]",
         {}},
        {"length far beyond the bound", HeaderOnly(0xFFFFFFF0u), false, "Packet size is too large.", {}},
        {"length just beyond the bound", HeaderOnly(net::kMaxFrameLength + 1), false, "Packet size is too large.", {}},
        {"peer closes mid-frame",
         Bytes(good.begin(), good.begin() + 12),
         true,
         "Failed to receive packet. Code:104",
         {}},
        {"peer closes inside the marker", ToBytes("@QM"), true, "Failed to receive packet. Code:104", {}},
        {"a large length the peer does not send", lyingLength, true, "Failed to receive packet. Code:104", {}},
        {"peer silent mid-frame",
         Bytes(good.begin(), good.begin() + 12),
         false,
         "Failed to receive packet. Code:110",
         {}},
        {"endless garbage", Bytes(net::kMaxSkippedBytes + 64, 'x'), false, "Failed to receive packet. Code:74", {}},
    };
}

TEST(TcpTransport, ReceiveTableOfFrames) {
    for (const ReceiveCase& c : ReceiveCases()) {
        SCOPED_TRACE(c.name);
        PanelServerPeer peer;
        peer.SetHandler([&](const Bytes&) { return PanelServerPeer::Reply{c.wire, c.closeAfter}; });
        CNDAClientTcp client(nullptr);
        CNDAResult result;
        ASSERT_TRUE(Connected(client, peer, false));
        client.SetTimeOut(1);
        EXPECT_EQ(client.GetReceiveTimeOut(), 1);
        CNPacketHolder request;
        BuildRequest(client, request, ToBytes("ask"));
        client.Send(result, request);
        ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
        CNPacketHolder answer;
        const Bytes before = {0xEE};
        answer.Write(before.data(), 1);
        client.Receive(result, answer);
        if (c.expectedText.empty()) {
            ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
            EXPECT_EQ(HolderBytes(answer), c.expectedPayload);
            EXPECT_EQ(answer.GetPosition(), 0u);
        } else {
            EXPECT_EQ(result.GetCode(), 1000u);
            EXPECT_EQ(Utf8(result.GetText()), c.expectedText);
            EXPECT_EQ(HolderBytes(answer), before);  // a failed receive leaves the holder alone
        }
    }
}

TEST(TcpTransport, SendRefusesAHolderWhoseBufferFailed) {
    PanelServerPeer peer;
    CNDAClientTcp client(nullptr);
    CNDAResult result;
    ASSERT_TRUE(Connected(client, peer, false));
    CNPacketHolder request;
    BuildRequest(client, request, ToBytes("x"));
    request.GetQBuffer()->m_failed = true;
    client.Send(result, request);
    EXPECT_EQ(result.GetCode(), 1000u);
    EXPECT_TRUE(result.GetText().StartsWith(u"Can't allocate memory. ")) << Utf8(result.GetText());
    EXPECT_TRUE(result.GetText().EndsWith(u" Byte"));
    EXPECT_TRUE(peer.MainFrames().empty());
}

TEST(TcpTransport, OperationsWithoutAConnectionFail) {
    CNDAClientTcp client(nullptr);
    CNDAResult result(1000, u"stale");
    client.Disconnect(result);
    EXPECT_TRUE(result.IsSuccess());
    EXPECT_FALSE(client.IsConnected());
    CNPacketHolder holder;
    BuildRequest(client, holder, ToBytes("x"));
    client.Send(result, holder);
    EXPECT_EQ(Utf8(result.GetText()), "Failed to send packet. Code:9");
    client.SendEvent(result, holder);
    EXPECT_EQ(Utf8(result.GetText()), "Failed to send packet. Code:9");
    client.Receive(result, holder);
    EXPECT_EQ(Utf8(result.GetText()), "Failed to receive packet. Code:9");
}

TEST(TcpTransport, ConnectFailures) {
    struct Case {
        const char* name;
        PanelServerPeer::Answer main;
        PanelServerPeer::Answer event;
        bool eventConnection;
        const char* text;
        size_t connections;  // the peer sees this many, all closed again
    };
    using A = PanelServerPeer::Answer;
    const Case cases[] = {
        {"main refused", A::Refuse, A::Ok, false, "Fail to connect. Error from server.", 1},
        {"main refused before events", A::Refuse, A::Ok, true, "Fail to connect. Error from server.", 1},
        {"main silent", A::Silent, A::Ok, false, "Fail to connect.", 1},
        {"event refused", A::Ok, A::Refuse, true, "Fail to connect. Error from server.", 2},
        {"event silent", A::Ok, A::Silent, true, "Fail to connect.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelServerPeer peer;
        peer.SetMainAnswer(c.main);
        peer.SetEventAnswer(c.event);
        CNDAClientTcp client(nullptr);
        CNDAResult result;
        client.Connect(result, peer.ConnectText(1), 7, 1, 2, c.eventConnection);
        EXPECT_EQ(result.GetCode(), 1000u);
        EXPECT_EQ(Utf8(result.GetText()), c.text);
        EXPECT_FALSE(client.IsConnected());
        EXPECT_TRUE(peer.WaitClosedConnections(c.connections));
        EXPECT_EQ(peer.ClientInfos().size(), c.connections);
    }
}

TEST(TcpTransport, ConnectToAClosedPortOrAListenerThatNeverAnswers) {
    CNDAClientTcp client(nullptr);
    CNDAResult result;
    const std::string closed = "127.0.0.1, " + std::to_string(tcptest::ClosedPort()) + ", 2, 1, 0, N";
    client.Connect(result, platform::String::FromUtf8(closed).view(), 7, 1, 2, false);
    EXPECT_EQ(Utf8(result.GetText()), "Fail to connect.");
    EXPECT_FALSE(client.IsConnected());

    // The system completes the handshake for a listener that never accepts; no answer follows.
    tcptest::Listener silent;
    const std::string text = "127.0.0.1, " + std::to_string(silent.Port()) + ", 2, 1, 0, N";
    client.Connect(result, platform::String::FromUtf8(text).view(), 7, 1, 2, false);
    EXPECT_EQ(Utf8(result.GetText()), "Fail to connect.");
    EXPECT_FALSE(client.IsConnected());
}

TEST(TcpTransport, PingsFirstUnlessTheSixthFieldIsN) {
    // Whether this machine lets us ping decides which outcome is right; both are checked.
    CQGlobal::PINGER probe;
    const bool canPing = probe.Ping(u"127.0.0.1", 5000);
    for (const char* flag : {"n", ""}) {
        SCOPED_TRACE(flag);
        PanelServerPeer peer;
        CNDAClientTcp client(nullptr);
        CNDAResult result;
        const std::string text = "127.0.0.1, " + std::to_string(peer.Port()) + ", 4, 4, 0, " + flag;
        client.Connect(result, platform::String::FromUtf8(text).view(), 7, 1, 2, false);
        if (canPing) {
            EXPECT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
            EXPECT_EQ(peer.ClientInfos().size(), 1u);
        } else {
            EXPECT_EQ(Utf8(result.GetText()), "Fail to ping.");
            EXPECT_FALSE(client.IsConnected());
            EXPECT_TRUE(peer.ClientInfos().empty());
        }
    }
}

TEST(TcpTransport, PushedPacketsReachTheConnectionPoint) {
    PanelServerPeer peer;
    Recorder recorder;
    CNDAClientTcp client(&recorder);
    CNDAResult result;
    ASSERT_TRUE(Connected(client, peer, true));

    // An 'N' frame on the event connection is skipped; the 'C' frames arrive in order.
    const Bytes wire = Concat({tcptest::Frame('C', ToBytes("first")), tcptest::Frame('N', ToBytes("main?")),
                               tcptest::Frame('C', ToBytes("second"))});
    ASSERT_TRUE(peer.Push(wire));
    ASSERT_TRUE(recorder.WaitReturned(2));
    EXPECT_EQ(recorder.Packets(), (std::vector<Bytes>{ToBytes("first"), ToBytes("second")}));
    EXPECT_EQ(recorder.Positions(), (std::vector<uint32_t>{0, 0}));

    // The client's own event frames go out as 'C' frames.
    CNPacketHolder holder;
    BuildRequest(client, holder, ToBytes("ack"));
    client.SendEvent(result, holder);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    ASSERT_TRUE(peer.WaitEventFrames(1));
    EXPECT_EQ(peer.EventFrames()[0], tcptest::Frame('C', ToBytes("ack")));
}

TEST(TcpTransport, DisconnectStopsTheEventThreadAndAllowsAReconnect) {
    PanelServerPeer peer;
    Recorder recorder;
    CNDAClientTcp client(&recorder);
    CNDAResult result;
    ASSERT_TRUE(Connected(client, peer, true));
    client.Disconnect(result);
    EXPECT_TRUE(result.IsSuccess());
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.IsEventThreadRunning());
    EXPECT_TRUE(peer.WaitClosedConnections(2));

    ASSERT_TRUE(Connected(client, peer, true, 2));
    ASSERT_TRUE(peer.Push(tcptest::Frame('C', ToBytes("again"))));
    ASSERT_TRUE(recorder.WaitReturned(1));
    EXPECT_EQ(recorder.Packets().back(), ToBytes("again"));
}

TEST(TcpTransport, DisconnectFromInsideTheCallbackReturns) {
    PanelServerPeer peer;
    Recorder recorder;
    auto* client = new CNDAClientTcp(&recorder);
    CNDAResult inside(1000, u"not called");
    recorder.m_onPacket = [&] { client->Disconnect(inside); };
    CNDAResult result;
    ASSERT_TRUE(Connected(*client, peer, true));
    ASSERT_TRUE(peer.Push(tcptest::Frame('C', ToBytes("bye"))));
    ASSERT_TRUE(recorder.WaitReturned(1));
    EXPECT_TRUE(inside.IsSuccess());
    EXPECT_FALSE(client->IsConnected());
    EXPECT_TRUE(peer.WaitClosedConnections(2));
    client->Delete();
}

TEST(TcpTransport, EventThreadEndsWhenThePeerClosesTheEventConnection) {
    PanelServerPeer peer;
    Recorder recorder;
    CNDAClientTcp client(&recorder);
    CNDAResult result;
    ASSERT_TRUE(Connected(client, peer, true));
    peer.CloseEventConnections();
    EXPECT_TRUE(Eventually([&] { return !client.IsEventThreadRunning(); }));
    // The main connection still answers; the transport stays marked as connected.
    EXPECT_TRUE(client.IsConnected());
    CNPacketHolder holder;
    BuildRequest(client, holder, ToBytes("still"));
    client.Send(result, holder);
    client.Receive(result, holder);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_EQ(HolderBytes(holder), ToBytes("still"));
}

TEST(TcpTransport, RapidErrorsEndTheEventThreadAFewDoNot) {
    Bytes bad = tcptest::Frame('C', ToBytes("broken"));
    bad.back() ^= 0x5A;
    const auto repeated = [&bad](int count) {
        Bytes out;
        for (int i = 0; i < count; ++i) out.insert(out.end(), bad.begin(), bad.end());
        return out;
    };

    // A few broken frames in a row: the thread goes on and delivers the next good one.
    {
        PanelServerPeer peer;
        Recorder recorder;
        CNDAClientTcp client(&recorder);
        CNDAResult result;
        ASSERT_TRUE(Connected(client, peer, true));
        ASSERT_TRUE(peer.Push(Concat({repeated(5), tcptest::Frame('C', ToBytes("good"))})));
        ASSERT_TRUE(recorder.WaitReturned(1));
        EXPECT_EQ(recorder.Packets(), std::vector<Bytes>{ToBytes("good")});
        EXPECT_TRUE(client.IsEventThreadRunning());
    }
    // A long burst of them: more than ten rapid errors end the thread.
    {
        PanelServerPeer peer;
        Recorder recorder;
        CNDAClientTcp client(&recorder);
        CNDAResult result;
        ASSERT_TRUE(Connected(client, peer, true));
        ASSERT_TRUE(peer.Push(repeated(300)));
        EXPECT_TRUE(Eventually([&] { return !client.IsEventThreadRunning(); }));
        EXPECT_TRUE(recorder.Packets().empty());
        EXPECT_TRUE(client.IsConnected());
        client.Disconnect(result);
        EXPECT_TRUE(result.IsSuccess());
    }
}

TEST(TcpTransport, DestroyingAConnectedTransportClosesBothConnections) {
    PanelServerPeer peer;
    Recorder recorder;
    {
        CNDAClientTcp client(&recorder);
        CNDAResult result;
        ASSERT_TRUE(Connected(client, peer, true));
    }
    EXPECT_TRUE(peer.WaitClosedConnections(2));
}

}  // namespace
