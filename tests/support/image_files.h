// Test helpers for files that tests write: what ImageMagick's identify reads from an image file,
// and the names in a folder. Not for production code (identify runs through a shell).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

// "<format> <width> <height>" as /usr/bin/identify reads the file (BMP3 is a BMP with the 40-byte
// header); empty when it cannot.
inline std::string Identify(const std::string& path) {
    const std::string command = "/usr/bin/identify -format '%m %w %h' '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    pclose(pipe);
    return text;
}

// The names of the entries in the folder, in no particular order; empty when it does not exist.
inline std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    if (!std::filesystem::exists(folder, ignored)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

}  // namespace testsupport
