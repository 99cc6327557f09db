// The program's folders: XDG variables set, empty, relative and unset, the home
// fallback, and folders made with mode 0700 whatever the umask.
#include "platform/app_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::AppDir;

// Saves and restores the variables a test changes, and gives each test its own folder.
class AppDirsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "app_dirs_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                                                 "XDG_DATA_HOME"};
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
    std::string m_dir;
};

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

struct KindCase {
    AppDir kind;
    const char* variable;
    const char* fallback;
};
const KindCase kKinds[] = {
    {AppDir::Config, "XDG_CONFIG_HOME", "/.config"},
    {AppDir::State, "XDG_STATE_HOME", "/.local/state"},
    {AppDir::Cache, "XDG_CACHE_HOME", "/.cache"},
    {AppDir::Data, "XDG_DATA_HOME", "/.local/share"},
};

TEST_F(AppDirsTest, XdgVariableWinsAndOnlyWhenAbsolute) {
    setenv("HOME", "/home/someone", 1);
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.variable);
        setenv(k.variable, "/xdg/base/", 1);
        EXPECT_EQ(platform::GetAppDir(k.kind), "/xdg/base/trellane-browser");
        unsetenv(k.variable);
        EXPECT_EQ(platform::GetAppDir(k.kind), std::string("/home/someone") + k.fallback + "/trellane-browser");
        setenv(k.variable, "", 1);
        EXPECT_EQ(platform::GetAppDir(k.kind), std::string("/home/someone") + k.fallback + "/trellane-browser");
        setenv(k.variable, "relative/base", 1);
        EXPECT_EQ(platform::GetAppDir(k.kind), std::string("/home/someone") + k.fallback + "/trellane-browser");
    }
}

TEST_F(AppDirsTest, WithoutHomeThePasswordDatabaseGivesTheHome) {
    for (const KindCase& k : kKinds) unsetenv(k.variable);
    const passwd* entry = getpwuid(getuid());
    const std::string expected = entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";

    for (const char* home : {static_cast<const char*>(nullptr), "", "not/absolute"}) {
        if (home)
            setenv("HOME", home, 1);
        else
            unsetenv("HOME");
        EXPECT_EQ(platform::GetHomeDir(), expected);
        if (expected.empty()) {
            EXPECT_EQ(platform::GetAppDir(AppDir::Config), "");
        } else {
            const std::string base = expected == "/" ? "" : expected;
            EXPECT_EQ(platform::GetAppDir(AppDir::Config), base + "/.config/trellane-browser");
        }
    }
}

TEST_F(AppDirsTest, CreatedFoldersAreOwnerOnlyWhateverTheUmask) {
    const std::string existing = m_dir + "/existing";
    ASSERT_EQ(mkdir(existing.c_str(), 0755), 0);
    ASSERT_EQ(chmod(existing.c_str(), 0755), 0);

    // 0277 would leave a plain mkdir's folder unwritable, so its child could not be made.
    for (const mode_t mask : {mode_t(022), mode_t(0277), mode_t(0)}) {
        SCOPED_TRACE(mask);
        const mode_t previous = umask(mask);
        const std::string leaf = existing + "/m" + std::to_string(mask) + "/b//c/";
        const bool made = platform::CreateFolder(leaf);
        umask(previous);
        ASSERT_TRUE(made);
        EXPECT_EQ(ModeOf(existing + "/m" + std::to_string(mask)), 0700u);
        EXPECT_EQ(ModeOf(existing + "/m" + std::to_string(mask) + "/b"), 0700u);
        EXPECT_EQ(ModeOf(existing + "/m" + std::to_string(mask) + "/b/c"), 0700u);
    }
    EXPECT_EQ(ModeOf(existing), 0755u);  // an existing folder keeps its mode
    EXPECT_TRUE(platform::CreateFolder(existing));
}

TEST_F(AppDirsTest, CreateFolderFailsOnAFileOrAnEmptyPath) {
    const std::string file = m_dir + "/file";
    std::ofstream(file) << "x";
    EXPECT_FALSE(platform::CreateFolder(file));
    EXPECT_FALSE(platform::CreateFolder(file + "/below"));
    EXPECT_FALSE(platform::CreateFolder(""));
}

TEST_F(AppDirsTest, EnsureAppDirMakesTheProgramsFolder) {
    setenv("XDG_STATE_HOME", (m_dir + "/state").c_str(), 1);
    const std::string dir = platform::EnsureAppDir(AppDir::State);
    EXPECT_EQ(dir, m_dir + "/state/trellane-browser");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(ModeOf(dir), 0700u);

    setenv("XDG_STATE_HOME", (m_dir + "/file").c_str(), 1);
    std::ofstream(m_dir + "/file") << "x";
    EXPECT_EQ(platform::EnsureAppDir(AppDir::State), "");
}

}  // namespace
