// The SOAP transport: its text forms and reply parsing, the reply queue's frame reader, and the
// transport itself against a real HTTP relay on loopback (session opening and closing, chunks,
// continuations, refused and damaged replies, pushed packets, credentials, certificates).
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "net/connect_settings.h"
#include "net/da_client_soap.h"
#include "net/packet_holder.h"
#include "report_stub.h"
#include "soap_test_support.h"
#include "tcp_test_support.h"

namespace {

using soaptest::RelayRequest;
using soaptest::SoapRelay;
using tcptest::Bytes;

std::string Utf8(const platform::String& text) { return text.ToUtf8(); }

// Polls a condition another thread makes true; false after a generous limit.
template <typename Predicate>
bool Eventually(Predicate predicate) {
    const auto end = std::chrono::steady_clock::now() + tcptest::kWaitLimit;
    while (std::chrono::steady_clock::now() < end) {
        if (predicate()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return predicate();
}

Bytes Pattern(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

// A holder with a packet of the payload between the reserved frame header and footer.
void FillRequest(CNDAClient& client, CNPacketHolder& holder, const Bytes& payload) {
    holder.Reset();
    client.BeginPacket(holder, 1);
    holder.Write(payload.data(), static_cast<uint32_t>(payload.size()));
    client.EndPacket(holder, 1);
}

Bytes HolderBytes(const CNPacketHolder& holder) {
    const uint8_t* data = holder.GetBuffer(0);
    return data ? Bytes(data, data + holder.GetSize()) : Bytes();
}

std::string Hex(const Bytes& bytes) { return net::SoapHexEncode(bytes.data(), bytes.size()); }

// Pushed packets as they arrive on the poll thread.
class Recorder : public CNDAClient::ClientConnectionPoint {
public:
    void OnReceivePacket(CNPacketHolder& holder) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_packets.push_back(HolderBytes(holder));
        }
        m_changed.notify_all();
        if (onPacket) onPacket();
    }
    bool WaitPackets(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_packets.size() >= count; });
    }
    std::vector<Bytes> Packets() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_packets;
    }
    std::function<void()> onPacket;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Bytes> m_packets;
};

// ---- Text forms

TEST(SoapWire, ChunkCounts) {
    const struct {
        uint32_t length;
        uint32_t chunks;
    } cases[] = {{0, 1}, {1, 1}, {29999, 1}, {30000, 1}, {30001, 2}, {60000, 2}, {60001, 3}};
    for (const auto& c : cases) EXPECT_EQ(net::SoapChunkCount(c.length), c.chunks) << c.length;
}

TEST(SoapWire, RequestTextAndEnvelope) {
    const uint8_t data[] = {0x0A, 0xFF, 0x00};
    EXPECT_EQ(net::BuildSoapRequestText("7|", net::SoapMessage::Data, "S42", true, false, 9, data, 3),
              "7|3:S42:TF9:3:0AFF00");
    EXPECT_EQ(net::BuildSoapRequestText("4|", net::SoapMessage::Close, "S42", false, false, 0, nullptr, 0),
              "4|2:S42:FF0:0:");
    const std::string body = net::BuildSoapEnvelope("4|5:S:FF1:0:");
    EXPECT_EQ(body.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" ?><soap:Envelope ", 0), 0u);
    for (const char* part :
         {"xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"", "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"",
          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
          "<soap:Body><Process xmlns=\"http://trellane.local/webrelay/\"><strIn>4|5:S:FF1:0:</strIn>"
          "</Process></soap:Body></soap:Envelope>"})
        EXPECT_NE(body.find(part), std::string::npos) << part;
}

