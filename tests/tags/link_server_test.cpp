// The link tag server against a panel-server peer on loopback: the paired connection, linking
// with client handles, values by "Update" reaching subscribers only at the dispatch, read and
// write on the wire, refusals and damaged replies, the server going away, suspension, stop, and
// the key rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/file_system.h"
#include "tags/link_tag_server.h"
#include "tags/link_test_support.h"
#include "tags/tag.h"
#include "tags/tags_test_support.h"

namespace {

using linktest::Bytes;
using linktest::Concat;
using linktest::Eventually;
using linktest::LinkPeer;
using linktest::NumberWire;
using linktest::PutU32;
using linktest::PutU64;
using linktest::PutU8;
using tags_test::Recorder;

Bytes U32(uint32_t v) {
    Bytes out;
    PutU32(out, v);
    return out;
}
Bytes U64(uint64_t v) {
    Bytes out;
    PutU64(out, v);
    return out;
}
Bytes Text(std::u16string_view text) {
    Bytes out;
    linktest::PutText(out, text);
    return out;
}

// A peer and a link server started on it; subscriptions undone before the server stops.
struct Rig {
    explicit Rig(std::u16string_view nodePrefix = u"", char16_t prefixChar = 0, uint32_t pollInterval = 50) {
        peer.SetTag(u"A", NumberWire(1.5));
        peer.SetTag(u"B", NumberWire(2.0));
        link.Start(7, false, nodePrefix, prefixChar, pollInterval, &peer.settings);
    }
    ~Rig() {
        for (auto& [tag, subscriber] : subscriptions) link.Unsubscribe(tag, subscriber);
        link.Stop();
    }
    CNPLinkTag* Get(std::u16string_view name, Recorder* subscriber, uint32_t mode = 1) {
        CNPTag* tag = link.GetTag(name, mode, subscriber);
        subscriptions.emplace_back(tag, subscriber);
        return static_cast<CNPLinkTag*>(tag);
    }
    // Dispatches on this thread until check holds (generous deadline).
    bool DispatchUntil(const std::function<bool()>& check) {
        return Eventually([&] {
            link.DispatchChanges();
            return check();
        });
    }
    static double NumberOf(CNPLinkTag* tag) {
        CNValue* value = tag->GetValue();
        const double number = value->GetNumber(0);
        value->Release();
        return number;
    }
    static uint8_t QualityOf(CNPLinkTag* tag) {
        CNValue* value = tag->GetValue();
        const uint8_t quality = value->GetQuality();
        value->Release();
        return quality;
    }

    LinkPeer peer;
    CNPTagServerLink link;
    std::vector<std::pair<CNPTag*, Recorder*>> subscriptions;
};

bool Delivered(Recorder& r, const std::string& name, uint8_t quality) {
    for (const Recorder::Delivery& d : r.deliveries) {
        if (d.name == name && d.quality == quality) return true;
    }
    return false;
}

TEST(LinkServer, TheHandshakePairsBothTransportsAndLinksByClientHandle) {
    Rig rig;
    Recorder r;
    CNPLinkTag* a = rig.Get(u"A", &r);
    rig.link.DispatchChanges();  // connects and links, on this thread

    const std::vector<Bytes> infos = rig.peer.ClientInfos();
    ASSERT_EQ(infos.size(), 2u);
    for (const Bytes& info : infos) {
        ASSERT_EQ(info.size(), 32u);
        EXPECT_EQ(info[11], 1);                                                   // client kind
        EXPECT_EQ(tcptest::ReadU32(info.data() + 12), platform::GetProcessId());  // A
        EXPECT_EQ(tcptest::ReadU32(info.data() + 16), 7u);                        // B: the instance
        EXPECT_EQ(tcptest::ReadU32(info.data() + 20), 0u);                        // no event connection
    }
    const std::vector<linktest::Request> requests = rig.peer.Requests();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[0].name, u"Connect");
    EXPECT_EQ(requests[0].args, U32(1));
    EXPECT_EQ(requests[1].name, u"Connect");
    EXPECT_EQ(requests[1].args, Concat({U32(2), U64(LinkPeer::kPairingBase)}));
    EXPECT_NE(requests[1].connection, requests[0].connection);
    // The poll thread may start on the other connection before the link goes out on this one.
    const auto link = std::find_if(requests.begin() + 2, requests.end(),
                                   [](const linktest::Request& r) { return r.name != u"Update"; });
    ASSERT_NE(link, requests.end());
    EXPECT_EQ(link->name, u"Link");
    EXPECT_EQ(link->connection, requests[0].connection);
    EXPECT_EQ(link->args,
              Concat({U32(1), U32(1), U64(CNPTagServerLink::ClientHandleOf(a)), Text(u"A"), U32(0), U32(0)}));
    EXPECT_TRUE(a->IsLinked());
    EXPECT_EQ(a->GetServerHandle(), rig.peer.HandleOf(u"A"));

