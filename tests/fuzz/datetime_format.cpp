// Fuzz driver: date-time format texts ("key=value" pairs, the last line a pattern) applied to a
// record, which writes a fixed time with its format and the pattern and reads the text back.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/file_time.h"
#include "util/global.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::String text = fuzz::TextOf(data, size);
    const auto pairs = fuzz::PairsOf(text);
    CQGlobal::DATETIMEFORMAT record;
    for (const auto& [key, value] : pairs) (void)record.SetValue(key.view(), value);
    platform::SystemTime local{};
    local.year = 2024;
    local.month = 5;
    local.day = 17;
    local.hour = 13;
    local.minute = 4;
    local.second = 5;
    local.milliseconds = 6;
    platform::String out;
    (void)record.FormatZoneTime(local, 3600, out);
    const platform::String pattern = pairs.empty() ? platform::String() : pairs.back().first;
    platform::String written;
    (void)record.FormatSystemTime(local, 0, pattern.view(), written);
    platform::SystemTime back{};
    int32_t offset = 0;
    (void)record.ParseSystemTime(back, offset, pattern.view(), written.view());
    (void)record.ParseSystemTime(back, offset, pattern.view(), text.view());
    return 0;
}
