// Connection settings: resolution of an object's block against the root's, the connect
// texts of both communication types, the current entry of a list and the fail-over step.
#include <gtest/gtest.h>

#include <thread>

#include "net/connect_settings.h"

using platform::String;

namespace {

// A root with every field set, so that anything taken from it shows.
SERVERSETTINGS MakeRoot() {
    SERVERSETTINGS root;
    root.communicationType = CONNECTSETTINGS::kTypeTcp;
    root.timeOut = 20;
    root.connectTimeOut = 7;
    root.ping = 1;
    root.settingsText = u"root-settings";
    root.nodes.entries[0] = {u"rootnode", 6001};
    root.httpServers.entries[0] = {u"http://relay/", 0};
    return root;
}

}  // namespace

TEST(SettingsConnect, ResolutionAgainstTheRoot) {
    struct Case {
        const char* name;
        void (*edit)(SERVERSETTINGS&);
        uint32_t inherited;
        int32_t type;
        int32_t timeOut;
        int32_t connectTimeOut;
        bool ownNodes;
        bool ownHttp;
    };
    const Case cases[] = {
        {"all at inherit values", [](SERVERSETTINGS&) {}, 1, 1, 20, 7, false, false},
        {"own node, type default", [](SERVERSETTINGS& s) { s.nodes.entries[0].name = u"mine"; }, 0, 1, 20, 7, true,
         false},
        {"own time-out only", [](SERVERSETTINGS& s) { s.timeOut = 10; }, 1, 1, 10, 7, false, false},
        {"own type and connect time-out",
         [](SERVERSETTINGS& s) {
             s.communicationType = 2;
             s.connectTimeOut = 3;
         },
         1, 2, 20, 3, false, false},
        {"own HTTP server", [](SERVERSETTINGS& s) { s.httpServers.entries[0].name = u"http://own/"; }, 1, 1, 20, 7,
         false, true},
        {"ping and settings text are the root's",
         [](SERVERSETTINGS& s) {
             s.ping = 0;
             s.settingsText = u"mine";
         },
         1, 1, 20, 7, false, false},
        {"empty lists inherit",
         [](SERVERSETTINGS& s) {
             s.nodes.entries.clear();
             s.httpServers.entries.clear();
         },
         1, 1, 20, 7, false, false},
    };
    for (const Case& c : cases) {
        SERVERSETTINGS root = MakeRoot();
        SERVERSETTINGS block;
        c.edit(block);
        CONNECTSETTINGS r;
        r.fifthNumber = 9;
        net::ResolveServerSettings(block, &root, r);
        EXPECT_EQ(r.inherited, c.inherited) << c.name;
        EXPECT_EQ(r.communicationType, c.type) << c.name;
        EXPECT_EQ(r.timeOut, c.timeOut) << c.name;
        EXPECT_EQ(r.connectTimeOut, c.connectTimeOut) << c.name;
        EXPECT_EQ(r.nodes, c.ownNodes ? &block.nodes : &root.nodes) << c.name;
        EXPECT_EQ(r.httpServers, c.ownHttp ? &block.httpServers : &root.httpServers) << c.name;
        EXPECT_EQ(r.ping, 1u) << c.name;
        EXPECT_EQ(r.settingsText, String(u"root-settings")) << c.name;
        EXPECT_EQ(r.fifthNumber, 9) << c.name;  // not touched
    }
}

TEST(SettingsConnect, TheRootResolvesToItself) {
    SERVERSETTINGS root = MakeRoot();
    root.nodes.entries[0].name.Empty();  // even with no node of its own
    for (SERVERSETTINGS* against : {static_cast<SERVERSETTINGS*>(nullptr), &root}) {
        CONNECTSETTINGS r;
        net::ResolveServerSettings(root, against, r);
        EXPECT_EQ(r.inherited, 1u);
        EXPECT_EQ(r.nodes, &root.nodes);
        EXPECT_EQ(r.httpServers, &root.httpServers);
        EXPECT_EQ(r.timeOut, 20);
        EXPECT_EQ(r.settingsText, String(u"root-settings"));
    }
}

