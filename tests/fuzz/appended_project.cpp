// Fuzz driver: a program file with a project appended, extracted into a data folder of the
// driver's own; nothing may be written beside that folder, whatever names and sizes the trailer
// holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"

#include "browser/shell/appended_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::filesystem::path& folder = fuzz::DriverFolder("appended_project");
    const fs::path box = folder / "box";
    const fs::path program = box / "program";
    const fs::path dataFolder = box / "data";
    fs::create_directories(dataFolder);
    {
        std::ofstream out(program, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::String windows = platform::String::FromUtf8(dataFolder.string() + "/");
    windows.Replace(u'/', u'\\');
    platform::String path;
    (void)browser::ReadAppendedProject(program.string(), windows, path);
    // Only the program and the data folder may be there, next to them nothing.
    for (const auto& entry : fs::directory_iterator(box))
        if (entry.path() != program && entry.path() != dataFolder) std::abort();
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != box) std::abort();
    std::error_code ignored;
    fs::remove_all(dataFolder, ignored);
    return 0;
}
