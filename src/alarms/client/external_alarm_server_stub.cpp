// The remote alarm stub: requests under the stub lock, the keep-alive worker and the pushed
// notifications turned into values for the sink. Not here: what the sink does with them.
#include "alarms/client/external_alarm_server_stub.h"

#include <new>
#include <vector>

#include "alarms/client/alarm_client.h"
#include "core/value.h"
#include "net/connect_settings.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "net/request_exchange.h"
#include "platform/file_system.h"

namespace {

constexpr std::u16string_view kNotConnected = u"Not connected.";
constexpr std::u16string_view kNotSubscribed = u"Not subscribe.";
constexpr std::u16string_view kAlreadySubscribed = u"Already subscribed.";
constexpr std::u16string_view kServerError = u"Error from server.";
constexpr std::u16string_view kInvalidPacket = u"Receive invalid packet.";
// The transport's client kind of an alarm client.
constexpr uint8_t kAlarmClientKind = 3;

std::atomic<uint32_t> g_keepAliveForTests{0};

uint32_t Low(uint64_t time) { return static_cast<uint32_t>(time); }
uint32_t High(uint64_t time) { return static_cast<uint32_t>(time >> 32); }

// Result i as a 64-bit little-endian time; false when it is missing or shorter.
bool GetTime(const CNDAReply& reply, uint32_t i, uint64_t& out) {
    const uint8_t* data = reply.GetItem(i);
    if (!data || reply.GetItemLength(i) < 8) return false;
    out = 0;
    for (int b = 7; b >= 0; --b) out = (out << 8) | data[b];
    return true;
}

// Releases the values handed to the sink once it returns.
class ValueSet {
public:
    ~ValueSet() {
        for (CNValue* value : m_values)
            if (value) value->Release();
    }
    CNValue* Add(CNValue* value) {
        m_values.push_back(value);
        return value;
    }
    // True when every value could be made.
    bool Complete() const {
        for (const CNValue* value : m_values)
            if (!value) return false;
        return true;
    }

private:
    std::vector<CNValue*> m_values;
};

}  // namespace

INAlarmServer* CreateExternalAlarmServerStub() { return new (std::nothrow) CNExternalAlarmServerStub; }

void CNExternalAlarmServerStub::SetKeepAliveIntervalForTests(uint32_t milliseconds) {
    g_keepAliveForTests.store(milliseconds);
}

CNExternalAlarmServerStub::CNExternalAlarmServerStub() {
    const uint32_t interval = g_keepAliveForTests.load();
    m_keepAliveMs = interval != 0 ? interval : kKeepAliveIntervalMs;
    CQThread::Start(true);
}

CNExternalAlarmServerStub::~CNExternalAlarmServerStub() {
    // The worker goes first: it uses everything below. A keep-alive it waits on is cut short.
    CQThread::Stop(false);
    TakeLinkFromKeepAlive();
    CQThread::Stop(true);
    Stop();
    CNDAClient* client = m_client.exchange(nullptr);
    if (client) client->Delete();
}

// ---- Small pieces (stub lock held).

void CNExternalAlarmServerStub::SetLastError(std::u16string_view text) {
    std::lock_guard<std::mutex> lock(m_errorMutex);
    m_lastError = platform::String(text);
}

platform::String CNExternalAlarmServerStub::GetLastError() const {
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_lastError;
}

uint32_t CNExternalAlarmServerStub::GetState() const {
    if (!m_started.load()) return kStateStopped;
    if (m_kind.load() != kKindNone) return m_subscribed.load() ? kStateSubscribed : kStateSubscribing;
    CNDAClient* client = m_client.load();
    return client && client->IsConnected() ? kStateConnected : kStateConnecting;
}

void CNExternalAlarmServerStub::TakeLinkFromKeepAlive() { m_link.Take(m_client.load()); }

bool CNExternalAlarmServerStub::CheckRequest(Requires need) {
    // Before anything is read: a waiting keep-alive uses the link and the stored subscription.
    TakeLinkFromKeepAlive();
    std::u16string_view refusal;
    const bool subscription = m_kind.load() != kKindNone;
    if (!m_started.load())
        refusal = kNotConnected;
    else if (need == Requires::NoSubscription && subscription)
        refusal = kAlreadySubscribed;
    else if (need == Requires::Subscription && !subscription)
        refusal = kNotSubscribed;
    else
        return true;
    SetLastError(refusal);
    return false;
}