TEST(SoapWire, ParsesGoodReplies) {
    net::SoapReply reply;
    ASSERT_TRUE(net::ParseSoapReply(u"<x><ProcessResult>3:S42:FF12:2:0A0B</ProcessResult></x>", reply));
    EXPECT_EQ(reply.type, 3u);
    EXPECT_EQ(Utf8(reply.name), "S42");
    EXPECT_FALSE(reply.first);
    EXPECT_FALSE(reply.more);
    EXPECT_EQ(reply.counter, 12u);
    EXPECT_EQ(reply.data, (Bytes{0x0A, 0x0B}));

    ASSERT_TRUE(net::ParseSoapReply(u"<ns:return>5:n:TT0:3:ab0cDe</ns:return>", reply));
    EXPECT_TRUE(reply.first);
    EXPECT_TRUE(reply.more);
    EXPECT_EQ(reply.data, (Bytes{0xAB, 0x0C, 0xDE}));

    ASSERT_TRUE(net::ParseSoapReply(u"<ProcessResult>7::FF1:0:</ProcessResult>", reply));
    EXPECT_EQ(reply.type, 7u);
    EXPECT_TRUE(reply.data.empty());
}

TEST(SoapWire, RefusesBadReplies) {
    const std::string longField(101, 'n');
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"no markers", "3:S:FF1:2:0A0B"},
        {"no closing marker", "<ProcessResult>3:S:FF1:2:0A0B"},
        {"closing marker first", "</ProcessResult><ProcessResult>3:S:FF1:0:"},
        {"a separator missing", "<ProcessResult>3:S:FF1:2</ProcessResult>"},
        {"length 3 with four digits", "<ProcessResult>3:S:FF1:3:0A0B</ProcessResult>"},
        {"length 2 with five digits", "<ProcessResult>3:S:FF1:2:0A0B0</ProcessResult>"},
        {"not a hex digit", "<ProcessResult>3:S:FF1:2:0A0G</ProcessResult>"},
        {"a field over 100 characters", "<ProcessResult>3:" + longField + ":FF1:0:</ProcessResult>"},
        {"flags too short", "<ProcessResult>3:S:F:0:</ProcessResult>"},
        {"type not a number", "<ProcessResult>x:S:FF1:0:</ProcessResult>"},
        {"length past 32 bits", "<ProcessResult>3:S:FF1:4294967298:</ProcessResult>"},
        {"huge length without data", "<ProcessResult>3:S:FF1:2000000000:</ProcessResult>"},
    };
    for (const auto& c : cases) {
        net::SoapReply reply;
        const std::u16string body(c.body.begin(), c.body.end());
        EXPECT_FALSE(net::ParseSoapReply(body, reply)) << c.name;
    }
}

TEST(SoapWire, ConnectTextTakesEightFields) {
    const auto parsed = net::SoapConnectText::Parse(u"cfg, http://relay/webrelay/x ,u,p,node,6001,-1,-1,0,N");
    EXPECT_EQ(Utf8(parsed.settingsText), "cfg");
    EXPECT_EQ(Utf8(parsed.url), "http://relay/webrelay/x");
    EXPECT_EQ(Utf8(parsed.user), "u");
    EXPECT_EQ(Utf8(parsed.password), "p");
    EXPECT_EQ(Utf8(parsed.node), "node");
    EXPECT_EQ(parsed.port, 6001u);
    EXPECT_EQ(parsed.connectTimeOut, 4);
    EXPECT_EQ(parsed.receiveTimeOut, 4);
}

// ---- The reply queue

TEST(SoapQueue, ReadsFramesAcrossBlocksAndSkipsWhatIsNotOne) {
    const Bytes payload = Pattern(40);
    const Bytes event = tcptest::Frame('C', std::span<const uint8_t>(payload));
    const Bytes main = tcptest::Frame('N', std::span<const uint8_t>(payload));
    Bytes stream = {'x', '@', '@', 'Q'};  // garbage, with a stray '@' before a marker
    stream.insert(stream.end(), event.begin(), event.end());
    stream.insert(stream.end(), main.begin(), main.end());
    SOAPFRAMEQUEUE queue;
    // Blocks of 5 bytes: every field of the frame crosses a block boundary somewhere.
    for (size_t at = 0; at < stream.size(); at += 5)
        ASSERT_TRUE(queue.Append(Bytes(stream.begin() + at, stream.begin() + std::min(at + 5, stream.size()))));
    CNPacketHolder holder;
    const CNDAResult result = net::ReadQueuedFrame(queue, 'N', 0, holder);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_EQ(HolderBytes(holder), payload);
    EXPECT_EQ(holder.GetPosition(), 0u);
    EXPECT_FALSE(queue.HasUnread());

    queue.Clear();
    EXPECT_EQ(queue.BlockCount(), 0u);
    EXPECT_EQ(net::ReadQueuedFrame(queue, 'N', 3, holder).GetText(), u"Failed to receive packet. Code:3");
}

