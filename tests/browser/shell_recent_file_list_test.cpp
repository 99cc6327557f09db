// The recent-file list: newest first, no duplicates, the size kept, and the profile round trip
// through a real settings store file.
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
