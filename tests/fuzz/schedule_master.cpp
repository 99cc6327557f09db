// Fuzz driver: schedule master files as the server hands them over, read from a real file and
// written back.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "schedule/master_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MasterFileRoundTrip<schedule::CMasterSchedule>(data, size, "schedule_master",
                                                         [](const schedule::CMasterSchedule&) { return 0; });
    return 0;
}