TEST(SoapQueue, RefusesDamagedFramesWithoutReadingPastTheQueue) {
    const Bytes good = tcptest::Frame('N', std::string_view("abcdef"));
    Bytes badCrc = good;
    badCrc.back() ^= 0xFF;
    Bytes badFooter = good;
    badFooter[9 + 6] = '#';
    Bytes tooSmall = {'@', 'Q', 'M', '\n', 'N', 5, 0, 0, 0};
    // The length says 1000 bytes; only the 12 bytes of the frame are there.
    Bytes longer = good;
    longer[5] = 0xE8;
    longer[6] = 0x03;
    Bytes tooLarge = {'@', 'Q', 'M', '\n', 'N', 0xFF, 0xFF, 0xFF, 0x7F};
    const struct {
        const char* name;
        Bytes bytes;
        const char* text;
    } cases[] = {
        {"CRC", badCrc, "Fail to receive : CRC check error. ["},
        {"footer", badFooter, "Fail to receive : footer check is error. ["},
        {"too small", tooSmall, "Fail to receive : Packet size is too small."},
        {"length past the queued bytes", longer, "Failed to receive packet. Code:9"},
        {"too large", tooLarge, "Packet size is too large."},
    };
    for (const auto& c : cases) {
        SOAPFRAMEQUEUE queue;
        ASSERT_TRUE(queue.Append(c.bytes));
        CNPacketHolder holder;
        const CNDAResult result = net::ReadQueuedFrame(queue, 'N', 9, holder);
        EXPECT_TRUE(result.IsFailure()) << c.name;
        EXPECT_EQ(Utf8(result.GetText()).rfind(c.text, 0), 0u) << c.name << ": " << Utf8(result.GetText());
        EXPECT_EQ(holder.GetSize(), 0u) << c.name;
    }
}

// ---- The transport against the relay

TEST(SoapTransport, OpensSendsReceivesAndClosesASession) {
    SoapRelay relay;
    CNDAClientSoap client(nullptr);
    CNDAResult result(1000, u"stale");
    client.Connect(result, relay.ConnectText(), 8, 4242, 0x1234, false);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.IsHttp(), 1);
    EXPECT_EQ(client.GetSessionId(), "S42");
    EXPECT_EQ(client.GetOpenCount(), 1u);

    // A 65-byte frame: 50 bytes of payload, header and footer.
    const Bytes payload = Pattern(50);
    CNPacketHolder request;
    FillRequest(client, request, payload);
    ASSERT_EQ(request.GetSize(), 65u);
    client.Send(result, request);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    CNPacketHolder reply;
    client.Receive(result, reply);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_EQ(HolderBytes(reply), payload);

    client.Disconnect(result);
    EXPECT_TRUE(result.IsSuccess());
    EXPECT_FALSE(client.IsConnected());

    const auto requests = relay.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Opening: the session text as 8-bit characters, named "*", counter 1.
    const std::string open = requests[0].Text();
    ASSERT_EQ(open.rfind("7|1:*:TF1:", 0), 0u) << open;
    const std::string openHex = open.substr(open.find(':', 10) + 1);
    std::string sessionText;
    for (size_t i = 0; i + 1 < openHex.size(); i += 2)
        sessionText.push_back(static_cast<char>(std::stoi(openHex.substr(i, 2), nullptr, 16)));
    std::vector<std::string> fields;
    std::stringstream split(sessionText);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 12u) << sessionText;
    EXPECT_EQ(fields[0], "cfg");
    EXPECT_EQ(fields[1], "4242");
    EXPECT_EQ(fields[2], std::to_string(0x1234));
    EXPECT_EQ(fields[4], "0");  // openings before this one
    EXPECT_EQ(fields[5], "panel-node");
    EXPECT_EQ(fields[6], "6001");
    EXPECT_EQ(fields[7], "4");
    EXPECT_EQ(fields[8], "7");
    EXPECT_EQ(fields[9], "N");
    EXPECT_EQ(fields[10], "8");
    EXPECT_EQ(fields[11], "10");
    // The frame in one POST: name, flags T and F, counter 2, length 65, 130 hex digits.
    const std::string data = requests[1].Text();
    EXPECT_EQ(data, "7|3:S42:TF2:65:" + Hex(HolderBytes(request)));
    EXPECT_EQ(data.size() - data.rfind(':') - 1, 130u);
    // Closing: type 2 named with the session id, no data.
    EXPECT_EQ(requests[2].Text(), "7|2:S42:TF3:0:");

    const RelayRequest& post = requests[1];
    EXPECT_EQ(post.head.rfind("POST /webrelay/relay.asmx HTTP/1.1", 0), 0u);
    EXPECT_EQ(post.Header("Content-Type"), "text/xml; charset=UTF-8");
    EXPECT_EQ(post.Header("SOAPAction"), "http://trellane.local/webrelay/Process");
    EXPECT_EQ(post.Header("Content-Length"), std::to_string(post.body.size()));
    EXPECT_TRUE(post.Header("Authorization").empty());
}

