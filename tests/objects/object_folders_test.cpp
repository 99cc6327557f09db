// The data folders over the user's XDG folders (named, not made) and temporary files made
// exclusively with owner-only modes in the user's own temporary folder.
#include "objects/object_folders.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/path_mapper.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::String;

// The Windows form of a native folder with a closing backslash, as the functions give it.
String WindowsFolder(const std::string& native) {
    String text = String::FromUtf8(native);
    text.Replace(u'/', u'\\');
    return text + u'\\';
}

TEST(ObjectFoldersTest, FoldersLieInTheUsersXdgFoldersAndAreNotMade) {
    testsupport::TempDir root("object_folders");
    ASSERT_FALSE(root.path().empty());
    const std::string data = root.path() + "/data";
    const std::string cache = root.path() + "/cache";
    const std::string state = root.path() + "/state";
    testsupport::ScopedEnv dataEnv("XDG_DATA_HOME", data.c_str());
    testsupport::ScopedEnv cacheEnv("XDG_CACHE_HOME", cache.c_str());
    testsupport::ScopedEnv stateEnv("XDG_STATE_HOME", state.c_str());

    const String app = WindowsFolder(data + "/trellane-browser");
    EXPECT_EQ(GetAppDataFolder(), app);
    EXPECT_EQ(GetSystemFolder(), app + u"system\\");
    EXPECT_EQ(GetResFolder(), app + u"system\\res\\");
    EXPECT_EQ(GetCacheFolder(), WindowsFolder(cache + "/trellane-browser"));
    EXPECT_EQ(GetSystemLogFolder(), WindowsFolder(state + "/trellane-browser") + u"log\\systemlog\\");
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_FALSE(std::filesystem::exists(state));
}

TEST(ObjectFoldersTest, TempFilesAreNewOwnerOnlyFilesInAnOwnerOnlyFolder) {
    testsupport::TempDir root("object_folders");
    ASSERT_FALSE(root.path().empty());
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", root.path().c_str());

    const String first = MakeTempFileName();
    const String second = MakeTempFileName();
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first, second);
    const platform::MappedPath mapped = platform::GetPathMapper().Map(first);
    ASSERT_TRUE(mapped.IsOk());
    const std::filesystem::path file(mapped.path);
    EXPECT_EQ(file.filename().string().rfind("panel", 0), 0u);
    EXPECT_EQ(file.parent_path().string(), root.path() + "/trellane-browser/tmp");

    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(ObjectFoldersTest, NoTempFolderGivesNoName) {
    testsupport::TempDir root("object_folders");
    ASSERT_FALSE(root.path().empty());
    // A file where the program's folder should be: no folder, so no name.
    std::ofstream(root.path() + "/trellane-browser") << "x";
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", root.path().c_str());
    EXPECT_TRUE(MakeTempFileName().IsEmpty());
}

}  // namespace
