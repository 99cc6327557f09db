// The login stub against a real loopback login peer: the login request and handshake on the
// wire, refusals and damaged replies, fail-over through the node list, the keep-alive thread
// (with a short period) and the login-state events in order. No timing assertions: waits are
// bounded only by generous limits.
#include <unistd.h>

#include <gtest/gtest.h>

#include "login_test_support.h"

namespace {

using namespace logintest;

constexpr uint32_t kLoginNumber = 42;

TEST(LoginStub, LoginExSendsHandshakeAndCredentialsAndReportsTheUserLevel) {
    LoginPeer peer;
    TestSettings config({peer.Port()});
    StubPtr stub = MakeStub();
    ASSERT_TRUE(stub);
    EXPECT_EQ(stub->GetLoginState(), CNPLoginServer::kStateNotWanted);

    uint32_t level = 0;
    ASSERT_TRUE(stub->LoginEx(kLoginNumber, &config.settings, u"operator", u"pa55", u"Plant", false, &level, false))
        << Utf8(stub->GetLastError());
    EXPECT_EQ(level, 5u);
    EXPECT_TRUE(stub->IsLoggedIn());
    EXPECT_EQ(stub->GetLoginState(), CNPLoginServer::kStateLoggedIn);
    EXPECT_EQ(Utf8(stub->GetAddress()), "127.0.0.1");
    EXPECT_EQ(stub->GetPort(), peer.Port());

    // CLIENTINFO: kind 7, A the process id, B the login number, no event connection.
    const std::vector<Bytes> infos = peer.Peer().ClientInfos();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0][11], CNLoginStub::kClientKind);
    EXPECT_EQ(tcptest::ReadU32(infos[0].data() + 12), static_cast<uint32_t>(getpid()));
    EXPECT_EQ(tcptest::ReadU32(infos[0].data() + 16), kLoginNumber);
    EXPECT_EQ(tcptest::ReadU32(infos[0].data() + 20), 0u);

    const std::vector<Request> logins = peer.Requests(u"Login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].code, 0);
    EXPECT_EQ(logins[0].arguments, Concat({ArgText(u"operator"), ArgText(u"pa55"), ArgText(u"Plant")}));
}