TEST(SoapTransport, LargeFramesGoInChunksAndAnswersComeInParts) {
    SoapRelay relay;
    // The relay answers in parts of 7000 bytes, fetched with type 4 messages.
    relay.SetConfig(R"({"split": 7000})");
    CNDAClientSoap client(nullptr);
    CNDAResult result;
    client.Connect(result, relay.ConnectText(), 8, 1, 2, false);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());

    const struct {
        uint32_t frameSize;
        std::vector<std::pair<std::string, uint32_t>> chunks;  // flags and length of each POST
    } cases[] = {
        {30000, {{"TF", 30000}}},
        {30001, {{"TT", 30000}, {"FF", 1}}},
    };
    for (const auto& c : cases) {
        const size_t before = relay.TextsOfType(3).size();
        const Bytes payload = Pattern(c.frameSize - 15);
        CNPacketHolder request;
        FillRequest(client, request, payload);
        ASSERT_EQ(request.GetSize(), c.frameSize);
        client.Send(result, request);
        ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
        CNPacketHolder reply;
        client.Receive(result, reply);
        ASSERT_TRUE(result.IsSuccess()) << c.frameSize << ": " << Utf8(result.GetText());
        EXPECT_EQ(HolderBytes(reply), payload) << c.frameSize;

        const auto texts = relay.TextsOfType(3);
        ASSERT_EQ(texts.size() - before, c.chunks.size()) << c.frameSize;
        const Bytes frame = HolderBytes(request);
        uint32_t offset = 0;
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            const std::string& text = texts[before + i];
            const auto [flags, length] = c.chunks[i];
            EXPECT_EQ(text.substr(0, 10), "7|3:S42:" + flags) << c.frameSize << " chunk " << i;
            const std::string tail = ":" + std::to_string(length) + ":" +
                                     Hex(Bytes(frame.begin() + offset, frame.begin() + offset + length));
            EXPECT_TRUE(text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
                << c.frameSize << " chunk " << i;
            offset += length;
        }
    }
    // Each answer came in five parts: four continuations each, both flags F, no data.
    const auto more = relay.TextsOfType(4);
    ASSERT_EQ(more.size(), 8u);
    for (const std::string& text : more) {
        EXPECT_EQ(text.substr(0, 10), "7|4:S42:FF") << text;
        EXPECT_EQ(text.substr(text.size() - 3), ":0:") << text;
    }
}

