// Test support: a fresh folder under the system's temporary folder, removed with
// everything in it at the end of its scope; and the small script helpers the process
// tests share. For tests only.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

namespace testsupport {

class TempDir {
public:
    // prefix names the folder ("<prefix>_XXXXXX"); path() is empty when it could not be made.
    explicit TempDir(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// An executable shell script `name` in `folder`; returns its path.
inline std::string WriteScript(const std::string& folder, const std::string& name, const std::string& body) {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
    return path;
}

// The text of `path` once a child we do not wait for has written `path`.done (up to 10 s:
// a loaded machine may be slow to run it).
inline std::string ReadWhenDone(const std::string& path) {
    for (int i = 0; i < 400 && !std::filesystem::exists(path + ".done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
