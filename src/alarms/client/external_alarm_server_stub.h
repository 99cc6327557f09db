// CNExternalAlarmServerStub: the remote alarm service behind INAlarmServer. It keeps one
// packet-protocol link to the panel server's alarm service, remembers the one subscription asked
// for and sends it again after every reconnect, keeps the link alive from its own worker and
// passes pushed records to the sink. Not here: the queueing of those records (the client's).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>

#include "alarms/client/alarm_server_interface.h"
#include "base/critical.h"
#include "base/thread.h"
#include "net/da_client.h"
#include "net/keep_alive_link.h"
#include "net/packet_holder.h"
#include "platform/string.h"

class CNDAPacketCreator;
class CNDAReply;

class CNExternalAlarmServerStub final : public INAlarmServer,
                                        public CNDAClient::ClientConnectionPoint,
                                        public CQCriticalHandle,
                                        public CQThreadStandard {
public:
    // The keep-alive period, which is also the reconnect period.
    static constexpr uint32_t kKeepAliveIntervalMs = 5000;

    // Subscription kinds.
    static constexpr uint32_t kKindNone = 0;
    static constexpr uint32_t kKindSummary = 1;
    static constexpr uint32_t kKindHistorical = 2;
    static constexpr uint32_t kKindRealtime = 3;

    // Everything cleared, no transport; the worker runs when the constructor returns.
    CNExternalAlarmServerStub();

    // ---- INAlarmServer (see there); refusals leave their reason in GetLastError.
    // True at once when already started (settings and transport kept); else the result of
    // connecting, the stub staying started either way. False, not started, for null settings.
    bool Start(uint32_t clientNumber, std::u16string_view serviceName, CONNECTSETTINGS* settings) override;
    void SetOffline(bool offline) override;
    // Always true; the stored subscription stays.
    bool Stop() override;
    // True once stored (also while the link is down); false "Not connected." when not started,
    // "Already subscribed." when one is stored.
    bool SubscribeSummary(std::u16string_view filter) override;
    bool SubscribeHistorical(std::u16string_view filter, uint64_t fromTime, uint32_t fromInclusive, uint64_t toTime,
                             uint32_t toInclusive, uint32_t maxShow, uint32_t maxSearch, uint32_t option,
                             uint32_t mode) override;
    bool SubscribeRealtime(std::u16string_view filter, uint32_t maxShow, uint32_t maxSearch, uint32_t mode) override;
    // True without a subscription or a link; else the server's answer.
    bool CancelSubscribe() override;
    // False "Not subscribe." without a stored subscription.
    bool Ack(std::u16string_view alarmId) override;
    bool AckPage(CNValue* page) override;
    bool AckAll() override;
    bool FireAlarm(std::u16string_view alarmId, uint32_t condition, CNValue* value1, CNValue* value2) override;
    // True also when the link cannot be opened (the last error then holds why).
    bool RefreshServer() override;
    bool GetAlarmMasterInfo(std::u16string_view text1, std::u16string_view text2, CNValue* value, CNValue* result,
                            uint32_t number1, uint32_t number2, uint32_t* resultCount) override;
    uint32_t GetState() const override;
    platform::String GetLastError() const override;
    void Delete() override { delete this; }

    // A pushed packet (transport's receive thread): the notifications go to the sink; a shutdown
    // is handed to the worker, which drops the link under the stub lock.
    void OnReceivePacket(CNPacketHolder& holder) override;
    // The worker: a keep-alive every interval while started and on-line. The link is taken under
    // the stub lock and the server waited for without it; a request, a stop or going off-line
    // meanwhile cuts the keep-alive short (its link dropped) and goes on over a link of its own.
    uint32_t Run() override;

    // The stored subscription kind (kKind...).
    uint32_t GetSubscriptionKind() const { return m_kind.load(); }
    // The transport; null before the first Start.
    CNDAClient* GetClient() const { return m_client.load(); }

    // Sets the keep-alive period of the stubs made afterwards; 0 restores kKeepAliveIntervalMs.
    static void SetKeepAliveIntervalForTests(uint32_t milliseconds);

private:
    ~CNExternalAlarmServerStub() override;

    using ArgumentWriter = std::function<void(CNDAPacketCreator&)>;
    // False when the reply lacks a result it should carry.
    using ReplyReader = std::function<bool(const CNDAReply&)>;
    // Where a zero success flag leaves the link.
    enum class OnRefusal { KeepLink, DropLink };

    // Whether a request may go again over a new link (net/request_exchange.h): the connect
    // request itself never does.
    enum class Repeat { Once, Never };
    // One request and its reply (lock held); true when the server answered success.
    bool Exchange(std::u16string_view name, const ArgumentWriter& write, const ReplyReader& read, OnRefusal refusal,
                  Repeat repeat = Repeat::Once);
    bool Connect();
    void Disconnect(bool failOver);
    bool Resubscribe();
    bool SendSubscription(uint32_t kind);
    bool StoreSubscription(uint32_t kind);
    // What a request needs before it may run.
    enum class Requires { Started, NoSubscription, Subscription };
    // True when the stub is started and, as asked, has no stored subscription or has one; else
    // false with "Not connected.", "Already subscribed." or "Not subscribe." (lock held).
    // Also waits until no keep-alive holds the link, cutting it short.
    bool CheckRequest(Requires need);
    // Waits until no keep-alive holds the link, cutting it short (stub lock held).
    void TakeLinkFromKeepAlive();
    void KeepAlive();
    void SetLastError(std::u16string_view text);

    void HandleRecord(CNPacketHolder& holder);
    void HandleDone(CNPacketHolder& holder);

    // The stored subscription.
    platform::String m_filter;
    uint64_t m_fromTime = 0;
    uint32_t m_fromInclusive = 0;
    uint64_t m_toTime = 0;
    uint32_t m_toInclusive = 0;
    uint32_t m_maxShow = 0;
    uint32_t m_maxSearch = 0;
    uint32_t m_option = 0;
    uint32_t m_mode = 0;
    std::atomic<uint32_t> m_kind{kKindNone};
    std::atomic<bool> m_subscribed{false};

    uint32_t m_clientNumber = 0;
    CONNECTSETTINGS* m_settings = nullptr;  // borrowed
    platform::String m_serviceName;
    std::atomic<bool> m_started{false};
    bool m_offline = false;
    mutable std::mutex m_errorMutex;  // the last error only: GetLastError runs without the stub lock
    platform::String m_lastError;
    // Set while a request makes its link again (lock held).
    bool m_reopening = false;
    std::atomic<CNDAClient*> m_client{nullptr};  // owned
    // A shutdown push waiting for the worker.
    std::atomic<bool> m_shutdownPushed{false};
    uint32_t m_keepAliveMs = kKeepAliveIntervalMs;
    // Who holds the link outside the stub lock: the worker during one keep-alive.
    CNKeepAliveLink m_link;
};
