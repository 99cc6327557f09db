// Shared pieces of the root settings tests: a root held for one test, a run-time root that
// counts its redraws and reports a pointer, reading a property back as text, and a settings
// store of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/value.h"
#include "project/root_client.h"

namespace rootsettings_test {

// The run-time root's two hooks, faked: redraws are counted, the pointer is a fixed point.
class CountingRoot : public CNPRootClient {
public:
    void RedrawAllViews() override { ++redraws; }
    platform::Point GetPointerPosition() override { return pointer; }

    int redraws = 0;
    platform::Point pointer{};
};

// Holds the test's reference to a new root.
template <typename T = CNPRootClient>
struct Held {
    T* root = new T();
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { root->Release(); }
    T* operator->() const { return root; }
};

// The answer as text (mode 0 current, 1 default); nullopt when the name is not answered.
inline std::optional<platform::String> Answer(CNPRootClient* root, std::u16string_view name, int32_t mode = 0) {
    CNValue value;
    if (!root->GetPropertyByName(mode, name, value)) return std::nullopt;
    return value.GetText(0);
}

inline bool SetText(CNPRootClient* root, std::u16string_view name, std::u16string_view text) {
    return root->SetProperty(name, CNValue(text));
}

inline bool SetNumber(CNPRootClient* root, std::u16string_view name, double number) {
    return root->SetProperty(name, CNValue(number));
}

// Points XDG_CONFIG_HOME (and so the settings store) at a fresh folder for one test.
class OwnSettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_old = old;
        m_dir =
            std::filesystem::temp_directory_path() / ("rootsettings-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override {
        if (m_old)
            setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::filesystem::path m_dir;
    std::optional<std::string> m_old;
};

}  // namespace rootsettings_test
