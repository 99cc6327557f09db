// CNKeepAliveStub: a standard stub with one lock over start, stop, every request and the
// keep-alive, and a worker that sends "KeepAlive" every interval while started (a link lost since
// the last pass is made again; a failed or refused keep-alive drops the link; the last error
// stays as it was). Used by the service stubs that hold their link open (summary reports, the
// master-file services). Not here: any service's own requests or pushed packets.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/critical.h"
#include "base/thread.h"
#include "net/standard_stub.h"
#include "platform/string.h"

class CNKeepAliveStub : public CNStandardStub, public CQCriticalHandle, public CQThreadStandard {
public:
    static constexpr uint32_t kKeepAliveIntervalMs = 5000;

    // The interval is fixed here; the worker runs once the subclass calls StartKeepAlive.
    CNKeepAliveStub();
    // The worker is stopped and waited for, then the stub stops (event thread included).
    ~CNKeepAliveStub() override;

    // The base's start and stop under the stub lock.
    bool Start(uint32_t ownerValue, std::u16string_view serviceName, CONNECTSETTINGS* settings) override;
    bool Stop() override;

    // The worker's body: a keep-alive every interval while started.
    uint32_t Run() override;

    // The keep-alive period of the stubs made afterwards; 0 restores kKeepAliveIntervalMs.
    static void SetKeepAliveIntervalForTests(uint32_t milliseconds);

protected:
    // Starts the worker; called at the end of the subclass's constructor, when the object is whole.
    void StartKeepAlive();
    // Stops the worker and waits for it; for a subclass's destructor before its own parts go.
    void StopKeepAlive();

private:
    void KeepAlive();

    uint32_t m_keepAliveMs = kKeepAliveIntervalMs;
};
