// CNLoginStub: construction and the keep-alive thread, login with its one fail-over retry,
// closing, the login-state queue, and the request exchange that every remote function uses.
// The remote functions themselves are in login_remote.cpp.
#include "net/login_stub.h"

#include <chrono>
#include <new>
#include <utility>

#include "net/connect_settings.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "net/request_exchange.h"
#include "platform/file_system.h"

namespace {

std::atomic<uint32_t> g_keepAliveIntervalMs{CNLoginStub::kKeepAliveIntervalMs};

constexpr const char16_t* kCantFindServer = u"Fail to login. Can't find panel server.";
constexpr const char16_t* kCommunicationError = u"Fail to login. Commnication Err. ";
constexpr const char16_t* kNotLoggedIn = u"Not logined.";
constexpr const char16_t* kInvalidReply = u"Receive invalid packet.";

// How long a call lets a keep-alive in progress finish before cutting it short (an answering
// server replies well within it), and how often the cut is repeated while the keep-alive has
// not let go (it may have been between its send and its receive when the first came).
constexpr auto kKeepAliveGrace = std::chrono::milliseconds(100);
constexpr auto kCutRepeat = std::chrono::milliseconds(10);

// The list whose fail-over flag governs the settings' communication type.
const SERVERLIST* CurrentList(const CONNECTSETTINGS& settings) {
    return settings.communicationType == CONNECTSETTINGS::kTypeHttp ? settings.httpServers : settings.nodes;
}

}  // namespace

// ---- Construction, destruction and the keep-alive thread.

CNLoginStub::CNLoginStub() = default;

CNLoginStub* CNLoginStub::Create() {
    CNLoginStub* stub = new (std::nothrow) CNLoginStub();
    if (stub == nullptr) return nullptr;
    if (stub->Start(true) == 0) {
        delete stub;
        return nullptr;
    }
    return stub;
}

CNLoginStub::~CNLoginStub() {
    Logout();
    // The body uses the members, so it ends before any of them goes.
    Stop(true);
    if (CNDAClient* client = m_client.exchange(nullptr)) client->Delete();
    // Events never delivered go with the queue.
}

void CNLoginStub::SetKeepAliveIntervalForTests(uint32_t milliseconds) {
    g_keepAliveIntervalMs.store(milliseconds == 0 ? kKeepAliveIntervalMs : milliseconds);
}

uint32_t CNLoginStub::Run() {
    const CQThread::Signals signals = GetSignals();
    while (!signals.IsStopRequested()) {
        signals.WaitForWake(g_keepAliveIntervalMs.load());
        if (signals.IsStopRequested()) break;
        if (m_loginWanted.load()) KeepAlive();
    }
    return 0;
}

void CNLoginStub::KeepAlive() {
    CNDAClient* client = nullptr;
    CNPacketHolder request;
    uint8_t packetId = 0;
    {
        CQCriticalLock lock(*this);
        if (!m_loginWanted.load()) return;
        // A failed reconnection has already closed the connection and moved the list on.
        if (!EnsureLogin(false)) return;
        client = m_client.load();
        client->BeginPacket(request, 1);
        const CNDAPacketCreator creator(&request, u"KeepAlive", 0, CNDAPacketCreator::kNextPacketId);
        packetId = creator.GetPacketId();
        client->EndPacket(request, 1);
        std::lock_guard<std::mutex> link(m_linkMutex);
        m_keepAliveHoldsLink = true;
        m_keepAliveCut = false;
    }
    // The wait for the server, without the stub lock: calls wait for the link only briefly.
    CNDAResult result;
    CNPacketHolder replyHolder;
    client->Send(result, request);
    if (result.IsSuccess()) client->Receive(result, replyHolder);
    bool kept = false;
    if (result.IsSuccess()) {
        const CNDAReply reply(&replyHolder);
        uint32_t flag = 0;
        kept = reply.Check(packetId).IsSuccess() && reply.GetUInt32(0, flag) && flag != 0;
    }
    ReleaseLinkAfterKeepAlive(kept);
    if (kept) return;
    // A failure not yet taken up by a call: the connection is closed as a failed pass closes it.
    CQCriticalLock lock(*this);
    std::unique_lock<std::mutex> link(m_linkMutex);
    const bool failed = std::exchange(m_keepAliveFailed, false);
    link.unlock();
    if (failed) CloseConnection(true);
}

