// The standard stub against loopback panel-server peers over TCP: starting with "Connect" or
// "Connect2", a request and its reply, refusals by the server, and the one reconnect: a request
// goes again only when it never reached the server, with or without fail-over.
#include <gtest/gtest.h>
#include <unistd.h>

#include "net/connect_settings.h"
#include "net/da_packet_creator.h"
#include "net/standard_stub.h"
#include "report_stub.h"
#include "tcp_test_support.h"

namespace {

using stubtest::ReportStub;
using tcptest::Bytes;
using tcptest::PanelServerPeer;

std::string Utf8(const platform::String& text) { return text.ToUtf8(); }

void AppendText(Bytes& out, std::u16string_view text) {
    for (const char16_t c : text) {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
}

// The function name of a request payload; empty for a payload too short for it.
std::u16string NameOf(const Bytes& payload) {
    if (payload.size() < 5) return {};
    const size_t length = payload[3] | (payload[4] << 8);
    if (payload.size() < 5 + length) return {};
    std::u16string name;
    for (size_t i = 0; i < length; i += 2)
        name.push_back(static_cast<char16_t>(payload[5 + i] | (payload[6 + i] << 8)));
    return name;
}

// The bytes behind the request header.
Bytes ArgumentsOf(const Bytes& payload) {
    const size_t start = 5 + (payload[3] | (payload[4] << 8)) + 2;
    return Bytes(payload.begin() + static_cast<std::ptrdiff_t>(start), payload.end());
}

// A raw reply frame to the request: its id and name, the error code, then the success flag and,
// for a refusal, the server's text.
PanelServerPeer::Reply Answer(const Bytes& request, bool success, std::u16string_view text = u"",
                              uint16_t errorCode = 0) {
    Bytes payload = {request.at(0), static_cast<uint8_t>(errorCode), static_cast<uint8_t>(errorCode >> 8)};
    const std::u16string name = NameOf(request);
    const uint16_t length = static_cast<uint16_t>(name.size() * 2);
    payload.push_back(static_cast<uint8_t>(length));
    payload.push_back(static_cast<uint8_t>(length >> 8));
    AppendText(payload, name);
    tcptest::AppendU32(payload, success ? 1 : 0);
    if (!success) AppendText(payload, text);
    return {tcptest::Frame('N', std::span<const uint8_t>(payload))};
}

// What a peer does with each request: accept, refuse with a text, refuse in the header, or
// close the connection without answering.
enum class Act { Accept, Refuse, HeaderError, Close, BadCrc };

void Script(PanelServerPeer& peer, Act onConnect, Act onRequest) {
    peer.SetHandler([onConnect, onRequest](const Bytes& payload) {
        const std::u16string name = NameOf(payload);
        const Act act = name == u"Connect" || name == u"Connect2" ? onConnect : onRequest;
        switch (act) {
            case Act::Accept:
                return Answer(payload, true);
            case Act::Refuse:
                return Answer(payload, false, name == u"DoThing" ? u"no such report" : u"busy");
            case Act::HeaderError:
                return Answer(payload, true, u"", 5);
            case Act::BadCrc: {
                PanelServerPeer::Reply reply = Answer(payload, true);
                reply.bytes.back() ^= 0xFF;
                return reply;
            }
            case Act::Close:
                break;
        }
        return PanelServerPeer::Reply{{}, true};
    });
}

// The project's block (the root) and a service object's block with servers of its own, both
// on loopback peers, with the object's list failing over when asked.
class Servers {
public:
    Servers(uint16_t firstPort, uint16_t secondPort, bool failOver) {
        for (SERVERSETTINGS* block : {&m_root, &m_own}) {
            block->communicationType = 1;
            block->timeOut = 4;
            block->connectTimeOut = 4;
            block->nodes.entries[0] = {u"127.0.0.1", firstPort};
            block->nodes.entries[1] = {u"127.0.0.1", secondPort};
            block->nodes.failOver = failOver ? 1 : 0;
        }
        net::ResolveServerSettings(m_root, nullptr, m_rootSettings);
        net::ResolveServerSettings(m_own, &m_root, m_ownSettings);
    }
    // Resolved as the project's own settings: inherited.
    CONNECTSETTINGS* Project() { return &m_rootSettings; }
    // Resolved for an object with its own nodes: not inherited.
    CONNECTSETTINGS* Own() { return &m_ownSettings; }
    SERVERLIST& OwnList() { return m_own.nodes; }

private:
    SERVERSETTINGS m_root;
    SERVERSETTINGS m_own;
    CONNECTSETTINGS m_rootSettings;
    CONNECTSETTINGS m_ownSettings;
};

std::vector<std::u16string> NamesOf(const std::vector<Bytes>& frames) {
    std::vector<std::u16string> names;
    for (const Bytes& frame : frames) names.push_back(NameOf(tcptest::PayloadOf(frame)));
    return names;
}

TEST(StandardStub, NotStartedFailsWithoutSending) {
    PanelServerPeer peer;
    ReportStub stub;
    EXPECT_EQ(stub.GetState(), 0u);
    EXPECT_FALSE(stub.DoThing(1));
    EXPECT_EQ(stub.GetLastError(), u"Not connected.");
    EXPECT_EQ(stub.GetClient(), nullptr);
    EXPECT_TRUE(peer.ClientInfos().empty());
}

TEST(StandardStub, StartSendsConnectNamingTheService) {
    const struct {
        const char* name;
        bool own;
        const char16_t* function;
    } cases[] = {{"project's servers", false, u"Connect"}, {"own servers", true, u"Connect2"}};
    for (const auto& c : cases) {
        PanelServerPeer peer;
        Script(peer, Act::Accept, Act::Accept);
        Servers servers(peer.Port(), peer.Port(), false);
        ReportStub stub;
        ASSERT_TRUE(stub.Start(0x77, u"DailyReport", c.own ? servers.Own() : servers.Project()))
            << c.name << ": " << Utf8(stub.GetLastError());
        EXPECT_EQ(stub.GetState(), 2u);
        ASSERT_NE(stub.GetClient(), nullptr);
        EXPECT_EQ(stub.GetClient()->IsHttp(), 0);

        const auto infos = peer.ClientInfos();
        ASSERT_EQ(infos.size(), 1u) << c.name;
        EXPECT_EQ(infos[0][11], 8) << c.name;
        EXPECT_EQ(tcptest::ReadU32(infos[0].data() + 12), static_cast<uint32_t>(getpid())) << c.name;
        EXPECT_EQ(tcptest::ReadU32(infos[0].data() + 16), 0x77u) << c.name;
        EXPECT_EQ(tcptest::ReadU32(infos[0].data() + 20), 0u) << c.name;  // no event connection

        const auto frames = peer.MainFrames();
        ASSERT_EQ(frames.size(), 1u) << c.name;
        const Bytes payload = tcptest::PayloadOf(frames[0]);
        EXPECT_EQ(NameOf(payload), c.function) << c.name;
        Bytes service;
        AppendText(service, u"DailyReport");
        EXPECT_EQ(ArgumentsOf(payload), service) << c.name;  // the bare text, no length in front

        EXPECT_TRUE(stub.Stop());
        EXPECT_EQ(stub.GetState(), 0u);
        EXPECT_TRUE(peer.WaitClosedConnections(1));
        EXPECT_FALSE(stub.DoThing(1));
        EXPECT_EQ(stub.GetLastError(), u"Not connected.");
    }
}

TEST(StandardStub, RequestsAndTheirReplies) {
    const struct {
        const char* name;
        Act act;
        bool ok;
        const char16_t* error;
        size_t connectionsAfterNext;  // CLIENTINFOs once a further request went out
    } cases[] = {
        {"accepted", Act::Accept, true, u"", 1},
        {"refused keeps the connection", Act::Refuse, false, u"Error from server. : no such report", 1},
        {"header error drops it", Act::HeaderError, false, u"Error from server. Code:5", 2},
    };
    for (const auto& c : cases) {
        PanelServerPeer peer;
        Script(peer, Act::Accept, c.act);
        Servers servers(peer.Port(), peer.Port(), false);
        ReportStub stub;
        ASSERT_TRUE(stub.Start(1, u"DailyReport", servers.Project())) << c.name;
        EXPECT_EQ(stub.DoThing(0xABCD), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(stub.GetLastError(), c.error) << c.name;
        }
        const auto frames = peer.MainFrames();
        ASSERT_EQ(frames.size(), 2u) << c.name;
        const Bytes payload = tcptest::PayloadOf(frames[1]);
        EXPECT_EQ(NameOf(payload), u"DoThing") << c.name;
        EXPECT_EQ(ArgumentsOf(payload), (Bytes{0xCD, 0xAB, 0, 0})) << c.name;

        Script(peer, Act::Accept, Act::Accept);
        EXPECT_TRUE(stub.DoThing(2)) << c.name << ": " << Utf8(stub.GetLastError());
        EXPECT_EQ(peer.ClientInfos().size(), c.connectionsAfterNext) << c.name;
    }
}

TEST(StandardStub, ServerRefusesTheConnect) {
    PanelServerPeer peer;
    Script(peer, Act::Refuse, Act::Accept);
    Servers servers(peer.Port(), peer.Port(), false);
    ReportStub stub;
    EXPECT_FALSE(stub.Start(1, u"DailyReport", servers.Own()));
    EXPECT_EQ(stub.GetLastError(), u"Error from server. : busy");
    // Still started; the refusal did not move the list, and the next request connects again.
    EXPECT_EQ(stub.GetState(), 2u);
    EXPECT_EQ(servers.OwnList().currentIndex, 0u);
    EXPECT_FALSE(stub.DoThing(1));
    EXPECT_EQ(stub.GetLastError(), u"Error from server. : busy");
    Script(peer, Act::Accept, Act::Accept);
    EXPECT_TRUE(stub.DoThing(1)) << Utf8(stub.GetLastError());
    EXPECT_EQ(peer.ClientInfos().size(), 3u);
}

TEST(StandardStub, ARequestGoesAgainOnlyWhenItNeverReachedTheServer) {
    enum class Fault { ClosedBeforeTheRequest, ClosedWithoutAnswer, DamagedReply };
    const struct {
        const char* name;
        Fault fault;
        bool ok;
        const char* error;  // the start of the last error when not ok
    } cases[] = {
        {"closed by the server before the request", Fault::ClosedBeforeTheRequest, true, ""},
        {"closed after the request", Fault::ClosedWithoutAnswer, false, "Failed to receive packet. Code:"},
        {"answered with a bad CRC", Fault::DamagedReply, false, ""},
    };
    for (const auto& c : cases) {
        for (const bool failOver : {false, true}) {
            const std::string label = std::string(c.name) + (failOver ? ", fail-over" : ", one server");
            PanelServerPeer first;
            PanelServerPeer second;
            Script(first, Act::Accept,
                   c.fault == Fault::ClosedWithoutAnswer ? Act::Close
                   : c.fault == Fault::DamagedReply      ? Act::BadCrc
                                                         : Act::Accept);
            Script(second, Act::Accept, Act::Accept);
            Servers servers(first.Port(), second.Port(), failOver);
            ReportStub stub;
            ASSERT_TRUE(stub.Start(1, u"Schedule", servers.Own())) << label << ": " << Utf8(stub.GetLastError());
            if (c.fault == Fault::ClosedBeforeTheRequest) {
                first.CloseAllConnections();
                ASSERT_TRUE(first.WaitClosedConnections(1)) << label;
            }
            EXPECT_EQ(stub.DoThing(7), c.ok) << label << ": " << Utf8(stub.GetLastError());
            if (!c.ok) {
                EXPECT_EQ(Utf8(stub.GetLastError()).rfind(c.error, 0), 0u)
                    << label << ": " << Utf8(stub.GetLastError());
                EXPECT_FALSE(stub.GetLastError().IsEmpty()) << label;
            }
            std::vector<std::u16string> expectedFirst = {u"Connect2"};
            std::vector<std::u16string> expectedSecond;
            if (c.fault != Fault::ClosedBeforeTheRequest) {
                expectedFirst.push_back(u"DoThing");  // sent once, never again
            } else if (failOver) {
                expectedSecond = {u"Connect2", u"DoThing"};  // reconnected to the next server
            } else {
                expectedFirst.insert(expectedFirst.end(), {u"Connect2", u"DoThing"});  // the same server again
            }
            EXPECT_EQ(NamesOf(first.MainFrames()), expectedFirst) << label;
            EXPECT_EQ(NamesOf(second.MainFrames()), expectedSecond) << label;
            // A failed request drops the link; with fail-over the next one goes to the next server.
            const bool moved = failOver;
            EXPECT_EQ(servers.OwnList().currentIndex, moved ? 1u : 0u) << label;
            Script(first, Act::Accept, Act::Accept);
            EXPECT_TRUE(stub.DoThing(8)) << label << ": " << Utf8(stub.GetLastError());
        }
    }
}

TEST(StandardStub, StartTriesTheNextServerOnlyWithFailOver) {
    for (const bool failOver : {false, true}) {
        PanelServerPeer first;
        PanelServerPeer second;
        first.SetMainAnswer(PanelServerPeer::Answer::Refuse);
        Script(second, Act::Accept, Act::Accept);
        Servers servers(first.Port(), second.Port(), failOver);
        ReportStub stub;
        EXPECT_EQ(stub.Start(1, u"Demand", servers.Own()), failOver) << Utf8(stub.GetLastError());
        if (!failOver) {
            EXPECT_EQ(stub.GetLastError(), u"Fail to connect. Error from server.");
        }
        EXPECT_EQ(second.MainFrames().size(), failOver ? 1u : 0u);
        EXPECT_EQ(stub.GetState(), 2u);
    }
}

TEST(StandardStub, HttpSettingsTakeTheSoapTransport) {
    SERVERSETTINGS block;
    block.communicationType = 2;
    block.connectTimeOut = 2;
    block.timeOut = 2;
    const std::string url = "http://127.0.0.1:" + std::to_string(tcptest::ClosedPort()) + "/webrelay/x";
    block.httpServers.entries[0].name = platform::String::FromUtf8(url);
    CONNECTSETTINGS settings;
    net::ResolveServerSettings(block, nullptr, settings);
    ReportStub stub;
    EXPECT_FALSE(stub.Start(1, u"FileTransfer", &settings));
    ASSERT_NE(stub.GetClient(), nullptr);
    EXPECT_EQ(stub.GetClient()->IsHttp(), 1);
    EXPECT_EQ(stub.GetLastError(), u"Fail to connect.");
}

TEST(StandardStub, ProjectServersNeverMove) {
    PanelServerPeer first;
    PanelServerPeer second;
    Script(first, Act::Accept, Act::Close);
    Script(second, Act::Accept, Act::Accept);
    Servers servers(first.Port(), second.Port(), true);
    ReportStub stub;
    ASSERT_TRUE(stub.Start(1, u"Schedule", servers.Project()));
    // Fail-over reconnects, but to the project's current server, which stays where it is.
    EXPECT_FALSE(stub.DoThing(7));
    EXPECT_EQ(servers.Project()->nodes->currentIndex, 0u);
    EXPECT_TRUE(second.ClientInfos().empty());
}

}  // namespace