    // Polls go on the other connection.
    ASSERT_TRUE(Eventually([&] { return rig.peer.Count(u"Update") > 0; }));
    EXPECT_EQ(rig.peer.Requests(u"Update").front().connection, requests[1].connection);
    EXPECT_TRUE(rig.peer.Requests(u"Update").front().args.empty());
}

TEST(LinkServer, PolledValuesWaitInTheTagUntilTheNextDispatchOnTheCallersThread) {
    Rig rig;
    Recorder r;
    std::vector<std::thread::id> threads;
    r.onDelivery = [&] { threads.push_back(std::this_thread::get_id()); };
    CNPLinkTag* a = rig.Get(u"A", &r);
    CNPLinkTag* b = rig.Get(u"B", &r);
    rig.link.DispatchChanges();

    ASSERT_TRUE(Eventually([&] { return Rig::NumberOf(a) == 1.5 && Rig::NumberOf(b) == 2.0; }));
    EXPECT_TRUE(r.deliveries.empty());  // stored by the poll thread, not delivered
    ASSERT_TRUE(rig.DispatchUntil([&] { return r.deliveries.size() >= 2; }));
    EXPECT_EQ(r.Take(), (std::vector<std::string>{"A=1.5*", "B=2*"}));

    // A quality alone keeps the elements.
    rig.peer.SendQuality(u"A", 0);
    ASSERT_TRUE(rig.DispatchUntil([&] { return !r.deliveries.empty(); }));
    ASSERT_EQ(r.deliveries.size(), 1u);
    EXPECT_EQ(r.deliveries[0].quality, 0);
    EXPECT_EQ(r.deliveries[0].number, 1.5);
    r.deliveries.clear();

    // An unknown handle is read past, a kind without payload is followed by the next entry.
    const uint64_t handleA = CNPTagServerLink::ClientHandleOf(a);
    const uint64_t handleB = CNPTagServerLink::ClientHandleOf(b);
    bool sent = false;
    rig.peer.SetScript([&](const linktest::Request& request) -> std::optional<LinkPeer::Answer> {
        if (request.name != u"Update" || sent) return std::nullopt;
        sent = true;
        Bytes body = Concat({U32(1), U32(3), U64(handleA ^ 0x5A5A0000), Bytes{0}, NumberWire(7.0)});
        body = Concat({body, U64(handleA), Bytes{2}, U64(handleB), Bytes{0}, NumberWire(9.0)});
        return LinkPeer::Answer{body};
    });
    ASSERT_TRUE(rig.DispatchUntil([&] { return !r.deliveries.empty(); }));
    EXPECT_EQ(r.Take(), std::vector<std::string>{"B=9*"});
    EXPECT_EQ(Rig::NumberOf(a), 1.5);

    for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(LinkServer, ReadAndWriteGoOutByteExactWithTheServerHandles) {
    Rig rig;
    Recorder r, nobody;
    CNPLinkTag* a = rig.Get(u"A", &r);
    CNPLinkTag* unknown = rig.Get(u"Unknown", &nobody);
    rig.link.DispatchChanges();
    const uint64_t handle = rig.peer.HandleOf(u"A");
    ASSERT_NE(handle, 0u);

    int32_t status = 0;
    CNValue* value = rig.link.ReadValue(a, 2, &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(value->GetNumber(0), 1.5);
    value->Release();
    EXPECT_EQ(rig.peer.Requests(u"Read").back().args, Concat({Bytes{2}, U32(1), U64(handle)}));

    CNValue written(2.5);
    written.SetQuality(CNValue::kQualityGood);
    EXPECT_TRUE(rig.link.WriteValue(a, written));
    EXPECT_EQ(rig.peer.Requests(u"Write").back().args, Concat({U32(1), U64(handle), NumberWire(2.5, 1)}));
    EXPECT_EQ(Rig::NumberOf(a), 2.5);  // the value the server answered with

    // An unlinked tag fails and, alone, sends nothing; beside a linked one it is left out.
    EXPECT_FALSE(rig.link.WriteValue(unknown, written));
    EXPECT_FALSE(rig.link.ReadTags({unknown}, 1));
    EXPECT_EQ(rig.peer.Count(u"Write"), 1u);
    EXPECT_EQ(rig.peer.Count(u"Read"), 1u);
    EXPECT_FALSE(rig.link.ReadTags({unknown, a}, 1));
    EXPECT_EQ(rig.peer.Requests(u"Read").back().args, Concat({Bytes{1}, U32(1), U64(handle)}));

    // RefreshTags reads every linked tag in use with its flag.
    EXPECT_TRUE(rig.link.RefreshTags(2));
    EXPECT_EQ(rig.peer.Requests(u"Read").back().args, Concat({Bytes{2}, U32(1), U64(handle)}));
}

TEST(LinkServer, AServerHandleOfZeroMakesATagNotLinkableUntilTheNextConnection) {
    Rig rig;
    Recorder r;
    CNPLinkTag* later = rig.Get(u"Later", &r);
    rig.link.DispatchChanges();
    EXPECT_FALSE(later->IsLinkable());
    EXPECT_FALSE(later->IsLinked());

    rig.peer.SetTag(u"Later", NumberWire(4.0));
    const size_t links = rig.peer.Count(u"Link");
    for (int i = 0; i < 5; ++i) rig.link.DispatchChanges();
    EXPECT_EQ(rig.peer.Count(u"Link"), links);  // not asked again
    EXPECT_TRUE(r.deliveries.empty());

    rig.peer.CloseAll();
    ASSERT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "Later", 1); }));
    const std::vector<linktest::Request> relinks = rig.peer.Requests(u"Link");
    EXPECT_EQ(relinks.back().args,
              Concat({U32(1), U32(1), U64(CNPTagServerLink::ClientHandleOf(later)), Text(u"Later"), U32(0), U32(0)}));
}

