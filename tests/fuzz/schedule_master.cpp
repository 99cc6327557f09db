// Fuzz driver: schedule master files as the server hands them over, read from a real file; what
// was read is written back and must read again (a master the browser saves it can always load).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/string.h"
#include "schedule/master_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        auto made = std::filesystem::temp_directory_path() / ("fuzz_schedule_master_" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    const std::filesystem::path input = folder / "in.xml";
    const std::filesystem::path output = folder / "out.xml";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    schedule::CMasterSchedule master;
    if (master.LoadFromFile(platform::String::FromUtf8(input.string()))) {
        const platform::String written = platform::String::FromUtf8(output.string());
        if (!master.SaveToFile(written)) std::abort();
        schedule::CMasterSchedule back;
        if (!back.LoadFromFile(written)) std::abort();
    }
    std::error_code ignored;
    std::filesystem::remove(input, ignored);
    std::filesystem::remove(output, ignored);
    return 0;
}