TEST(SoapTransport, RefusedAndBadRepliesFailTheNextReceiveOnly) {
    SoapRelay relay;
    CNDAClientSoap client(nullptr);
    CNDAResult result;
    client.Connect(result, relay.ConnectText(), 8, 1, 2, false);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    // A refused frame never reached the panel server, so its send fails (and may go again over a
    // new session); a bad reply may follow work the server did, so only the receive fails.
    const struct {
        const char* name;
        std::string reply;
        const char16_t* sendText;  // null: the send succeeds
        const char16_t* receiveText;
    } cases[] = {
        {"refused", "7:S42:FF2:0:", u"Failed to send packet. Code:104", u"Failed to receive packet. Code:3"},
        {"length 3 with four digits", "3:S42:FF2:3:0A0B", nullptr, u"Failed to receive packet. Code:2"},
        {"more that brings nothing", "3:S42:FT2:0:", nullptr, u"Failed to receive packet. Code:0"},
    };
    for (const auto& c : cases) {
        relay.AddCannedBody(SoapRelay::Envelope(c.reply));
        CNPacketHolder request;
        FillRequest(client, request, Pattern(10));
        client.Send(result, request);
        if (c.sendText) {
            EXPECT_EQ(result.GetText(), c.sendText) << c.name;
        } else {
            EXPECT_TRUE(result.IsSuccess()) << c.name << ": " << Utf8(result.GetText());
        }
        CNPacketHolder reply;
        client.Receive(result, reply);
        EXPECT_EQ(result.GetText(), c.receiveText) << c.name;
        EXPECT_EQ(reply.GetSize(), 0u) << c.name;
        EXPECT_EQ(client.HasPeerClosed(), c.sendText != nullptr) << c.name;

        // The next good exchange works again.
        FillRequest(client, request, Pattern(12));
        client.Send(result, request);
        ASSERT_TRUE(result.IsSuccess()) << c.name;
        client.Receive(result, reply);
        ASSERT_TRUE(result.IsSuccess()) << c.name << ": " << Utf8(result.GetText());
        EXPECT_EQ(HolderBytes(reply), Pattern(12)) << c.name;
    }
}

TEST(SoapTransport, ARelayThatForgotTheSessionIsFoundClosedAndANewSessionCarriesTheFrame) {
    SoapRelay relay;
    CNDAClientSoap client(nullptr);
    CNDAResult result;
    client.Connect(result, relay.ConnectText(), 8, 1, 2, true);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_FALSE(client.HasPeerClosed());
    // The relay restarts: the old id is refused, the poll thread's next poll finds it so.
    relay.SetConfig(R"({"session": "S43", "strict": true})");
    ASSERT_TRUE(Eventually([&] { return client.HasPeerClosed(); }));

    CNPacketHolder request;
    FillRequest(client, request, Pattern(20));
    client.Send(result, request);
    EXPECT_EQ(result.GetText(), u"Failed to send packet. Code:104");
    client.Disconnect(result);
    client.Connect(result, relay.ConnectText(), 8, 1, 2, true);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_EQ(client.GetSessionId(), "S43");
    EXPECT_FALSE(client.HasPeerClosed());
    client.Send(result, request);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    CNPacketHolder reply;
    client.Receive(result, reply);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_EQ(HolderBytes(reply), Pattern(20));
    client.Disconnect(result);
}

TEST(SoapTransport, AbortEndsASendThatWaitsForTheRelayAndTheSessionsLaterPosts) {
    SoapRelay relay;
    CNDAClientSoap client(nullptr);
    CNDAResult result;
    // No receive limit, and a relay that sits on the frame for 20 s (well within the HTTP limits):
    // only the abort can end the wait before the relay answers.
    std::u16string text = relay.ConnectText();
    text.replace(text.rfind(u",4,7,"), 5, u",4,0,");
    client.Connect(result, text, 8, 1, 2, false);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    relay.SetConfig(R"({"hang": 20})");

    CNPacketHolder request;
    FillRequest(client, request, Pattern(20));
    CNDAResult sent;
    std::thread sender([&] { client.Send(sent, request); });
    ASSERT_TRUE(Eventually([&] { return relay.TextsOfType(3).size() == 1; }));
    client.Abort();
    sender.join();
    EXPECT_FALSE(relay.AnsweredAHungFrame()) << "the send waited for the relay";
    // The frame reached the relay, so only the receive fails; nothing more goes to the relay.
    EXPECT_TRUE(sent.IsSuccess()) << Utf8(sent.GetText());
    CNPacketHolder reply;
    client.Receive(result, reply);
    EXPECT_TRUE(result.IsFailure());
    client.Send(result, request);
    EXPECT_TRUE(result.IsFailure());
    client.Disconnect(result);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(relay.Requests().size(), 2u);  // the opening and the one frame: no close message
}

