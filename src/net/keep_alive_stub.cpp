// CNKeepAliveStub: the locked start and stop, and the keep-alive worker with its request.
#include "net/keep_alive_stub.h"

#include <atomic>

#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"

namespace {

std::atomic<uint32_t> g_keepAliveForTests{0};

}  // namespace

void CNKeepAliveStub::SetKeepAliveIntervalForTests(uint32_t milliseconds) { g_keepAliveForTests.store(milliseconds); }

CNKeepAliveStub::CNKeepAliveStub() {
    const uint32_t interval = g_keepAliveForTests.load();
    m_keepAliveMs = interval != 0 ? interval : kKeepAliveIntervalMs;
}

CNKeepAliveStub::~CNKeepAliveStub() {
    // The worker uses the transport: it goes first, then the event thread with the link.
    StopKeepAlive();
    CNKeepAliveStub::Stop();
}

void CNKeepAliveStub::StartKeepAlive() { CQThread::Start(true); }

void CNKeepAliveStub::StopKeepAlive() { CQThread::Stop(true); }

bool CNKeepAliveStub::Start(uint32_t ownerValue, std::u16string_view serviceName, CONNECTSETTINGS* settings) {
    CQCriticalLock lock(*this);
    return CNStandardStub::Start(ownerValue, serviceName, settings);
}

bool CNKeepAliveStub::Stop() {
    CQCriticalLock lock(*this);
    return CNStandardStub::Stop();
}

void CNKeepAliveStub::KeepAlive() {
    if (!m_started) return;
    // Nothing of the keep-alive shows in the last error.
    const platform::String kept = m_lastError;
    CNDAPacketCreatorSimple creator;
    // BeginRequest connects first: a link lost since the last pass is made again here.
    if (BeginRequest(creator, u"KeepAlive")) {
        EndRequest();
        CNDAResult result;
        CNPacketHolder reply;
        m_client->Send(result, m_requestHolder);
        if (result.IsSuccess()) m_client->Receive(result, reply);
        if (result.IsFailure()) {
            Disconnect(true);
        } else {
            CNDAPacketReader reader(&reply);
            uint32_t success = 0;
            if (reader.Check(creator.GetPacketId()).IsFailure() || !reader.ReadU32(success) || success == 0)
                Disconnect(false);
        }
    }
    m_lastError = kept;
}

uint32_t CNKeepAliveStub::Run() {
    const CQThread::Signals signals = GetSignals();
    while (!signals.IsStopRequested()) {
        signals.WaitForWake(m_keepAliveMs);
        if (signals.IsStopRequested()) break;
        CQCriticalLock lock(*this);
        KeepAlive();
    }
    return 0;
}
