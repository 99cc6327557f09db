// The base library's registry helpers over the settings store, StartProcess, and the formatted
// message boxes through a service of the test's own.
#include "base/system_helpers.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::RegistryRoot;
using platform::String;

class SystemHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_temp.path().empty());
        m_dir = m_temp.path();
    }
    testsupport::TempDir m_temp{"system_helpers"};
    testsupport::ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_temp.path().c_str()};
    std::string m_dir;
};

TEST_F(SystemHelpersTest, RegistryKeysAndValues) {
    const String key(u"SOFTWARE\\Base\\Test");
    EXPECT_EQ(RegKeyExists(RegistryRoot::CurrentUser, key), 0);

    // Reading a missing value creates the key, leaves the buffer alone and reports the failure.
    uint8_t buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(RegReadValue(RegistryRoot::CurrentUser, key, u"Missing", buffer, 4), 0);
    EXPECT_EQ(RegKeyExists(RegistryRoot::CurrentUser, key), 1);
    EXPECT_EQ(buffer[0], 9);

    struct Case {
        const char* what;
        std::vector<uint8_t> stored;
        uint32_t size;
        int result;
        std::vector<uint8_t> buffer;
    } cases[] = {
        {"exact size", {1, 2, 3, 4}, 4, 1, {1, 2, 3, 4}},
        {"shorter value", {5, 6}, 4, 0, {5, 6, 9, 9}},
        {"larger value", {1, 2, 3, 4, 5}, 4, 0, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RegWriteValue(RegistryRoot::CurrentUser, key, u"V", c.stored.data(),
                                static_cast<uint32_t>(c.stored.size()), 3),
                  1);
        std::vector<uint8_t> out(4, 9);
        EXPECT_EQ(RegReadValue(RegistryRoot::CurrentUser, key, u"V", out.data(), c.size), c.result) << c.what;
        EXPECT_EQ(out, c.buffer) << c.what;
    }

    RegKeyHandle handle{RegistryRoot::Users, u"stale", true};
    EXPECT_EQ(RegCreateKeyWithDefault(RegistryRoot::CurrentUser, u"SOFTWARE\\Base\\Other", &handle, u"dflt"), 1);
    EXPECT_TRUE(handle.open);
    EXPECT_EQ(handle.path, String(u"SOFTWARE\\Base\\Other"));
    platform::RegistryValue unnamed;
    ASSERT_EQ(
        platform::GetRegistryStore().QueryValue(RegistryRoot::CurrentUser, u"SOFTWARE\\Base\\Other", u"", unnamed),
        platform::RegistryStatus::Ok);
    EXPECT_EQ(unnamed, platform::MakeRegistryString(u"dflt"));

    // A store that cannot be made: every step fails and the handle stays closed.
    const std::string notAFolder = m_dir + "/file";
    std::ofstream(notAFolder) << "x";
    setenv("XDG_CONFIG_HOME", notAFolder.c_str(), 1);
    EXPECT_EQ(RegCreateKeyWithDefault(RegistryRoot::CurrentUser, u"A", &handle, nullptr), 0);
    EXPECT_FALSE(handle.open);
    EXPECT_EQ(RegWriteValue(RegistryRoot::CurrentUser, u"A", u"V", "x", 1, 3), 0);
}

TEST_F(SystemHelpersTest, StartProcessSplitsArgumentsAndWaits) {
    const std::string out = m_dir + "/out";
    const String arguments = String("-c \"echo \\\"$0|$1\\\" > '") + String(out.c_str()) + String("'\" \"a b\"");
    EXPECT_EQ(StartProcess(u"/bin/sh", arguments.c_str(), String(m_dir.c_str()).c_str(), 1), 1);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "a b|");
    EXPECT_EQ(StartProcess(u"/no/such/program", nullptr, u"", 1), 0);
    EXPECT_EQ(StartProcess(u"true", nullptr, nullptr, 0), 1);
    EXPECT_EQ(StartProcess(u"true", u"", u"/no/such/folder", 1), 0);
}

class RecordingService : public MessageBoxService {
public:
    int ShowMessageBox(const String& text, uint32_t style) override {
        m_shown = text;
        m_style = style;
        return 1;  // OK
    }
    bool LoadResourceString(uint32_t id, String& text) override {
        if (id != 32814) return false;
        text = u"Node %s, port %d";
        return true;
    }
    String m_shown;
    uint32_t m_style = 99;
};

TEST_F(SystemHelpersTest, MessageBoxesFormatThroughTheService) {
    EXPECT_EQ(MessageBoxFormat(u"x %d", 1), 0);  // no service yet
    RecordingService service;
    SetMessageBoxService(&service);
    EXPECT_EQ(MessageBoxFormat(u"Value %d of %s", 3, u"tag"), 1);
    EXPECT_EQ(service.m_shown, String(u"Value 3 of tag"));
    EXPECT_EQ(service.m_style, 0u);
    EXPECT_EQ(MessageBoxResource(32814, u"plc1", 6001), 1);
    EXPECT_EQ(service.m_shown, String(u"Node plc1, port 6001"));
    EXPECT_EQ(MessageBoxResource(1, 2), 0);
    SetMessageBoxService(nullptr);
}

}  // namespace