bool CNExternalAlarmServerStub::Exchange(std::u16string_view name, const ArgumentWriter& write, const ReplyReader& read,
                                         OnRefusal refusal, Repeat repeat) {
    CNDAClient* client = m_client.load();
    if (!client) {
        SetLastError(kNotConnected);
        return false;
    }
    // A holder of this call's own: a reopen sends the connect request and the subscription
    // meanwhile.
    CNPacketHolder request;
    client->BeginPacket(request, 1);
    CNDAPacketCreator creator(&request, name, 0, CNDAPacketCreator::kNextPacketId);
    if (write) write(creator);
    client->EndPacket(request, 1);

    CNDAResult result;
    CNPacketHolder replyHolder;
    // A link the server dropped (it restarted, say) is made again, with the subscription, before
    // the request goes; a request never goes twice once sent. Not inside a reopen: the connect
    // request and the subscription it sends have no second reopen of their own.
    const bool mayReopen = repeat == Repeat::Once && !m_reopening;
    const net::Reopen reopen = [this] {
        m_reopening = true;
        Disconnect(true);
        const bool reopened = Connect() && Resubscribe();
        m_reopening = false;
        return reopened;
    };
    const net::Reopen noReopen = [] { return false; };
    const net::ExchangeEnd end =
        net::ExchangeOnce(*client, request, replyHolder, mayReopen ? reopen : noReopen, result);
    if (end == net::ExchangeEnd::ReopenFailed && mayReopen) return false;  // the reopen's error stands
    if (end != net::ExchangeEnd::Replied) {
        // Without a reopen, a link found dead or a failed send ends the request here.
        if (result.IsSuccess()) result.Set(CNDAResult::kFailureCode, kNotConnected);
        SetLastError(result.GetText());
        Disconnect(true);
        return false;
    }
    const CNDAReply reply(&replyHolder);
    result = reply.Check(creator.GetPacketId());
    uint32_t success = 0;
    // A reply without its success flag is as damaged as one that fails the check.
    if (result.IsSuccess() && !reply.GetUInt32(0, success)) result.Set(CNDAResult::kFailureCode, kInvalidPacket);
    if (result.IsFailure()) {
        SetLastError(result.GetText());
        Disconnect(false);
        return false;
    }
    if (success == 0) {
        SetLastError(kServerError);
        if (refusal == OnRefusal::DropLink) Disconnect(false);
        return false;
    }
    if (read && !read(reply)) {
        SetLastError(kInvalidPacket);
        Disconnect(false);
        return false;
    }
    return true;
}

bool CNExternalAlarmServerStub::Connect() {
    CNDAClient* client = m_client.load();
    if (!client || !m_settings) {
        SetLastError(kNotConnected);
        return false;
    }
    if (client->IsConnected()) return true;
    CNDAResult result;
    const platform::String text = m_settings->FormatConnectText();
    client->Connect(result, text.view(), kAlarmClientKind, platform::GetProcessId(), m_clientNumber, true);
    if (result.IsFailure()) {
        SetLastError(result.GetText());
        Disconnect(true);
        return false;
    }
    const std::u16string_view request = m_settings->inherited != 0 ? u"Connect" : u"Connect2";
    return Exchange(
        request, [this](CNDAPacketCreator& c) { c.AddString(m_serviceName.view()); }, nullptr, OnRefusal::DropLink,
        Repeat::Never);
}

void CNExternalAlarmServerStub::Disconnect(bool failOver) {
    m_subscribed.store(false);
    CNDAClient* client = m_client.load();
    if (!client) return;
    if (client->IsConnected() && m_kind.load() != kKindNone) {
        if (CNAlarmClient* sink = GetConnectionPoint()) sink->OnAlarmServerShutdown();
    }
    CNDAResult ignored;
    client->Disconnect(ignored);
    // A keep-alive cut short failed through no fault of the server's: the list stays.
    if (failOver && !m_link.IsCutHere() && m_settings && m_settings->inherited == 0) m_settings->SelectNextServer();
}

