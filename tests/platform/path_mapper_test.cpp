// The path mapper: a table of Windows-form and native paths, configured and
// default roots, mapping back, and the case-insensitive look-up on real files
// in a folder made per test.
#include "platform/path_mapper.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::MappedPath;
using platform::PathMapError;
using platform::PathMapper;
using platform::String;

class PathMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "path_mapper_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_drives = m_dir + "/drives";
        m_share = m_dir + "/mnt/share";
        m_mapper.emplace(m_drives);
        ASSERT_TRUE(m_mapper->SetShareRoot(u"Server", u"Share", m_share + "/"));
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // "$D" stands for the drives folder, "$S" for the share's mount point, "$T" for the test folder.
    std::string Expand(std::string text) const {
        for (const auto& [mark, value] : {std::pair{"$D", m_drives}, {"$S", m_share}, {"$T", m_dir}}) {
            const size_t at = text.find(mark);
            if (at != std::string::npos) text.replace(at, 2, value);
        }
        return text;
    }
    void MakeFile(const std::string& relative) {
        const std::filesystem::path path = std::filesystem::path(m_dir) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << relative;
    }
    void MakeFolder(const std::string& relative) { std::filesystem::create_directories(m_dir + "/" + relative); }

    std::string m_dir, m_drives, m_share;
    std::optional<PathMapper> m_mapper;
};

struct MapCase {
    const char16_t* input;
    const char* expected;  // with the marks of Expand; ignored on error
    PathMapError error = PathMapError::None;
};

TEST_F(PathMapperTest, MapsEveryFormOnTheText) {
    ASSERT_TRUE(m_mapper->SetDriveRoot(u'Z', m_dir + "//zroot/"));
    const MapCase cases[] = {
        // drive letters
        {u"c:\\a\\b.txt", "$D/c/a/b.txt"},
        {u"C:\\A\\b.TXT", "$D/c/A/b.TXT"},
        {u"C:/a/b", "$D/c/a/b"},
        {u"c:", "$D/c"},
        {u"c:\\", "$D/c"},
        {u"c:relative\\x", "$D/c/relative/x"},
        {u"c:\\\\a//\\b\\", "$D/c/a/b"},
        {u"c:\\.\\a\\.\\b\\.", "$D/c/a/b"},
        {u"c:\\a\\..\\b", "$D/c/b"},
        {u"c:\\a\\..\\..\\..\\x", "$D/c/x"},
        {u"c:..", "$D/c"},
        {u"z:\\q", "$T/zroot/q"},
        {u"c:\\Caf\u00e9\\\u00fc.txt", "$D/c/Caf\xc3\xa9/\xc3\xbc.txt"},
        // UNC
        {u"\\\\server\\share\\x\\y", "$S/x/y"},
        {u"//SERVER/sHaRe/x", "$S/x"},
        {u"\\/server\\share", "$S"},
        {u"\\\\server\\share\\a\\..\\..\\..\\x", "$S/x"},
        {u"\\\\server\\other\\x", "", PathMapError::UnknownShare},
        {u"\\\\server\\", "", PathMapError::UnknownShare},
        {u"\\\\server", "", PathMapError::UnknownShare},
        // native
        {u"/home/x/a.txt", "/home/x/a.txt"},
        {u"/home//x/./a.txt/", "/home/x/a.txt"},
        {u"/../x", "/x"},
        {u"/..", "/"},
        {u"\\work\\a.csv", "/work/a.csv"},
        // relative
        {u"a\\b/c.txt", "a/b/c.txt"},
        {u"a\\..\\..\\b", "../b"},
        {u"..\\..\\x", "../../x"},
        {u".", "."},
        {u"a\\..", "."},
        {u"1:\\x", "1:/x"},
        // refused
        {u"", "", PathMapError::EmptyPath},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(String(c.input).ToUtf8());
        const MappedPath mapped = m_mapper->Map(c.input);
        EXPECT_EQ(mapped.error, c.error);
        EXPECT_EQ(mapped.path, c.error == PathMapError::None ? Expand(c.expected) : "");
    }
    const MappedPath withNul = m_mapper->Map(String(u"c:\\a\0\\..\\b", 10));
    EXPECT_EQ(withNul.error, PathMapError::InvalidName);
}

