// Fuzz driver: the server's answers to the keep-alive that a stub holding its link open sends
// every interval (here every millisecond), over a real loopback connection. A refused or broken
// answer drops the link and the next keep-alive makes it again. With the first byte odd a
// request goes out between two keep-alives and must succeed whatever the keep-alive before it
// met; the rest of the input is the answer's body behind its header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "base/critical.h"
#include "net/da_packet_creator.h"
#include "net/keep_alive_stub.h"
#include "net/login_test_support.h"
#include "reply_peer.h"

namespace {

struct KeepAliveRig {
    KeepAliveRig() : config({peer.Port()}) {
        CNKeepAliveStub::SetKeepAliveIntervalForTests(1);
        stub = std::make_unique<CNKeepAliveStub>();
        CNKeepAliveStub::SetKeepAliveIntervalForTests(0);
        if (!stub->Start(1, u"Service", &config.settings)) std::abort();
    }
    fuzz::ReplyPeer peer;
    logintest::TestSettings config;
    std::unique_ptr<CNKeepAliveStub> stub;
};

// A request of the stub's own under its lock, as every service request goes.
bool Request(CNKeepAliveStub& stub) {
    CQCriticalLock lock(stub);
    CNDAPacketCreatorSimple creator;
    if (!stub.BeginRequest(creator, u"GetState")) return false;
    stub.EndRequest();
    return stub.CheckResult(creator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static KeepAliveRig* rig = new KeepAliveRig();  // lives to the end of the run
    rig->peer.Answer(u"KeepAlive", tcptest::Bytes(data + 1, data + size));
    // The next keep-alive gets this answer; the one after it shows that the worker has read it
    // and gone on.
    const uint64_t seen = rig->peer.Count(u"KeepAlive");
    if ((data[0] & 1) != 0) {
        if (!rig->peer.WaitCount(u"KeepAlive", seen + 1) || !Request(*rig->stub)) std::abort();
    }
    if (!rig->peer.WaitCount(u"KeepAlive", seen + 2)) std::abort();
    return 0;
}