bool CNExternalAlarmServerStub::SendSubscription(uint32_t kind) {
    if (m_subscribed.load()) return true;
    bool accepted = false;
    switch (kind) {
        case kKindSummary:
            accepted = Exchange(
                u"SubscribeSummary", [this](CNDAPacketCreator& c) { c.AddString(m_filter.view()); }, nullptr,
                OnRefusal::KeepLink);
            break;
        case kKindHistorical:
            accepted = Exchange(
                u"SubscribeHistorical",
                [this](CNDAPacketCreator& c) {
                    c.AddString(m_filter.view());
                    c.AddInt64(Low(m_fromTime), High(m_fromTime));
                    c.AddUInt32(m_fromInclusive);
                    c.AddInt64(Low(m_toTime), High(m_toTime));
                    c.AddUInt32(m_toInclusive);
                    c.AddUInt32(m_maxShow);
                    c.AddUInt32(m_maxSearch);
                    c.AddUInt32(m_option);
                    c.AddUInt32(m_mode);
                },
                nullptr, OnRefusal::KeepLink);
            break;
        case kKindRealtime:
            accepted = Exchange(
                u"SubscribeRealtime",
                [this](CNDAPacketCreator& c) {
                    c.AddString(m_filter.view());
                    c.AddUInt32(m_maxShow);
                    c.AddUInt32(m_maxSearch);
                    c.AddUInt32(m_mode);
                },
                nullptr, OnRefusal::KeepLink);
            break;
        default:
            return true;
    }
    if (accepted) m_subscribed.store(true);
    return accepted;
}

bool CNExternalAlarmServerStub::Resubscribe() { return SendSubscription(m_kind.load()); }

// ---- Life of the link.

bool CNExternalAlarmServerStub::Start(uint32_t clientNumber, std::u16string_view serviceName,
                                      CONNECTSETTINGS* settings) {
    CQCriticalLock lock(*this);
    TakeLinkFromKeepAlive();
    if (m_started.load()) return true;
    if (!settings) {
        SetLastError(kNotConnected);
        return false;
    }
    CNDAClient* client = m_client.load();
    if (!client) {
        if (!CreateDAClient(client, this, settings->communicationType == CONNECTSETTINGS::kTypeHttp ? 1 : 0)) {
            SetLastError(kNotConnected);
            return false;
        }
        m_client.store(client);
    }
    m_clientNumber = clientNumber;
    m_serviceName = platform::String(serviceName);
    m_settings = settings;
    m_started.store(true);
    return Connect();
}

bool CNExternalAlarmServerStub::Stop() {
    CQCriticalLock lock(*this);
    TakeLinkFromKeepAlive();
    if (!m_started.load()) return true;
    m_subscribed.store(false);
    m_started.store(false);
    Disconnect(false);
    return true;
}

void CNExternalAlarmServerStub::SetOffline(bool offline) {
    CQCriticalLock lock(*this);
    TakeLinkFromKeepAlive();
    if (offline == m_offline) return;
    if (offline) Disconnect(false);
    m_offline = offline;
}

// ---- Subscriptions.

bool CNExternalAlarmServerStub::StoreSubscription(uint32_t kind) {
    m_kind.store(kind);
    m_subscribed.store(false);
    // Stored whatever the link does: the keep-alive sends it once the server can be reached.
    if (Connect()) SendSubscription(kind);
    return true;
}

bool CNExternalAlarmServerStub::SubscribeSummary(std::u16string_view filter) {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::NoSubscription)) return false;
    m_filter = platform::String(filter);
    return StoreSubscription(kKindSummary);
}

bool CNExternalAlarmServerStub::SubscribeHistorical(std::u16string_view filter, uint64_t fromTime,
                                                    uint32_t fromInclusive, uint64_t toTime, uint32_t toInclusive,
                                                    uint32_t maxShow, uint32_t maxSearch, uint32_t option,
                                                    uint32_t mode) {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::NoSubscription)) return false;
    m_filter = platform::String(filter);
    m_fromTime = fromTime;
    m_fromInclusive = fromInclusive;
    m_toTime = toTime;
    m_toInclusive = toInclusive;
    m_maxShow = maxShow;
    m_maxSearch = maxSearch;
    m_option = option;
    m_mode = mode;
    return StoreSubscription(kKindHistorical);
}

bool CNExternalAlarmServerStub::SubscribeRealtime(std::u16string_view filter, uint32_t maxShow, uint32_t maxSearch,
                                                  uint32_t mode) {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::NoSubscription)) return false;
    m_filter = platform::String(filter);
    m_maxShow = maxShow;
    m_maxSearch = maxSearch;
    m_mode = mode;
    return StoreSubscription(kKindRealtime);
}