TEST(LoginStub, LoginKeepsTheProjectOfAnEarlierLoginEx) {
    LoginPeer peer;
    TestSettings config({peer.Port()});
    StubPtr stub = MakeStub();
    ASSERT_TRUE(stub->LoginEx(1, &config.settings, u"a", u"b", u"Plant", false, nullptr, false));
    // Another user replaces the login; the project text stays.
    ASSERT_TRUE(stub->Login(1, &config.settings, u"c", u"d", false, nullptr, false));
    const std::vector<Request> logins = peer.Requests(u"Login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].arguments, Concat({ArgText(u"c"), ArgText(u"d"), ArgText(u"Plant")}));
}

TEST(LoginStub, FailedLoginsGiveTheirTexts) {
    struct Case {
        const char* what;
        LoginPeer::Script script;
        const char* error;
    };
    const Case cases[] = {
        {"refusal: the server's text unchanged", [](const Request& r) { return Refuse(r, u"Unknown user."); },
         "Unknown user."},
        {"header error code",
         [](const Request& r) {
             return Answer(r, {U32(1), U32(5)}, 7);
         },
         "Fail to login. Commnication Err. Error from server. Code:7"},
        {"wrong packet id",
         [](const Request& r) {
             Request other = r;
             other.id = static_cast<uint8_t>(r.id + 1);
             return Accept(other, {U32(5)});
         },
         "Fail to login. Commnication Err. Packet id is not collect."},
        {"accepted without a user level", [](const Request& r) { return Accept(r); },
         "Fail to login. Commnication Err. Receive invalid packet."},
        {"closed in the middle of the reply",
         [](const Request& r) {
             Reply reply = Accept(r, {U32(5)});
             reply.bytes.resize(reply.bytes.size() / 2);
             reply.closeAfter = true;
             return reply;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginPeer peer;
        peer.On(u"Login", c.script);
        TestSettings config({peer.Port()});
        StubPtr stub = MakeStub();
        EventRecorder recorder;
        stub->SetOwner(&recorder);
        uint32_t level = 99;
        EXPECT_FALSE(stub->Login(1, &config.settings, u"u", u"topsecret", false, &level, true));
        EXPECT_EQ(level, 99u);
        const std::string error = Utf8(stub->GetLastError());
        if (c.error) {
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_EQ(error.rfind("Fail to login. Commnication Err. ", 0), 0u) << error;
        }
        // The password never reaches an error text.
        EXPECT_EQ(error.find("topsecret"), std::string::npos);
        EXPECT_FALSE(stub->IsLoggedIn());
        EXPECT_EQ(stub->GetLoginState(), CNPLoginServer::kStateNotWanted);
        // Before any successful login nothing is queued.
        stub->DeliverQueuedEvents();
        EXPECT_TRUE(recorder.events.empty());
    }
}

TEST(LoginStub, FailOverThroughTheNodeList) {
    enum Server { Down, Up, Refusing };
    struct Case {
        const char* what;
        Server first;
        Server second;
        bool listFailOver;
        bool argumentFailOver;
        bool loggedIn;
        uint32_t indexAfter;
        const char* error;  // null: none expected
    };
    const Case cases[] = {
        {"first down: the second on the first call", Down, Up, true, true, true, 1, nullptr},
        {"both down: moved twice, back to the first", Down, Down, true, true, false, 0,
         "Fail to login. Can't find panel server."},
        {"list flag clear: the entry stays", Down, Up, false, true, false, 0,
         "Fail to login. Can't find panel server."},
        {"argument clear: one attempt, the close moves on", Down, Up, true, false, false, 1,
         "Fail to login. Can't find panel server."},
        {"a refusal moves on too", Refusing, Up, true, false, false, 1, "No."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginPeer firstPeer;
        LoginPeer secondPeer;
        firstPeer.On(u"Login", [](const Request& r) { return Refuse(r, u"No."); });
        const uint32_t firstPort = c.first == Down ? tcptest::ClosedPort() : firstPeer.Port();
        const uint32_t secondPort = c.second == Down ? tcptest::ClosedPort() : secondPeer.Port();
        TestSettings config({firstPort, secondPort}, c.listFailOver);
        StubPtr stub = MakeStub();
        EXPECT_EQ(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, c.argumentFailOver), c.loggedIn);
        EXPECT_EQ(config.nodes.currentIndex, c.indexAfter);
        if (c.error) {
            EXPECT_EQ(Utf8(stub->GetLastError()), c.error);
        }
        if (c.loggedIn) {
            EXPECT_EQ(stub->GetPort(), secondPort);
        }
        if (c.first == Down && !c.argumentFailOver) {
            EXPECT_EQ(secondPeer.Count(u"Login"), 0u);
        }
    }
}

TEST(LoginStub, NodeEntriesWithPortZeroAreSkipped) {
    LoginPeer peer;
    TestSettings config({tcptest::ClosedPort(), 0, peer.Port()});
    StubPtr stub = MakeStub();
    ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, true));
    EXPECT_EQ(config.nodes.currentIndex, 2u);
}

TEST(LoginStub, TheSameLoginAgainSendsNothingAndAnotherReplacesIt) {
    LoginPeer peer;
    TestSettings config({peer.Port()});
    StubPtr stub = MakeStub();
    EventRecorder recorder;
    stub->SetOwner(&recorder);
    ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false));
    EXPECT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false));
    EXPECT_EQ(peer.Count(u"Login"), 1u);

    ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"other", false, nullptr, false));
    EXPECT_EQ(peer.Count(u"Login"), 2u);
    stub->DeliverQueuedEvents();
    EXPECT_EQ(recorder.events, (std::vector<EVENTRECORD>{{2, 5}, {0, 5}, {2, 5}}));
}