TEST_F(PathMapperTest, DriveAndShareConfiguration) {
    PathMapper bare("");
    EXPECT_EQ(bare.Map(u"c:\\x").error, PathMapError::NoDriveRoot);
    EXPECT_EQ(bare.GetDriveRoot(u'c'), "");

    EXPECT_TRUE(bare.SetDriveRoot(u'c', "/mnt/c"));
    EXPECT_EQ(bare.Map(u"C:\\x").path, "/mnt/c/x");
    EXPECT_FALSE(bare.SetDriveRoot(u'c', "relative"));
    EXPECT_FALSE(bare.SetDriveRoot(u'1', "/mnt/1"));
    EXPECT_FALSE(bare.SetDriveRoot(u'\u00e4', "/mnt/x"));
    EXPECT_EQ(bare.Map(u"c:\\x").path, "/mnt/c/x");
    EXPECT_TRUE(bare.ClearDriveRoot(u'C'));
    EXPECT_EQ(bare.Map(u"c:\\x").error, PathMapError::NoDriveRoot);

    EXPECT_TRUE(m_mapper->SetDriveRoot(u'd', "/"));
    EXPECT_EQ(m_mapper->Map(u"d:\\etc\\..\\..\\x").path, "/x");
    EXPECT_TRUE(m_mapper->ClearDriveRoot(u'D'));
    EXPECT_EQ(m_mapper->GetDriveRoot(u'D'), m_drives + "/d");

    EXPECT_FALSE(m_mapper->SetShareRoot(u"srv", u"", "/mnt/x"));
    EXPECT_FALSE(m_mapper->SetShareRoot(u"srv", u"a\\b", "/mnt/x"));
    EXPECT_FALSE(m_mapper->SetShareRoot(u"srv", u"pub", "mnt/x"));
    EXPECT_TRUE(m_mapper->ClearShareRoot(u"SERVER", u"share"));
    EXPECT_FALSE(m_mapper->ClearShareRoot(u"SERVER", u"share"));
    EXPECT_EQ(m_mapper->Map(u"\\\\server\\share\\x").error, PathMapError::UnknownShare);
    // Only ASCII letters fold in share names.
    EXPECT_TRUE(m_mapper->SetShareRoot(u"srv", u"\u00e4rger", "/mnt/a"));
    EXPECT_EQ(m_mapper->Map(u"\\\\SRV\\\u00e4rger\\x").path, "/mnt/a/x");
    EXPECT_EQ(m_mapper->Map(u"\\\\srv\\\u00c4rger\\x").error, PathMapError::UnknownShare);
}