TEST(LinkServer, RefusalsAndDamagedRepliesSetTheirTextsAndDisconnect) {
    enum class Action { Read, Write, Link };
    struct Case {
        const char* label;
        std::u16string request;
        Bytes body;
        Action action;
        const char16_t* error;
    };
    const Bytes whole = NumberWire(1.0);
    const Bytes truncatedValue(whole.begin(), whole.begin() + 5);
    const std::vector<Case> cases = {
        {"write refused", u"Write", linktest::Refusal(u"locked"), Action::Write,
         u"Fail to write. Error from server. : locked"},
        {"write reply cut", u"Write", Concat({U32(1), Bytes{0}, truncatedValue}), Action::Write,
         u"Fail to write. Msg:Receive invalid packet."},
        {"read refused", u"Read", linktest::Refusal(u"nope"), Action::Read, u"Error from server. : nope"},
        {"read reply without entry", u"Read", U32(1), Action::Read, u"Receive invalid packet."},
        {"link refused", u"Link", linktest::Refusal(u"no links"), Action::Link, u"Error from server. : no links"},
        {"link reply without handle", u"Link", U32(1), Action::Link, u"Receive invalid packet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Recorder r, other;
        Rig rig;
        CNPLinkTag* a = rig.Get(u"A", &r);
        ASSERT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 1); }));
        rig.peer.SetScript([&](const linktest::Request& request) -> std::optional<LinkPeer::Answer> {
            if (request.name != c.request) return std::nullopt;
            return LinkPeer::Answer{c.body};
        });
        bool result = true;
        if (c.action == Action::Read) result = rig.link.ReadTags({a}, 1);
        if (c.action == Action::Write) result = rig.link.WriteValue(a, CNValue(3.0));
        if (c.action == Action::Link) {
            rig.Get(u"B", &other);
            result = rig.link.RefreshTags(1);  // links first
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(rig.link.GetLastError(), platform::String(c.error));
        EXPECT_FALSE(a->IsLinked());
        EXPECT_TRUE(Eventually([&] { return rig.peer.OpenConnections() == 0; }));

        // Bad at the next dispatch; relinked when the server answers again.
        rig.peer.SetScript(nullptr);
        r.deliveries.clear();
        rig.link.DispatchChanges();
        EXPECT_TRUE(Delivered(r, "A", 0));
        EXPECT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 1); }));
    }
}

