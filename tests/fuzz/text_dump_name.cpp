// Fuzz driver: "TextDump" file names, expanded with the time (the name's date and time fields)
// and, when the expansion stays a plain name, opened in a folder of the driver's own and written
// one line of values the input's last line gives as a literal.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/value.h"
#include "data/text_dump.h"
#include "fuzz_support.h"
#include "platform/clock.h"
#include "util/datetime_literal_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = fuzz::DriverFolder("text_dump_name");
    const platform::String text = fuzz::TextOf(data, size);
    const std::u16string_view all = text.view();
    const size_t line = all.find(u'\n');
    const std::u16string_view name = all.substr(0, line);
    // 2024-05-17 08:30:00 UTC, in a zone of our own: the dump expands the name with the same now.
    static platform::FixedClock clock(platform::FileTime{133603398000000000ull}, 0, platform::TimeZone::FixedOffset(0));
    const platform::ScopedClockOverride fixed(clock);
    const platform::String expanded = util::DateTimeLiteralOps::FormatFileTime(clock.NowUtc().ticks, name);
    // Only a plain name is written: a folder part could lead anywhere on this machine.
    if (expanded.IsEmpty() || expanded.view().find_first_of(u"/\\:") != std::u16string_view::npos ||
        expanded.view().find(u"..") != std::u16string_view::npos || expanded.GetLength() > 200)
        return 0;
    platform::String path = platform::String::FromUtf8(folder.string() + "/");
    path += name;
    CNValue values;
    values.ParseLiteral(line == std::u16string_view::npos ? std::u16string_view() : all.substr(line + 1),
                        CNValue::LiteralEscape::Plain);
    {
        CTextDump dump(path, data[0] & 1, data[0] & 2, platform::String(u";"), 2);
        (void)dump.WriteLine({&values, nullptr, &values});
        (void)dump.WriteLine({&values});
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    return 0;
}