void CNLoginStub::ReleaseLinkAfterKeepAlive(bool kept) {
    {
        std::lock_guard<std::mutex> link(m_linkMutex);
        if (m_keepAliveCut || !kept) {
            // Left half done, the link cannot carry the call that cut it; a failed one is dead.
            // The call logs in anew; the owner hears of it only when that fails.
            CNDAResult ignored;
            m_client.load()->Disconnect(ignored);
            m_loggedIn.store(false);
            m_keepAliveFailed = !m_keepAliveCut;
        }
        m_keepAliveHoldsLink = false;
    }
    m_linkReleased.notify_all();
}

void CNLoginStub::TakeLinkFromKeepAlive() {
    std::unique_lock<std::mutex> link(m_linkMutex);
    if (m_keepAliveHoldsLink &&
        !m_linkReleased.wait_for(link, kKeepAliveGrace, [this] { return !m_keepAliveHoldsLink; })) {
        m_keepAliveCut = true;
        while (m_keepAliveHoldsLink) {
            // Ends the keep-alive's wait for the server at once; it then drops the link.
            if (CNDAClient* client = m_client.load()) client->Abort();
            m_linkReleased.wait_for(link, kCutRepeat);
        }
    }
    const bool failed = std::exchange(m_keepAliveFailed, false);
    link.unlock();
    if (failed) CloseConnection(true);
}

// ---- Login.

bool CNLoginStub::Login(uint32_t loginNumber, CONNECTSETTINGS* settings, std::u16string_view user,
                        std::u16string_view password, bool keepLogin, uint32_t* userLevel, bool failOver) {
    return DoLogin(loginNumber, settings, user, password, nullptr, keepLogin, userLevel, failOver);
}

bool CNLoginStub::LoginEx(uint32_t loginNumber, CONNECTSETTINGS* settings, std::u16string_view user,
                          std::u16string_view password, std::u16string_view project, bool keepLogin,
                          uint32_t* userLevel, bool failOver) {
    return DoLogin(loginNumber, settings, user, password, &project, keepLogin, userLevel, failOver);
}

bool CNLoginStub::DoLogin(uint32_t loginNumber, CONNECTSETTINGS* settings, std::u16string_view user,
                          std::u16string_view password, const std::u16string_view* project, bool keepLogin,
                          uint32_t* userLevel, bool failOver) {
    CQCriticalLock lock(*this);
    TakeLinkFromKeepAlive();
    if (m_client.load() == nullptr && settings != nullptr) {
        CNDAClient* client = nullptr;
        CreateDAClient(client, this, settings->communicationType == CONNECTSETTINGS::kTypeHttp ? 1 : 0);
        m_client.store(client);
    }

    if (m_loginWanted.load()) {
        const platform::String node =
            settings && settings->nodes ? net::GetCurrentNode(*settings->nodes) : platform::String();
        const uint32_t port = settings && settings->nodes ? net::GetCurrentPort(*settings->nodes) : 0;
        const bool same = node == m_node && port == m_port && m_user.view() == user && m_password.view() == password &&
                          (project == nullptr || m_project.view() == *project);
        // Same login: a lost connection is the keep-alive thread's to mend.
        if (same) return m_loggedIn.load();
        Logout();
    }

    m_loginNumber = loginNumber;
    m_settings = settings;
    m_user = platform::String(user);
    m_password = platform::String(password);
    if (project != nullptr) m_project = platform::String(*project);

    if (EnsureLogin(failOver)) {
        if (userLevel != nullptr) *userLevel = m_userLevel;
        m_loginWanted.store(true);
        return true;
    }
    // A kept login is retried by the keep-alive thread.
    m_loginWanted.store(keepLogin);
    return false;
}