TEST(LinkServer, TheServerGoingAwayMarksEveryTagBadAndTheNextDispatchRelinks) {
    enum class Loss { Closed, DamagedPoll };
    for (Loss loss : {Loss::Closed, Loss::DamagedPoll}) {
        SCOPED_TRACE(loss == Loss::Closed ? "closed" : "damaged poll");
        Rig rig;
        Recorder r;
        CNPLinkTag* a = rig.Get(u"A", &r);
        CNPLinkTag* b = rig.Get(u"B", &r);
        ASSERT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 1) && Delivered(r, "B", 1); }));
        r.deliveries.clear();

        if (loss == Loss::Closed) {
            rig.peer.CloseAll();
        } else {
            // Five entries announced, one present.
            rig.peer.SetScript([&](const linktest::Request& request) -> std::optional<LinkPeer::Answer> {
                if (request.name != u"Update") return std::nullopt;
                return LinkPeer::Answer{
                    Concat({U32(1), U32(5), U64(CNPTagServerLink::ClientHandleOf(a)), Bytes{1}, Bytes{1}})};
            });
        }
        // The poll thread notices; nothing reaches the subscribers before a dispatch.
        ASSERT_TRUE(Eventually([&] { return Rig::QualityOf(a) == 0 && Rig::QualityOf(b) == 0; }));
        EXPECT_TRUE(r.deliveries.empty());
        rig.peer.SetScript(nullptr);
        const size_t links = rig.peer.Count(u"Link");
        ASSERT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 0) && Delivered(r, "B", 0); }));
        // Reconnected and relinked by the dispatch.
        EXPECT_TRUE(rig.DispatchUntil([&] { return rig.peer.Count(u"Link") > links; }));
        EXPECT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 1) && Delivered(r, "B", 1); }));
    }
}

