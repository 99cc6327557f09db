// Fuzz driver: the demand notifications the server pushes (start, alarm start, initialize with
// its master file, value and alarm-state changes), read by the demand stub's push reader and
// queued by a "Demand" object, then turned into its events by a heartbeat. The first byte picks
// the notification; the rest is its body.
#include <cstddef>
#include <cstdint>

#include "demand/demand_object.h"
#include "pushed_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static demand::CNPDemand* object = new demand::CNPDemand();  // lives to the end of the run
    CNPacketHolder holder;
    if (!fuzz::FillPushedPacket(holder,
                                {u"OnDemandStart", u"OnDemandStartAlarm", u"OnDemandInitialize",
                                 u"OnDemandValueChanged", u"OnDemandAlarmStateChanged", u"Other"},
                                data, size))
        return 0;
    object->OnReceivePacket(holder);
    object->OnHeartBeat();
    return 0;
}
