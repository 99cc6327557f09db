// CNKeepAliveStub: the locked start and stop, the worker with its keep-alive request, and the
// hand-over of the link between a waiting keep-alive and a request or stop that needs it.
#include "net/keep_alive_stub.h"

#include <atomic>
#include <chrono>

#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"

namespace {

std::atomic<uint32_t> g_keepAliveForTests{0};

// How often a cut is repeated while the worker has not let go: it may have been between two
// waits (connecting, say) when the first one came.
constexpr auto kCutRepeat = std::chrono::milliseconds(10);

}  // namespace

void CNKeepAliveStub::SetKeepAliveIntervalForTests(uint32_t milliseconds) { g_keepAliveForTests.store(milliseconds); }

CNKeepAliveStub::CNKeepAliveStub() {
    const uint32_t interval = g_keepAliveForTests.load();
    m_keepAliveMs = interval != 0 ? interval : kKeepAliveIntervalMs;
}

CNKeepAliveStub::~CNKeepAliveStub() { CNKeepAliveStub::Stop(); }

bool CNKeepAliveStub::Start(uint32_t ownerValue, std::u16string_view serviceName, CONNECTSETTINGS* settings) {
    CQCriticalLock lock(*this);
    const bool connected = CNStandardStub::Start(ownerValue, serviceName, settings);
    if (m_started) CQThread::Start(true);  // nothing when it runs already
    return connected;
}

bool CNKeepAliveStub::Stop() {
    // Without the stub lock: the worker may be waiting for it.
    CQThread::Stop(false);
    TakeLinkFromKeepAlive();
    CQThread::Stop(true);
    CQCriticalLock lock(*this);
    return CNStandardStub::Stop();
}

bool CNKeepAliveStub::Connect() {
    TakeLinkFromKeepAlive();
    return CNStandardStub::Connect();
}

bool CNKeepAliveStub::Disconnect(bool failOver) {
    TakeLinkFromKeepAlive();
    return CNStandardStub::Disconnect(failOver);
}

void CNKeepAliveStub::TakeLinkFromKeepAlive() {
    std::unique_lock<std::mutex> lock(m_linkMutex);
    if (!m_keepAliveHoldsLink || std::this_thread::get_id() == m_workerThread) return;
    m_keepAliveCut = true;
    while (m_keepAliveHoldsLink) {
        // Ends the worker's wait for the server at once; it then drops the link and lets go.
        if (m_client) m_client->Abort();
        m_linkReleased.wait_for(lock, kCutRepeat);
    }
}

CNKeepAliveStub::KeepAliveEnd CNKeepAliveStub::ExchangeKeepAlive() {
    // Nothing of the keep-alive shows in the last error, which the worker may not touch here.
    platform::String ignored;
    // A link lost since the last pass is made again here; a failed connect drops it itself.
    if (!ConnectLink(ignored)) return KeepAliveEnd::Kept;
    CNPacketHolder request;
    m_client->BeginPacket(request, 1);
    const CNDAPacketCreatorSimple creator(&request, u"KeepAlive", 0, CNDAPacketCreator::kNextPacketId);
    m_client->EndPacket(request, 1);
    CNDAResult result;
    CNPacketHolder reply;
    m_client->Send(result, request);
    if (result.IsSuccess()) m_client->Receive(result, reply);
    if (result.IsFailure()) return KeepAliveEnd::LinkFailed;
    CNDAPacketReader reader(&reply);
    uint32_t success = 0;
    const bool ok = reader.Check(creator.GetPacketId()).IsSuccess() && reader.ReadU32(success) && success != 0;
    return ok ? KeepAliveEnd::Kept : KeepAliveEnd::Refused;
}

void CNKeepAliveStub::KeepAlive() {
    {
        CQCriticalLock lock(*this);
        if (!m_started || !m_client) return;
        std::lock_guard<std::mutex> link(m_linkMutex);
        m_keepAliveHoldsLink = true;
        m_keepAliveCut = false;
        m_workerThread = std::this_thread::get_id();
    }
    const KeepAliveEnd end = ExchangeKeepAlive();
    std::lock_guard<std::mutex> link(m_linkMutex);
    if (m_keepAliveCut) {
        // Left half done, its link cannot carry the next request; nor was the server at fault.
        CNStandardStub::Disconnect(false);
    } else if (end != KeepAliveEnd::Kept) {
        CNStandardStub::Disconnect(end == KeepAliveEnd::LinkFailed);
    }
    m_keepAliveHoldsLink = false;
    m_linkReleased.notify_all();
}

uint32_t CNKeepAliveStub::Run() {
    const CQThread::Signals signals = GetSignals();
    while (!signals.IsStopRequested()) {
        signals.WaitForWake(m_keepAliveMs);
        if (signals.IsStopRequested()) break;
        KeepAlive();
    }
    return 0;
}
