// Fuzz driver: demand master files as the server hands them over (the master of an initialize
// and of "LoadMaster"), read from a real file and written back.
#include <cstddef>
#include <cstdint>

#include "demand/demand_master.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MasterFileRoundTrip<demand::CDemandMaster>(data, size, "demand_master", [](const demand::CDemandMaster& m) {
        return m.alarms.size() * 1000003u + m.pastCaches.size();
    });
    return 0;
}