TEST(SettingsConnect, ConnectTexts) {
    SERVERSETTINGS block;
    block.nodes.entries[0] = {u"plant-a", 6001};
    block.httpServers.entries[0] = {u"http://relay/x", 0};
    block.httpServers.text1 = u"user";
    block.httpServers.text2 = u"pw";
    block.settingsText = u"S";
    block.connectTimeOut = 5;
    block.timeOut = 10;

    struct Case {
        int32_t type;
        uint32_t ping;
        const char16_t* text;
    };
    const Case cases[] = {
        {1, 0, u"plant-a,6001,5,10,0,N"},
        {0, 1, u"plant-a,6001,5,10,0,Y"},
        {2, 0, u"S,http://relay/x,user,pw,plant-a,6001,5,10,0,N"},
    };
    for (const Case& c : cases) {
        block.communicationType = c.type;
        block.ping = c.ping;
        CONNECTSETTINGS r;
        net::ResolveServerSettings(block, nullptr, r);
        EXPECT_EQ(r.FormatConnectText(), String(c.text)) << c.type;
    }
    CONNECTSETTINGS unresolved;
    EXPECT_EQ(unresolved.FormatConnectText(), String(u",0,-1,-1,0,N"));
}

TEST(SettingsConnect, CurrentEntryOfAList) {
    SERVERLIST list;
    EXPECT_EQ(net::GetCurrentNode(list), String());
    EXPECT_EQ(net::GetCurrentPort(list), 0u);
    list.entries = {{u"a", 1}, {u"b", 2}};
    list.currentIndex = 1;
    EXPECT_EQ(net::GetCurrentNode(list), String(u"b"));
    EXPECT_EQ(net::GetCurrentPort(list), 2u);
    list.currentIndex = 2;  // outside: no entry rather than a fault
    EXPECT_EQ(net::GetCurrentNode(list), String());
    EXPECT_EQ(net::GetCurrentPort(list), 0u);
}

// The login stub's keep-alive thread steps the root's node list on fail-over while the
// user-interface thread connects through it: every step counts, and no reader sees a torn index
// (the thread-checked build reported this race).
TEST(SettingsConnect, TwoThreadsStepAndReadOneNodeList) {
    SERVERSETTINGS block;
    block.nodes.entries = {{u"a", 1}, {u"b", 2}, {u"c", 3}};
    block.nodes.failOver = 1;
    CONNECTSETTINGS keepAlive;
    CONNECTSETTINGS userInterface;
    net::ResolveServerSettings(block, nullptr, keepAlive);
    net::ResolveServerSettings(block, nullptr, userInterface);
    constexpr int kSteps = 20000;
    const auto step = [&] {
        for (int i = 0; i < kSteps; ++i) keepAlive.SelectNextServer();
    };
    std::thread first(step);
    std::thread second(step);
    bool allKnown = true;
    for (int i = 0; i < kSteps; ++i) {
        const String text = userInterface.FormatConnectText();
        allKnown = allKnown && (text.StartsWith(u"a,1,") || text.StartsWith(u"b,2,") || text.StartsWith(u"c,3,"));
    }
    first.join();
    second.join();
    EXPECT_TRUE(allKnown);
    EXPECT_EQ(net::GetCurrentIndex(block.nodes), (2u * kSteps) % 3u);
}

TEST(SettingsConnect, FailOverSteps) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<uint32_t> nodePorts;
        uint32_t nodeFailOver;
        uint32_t httpFailOver;
        uint32_t start;
        uint32_t nodeIndexAfter;
        uint32_t httpIndexAfter;
    };
    const Case cases[] = {
        {"tcp to the next node", 1, {6001, 6002}, 1, 1, 0, 1, 0},
        {"tcp wraps to the first", 1, {6001, 6002}, 1, 1, 1, 0, 0},
        {"tcp skips port 0", 1, {6001, 0, 6003}, 1, 0, 0, 2, 0},
        {"tcp all ports 0 stops after one round", 1, {0, 0}, 1, 0, 0, 0, 0},
        {"tcp without fail-over stays", 1, {6001, 6002}, 0, 1, 0, 0, 0},
        {"default type moves the node list", 0, {6001, 6002}, 1, 1, 0, 1, 0},
        {"http moves the HTTP list only", 2, {6001, 6002}, 1, 1, 0, 0, 1},
        {"http without its fail-over stays", 2, {6001, 6002}, 1, 0, 0, 0, 0},
        {"tcp with no entries", 1, {}, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SERVERSETTINGS block;
        block.communicationType = c.type;
        block.nodes.entries.clear();
        for (uint32_t p : c.nodePorts) block.nodes.entries.push_back({u"n", p});
        block.nodes.failOver = c.nodeFailOver;
        block.nodes.currentIndex = c.start;
        block.httpServers.entries = {{u"h1", 0}, {u"h2", 0}};
        block.httpServers.failOver = c.httpFailOver;
        CONNECTSETTINGS r;
        net::ResolveServerSettings(block, nullptr, r);
        r.SelectNextServer();
        EXPECT_EQ(block.nodes.currentIndex, c.nodeIndexAfter) << c.name;
        EXPECT_EQ(block.httpServers.currentIndex, c.httpIndexAfter) << c.name;
    }
}