TEST(LoginStub, RemoteFunctionBeforeLoginSendsNothing) {
    LoginPeer peer;
    StubPtr stub = MakeStub();
    EXPECT_FALSE(stub->ReloadServer());
    EXPECT_EQ(Utf8(stub->GetLastError()), "Not logined.");
    EXPECT_TRUE(peer.Peer().ClientInfos().empty());
}

TEST(LoginStub, LogoutQueuesOneEventOnlyAfterALogin) {
    LoginPeer peer;
    TestSettings config({peer.Port()});
    StubPtr stub = MakeStub();
    EXPECT_TRUE(stub->Logout());
    EXPECT_EQ(stub->GetQueuedEventCount(), 0u);

    ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false));
    EXPECT_TRUE(stub->Logout());
    EXPECT_TRUE(stub->Logout());
    EXPECT_EQ(stub->GetLoginState(), CNPLoginServer::kStateNotWanted);
    EXPECT_TRUE(peer.Peer().WaitClosedConnections(1));
    // Logging out sends no request.
    EXPECT_EQ(peer.Requests().size(), 1u);

    // Without an owner the events stay queued.
    stub->DeliverQueuedEvents();
    EXPECT_EQ(stub->GetQueuedEventCount(), 2u);
    EventRecorder recorder;
    stub->SetOwner(&recorder);
    stub->DeliverQueuedEvents();
    EXPECT_EQ(recorder.events, (std::vector<EVENTRECORD>{{2, 5}, {0, 5}}));
    EXPECT_EQ(stub->GetQueuedEventCount(), 0u);
}

TEST(LoginStub, KeepAliveIsSentWhileLoggedIn) {
    ScopedKeepAliveInterval interval(30);
    LoginPeer peer;
    TestSettings config({peer.Port()});
    StubPtr stub = MakeStub();
    ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false));
    ASSERT_TRUE(peer.WaitRequests(u"KeepAlive", 3));
    const std::vector<Request> passes = peer.Requests(u"KeepAlive");
    for (const Request& r : passes) {
        EXPECT_TRUE(r.wellFormed);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.arguments.empty());
    }
    EXPECT_NE(passes[0].id, passes[1].id);
    EXPECT_EQ(peer.Count(u"Login"), 1u);
    EXPECT_TRUE(stub->IsLoggedIn());
}

TEST(LoginStub, StateChangesArriveInOrderThroughAFailedKeepAlive) {
    ScopedKeepAliveInterval interval(30);
    LoginPeer peer;
    std::atomic<int> keepAlives{0};
    // The first keep-alive is refused: the stub closes, the next pass logs in again.
    peer.On(u"KeepAlive",
            [&keepAlives](const Request& r) { return ++keepAlives == 1 ? Answer(r, {U32(0)}) : Accept(r); });
    TestSettings config({peer.Port()});
    StubPtr stub = MakeStub();
    EventRecorder recorder;
    stub->SetOwner(&recorder);
    ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false));
    ASSERT_TRUE(peer.WaitRequests(u"Login", 2));
    ASSERT_TRUE(Eventually([&] { return stub->GetQueuedEventCount() >= 3; }));
    stub->Logout();
    stub->DeliverQueuedEvents();
    EXPECT_EQ(recorder.events, (std::vector<EVENTRECORD>{{2, 5}, {1, 5}, {2, 5}, {0, 5}}));
}

TEST(LoginStub, AKeptLoginIsRetriedUntilTheServerAccepts) {
    ScopedKeepAliveInterval interval(30);
    LoginPeer peer;
    std::atomic<int> attempts{0};
    peer.On(u"Login",
            [&attempts](const Request& r) { return ++attempts <= 2 ? Refuse(r, u"Busy.") : Accept(r, {U32(9)}); });
    TestSettings config({peer.Port()});
    StubPtr stub = MakeStub();
    EventRecorder recorder;
    stub->SetOwner(&recorder);
    EXPECT_FALSE(stub->Login(1, &config.settings, u"u", u"p", true, nullptr, true));
    EXPECT_EQ(Utf8(stub->GetLastError()), "Busy.");
    ASSERT_TRUE(Eventually([&] { return stub->IsLoggedIn(); }));
    EXPECT_EQ(stub->GetLoginState(), CNPLoginServer::kStateLoggedIn);
    stub->DeliverQueuedEvents();
    EXPECT_EQ(recorder.events, (std::vector<EVENTRECORD>{{2, 9}}));
}

