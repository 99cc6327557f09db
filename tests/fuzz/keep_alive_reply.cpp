// Fuzz driver: the server's answers to the keep-alives that the stubs holding a link open send
// every interval (here every millisecond), over real loopback connections: the service stubs'
// common keep-alive, the login stub's (which logs in again after a failed one) and the alarm
// stub's (which subscribes again after one). Each stub has a peer of its own, and only the stub
// the input picks is started, so that the others' keep-alives do not slow the run. A refused or
// broken answer drops the link and the next keep-alive makes it again. The first byte picks the
// stub and, when its bit 2 is set, sends a request of that stub between two keep-alives, which
// must succeed whatever the keep-alive before it met; the rest of the input is the answer's body
// behind its header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "alarms/client/alarm_server_interface.h"
#include "alarms/client/external_alarm_server_stub.h"
#include "base/critical.h"
#include "net/da_packet_creator.h"
#include "net/keep_alive_stub.h"
#include "net/login_stub.h"
#include "net/login_test_support.h"
#include "reply_peer.h"

namespace {

// A stub of one kind with its peer, its start and stop, and a request of its own.
struct Keeper {
    Keeper() : config({peer.Port()}) {}
    fuzz::ReplyPeer peer;
    logintest::TestSettings config;
    std::function<bool()> start;
    std::function<void()> stop;
    std::function<bool()> request;
};

// A request of the service stub under its lock, as every service request goes.
bool ServiceRequest(CNKeepAliveStub& stub) {
    CQCriticalLock lock(stub);
    CNDAPacketCreatorSimple creator;
    if (!stub.BeginRequest(creator, u"GetState")) return false;
    stub.EndRequest();
    return stub.CheckResult(creator);
}

struct KeepAliveRig {
    KeepAliveRig() {
        // Left set: the login stub reads its period again before every wait.
        CNKeepAliveStub::SetKeepAliveIntervalForTests(1);
        CNLoginStub::SetKeepAliveIntervalForTests(1);
        CNExternalAlarmServerStub::SetKeepAliveIntervalForTests(1);
        service = std::make_unique<CNKeepAliveStub>();
        login = logintest::MakeStub();
        alarm.reset(new CNExternalAlarmServerStub());
        keepers[0].start = [this] { return service->Start(1, u"Service", &keepers[0].config.settings); };
        keepers[0].stop = [this] { service->Stop(); };
        keepers[0].request = [this] { return ServiceRequest(*service); };
        keepers[1].start = [this] {
            return login->Login(1, &keepers[1].config.settings, u"u", u"p", false, nullptr, false);
        };
        keepers[1].stop = [this] { login->Logout(); };
        keepers[1].request = [this] { return login->ReloadServer(); };
        // A stop keeps the subscription, which the next start sends again.
        keepers[2].start = [this, subscribed = false]() mutable {
            if (!alarm->Start(1, u"Alarms", &keepers[2].config.settings)) return false;
            if (!subscribed) subscribed = alarm->SubscribeSummary(u"F");
            return subscribed;
        };
        keepers[2].stop = [this] { alarm->Stop(); };
        keepers[2].request = [this] { return alarm->Ack(u"A1"); };
    }
    // Starts keeper k, stopping the one that ran.
    Keeper& Use(size_t k) {
        if (k != active) {
            if (active < 3) keepers[active].stop();
            keepers[k].peer.Forget(u"KeepAlive");  // the start must not meet a broken answer
            if (!keepers[k].start()) std::abort();
            active = k;
        }
        return keepers[k];
    }
    void StopActive() {
        if (active < 3) keepers[active].stop();
        active = 3;
    }
    Keeper keepers[3];
    size_t active = 3;  // none yet
    std::unique_ptr<CNKeepAliveStub> service;
    logintest::StubPtr login;
    std::unique_ptr<INAlarmServer, void (*)(INAlarmServer*)> alarm{nullptr, [](INAlarmServer* s) { s->Delete(); }};
};

// Lives to the end of the run, but its stub stops before exit: the worker's next connection
// would have the peer answer from statics that exit destroys.
KeepAliveRig& Rig() {
    static KeepAliveRig* rig = [] {
        auto* made = new KeepAliveRig();
        std::atexit([] { Rig().StopActive(); });
        return made;
    }();
    return *rig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Keeper& keeper = Rig().Use((data[0] & 3) % 3);
    keeper.peer.Answer(u"KeepAlive", tcptest::Bytes(data + 1, data + size));
    // The next keep-alive gets this answer; the one after it shows that the worker has read it
    // and gone on.
    const uint64_t seen = keeper.peer.Count(u"KeepAlive");
    if ((data[0] & 4) != 0) {
        if (!keeper.peer.WaitCount(u"KeepAlive", seen + 1) || !keeper.request()) std::abort();
    }
    if (!keeper.peer.WaitCount(u"KeepAlive", seen + 2)) std::abort();
    return 0;
}