void CNLoginStub::StoreCurrentNode() {
    const SERVERLIST* nodes = m_settings ? m_settings->nodes : nullptr;
    m_node = nodes ? net::GetCurrentNode(*nodes) : platform::String();
    m_port = nodes ? net::GetCurrentPort(*nodes) : 0;
}

void CNLoginStub::ConnectCurrent(CNDAResult& result) {
    const platform::String text = m_settings->FormatConnectText();
    m_client.load()->Connect(result, text.view(), kClientKind, platform::GetProcessId(), m_loginNumber, false);
}

bool CNLoginStub::EnsureLogin(bool failOver) {
    if (m_loggedIn.load()) return true;
    // No transport (the SOAP one may be absent from a build) or no settings: nothing to reach.
    if (m_client.load() == nullptr || m_settings == nullptr) {
        SetLastError(kCantFindServer);
        CloseConnection(true);
        return false;
    }
    StoreCurrentNode();
    CNDAResult result;
    ConnectCurrent(result);
    if (result.IsFailure()) {
        const SERVERLIST* list = CurrentList(*m_settings);
        if (failOver && list != nullptr && list->failOver != 0) {
            m_settings->SelectNextServer();
            StoreCurrentNode();
            ConnectCurrent(result);
        }
        if (result.IsFailure()) {
            SetLastError(kCantFindServer);
            CloseConnection(true);
            return false;
        }
    }

    CNPacketHolder replyHolder;
    uint8_t packetId = 0;
    const ArgumentWriter write = [this](CNDAPacketCreator& creator) {
        creator.AddString(m_user.view());
        creator.AddString(m_password.view());
        creator.AddString(m_project.view());
        return CNDAResult();
    };
    if (!Exchange(u"Login", write, result, replyHolder, packetId)) {
        SetLastError(kCommunicationError + result.GetText());
        CloseConnection(true);
        return false;
    }
    const CNDAReply reply(&replyHolder);
    uint32_t flag = 0;
    uint32_t level = 0;
    if (!reply.GetUInt32(0, flag) || (flag != 0 && !reply.GetUInt32(1, level))) {
        SetLastError(platform::String(kCommunicationError) + kInvalidReply);
        CloseConnection(true);
        return false;
    }
    if (flag == 0) {
        platform::String reason;
        reply.GetText(1, reason);
        SetLastError(reason);
        CloseConnection(true);
        return false;
    }
    m_userLevel = level;
    SetLoginState(2);
    return true;
}

bool CNLoginStub::CloseConnection(bool failOver) {
    if (CNDAClient* client = m_client.load()) {
        CNDAResult ignored;
        client->Disconnect(ignored);
    }
    if (m_lastEventState != 0) SetLoginState(m_loginWanted.load() ? 1 : 0);
    if (failOver && m_settings != nullptr) m_settings->SelectNextServer();
    return true;
}

bool CNLoginStub::Logout() {
    CQCriticalLock lock(*this);
    TakeLinkFromKeepAlive();
    if (!m_loginWanted.load()) return true;
    m_loginWanted.store(false);
    CloseConnection(false);
    return true;
}

platform::String CNLoginStub::GetAddress() {
    CQCriticalLock lock(*this);
    CNDAClient* client = m_client.load();
    return client ? client->GetAddress() : platform::String();
}

platform::String CNLoginStub::GetNode() const {
    CQCriticalLock lock(*const_cast<CNLoginStub*>(this));
    return m_node;
}

uint32_t CNLoginStub::GetPort() const {
    CQCriticalLock lock(*const_cast<CNLoginStub*>(this));
    return m_port;
}

int32_t CNLoginStub::GetLoginState() const {
    if (!m_loginWanted.load()) return kStateNotWanted;
    const CNDAClient* client = m_client.load();
    if (client == nullptr || !client->IsConnected()) return kStateNotConnected;
    return m_loggedIn.load() ? kStateLoggedIn : kStateConnected;
}

// ---- Errors and events.

void CNLoginStub::SetLastError(const platform::String& text) {
    CQCriticalLock lock(m_errorLock);
    m_lastError = text;
}