TEST_F(PathMapperTest, DefaultDriveRootsFollowTheDataFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_DATA_HOME", (m_dir + "/data").c_str(), 1);
    const PathMapper mapper;
    if (previous)
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(mapper.GetDriveRoot(u'C'), m_dir + "/data/trellane-browser/drives/c");
    EXPECT_EQ(mapper.Map(u"Q:\\x.txt").path, m_dir + "/data/trellane-browser/drives/q/x.txt");

    // Drive C, the system drive, has its folder made (0700, as each folder made on the way); no
    // other letter has, and a mapper with a base of its own makes none.
    for (const char* made :
         {"/data", "/data/trellane-browser", "/data/trellane-browser/drives", "/data/trellane-browser/drives/c"}) {
        struct stat info {};
        ASSERT_EQ(stat((m_dir + made).c_str(), &info), 0) << made;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << made;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/data/trellane-browser/drives/q"));
    EXPECT_FALSE(std::filesystem::exists(m_drives));
}

TEST_F(PathMapperTest, MapsBackToTheWindowsForm) {
    ASSERT_TRUE(m_mapper->SetDriveRoot(u'y', m_drives + "/c/sub"));
    EXPECT_EQ(m_mapper->ToWindowsPath(m_drives + "/c/a/b.txt"), u"c:\\a\\b.txt");
    EXPECT_EQ(m_mapper->ToWindowsPath(m_drives + "/c"), u"c:\\");
    EXPECT_EQ(m_mapper->ToWindowsPath(m_drives + "/c/sub/f"), u"y:\\f");  // the longer root wins
    EXPECT_EQ(m_mapper->ToWindowsPath(m_drives + "/cc/x"), String::FromUtf8(m_drives + "/cc/x"));
    EXPECT_EQ(m_mapper->ToWindowsPath("/etc/x"), u"/etc/x");
    ASSERT_TRUE(m_mapper->SetDriveRoot(u'r', "/"));
    EXPECT_EQ(m_mapper->ToWindowsPath("/etc/x"), u"r:\\etc\\x");
}

TEST_F(PathMapperTest, ReadingFindsNamesWithoutRegardToAsciiCase) {
    MakeFile("drives/c/work/data.csv");
    MakeFile("drives/c/work/Both.txt");
    MakeFile("drives/c/work/both.txt");
    MakeFile("drives/c/work/BOTH.TXT");
    MakeFile("drives/c/work/Sub");  // a file named like the folder below
    MakeFile("drives/c/work/sub/f.txt");
    MakeFile("drives/c/work/\xc3\x89T\xc3\x89.txt");  // "ÉTÉ.txt"
    MakeFile("mnt/share/doc.txt");

    const MapCase cases[] = {
        {u"C:\\Work\\DATA.csv", "$D/c/work/data.csv"},
        {u"c:\\work\\data.csv", "$D/c/work/data.csv"},
        {u"c:\\work\\both.txt", "$D/c/work/both.txt"},  // exact names win
        {u"c:\\work\\Both.txt", "$D/c/work/Both.txt"},
        {u"c:\\work\\bOTH.txt", "$D/c/work/BOTH.TXT"},     // else the first in byte order
        {u"c:\\WORK\\SUB\\F.TXT", "$D/c/work/sub/f.txt"},  // folders only before the last name
        {u"c:\\work\\\u00c9T\u00c9.TXT", "$D/c/work/\xc3\x89T\xc3\x89.txt"},
        {u"c:\\work\\\u00e9t\u00e9.txt", "$D/c/work/\xc3\xa9t\xc3\xa9.txt"},  // non-ASCII letters do not fold
        {u"\\\\server\\share\\DOC.TXT", "$S/doc.txt"},
        {u"c:\\work\\missing.csv", "$D/c/work/missing.csv"},
        {u"C:\\WORK\\missing\\DATA.csv", "$D/c/WORK/missing/DATA.csv"},  // unchanged on a miss
        {u"d:\\x", "$D/d/x"},                                            // even the root is missing
        {u"\\\\server\\none\\x", "", PathMapError::UnknownShare},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(String(c.input).ToUtf8());
        const MappedPath mapped = m_mapper->ResolveForReading(c.input);
        EXPECT_EQ(mapped.error, c.error);
        EXPECT_EQ(mapped.path, c.error == PathMapError::None ? Expand(c.expected) : "");
    }
    // A native path gets the same look-up below its existing part.
    const std::string native = m_drives + "/C/WORK/Data.CSV";
    EXPECT_EQ(m_mapper->ResolveForReading(String::FromUtf8(native)).path, m_drives + "/c/work/data.csv");
    std::ifstream opened(m_mapper->ResolveForReading(u"C:\\Work\\DATA.csv").path);
    std::string content;
    opened >> content;
    EXPECT_EQ(content, "drives/c/work/data.csv");
}

TEST_F(PathMapperTest, WritingReusesFoldersButKeepsTheNameAsGiven) {
    MakeFile("drives/c/work/data.csv");
    MakeFolder("drives/c/work/Reports");
    const MapCase cases[] = {
        {u"C:\\WORK\\New.csv", "$D/c/work/New.csv"},
        {u"C:\\WORK\\DATA.csv", "$D/c/work/DATA.csv"},
        {u"c:\\work\\data.csv", "$D/c/work/data.csv"},
        {u"c:\\Work\\REPORTS\\Day\\x.txt", "$D/c/work/Reports/Day/x.txt"},
        {u"c:\\Other\\x.txt", "$D/c/Other/x.txt"},
        {u"c:\\", "$D/c"},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(String(c.input).ToUtf8());
        const MappedPath mapped = m_mapper->ResolveForWriting(c.input);
        EXPECT_EQ(mapped.error, c.error);
        EXPECT_EQ(mapped.path, Expand(c.expected));
    }
    std::ofstream(m_mapper->ResolveForWriting(u"C:\\WORK\\REPORTS\\out.txt").path) << "written";
    EXPECT_TRUE(std::filesystem::exists(m_drives + "/c/work/Reports/out.txt"));
}

TEST_F(PathMapperTest, ReadersSeeWholeConfigurationsWhileItChanges) {
    const std::string a = m_dir + "/rootA", b = m_dir + "/rootB";
    std::vector<std::thread> readers;
    std::atomic<int> bad{0};
    std::atomic<bool> stop{false};
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::string path = m_mapper->Map(u"e:\\x").path;
                if (path != a + "/x" && path != b + "/x" && path != m_drives + "/e/x") ++bad;
                // The root may have moved on since the Map; then the path is shown as it is.
                const String shown = m_mapper->ToWindowsPath(path);
                if (shown != u"e:\\x" && shown != String::FromUtf8(path)) ++bad;
            }
        });
    }
    for (int i = 0; i < 500; ++i) {
        EXPECT_TRUE(m_mapper->SetDriveRoot(u'e', i % 2 ? a : b));
        if (i % 7 == 0) m_mapper->ClearDriveRoot(u'e');
    }
    stop = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
