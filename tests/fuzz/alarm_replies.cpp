// Fuzz driver: the alarm server's replies to the remote alarm stub over a real loopback
// connection (master information, acknowledgements, refresh, the subscription), and the alarm
// notifications it pushes, queued by the remote alarm client and drained as a view drains
// them. The first byte picks the request; the rest is the reply's body behind its header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "alarms/client/alarm_client.h"
#include "alarms/client/alarm_server_interface.h"
#include "core/value.h"
#include "loopback_replies.h"
#include "net/da_client.h"
#include "net/login_test_support.h"
#include "pushed_packet.h"

namespace {

class Client : public CNExternalAlarmClient {};

struct AlarmRig {
    AlarmRig() : config({peer.Port()}) {
        if (!client.GetStub() || !client.GetStub()->Start(1, u"Alarms", &config.settings) ||
            !client.SubscribeSummary(u"F"))
            std::abort();
        pushes = dynamic_cast<CNDAClient::ClientConnectionPoint*>(client.GetStub());
        if (!pushes) std::abort();
    }
    fuzz::ReplyPeer peer;
    logintest::TestSettings config;
    Client client;
    CNDAClient::ClientConnectionPoint* pushes = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static AlarmRig* rig = new AlarmRig();  // lives to the end of the run
    const logintest::Bytes body(data + 1, data + size);
    const auto answer = [&](const char16_t* name) { fuzz::AnswerWithBody(rig->peer, name, body); };
    INAlarmServer* stub = rig->client.GetStub();
    switch (data[0] % 5) {
        case 0: {
            answer(u"GetAlarmMasterInfo");
            CNValue value(u"x");
            CNValue result;
            uint32_t count = 0;
            (void)stub->GetAlarmMasterInfo(u"a", u"b", &value, &result, 1, 2, &count);
            break;
        }
        case 1:
            answer(u"Ack");
            (void)stub->Ack(u"A1");
            break;
        case 2:
            answer(u"RefreshServer");
            (void)stub->RefreshServer();
            break;
        case 3:
            // A refused or damaged answer to the subscription drops it; it is asked for again.
            answer(u"SubscribeSummary");
            (void)stub->CancelSubscribe();
            (void)rig->client.SubscribeSummary(u"F");
            break;
        default: {
            CNPacketHolder holder;
            if (fuzz::FillPushedPacket(holder,
                                       {u"AlarmNotificationStart", u"AlarmNotification", u"AlarmNotificationDone",
                                        u"AlarmServerShutdown", u"Other"},
                                       data + 1, size - 1))
                rig->pushes->OnReceivePacket(holder);
            CNExternalAlarmClient::DrainHandler handler;
            (void)rig->client.DrainNotifications(handler);
            break;
        }
    }
    return 0;
}
