// Small pieces the fuzz drivers share: the input as UTF-8 text or as UTF-16 code units, and
// "key=value" pairs split from a text. Drivers include it and nothing of libFuzzer's.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/string.h"

namespace fuzz {

// The input read as UTF-8 (invalid bytes become U+FFFD), the form the seed files are written in.
inline platform::String TextOf(const uint8_t* data, size_t size) {
    return platform::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
}

// The input's bytes as UTF-16LE code units (an odd last byte dropped): lone surrogates and NULs too.
inline std::u16string UnitsOf(const uint8_t* data, size_t size) {
    std::u16string out;
    out.reserve(size / 2);
    for (size_t i = 0; i + 1 < size; i += 2) out.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return out;
}

// "a=1;b=2" (or one pair a line) as pairs; a part without '=' is a key with an empty value.
inline std::vector<std::pair<platform::String, platform::String>> PairsOf(const platform::String& text) {
    std::vector<std::pair<platform::String, platform::String>> pairs;
    std::u16string_view rest = text.view();
    while (!rest.empty()) {
        const size_t end = rest.find_first_of(u";\n");
        const std::u16string_view part = rest.substr(0, end);
        const size_t eq = part.find(u'=');
        pairs.emplace_back(platform::String(part.substr(0, eq)), eq == std::u16string_view::npos
                                                                     ? platform::String()
                                                                     : platform::String(part.substr(eq + 1)));
        if (end == std::u16string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return pairs;
}

// A folder of the driver's own for the files it reads and writes, made on the first call and
// removed at exit; the program's own temporary files (the per-user folder under
// XDG_RUNTIME_DIR) go there too. It lies in /dev/shm where there is one: every file from the
// server is written through the synced replace, and an fsync on memory costs nothing where one
// on a disk the machine shares costs milliseconds. Call it before any thread of the driver runs.
inline const std::filesystem::path& DriverFolder(const std::string& driver) {
    struct Folder {
        explicit Folder(const std::string& name) {
            std::error_code error;
            const std::filesystem::path memory = "/dev/shm";
            const std::filesystem::path base =
                std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
            path = base / ("fuzz_" + name + "_" + std::to_string(getpid()));
            std::filesystem::create_directories(path);
            setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
    static const Folder folder(driver);
    return folder.path;
}

// A master file as the server hands it over, read from a real file in a folder of the driver's
// own; what was read is written back and must read again with as many records (a master the
// browser saves it can always load). count gives a master's record count.
template <typename Master, typename Count>
void MasterFileRoundTrip(const uint8_t* data, size_t size, const std::string& driver, Count count) {
    const std::filesystem::path& folder = DriverFolder(driver);
    const std::filesystem::path input = folder / "in.xml";
    const std::filesystem::path output = folder / "out.xml";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Master master;
    if (master.LoadFromFile(platform::String::FromUtf8(input.string()))) {
        const platform::String written = platform::String::FromUtf8(output.string());
        if (!master.SaveToFile(written)) std::abort();
        Master back;
        if (!back.LoadFromFile(written) || count(back) != count(master)) std::abort();
    }
    std::error_code ignored;
    std::filesystem::remove(input, ignored);
    std::filesystem::remove(output, ignored);
}

}  // namespace fuzz
