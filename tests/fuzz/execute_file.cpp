// Fuzz driver: a day's schedule execute file read from a real file, written back and read again
// with as many groups.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "schedule/groups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MasterFileRoundTrip<schedule::CExecuteGroups>(
        data, size, "execute_file", [](const schedule::CExecuteGroups& groups) { return groups.size(); });
    return 0;
}
