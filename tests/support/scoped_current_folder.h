// Test support: keeps the process's current folder for a scope and goes back to it at its end,
// whatever the code under test entered meanwhile (opening a local project enters its folder).
// For tests only.
#pragma once

#include <filesystem>
#include <system_error>

namespace testsupport {

class ScopedCurrentFolder {
public:
    ScopedCurrentFolder() { m_folder = std::filesystem::current_path(m_error); }
    ~ScopedCurrentFolder() {
        std::error_code ignored;
        if (!m_error) std::filesystem::current_path(m_folder, ignored);
    }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

    const std::filesystem::path& saved() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::error_code m_error;
};

}  // namespace testsupport