// The session ids that the frames of the relay's requests went to, in order.
std::vector<std::string> FrameSessions(const SoapRelay& relay) {
    std::vector<std::string> sessions;
    for (const std::string& text : relay.TextsOfType(3)) {
        const size_t at = text.find("|3:") + 3;
        sessions.push_back(text.substr(at, text.find(':', at) - at));
    }
    return sessions;
}

TEST(SoapTransport, AStubReconnectsOnceAfterTheRelayRestartsAndNeverSendsARequestTwice) {
    SoapRelay relay;
    SERVERLIST nodes;
    nodes.entries.push_back(SERVERLIST::ENTRY{platform::String(u"panel-node"), 6001});
    SERVERLIST http;
    http.entries.push_back(SERVERLIST::ENTRY{platform::String::FromUtf8(relay.Url()), 0});
    CONNECTSETTINGS settings;
    settings.communicationType = CONNECTSETTINGS::kTypeHttp;
    settings.timeOut = 4;
    settings.connectTimeOut = 4;
    settings.nodes = &nodes;
    settings.httpServers = &http;

    // The relay echoes each frame, so a request whose first argument is not zero reads back as
    // accepted.
    stubtest::ReportStub stub;
    ASSERT_TRUE(stub.Start(1, u"Daily", &settings)) << Utf8(stub.GetLastError());
    ASSERT_EQ(stub.GetClient()->IsHttp(), 1);
    ASSERT_TRUE(stub.DoThing(7)) << Utf8(stub.GetLastError());

    // The relay restarts with a new id and refuses the old one: the refused request reached no
    // server, so it goes once more over a new session.
    relay.SetConfig(R"({"session": "S43", "strict": true})");
    EXPECT_TRUE(stub.DoThing(8)) << Utf8(stub.GetLastError());
    EXPECT_EQ(FrameSessions(relay), (std::vector<std::string>{"S42", "S42", "S42", "S43", "S43"}));
    EXPECT_EQ(relay.TextsOfType(1).size(), 2u);

    // A damaged answer may follow work the server did: the call fails and nothing goes again.
    relay.AddCannedBody(SoapRelay::Envelope("3:S43:FF9:3:0A0B"));
    EXPECT_FALSE(stub.DoThing(9));
    EXPECT_EQ(Utf8(stub.GetLastError()), "Failed to receive packet. Code:2");
    EXPECT_EQ(FrameSessions(relay).size(), 6u);
    EXPECT_EQ(relay.TextsOfType(1).size(), 2u);
}

TEST(SoapTransport, ConnectFailures) {
    {
        // Nothing listens.
        CNDAClientSoap client(nullptr);
        CNDAResult result;
        const std::string text = "," + std::string("http://127.0.0.1:") + std::to_string(tcptest::ClosedPort()) +
                                 "/webrelay/x,,,n,1,2,2,0,N";
        client.Connect(result, std::u16string(text.begin(), text.end()), 8, 1, 2, false);
        EXPECT_EQ(result.GetText(), u"Fail to connect.");
        EXPECT_FALSE(client.IsConnected());
        // Sending on a closed transport fails plainly.
        CNPacketHolder request;
        FillRequest(client, request, Pattern(4));
        client.Send(result, request);
        EXPECT_EQ(Utf8(result.GetText()).rfind("Failed to send packet. Code:", 0), 0u);
    }
    const struct {
        const char* name;
        std::string config;
        std::string cannedBody;
    } cases[] = {
        {"no session id", R"({"session": ""})", ""},
        {"a session id that cannot travel", R"({"session": "a:b"})", ""},
        {"a refused opening", "{}", SoapRelay::Envelope("7:*:TF1:0:")},
        {"not a relay answer", "{}", "<html>gateway error</html>"},
    };
    for (const auto& c : cases) {
        SoapRelay relay;
        relay.SetConfig(c.config);
        if (!c.cannedBody.empty()) relay.AddCannedBody(c.cannedBody);
        CNDAClientSoap client(nullptr);
        CNDAResult result;
        client.Connect(result, relay.ConnectText(), 8, 1, 2, false);
        EXPECT_EQ(result.GetText(), u"Fail to connect.") << c.name;
        EXPECT_FALSE(client.IsConnected()) << c.name;
    }
}

