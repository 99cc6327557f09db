// Fuzz driver: alarm master files read by the in-process alarm server from a real file, in
// header mode (first byte even) or in the fixed column order. A header such as "[CM99999]" once
// made every data line hold 100,000 records.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "alarms/server_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static CNPTagServerSuite* suite = [] {
        auto* made = new CNPTagServerSuite();  // lives to the end of the run
        made->Start(0, true, u"", 0, 50, nullptr);
        return made;
    }();
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_alarm_master_" + std::to_string(getpid()) + ".csv");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    alarms_test::TestServer server(*suite);
    server.Settings.HeaderMode = (data[0] & 1) == 0 ? 1 : 0;
    server.Settings.NumberedIds = (data[0] & 2) != 0 ? 1 : 0;
    server.Settings.SkipFirstLine = (data[0] & 4) != 0 ? 1 : 0;
    if (auto stream = util::TextStream::Open(path.string(), "r, ccs=UTF-8"))
        (void)server.LoadAlarmMaster(stream.get(), 1);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return 0;
}