TEST(LinkServer, ConnectFailuresLeaveTheTransportsClosedWithTheirTexts) {
    struct Case {
        const char* label;
        uint32_t refusedStep;  // 0: no server at all
        const char16_t* error;
        size_t clientInfos;
    };
    const std::vector<Case> cases = {
        {"no server", 0, u"Can't connect.", 0},
        {"first refused", 1, u"Error from server. : busy", 1},
        {"pairing refused", 2, u"Error from server. : busy", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LinkPeer peer;
        SERVERLIST nowhere;
        nowhere.entries.push_back({platform::String(u"127.0.0.1"), tcptest::ClosedPort()});
        CONNECTSETTINGS closed = peer.settings;
        closed.nodes = &nowhere;
        peer.SetScript([&](const linktest::Request& request) -> std::optional<LinkPeer::Answer> {
            if (request.name == u"Connect" && request.args.size() >= 4 && request.args[0] == c.refusedStep) {
                return LinkPeer::Answer{linktest::Refusal(u"busy")};
            }
            return std::nullopt;
        });
        CNPTagServerLink link;
        link.Start(3, false, u"", 0, 50, c.refusedStep == 0 ? &closed : &peer.settings);
        const auto began = std::chrono::steady_clock::now();
        EXPECT_FALSE(link.RefreshTags(2));
        const auto took = std::chrono::steady_clock::now() - began;
        EXPECT_EQ(link.GetLastError(), platform::String(c.error));
        EXPECT_EQ(peer.ClientInfos().size(), c.clientInfos);
        if (c.refusedStep != 0) {
            EXPECT_GE(took, std::chrono::milliseconds(CNPTagServerLink::kRefusedConnectWaitMs));
        }
        EXPECT_TRUE(Eventually([&] { return peer.OpenConnections() == 0; }));
        link.Stop();
    }
}

TEST(LinkServer, SuspendingDropsTheConnectionAndResumingRelinks) {
    Rig rig;
    Recorder r;
    CNPLinkTag* a = rig.Get(u"A", &r);
    ASSERT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 1); }));

    rig.link.SetSuspended(true);
    EXPECT_FALSE(a->IsLinked());
    EXPECT_TRUE(Eventually([&] { return rig.peer.OpenConnections() == 0; }));
    const size_t accepted = rig.peer.AcceptedConnections();
    const size_t polls = rig.peer.Count(u"Update");
    for (int i = 0; i < 5; ++i) {
        rig.link.DispatchChanges();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    EXPECT_EQ(rig.peer.AcceptedConnections(), accepted);
    EXPECT_EQ(rig.peer.Count(u"Update"), polls);

    rig.link.SetSuspended(false);
    rig.link.DispatchChanges();
    EXPECT_TRUE(a->IsLinked());
    EXPECT_GT(rig.peer.AcceptedConnections(), accepted);
}

// A poll in flight once held suspension and stop until the server's time-out: 1.8 s with 2 s,
// forever with 0 (no limit).
TEST(LinkServer, SuspendAndStopReturnAtOnceWhileAPollWaitsOnAHangingPeer) {
    for (const int32_t timeOut : {2, 0}) {
        for (const bool stop : {false, true}) {
            SCOPED_TRACE(std::to_string(timeOut) + (stop ? " stop" : " suspend"));
            std::atomic<int> hanging{0};  // before the rig: the peer's script counts here to its end
            Rig rig;
            rig.peer.settings.timeOut = timeOut;
            Recorder r;
            rig.Get(u"A", &r);
            ASSERT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 1); }));
            rig.peer.SetScript([&hanging](const linktest::Request& request) -> std::optional<LinkPeer::Answer> {
                if (request.name != u"Update") return std::nullopt;
                ++hanging;
                return LinkPeer::Answer{{}, false, true};
            });
            ASSERT_TRUE(Eventually([&] { return hanging.load() > 0; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the poll now waits for its reply
            const auto start = std::chrono::steady_clock::now();
            if (stop) {
                for (auto& [tag, subscriber] : rig.subscriptions) rig.link.Unsubscribe(tag, subscriber);
                rig.subscriptions.clear();
                rig.link.Stop();
            } else {
                rig.link.SetSuspended(true);
            }
            // At once in practice; the bound only has to tell that from waiting out 2 s or forever.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
            EXPECT_TRUE(Eventually([&] { return rig.peer.OpenConnections() == 0; }));
        }
    }
}