bool CNExternalAlarmServerStub::CancelSubscribe() {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::Started)) return false;
    if (m_kind.load() == kKindNone) return true;
    m_kind.store(kKindNone);
    m_subscribed.store(false);
    CNDAClient* client = m_client.load();
    if (!client || !client->IsConnected()) return true;
    return Exchange(u"CancelSubscribe", nullptr, nullptr, OnRefusal::KeepLink);
}

// ---- Requests.

bool CNExternalAlarmServerStub::Ack(std::u16string_view alarmId) {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::Subscription)) return false;
    if (!Connect() || !Resubscribe()) return false;
    return Exchange(
        u"Ack", [alarmId](CNDAPacketCreator& c) { c.AddString(alarmId); }, nullptr, OnRefusal::KeepLink);
}

bool CNExternalAlarmServerStub::AckPage(CNValue* page) {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::Subscription)) return false;
    if (!Connect() || !Resubscribe()) return false;
    return Exchange(
        u"AckPage",
        [page](CNDAPacketCreator& c) {
            const CNValue empty{};
            c.AddValue(page ? *page : empty);
        },
        nullptr, OnRefusal::KeepLink);
}

bool CNExternalAlarmServerStub::AckAll() {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::Subscription)) return false;
    if (!Connect() || !Resubscribe()) return false;
    return Exchange(u"AckAll", nullptr, nullptr, OnRefusal::KeepLink);
}

bool CNExternalAlarmServerStub::FireAlarm(std::u16string_view alarmId, uint32_t condition, CNValue* value1,
                                          CNValue* value2) {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::Started)) return false;
    if (!Connect() || !Resubscribe()) return false;
    return Exchange(
        u"FireAlarm",
        [&](CNDAPacketCreator& c) {
            const CNValue empty{};
            c.AddString(alarmId);
            c.AddUInt32(condition);
            c.AddValue(value1 ? *value1 : empty);
            c.AddValue(value2 ? *value2 : empty);
        },
        nullptr, OnRefusal::KeepLink);
}

bool CNExternalAlarmServerStub::RefreshServer() {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::Started)) return false;
    // An unreachable server is no failure here; the last error still says why.
    if (!Connect()) return true;
    return Exchange(u"RefreshServer", nullptr, nullptr, OnRefusal::KeepLink);
}

bool CNExternalAlarmServerStub::GetAlarmMasterInfo(std::u16string_view text1, std::u16string_view text2, CNValue* value,
                                                   CNValue* result, uint32_t number1, uint32_t number2,
                                                   uint32_t* resultCount) {
    CQCriticalLock lock(*this);
    if (!CheckRequest(Requires::Started)) return false;
    if (!Connect()) return false;
    return Exchange(
        u"GetAlarmMasterInfo",
        [&](CNDAPacketCreator& c) {
            const CNValue empty{};
            c.AddString(text1);
            c.AddString(text2);
            c.AddValue(value ? *value : empty);
            c.AddUInt32(number1);
            c.AddUInt32(number2);
        },
        [&](const CNDAReply& reply) {
            // Both results or neither: a short reply leaves the caller's values alone.
            CNValue read;
            uint32_t count = 0;
            if (!reply.GetValue(1, read) || !reply.GetUInt32(2, count)) return false;
            if (result) *result = read;
            if (resultCount) *resultCount = count;
            return true;
        },
        OnRefusal::KeepLink);
}

// ---- The worker.

void CNExternalAlarmServerStub::KeepAlive() {
    {
        CQCriticalLock lock(*this);
        if (!m_started.load() || m_offline) return;
        m_link.Hold();
    }
    // Nothing of the keep-alive shows in the last error: no request runs while it holds the
    // link, so the text put back is still the last request's.
    const platform::String kept = GetLastError();
    if (Connect() && Resubscribe()) Exchange(u"KeepAlive", nullptr, nullptr, OnRefusal::DropLink);
    m_link.Release([&](bool cut) {
        // Left half done, its link cannot carry the next request.
        if (cut) Disconnect(false);
        SetLastError(kept.view());
    });
}

uint32_t CNExternalAlarmServerStub::Run() {
    const CQThread::Signals signals = GetSignals();
    while (!signals.IsStopRequested()) {
        signals.WaitForWake(m_keepAliveMs);
        if (signals.IsStopRequested()) break;
        if (m_shutdownPushed.exchange(false)) {
            // The server's shutdown: the link is dropped here, under the lock, so that no request
            // of another thread has the transport closed beneath it.
            CQCriticalLock lock(*this);
            Disconnect(false);
            continue;
        }
        KeepAlive();
    }
    return 0;
}