platform::String CNLoginStub::GetLastError() const {
    CQCriticalLock lock(m_errorLock);
    return m_lastError;
}

void CNLoginStub::SetLoginState(uint32_t state) {
    if (state != m_lastEventState) {
        m_lastEventState = state;
        CQCriticalLock lock(m_eventLock);
        m_events.push_back(LOGINEVENT{state, m_userLevel});
    }
    m_loggedIn.store(state == 2);
}

void CNLoginStub::DeliverQueuedEvents() {
    ConnectionPoint* owner = GetOwner();
    if (owner == nullptr) return;
    // One event at a time and the lock released for the call: a handler that logs out or calls
    // a remote function takes the stub lock, and the keep-alive thread takes the two locks the
    // other way round.
    for (;;) {
        LOGINEVENT event;
        {
            CQCriticalLock lock(m_eventLock);
            if (m_events.empty()) return;
            event = m_events.front();
            m_events.pop_front();
        }
        owner->OnLoginStateChanged(static_cast<int32_t>(event.state), event.userLevel);
    }
}

size_t CNLoginStub::GetQueuedEventCount() const {
    CQCriticalLock lock(m_eventLock);
    return m_events.size();
}

// ---- Requests.

bool CNLoginStub::Exchange(std::u16string_view name, const ArgumentWriter& write, CNDAResult& result,
                           CNPacketHolder& replyHolder, uint8_t& packetId, const net::Reopen& reopen) {
    CNDAClient* client = m_client.load();
    // A holder of this call's own: a reopen logs in again with a request of its own meanwhile.
    CNPacketHolder request;
    client->BeginPacket(request, 1);
    CNDAPacketCreator creator(&request, name, 0, CNDAPacketCreator::kNextPacketId);
    packetId = creator.GetPacketId();
    if (write) {
        result = write(creator);
        if (result.IsFailure()) return false;
    }
    client->EndPacket(request, 1);
    if (reopen) {
        const net::ExchangeEnd end = net::ExchangeOnce(*client, request, replyHolder, reopen, result);
        if (end == net::ExchangeEnd::ReopenFailed) {
            // The new login's own error stands.
            result.Set(CNDAResult::kFailureCode, u"%s", GetLastError());
            return false;
        }
        if (end != net::ExchangeEnd::Replied) return false;
    } else {
        client->Send(result, request);
        if (result.IsSuccess()) client->Receive(result, replyHolder);
        if (result.IsFailure()) return false;
    }
    result = CNDAReply(&replyHolder).Check(packetId);
    return result.IsSuccess();
}

bool CNLoginStub::Call(std::u16string_view name, ReplyFlag flag, const ArgumentWriter& write, const ReplyReader& read) {
    CQCriticalLock lock(*this);
    TakeLinkFromKeepAlive();
    if (!m_loginWanted.load()) {
        SetLastError(kNotLoggedIn);
        return false;
    }
    if (!EnsureLogin(false)) return false;
    CNDAResult result;
    CNPacketHolder replyHolder;
    uint8_t packetId = 0;
    // A connection that died since the last keep-alive (a server that restarted, say) is logged
    // in again before the request goes, instead of failing every call until the next pass. Once
    // sent, the request never goes again: a damaged reply may follow work the server has done.
    const net::Reopen reopen = [this] {
        CloseConnection(false);
        return EnsureLogin(true);
    };
    if (!Exchange(name, write, result, replyHolder, packetId, reopen)) {
        SetLastError(result.GetText());
        return false;
    }
    const CNDAReply reply(&replyHolder);
    if (flag == ReplyFlag::Checked) {
        uint32_t success = 0;
        if (!reply.GetUInt32(0, success)) {
            SetLastError(kInvalidReply);
            return false;
        }
        if (success == 0) {
            platform::String reason;
            reply.GetText(1, reason);
            SetLastError(reason);
            return false;
        }
    }
    if (read) {
        result = read(reply);
        if (result.IsFailure()) {
            SetLastError(result.GetText());
            return false;
        }
    }
    return true;
}