// After an empty value the reader takes a byte with the top bit set as the value's kind byte; a
// client handle whose low byte had that bit lost the entry behind it.
TEST(LinkServer, ClientHandlesKeepTheTopBitOfTheirLowByteClear) {
    for (uintptr_t address = 0x10000; address < 0x10000 + 4096 * 16; address += 16) {
        const uint64_t handle = CNPTagServerLink::ClientHandleOf(reinterpret_cast<const CNPLinkTag*>(address));
        EXPECT_EQ(handle & 0x80, 0u) << address;
        EXPECT_NE(CNPTagServerLink::ClientHandleOf(reinterpret_cast<const CNPLinkTag*>(address + 16)), handle);
    }
    Rig rig;
    std::vector<std::unique_ptr<Recorder>> recorders;
    std::vector<CNPLinkTag*> tags;
    for (int i = 0; i < 16; ++i) {
        const std::u16string name = u"T" + std::u16string(1, static_cast<char16_t>(u'a' + i));
        // Every other tag has an empty value (no dimension), so its entry ends right at the next handle.
        rig.peer.SetTag(name, i % 2 == 0 ? Bytes{0x00, 1} : NumberWire(i));
        recorders.push_back(std::make_unique<Recorder>());
        tags.push_back(rig.Get(name, recorders.back().get()));
    }
    for (const CNPLinkTag* tag : tags) EXPECT_EQ(CNPTagServerLink::ClientHandleOf(tag) & 0x80, 0u);
    // The number behind each empty value arrives: the empty value did not swallow the low byte of
    // the next entry's handle.
    ASSERT_TRUE(rig.DispatchUntil([&] {
        for (int i = 1; i < 16; i += 2)
            if (!Delivered(*recorders[i], "T" + std::string(1, static_cast<char>('a' + i)), 1)) return false;
        return true;
    }));
    for (int i = 1; i < 16; i += 2) EXPECT_EQ(Rig::NumberOf(tags[i]), i) << i;
}

TEST(LinkServer, StopJoinsThePollThreadAndLocalModeStartsNone) {
    {
        Rig rig(u"", 0, 10);
        EXPECT_EQ(rig.link.GetPollInterval(), 50u);
        EXPECT_TRUE(rig.link.IsPolling());
        Recorder r;
        rig.Get(u"A", &r);
        ASSERT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 1); }));
        for (auto& [tag, subscriber] : rig.subscriptions) rig.link.Unsubscribe(tag, subscriber);
        rig.subscriptions.clear();
        rig.link.Stop();
        EXPECT_FALSE(rig.link.IsPolling());
        EXPECT_EQ(rig.link.GetTagCount(), 0u);
        EXPECT_TRUE(Eventually([&] { return rig.peer.OpenConnections() == 0; }));
        const size_t polls = rig.peer.Count(u"Update");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(rig.peer.Count(u"Update"), polls);
    }
    CNPTagServerLink local;
    local.Start(0, true, u"", 0, 50, nullptr);
    EXPECT_FALSE(local.IsPolling());
    local.Stop();
}

TEST(LinkServer, TheLastUnsubscriptionDropsTheTagAndGetTagRelinksTheSameObject) {
    Rig rig;
    Recorder r;
    CNPTag* tag = rig.link.GetTag(u"A", 1, &r);
    auto* a = static_cast<CNPLinkTag*>(tag);
    ASSERT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 1); }));
    const uint64_t handle = a->GetServerHandle();

    rig.link.Unsubscribe(tag, &r);
    rig.link.DispatchChanges();
    EXPECT_EQ(rig.peer.Requests(u"Link").back().args, Concat({U32(0), U32(1), U64(handle), U32(0)}));
    EXPECT_FALSE(a->IsLinked());
    EXPECT_TRUE(a->IsUnused());
    CNValue* emptied = a->GetValue();
    EXPECT_TRUE(emptied->IsEmpty());
    emptied->Release();

    r.deliveries.clear();
    EXPECT_EQ(rig.Get(u"A", &r), a);
    ASSERT_TRUE(rig.DispatchUntil([&] { return Delivered(r, "A", 1); }));
    EXPECT_TRUE(a->IsLinked());
}

TEST(LinkServer, NodePrefixAndPrefixCharacterMakeTheKeysSentToTheServer) {
    Rig rig(u"N1.", u'!');
    rig.peer.SetTag(u"N1.A", NumberWire(5.0));
    Recorder plain, marked;
    rig.Get(u"A", &plain);
    rig.Get(u"!B", &marked);
    ASSERT_TRUE(rig.DispatchUntil([&] { return !plain.deliveries.empty() && !marked.deliveries.empty(); }));
    EXPECT_NE(rig.peer.HandleOf(u"N1.A"), 0u);
    EXPECT_NE(rig.peer.HandleOf(u"B"), 0u);
    EXPECT_EQ(plain.Take(), std::vector<std::string>{"A=5*"});
    EXPECT_EQ(marked.Take(), std::vector<std::string>{"!B=2*"});
}

}  // namespace
