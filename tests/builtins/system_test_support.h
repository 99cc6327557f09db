// Test helpers of the system, file and Wake-on-LAN built-ins: the two families installed in the
// dispatcher and a temporary tree that drive T maps to.
// Not here: the argument lists and common calls (builtins_test_support.h).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "builtins/file_builtins.h"
#include "builtins/system_builtins.h"
#include "builtins_test_support.h"
#include "platform/path_mapper.h"

namespace builtins::test {

// Makes sure the system and file families answer by name.
inline void InstallSystemFamilies() {
    for (const CommonFunctionEntry& entry : GetSystemFunctions()) SetCommonFunction(entry);
    for (const CommonFunctionEntry& entry : GetFileFunctions()) SetCommonFunction(entry);
}

// A fresh folder that drive T maps to for the test's length.
class DriveTTree : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSystemFamilies();
        std::string pattern = (std::filesystem::temp_directory_path() / "system_builtins.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'T', m_root.string()));
    }
    void TearDown() override {
        platform::GetPathMapper().ClearDriveRoot(u'T');
        std::error_code ignored;
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(m_root, ignored);
    }
    std::filesystem::path P(const std::string& relative) const { return m_root / relative; }
    void Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(P(relative).parent_path());
        std::ofstream(P(relative), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(P(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path m_root;
};

}  // namespace builtins::test
