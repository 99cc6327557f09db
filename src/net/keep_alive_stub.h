// CNKeepAliveStub: a standard stub with one lock over start, stop and every request, and a
// worker that sends "KeepAlive" every interval from Start to Stop (a link lost since the last
// pass is made again; a failed or refused keep-alive drops the link; the last error stays as it
// was). The worker waits for the server without that lock: a request or a stop that comes while
// a keep-alive waits cuts the keep-alive short (its link is dropped) and goes on over a link of
// its own. Used by the service stubs that hold their link open (summary reports, the master-file
// services). Not here: any service's own requests or pushed packets.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/critical.h"
#include "base/thread.h"
#include "net/keep_alive_link.h"
#include "net/standard_stub.h"
#include "platform/string.h"

class CNKeepAliveStub : public CNStandardStub, public CQCriticalHandle, public CQThreadStandard {
public:
    static constexpr uint32_t kKeepAliveIntervalMs = 5000;

    // The interval is fixed here; no worker runs before Start.
    CNKeepAliveStub();
    // Stops (worker and stub). A subclass whose parts the worker or the event thread reaches
    // (its virtual functions included) calls Stop in its own destructor first.
    ~CNKeepAliveStub() override;

    // The base's start under the stub lock; once started (connected or not) the worker runs.
    // Called when the object is whole, so the worker never meets a half-built one.
    bool Start(uint32_t ownerValue, std::u16string_view serviceName, CONNECTSETTINGS* settings) override;
    // The worker ends first (a keep-alive in progress cut short), then the base's stop under the
    // stub lock. Always true.
    bool Stop() override;
    // The base's steps, once a keep-alive in progress has been cut short and has let go of the
    // link (called with the stub lock held, or by the worker itself).
    bool Connect() override;
    bool Disconnect(bool failOver) override;

    // The worker's body: a keep-alive every interval while started.
    uint32_t Run() override;

    // The keep-alive period of the stubs made afterwards; 0 restores kKeepAliveIntervalMs.
    static void SetKeepAliveIntervalForTests(uint32_t milliseconds);

private:
    // One pass of the worker: the link taken under the stub lock, then used without it.
    void KeepAlive();
    enum class KeepAliveEnd { Kept, Refused, LinkFailed };
    // The keep-alive exchange itself, on the link the worker holds.
    KeepAliveEnd ExchangeKeepAlive();

    uint32_t m_keepAliveMs = kKeepAliveIntervalMs;
    // Who holds the link outside the stub lock: the worker during one keep-alive.
    CNKeepAliveLink m_link;
};
