// The recent-file list: newest first, no duplicates, the size kept, native paths whatever form
// they came in, and the profile round trip through a real settings store file.
#include <gtest/gtest.h>

#include <vector>

#include "browser/shell/recent_file_list.h"
#include "platform/registry_store.h"
#include "support/temp_dir.h"

namespace {

using browser::RecentFileList;
using platform::String;

std::vector<std::string> Entries(const RecentFileList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetAt(i).ToUtf8());
    return out;
}

TEST(ShellRecentFileList, NewestFirstWithoutDuplicatesWithinItsSize) {
    RecentFileList list(4);
    for (const char16_t* path : {u"/p/a.xml", u"/p/b.xml", u"", u"/p/c.xml", u"/p/a.xml", u"/p/d.xml", u"/p/e.xml"})
        list.Add(path);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/e.xml", "/p/d.xml", "/p/a.xml", "/p/c.xml"}));
    // Letter case makes another file here.
    list.Add(u"/p/C.xml");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/C.xml", "/p/e.xml", "/p/d.xml", "/p/a.xml"}));
    list.Remove(1);
    list.Remove(9);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/p/C.xml", "/p/d.xml", "/p/a.xml"}));
    EXPECT_EQ(list.GetAt(3), String());
}

TEST(ShellRecentFileList, EntriesAreNativePathsWhateverFormTheyCameIn) {
    // Opening from the command line hands the path in its Windows form, the open dialog in the
    // native one: both are the same file and one entry, shown as the user knows it.
    RecentFileList list(4);
    list.Add(u"\\home\\op\\plant.xml");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/home/op/plant.xml"}));
    list.Add(u"/home/op/plant.xml");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/home/op/plant.xml"}));
    // Addresses are not paths.
    list.Add(u"login://node\\x");
    EXPECT_EQ(list.GetAt(0), String(u"login://node\\x"));

    // Entries a profile holds in the Windows form come back native, duplicates once.
    testsupport::TempDir dir("shell_recent_native");
    platform::RegistryStore store(dir.path() + "/registry.dat");
    const String key(u"Software\\Quillmore\\Trellane6 Browser Vav6\\Recent File List");
    ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, key.view()), platform::RegistryStatus::Ok);
    const std::pair<const char16_t*, const char16_t*> values[] = {
        {u"File1", u"\\p\\b.xml"}, {u"File2", u"/p/b.xml"}, {u"File3", u"\\p\\c.xml"}};
    for (const auto& [name, path] : values) {
        ASSERT_EQ(
            store.SetValue(platform::RegistryRoot::CurrentUser, key.view(), name, platform::MakeRegistryString(path)),
            platform::RegistryStatus::Ok);
    }
    RecentFileList loaded(4);
    ASSERT_TRUE(loaded.Load(store));
    EXPECT_EQ(Entries(loaded), (std::vector<std::string>{"/p/b.xml", "/p/c.xml"}));
}

TEST(ShellRecentFileList, SavesAndLoadsTheProfileList) {
    testsupport::TempDir dir("shell_recent");
    platform::RegistryStore store(dir.path() + "/registry.dat");

    RecentFileList empty(4);
    EXPECT_FALSE(empty.Load(store));

    RecentFileList list(4);
    list.Add(u"/p/a.xml");
    list.Add(u"/p/\u56f3.xml");
    ASSERT_TRUE(list.Save(store));

    platform::RegistryValue value;
    ASSERT_EQ(store.QueryValue(platform::RegistryRoot::CurrentUser,
                               u"Software\\Quillmore\\Trellane6 Browser Vav6\\Recent File List", u"File1", value),
              platform::RegistryStatus::Ok);
    EXPECT_EQ(platform::RegistryValueText(value), u"/p/\u56f3.xml");

    RecentFileList loaded(4);
    ASSERT_TRUE(loaded.Load(store));
    EXPECT_EQ(Entries(loaded), Entries(list));

    // A shorter list written later leaves no stale entries behind.
    RecentFileList shorter(4);
    shorter.Add(u"/p/z.xml");
    ASSERT_TRUE(shorter.Save(store));
    ASSERT_TRUE(loaded.Load(store));
    EXPECT_EQ(Entries(loaded), (std::vector<std::string>{"/p/z.xml"}));
}

}  // namespace