// ---- Pushed packets (transport's receive thread; no stub lock).

void CNExternalAlarmServerStub::OnReceivePacket(CNPacketHolder& holder) {
    if (!GetConnectionPoint()) return;
    const uint32_t start = holder.GetPosition();
    platform::String name;
    {
        const CNDAPacketReader reader(&holder);
        name = reader.GetFunctionName();
    }
    holder.SetPosition(start);
    if (name == platform::String(u"AlarmNotificationStart")) {
        if (CNAlarmClient* sink = GetConnectionPoint()) sink->OnAlarmNotificationStart();
    } else if (name == platform::String(u"AlarmNotification")) {
        HandleRecord(holder);
    } else if (name == platform::String(u"AlarmNotificationDone")) {
        HandleDone(holder);
    } else if (name == platform::String(u"AlarmServerShutdown")) {
        m_shutdownPushed.store(true);
        Wake();
    }
}

void CNExternalAlarmServerStub::HandleRecord(CNPacketHolder& holder) {
    const CNDAReply reply(&holder);
    if (reply.Check(CNDAPacketCreator::kNextPacketId).IsFailure()) return;
    uint32_t type = 0, recovered = 0, acked = 0, commentCount = 0, brandNew = 0;
    uint64_t date = 0;
    platform::String alarmId;
    // A record shorter than it says is dropped whole: nothing past the last result is read.
    if (!reply.GetUInt32(0, type) || !GetTime(reply, 1, date) || !reply.GetText(2, alarmId) ||
        !reply.GetUInt32(3, recovered) || !reply.GetUInt32(4, acked) || !reply.GetUInt32(5, commentCount))
        return;
    if (commentCount > reply.GetCount() || reply.GetCount() - 6 <= commentCount) return;
    if (!reply.GetUInt32(6 + commentCount, brandNew)) return;

    ValueSet values;
    CNValue* typeValue = values.Add(new (std::nothrow) CNValue(alarms::GetAlarmTypeWord(type)));
    CNValue* dateValue = values.Add(new (std::nothrow) CNValue(platform::FileTime{date}));
    CNValue* idValue = values.Add(new (std::nothrow) CNValue(alarmId.view()));
    CNValue* recoveredValue = values.Add(new (std::nothrow) CNValue(recovered != 0));
    CNValue* ackedValue = values.Add(new (std::nothrow) CNValue(acked != 0));
    CNValue* comments = values.Add(new (std::nothrow) CNValue);
    CNValue* brandNewValue = values.Add(new (std::nothrow) CNValue(brandNew != 0));
    if (!values.Complete()) return;
    if (commentCount != 0) {
        if (!comments->SetArraySize(commentCount)) return;
        for (uint32_t i = 0; i < commentCount; ++i) {
            platform::String text;
            reply.GetText(6 + i, text);
            comments->SetStringAt(text.view(), i);
        }
    }
    if (CNAlarmClient* sink = GetConnectionPoint())
        sink->OnAlarmNotification(typeValue, dateValue, idValue, recoveredValue, ackedValue, comments, brandNewValue);
}

void CNExternalAlarmServerStub::HandleDone(CNPacketHolder& holder) {
    const CNDAReply reply(&holder);
    if (reply.Check(CNDAPacketCreator::kNextPacketId).IsFailure()) return;
    uint32_t complete = 0;
    uint32_t counts[4] = {};
    uint64_t lastDate = 0;
    if (!reply.GetUInt32(0, complete)) return;
    for (uint32_t i = 0; i < 4; ++i)
        if (!reply.GetUInt32(1 + i, counts[i])) return;
    if (!GetTime(reply, 5, lastDate)) return;

    ValueSet values;
    CNValue* completeValue = values.Add(new (std::nothrow) CNValue(complete != 0));
    CNValue* countValues[4];
    for (uint32_t i = 0; i < 4; ++i)
        countValues[i] = values.Add(new (std::nothrow) CNValue(static_cast<double>(counts[i])));
    CNValue* dateValue = values.Add(new (std::nothrow) CNValue(platform::FileTime{lastDate}));
    if (!values.Complete()) return;
    if (CNAlarmClient* sink = GetConnectionPoint())
        sink->OnAlarmNotificationDone(completeValue, countValues[0], countValues[1], countValues[2], countValues[3],
                                      dateValue);
}