TEST(SoapTransport, CertificatesAreVerified) {
    SoapRelay relay(SoapRelay::Scheme::Https);
    CNDAClientSoap client(nullptr);
    CNDAResult result;
    client.Connect(result, relay.ConnectText(), 8, 1, 2, false);
    EXPECT_EQ(result.GetText(), u"Fail to connect.");
    EXPECT_FALSE(client.IsConnected());
}

TEST(SoapTransport, SendsCredentialsWhenGiven) {
    SoapRelay relay;
    relay.SetConfig(R"({"auth": "relay-user:relay-secret"})");
    {
        CNDAClientSoap client(nullptr);
        CNDAResult result;
        client.Connect(result, relay.ConnectText(), 8, 1, 2, false);
        EXPECT_EQ(result.GetText(), u"Fail to connect.");
    }
    CNDAClientSoap client(nullptr);
    CNDAResult result;
    client.Connect(result, relay.ConnectText("relay-user", "relay-secret"), 8, 1, 2, false);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    CNPacketHolder request;
    FillRequest(client, request, Pattern(8));
    client.Send(result, request);
    CNPacketHolder reply;
    client.Receive(result, reply);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_EQ(HolderBytes(reply), Pattern(8));
}

TEST(SoapTransport, PollThreadDeliversPushedEventFrames) {
    SoapRelay relay;
    relay.SetConfig(R"({"marker": "return"})");
    Recorder recorder;
    CNDAClient* client = nullptr;
    ASSERT_TRUE(CreateDAClient(client, &recorder, 1));
    ASSERT_EQ(client->IsHttp(), 1);
    // A main frame in front is skipped; the two event frames arrive in order.
    Bytes pushed = tcptest::Frame('N', std::string_view("skip"));
    for (const char* text : {"first", "second"}) {
        const Bytes frame = tcptest::Frame('C', std::string_view(text));
        pushed.insert(pushed.end(), frame.begin(), frame.end());
    }
    relay.Push(pushed);
    CNDAResult result;
    client->Connect(result, relay.ConnectText(), 8, 1, 2, true);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    ASSERT_TRUE(recorder.WaitPackets(2));
    const auto packets = recorder.Packets();
    EXPECT_EQ(packets[0], (Bytes{'f', 'i', 'r', 's', 't'}));
    EXPECT_EQ(packets[1], (Bytes{'s', 'e', 'c', 'o', 'n', 'd'}));
    // The session text asked for events.
    const std::string open = relay.TextsOfType(1).at(0);
    EXPECT_NE(open.find(Hex(Bytes{',', 'Y', ','})), std::string::npos);
    EXPECT_FALSE(relay.TextsOfType(5).empty());
    EXPECT_EQ(relay.TextsOfType(5).front().substr(0, 10), "7|5:S42:TF");

    client->Disconnect(result);
    EXPECT_TRUE(result.IsSuccess());
    EXPECT_FALSE(client->IsConnected());
    ASSERT_EQ(relay.TextsOfType(2).size(), 1u);
    EXPECT_EQ(relay.TextsOfType(2)[0].substr(0, 8), "7|2:S42:");
    client->Delete();
}

TEST(SoapTransport, DisconnectFromTheCallbackDoesNotWaitForItself) {
    SoapRelay relay;
    Recorder recorder;
    CNDAClientSoap client(&recorder);
    std::atomic<bool> disconnected{false};
    recorder.onPacket = [&] {
        CNDAResult inner;
        client.Disconnect(inner);
        disconnected = true;
    };
    relay.Push(tcptest::Frame('C', std::string_view("bye")));
    CNDAResult result;
    client.Connect(result, relay.ConnectText(), 8, 1, 2, true);
    ASSERT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    ASSERT_TRUE(recorder.WaitPackets(1));
    for (int i = 0; i < 3000 && !disconnected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(disconnected.load());
    EXPECT_FALSE(client.IsConnected());
    // A new session opens afterwards, with the open counter moved on.
    client.Connect(result, relay.ConnectText(), 8, 1, 2, false);
    EXPECT_TRUE(result.IsSuccess()) << Utf8(result.GetText());
    EXPECT_EQ(client.GetOpenCount(), 2u);
}

}  // namespace