TEST(LoginStub, ACallIsNotHeldUpByAKeepAliveTheServerHangsOn) {
    ScopedKeepAliveInterval interval(30);
    tcptest::Gate gate;
    gate.Close();
    std::atomic<int> keepAlives{0};
    std::atomic<bool> hungOneAnswered{false};
    LoginPeer peer;
    tcptest::GateOpener opener(gate);
    // The first keep-alive waits until the test opens the gate; later ones are answered at once.
    peer.On(u"KeepAlive", [&](const Request& r) {
        if (++keepAlives == 1) {
            gate.Pass();
            hungOneAnswered = true;
        }
        return Accept(r);
    });
    TestSettings config({peer.Port()});
    config.settings.timeOut = 0;  // no receive limit: only the cut can end the hung keep-alive
    StubPtr stub = MakeStub();
    EventRecorder recorder;
    stub->SetOwner(&recorder);
    ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false));
    ASSERT_TRUE(peer.WaitRequests(u"KeepAlive", 1));

    // The call returns while the server still sits on the keep-alive: it went over a new login.
    EXPECT_TRUE(stub->ReloadServer()) << Utf8(stub->GetLastError());
    EXPECT_FALSE(hungOneAnswered.load());
    EXPECT_EQ(peer.Count(u"ReloadServer"), 1u);
    EXPECT_EQ(peer.Count(u"Login"), 2u);
    EXPECT_TRUE(stub->IsLoggedIn());
    gate.Open();
    // The owner saw no logout in between: the new login is the same one to it.
    stub->Logout();
    stub->DeliverQueuedEvents();
    EXPECT_EQ(recorder.events, (std::vector<EVENTRECORD>{{2, 5}, {0, 5}}));
}

TEST(LoginStub, LogoutIsNotHeldUpByAKeepAliveTheServerHangsOn) {
    ScopedKeepAliveInterval interval(30);
    tcptest::Gate gate;
    gate.Close();
    std::atomic<bool> answered{false};
    LoginPeer peer;
    tcptest::GateOpener opener(gate);
    peer.On(u"KeepAlive", [&](const Request& r) {
        gate.Pass();
        answered = true;
        return Accept(r);
    });
    TestSettings config({peer.Port()});
    config.settings.timeOut = 0;
    StubPtr stub = MakeStub();
    ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false));
    ASSERT_TRUE(peer.WaitRequests(u"KeepAlive", 1));
    EXPECT_TRUE(stub->Logout());
    EXPECT_FALSE(answered.load());
    EXPECT_EQ(stub->GetLoginState(), CNPLoginServer::kStateNotWanted);
    EXPECT_EQ(peer.Count(u"Login"), 1u);
}

TEST(LoginStub, TheOwnersHandlerMayCallTheStub) {
    ScopedKeepAliveInterval interval(10);
    LoginPeer peer;
    TestSettings config({peer.Port()});
    StubPtr stub = MakeStub();
    EventRecorder recorder;
    // Logging out from inside the handler, with the keep-alive thread taking the stub lock and
    // then the event lock at the same time, neither deadlocks nor loses the event it queues.
    recorder.onEvent = [&stub](int32_t state) {
        if (state == 2) stub->Logout();
    };
    stub->SetOwner(&recorder);
    ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false));
    stub->DeliverQueuedEvents();
    EXPECT_EQ(recorder.events, (std::vector<EVENTRECORD>{{2, 5}, {0, 5}}));
    EXPECT_EQ(stub->GetLoginState(), CNPLoginServer::kStateNotWanted);
}

}  // namespace
