// Fuzz driver: historical data the server pushes, read by the history client's push reader and
// queued by a "HistoricalData" object, then turned into its events by a heartbeat (the first
// byte picks the packet's name; the rest is its body of results).
#include <cstddef>
#include <cstdint>

#include "data/historical_data_client.h"
#include "data/historical_data_object.h"
#include "pushed_packet.h"

namespace {

struct HistoryRig {
    HistoryRig() : object(new CNPHistoricalData()) { client.SetConnectionPoint(object); }
    CNHistoricalDataClient client;
    CNPHistoricalData* object;  // lives to the end of the run, as the client does
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HistoryRig* rig = new HistoryRig();
    CNPacketHolder holder;
    if (!fuzz::FillPushedPacket(holder, {u"RequestHistoricalData", u"requestHistoricalData", u"Other"}, data, size))
        return 0;
    rig->client.OnReceivePacket(holder);
    rig->object->OnHeartBeat();
    return 0;
}
