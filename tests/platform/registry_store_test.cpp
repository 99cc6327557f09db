// The settings store: values of every kind round-trip through the file, keys and names ignore
// ASCII case, a damaged file is neither read nor overwritten, and two processes writing at the
// same time lose nothing.
#include "platform/registry_store.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::RegistryRoot;
using platform::RegistryStatus;
using platform::RegistryStore;
using platform::RegistryType;
using platform::RegistryValue;

// Points XDG_CONFIG_HOME at a folder of the test's own.
class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_temp.path().empty());
        m_dir = m_temp.path();
    }

    std::string FileText() const {
        std::ifstream in(platform::GetRegistryStore().GetFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TempDir m_temp{"registry_store"};
    testsupport::ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_temp.path().c_str()};
    std::string m_dir;
};

RegistryValue Raw(uint32_t type, std::vector<uint8_t> bytes) {
    RegistryValue value;
    value.type = static_cast<RegistryType>(type);
    value.data = std::move(bytes);
    return value;
}

TEST_F(RegistryStoreTest, ValuesOfEveryKindRoundTripThroughTheFile) {
    const std::u16string awkward = std::u16string(u"a\"b\\c\nd\te ") + u"\u00e9\u65e5" + char16_t(0xD800) + u"\x01";
    struct Case {
        const char* what;
        RegistryValue value;
        size_t size;
    } cases[] = {
        {"empty text", platform::MakeRegistryString(u""), 2},
        {"plain text", platform::MakeRegistryString(u"plant 7"), 16},
        {"awkward text", platform::MakeRegistryString(awkward), (awkward.size() + 1) * 2},
        {"dword zero", platform::MakeRegistryDword(0), 4},
        {"dword max", platform::MakeRegistryDword(0xFFFFFFFFu), 4},
        {"binary", platform::MakeRegistryBinary("\x00\x01\xff", 3), 3},
        {"empty binary", platform::MakeRegistryBinary(nullptr, 0), 0},
        {"text without terminator", Raw(1, {'a', 0, 'b'}), 3},
        {"text with inner zero", Raw(1, {'a', 0, 0, 0, 'b', 0, 0, 0}), 8},
        {"short dword", Raw(4, {7, 0}), 2},
        {"other type", Raw(11, {1, 2, 3, 4, 5, 6, 7, 8}), 8},
    };
    auto& store = platform::GetRegistryStore();
    ASSERT_EQ(store.CreateKey(RegistryRoot::CurrentUser, u"SOFTWARE\\Test"), RegistryStatus::Ok);
    for (const Case& c : cases)
        ASSERT_EQ(
            store.SetValue(RegistryRoot::CurrentUser, u"SOFTWARE\\Test", platform::String(c.what).view(), c.value),
            RegistryStatus::Ok)
            << c.what;
    // A second store object shares nothing in memory with the first: all comes from the file.
    RegistryStore reread(store.GetFilePath());
    for (const Case& c : cases) {
        RegistryValue out;
        ASSERT_EQ(reread.QueryValue(RegistryRoot::CurrentUser, u"software\\TEST", platform::String(c.what).view(), out),
                  RegistryStatus::Ok)
            << c.what;
        EXPECT_EQ(out, c.value) << c.what;
        EXPECT_EQ(out.data.size(), c.size) << c.what;
    }
    struct stat info {};
    ASSERT_EQ(stat(store.GetFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(store.GetFilePath(), m_dir + "/trellane-browser/registry.dat");
    EXPECT_EQ(FileText().substr(0, 20), "trellane-registry 1\n");
}

TEST_F(RegistryStoreTest, KeysHaveParentsIgnoreCaseAndKeepHives) {
    auto& store = platform::GetRegistryStore();
    EXPECT_EQ(store.OpenKey(RegistryRoot::CurrentUser, u"A"), RegistryStatus::NoKey);  // no file yet
    EXPECT_EQ(store.OpenKey(RegistryRoot::CurrentUser, u""), RegistryStatus::Ok);      // the hive itself
    ASSERT_EQ(store.CreateKey(RegistryRoot::CurrentUser, u"\\A\\\\B\\C\\"), RegistryStatus::Ok);
    EXPECT_EQ(store.OpenKey(RegistryRoot::CurrentUser, u"a"), RegistryStatus::Ok);
    EXPECT_EQ(store.OpenKey(RegistryRoot::CurrentUser, u"a\\b"), RegistryStatus::Ok);
    EXPECT_EQ(store.OpenKey(RegistryRoot::CurrentUser, u"A\\B\\C"), RegistryStatus::Ok);
    EXPECT_EQ(store.OpenKey(RegistryRoot::LocalMachine, u"A"), RegistryStatus::NoKey);

    EXPECT_EQ(store.SetValue(RegistryRoot::CurrentUser, u"A\\X", u"v", platform::MakeRegistryDword(1)),
              RegistryStatus::NoKey);
    EXPECT_EQ(store.SetValue(RegistryRoot::CurrentUser, u"", u"v", platform::MakeRegistryDword(1)),
              RegistryStatus::NoKey);
    ASSERT_EQ(store.SetValue(RegistryRoot::CurrentUser, u"A\\B", u"Count", platform::MakeRegistryDword(1)),
              RegistryStatus::Ok);
    ASSERT_EQ(store.SetValue(RegistryRoot::CurrentUser, u"a\\b", u"COUNT", platform::MakeRegistryDword(2)),
              RegistryStatus::Ok);
    RegistryValue out;
    ASSERT_EQ(store.QueryValue(RegistryRoot::CurrentUser, u"A\\B", u"count", out), RegistryStatus::Ok);
    EXPECT_EQ(out, platform::MakeRegistryDword(2));
    EXPECT_EQ(store.QueryValue(RegistryRoot::CurrentUser, u"A\\B", u"other", out), RegistryStatus::NoValue);
    EXPECT_EQ(store.QueryValue(RegistryRoot::CurrentUser, u"A\\Z", u"count", out), RegistryStatus::NoKey);
    // The first spelling of a name is the one kept.
    EXPECT_NE(FileText().find("value \"Count\" dword 2"), std::string::npos) << FileText();
}

// A value set to what it already holds leaves the file alone (the save replaces the file, so its
// inode tells); any difference, the type alone or a name of other case with a new value, saves.
TEST_F(RegistryStoreTest, OnlyAChangedValueRewritesTheFile) {
    auto& store = platform::GetRegistryStore();
    ASSERT_EQ(store.CreateKey(RegistryRoot::CurrentUser, u"K"), RegistryStatus::Ok);
    const auto inode = [&] {
        struct stat st {};
        return ::stat(store.GetFilePath().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const RegistryValue text = platform::MakeRegistryString(u"C:\\work\\demo.xml");
    ASSERT_EQ(store.SetValue(RegistryRoot::CurrentUser, u"K", u"File1", text), RegistryStatus::Ok);
    struct Step {
        const char* what;
        const char16_t* name;
        RegistryValue value;
        bool rewrites;
    };
    const Step steps[] = {
        {"the same value", u"File1", text, false},
        {"the same value, name of other case", u"FILE1", text, false},
        {"the same bytes as another type", u"File1", Raw(7, text.data), true},
        {"another text", u"File1", platform::MakeRegistryString(u"other"), true},
        {"a new name", u"File2", platform::MakeRegistryString(u"other"), true},
    };
    for (const Step& step : steps) {
        const ino_t before = inode();
        ASSERT_NE(before, ino_t{0});
        ASSERT_EQ(store.SetValue(RegistryRoot::CurrentUser, u"K", step.name, step.value), RegistryStatus::Ok)
            << step.what;
        EXPECT_EQ(inode() != before, step.rewrites) << step.what;
        RegistryValue out;
        ASSERT_EQ(store.QueryValue(RegistryRoot::CurrentUser, u"K", step.name, out), RegistryStatus::Ok) << step.what;
        EXPECT_EQ(out, step.value) << step.what;
    }
}

TEST_F(RegistryStoreTest, HiveNamesIgnoreCase) {
    EXPECT_EQ(platform::RegistryRootFromName(u"hkey_local_machine"), RegistryRoot::LocalMachine);
    EXPECT_EQ(platform::RegistryRootFromName(u"HKEY_CURRENT_CONFIG"), RegistryRoot::CurrentConfig);
    EXPECT_EQ(platform::RegistryRootFromName(u"HKCU"), std::nullopt);
    EXPECT_EQ(platform::RegistryRootName(RegistryRoot::Users), u"HKEY_USERS");
}

TEST_F(RegistryStoreTest, ADamagedFileIsNeitherReadNorOverwritten) {
    auto& store = platform::GetRegistryStore();
    ASSERT_EQ(store.CreateKey(RegistryRoot::CurrentUser, u"K"), RegistryStatus::Ok);
    const std::string damaged = "trellane-registry 1\nkey HKEY_CURRENT_USER \"K\"\nvalue \"v\" dword x\n";
    for (const std::string& text : {damaged, std::string("trellane-registry 2\n"), std::string("garbage")}) {
        { std::ofstream(store.GetFilePath(), std::ios::trunc) << text; }
        RegistryValue out;
        EXPECT_EQ(store.QueryValue(RegistryRoot::CurrentUser, u"K", u"v", out), RegistryStatus::StoreFailure) << text;
        EXPECT_EQ(store.CreateKey(RegistryRoot::CurrentUser, u"L"), RegistryStatus::StoreFailure) << text;
        EXPECT_EQ(FileText(), text);
    }
}

TEST_F(RegistryStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kValues = 40;
    auto& store = platform::GetRegistryStore();
    ASSERT_EQ(store.CreateKey(RegistryRoot::CurrentUser, platform::kProgramRegistryKey), RegistryStatus::Ok);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            bool ok = true;
            for (int i = 0; i < kValues; ++i) {
                const platform::String name =
                    platform::String(w == 0 ? "first" : "second") + platform::String(std::to_string(i).c_str());
                ok &= store.SetValue(RegistryRoot::CurrentUser, platform::kProgramRegistryKey, name.view(),
                                     platform::MakeRegistryDword(static_cast<uint32_t>(w * 1000 + i))) ==
                      RegistryStatus::Ok;
            }
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < 2; ++w) {
        for (int i = 0; i < kValues; ++i) {
            const platform::String name =
                platform::String(w == 0 ? "first" : "second") + platform::String(std::to_string(i).c_str());
            RegistryValue out;
            ASSERT_EQ(store.QueryValue(RegistryRoot::CurrentUser, platform::kProgramRegistryKey, name.view(), out),
                      RegistryStatus::Ok)
                << name.ToUtf8();
            EXPECT_EQ(out, platform::MakeRegistryDword(static_cast<uint32_t>(w * 1000 + i)));
        }
    }
}

}  // namespace
