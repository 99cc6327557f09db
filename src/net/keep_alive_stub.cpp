// CNKeepAliveStub: the locked start and stop, the worker with its keep-alive request, and the
// hand-over of the link between a waiting keep-alive and a request or stop that needs it.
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
    m_link.Take(m_client);
    CQThread::Stop(true);
    CQCriticalLock lock(*this);
    return CNStandardStub::Stop();
}

bool CNKeepAliveStub::Connect() {
    m_link.Take(m_client);
    return CNStandardStub::Connect();
}

bool CNKeepAliveStub::Disconnect(bool failOver) {
    m_link.Take(m_client);
    // A keep-alive cut short failed through no fault of the server's: the list stays.
    return CNStandardStub::Disconnect(failOver && !m_link.IsCutHere());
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
        m_link.Hold();
    }
    const KeepAliveEnd end = ExchangeKeepAlive();
    m_link.Release([&](bool cut) {
        if (cut) {
            // Left half done, its link cannot carry the next request; nor was the server at fault.
            CNStandardStub::Disconnect(false);
        } else if (end != KeepAliveEnd::Kept) {
            CNStandardStub::Disconnect(end == KeepAliveEnd::LinkFailed);
        }
    });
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
