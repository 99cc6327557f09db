// Paths and file operations: the path-arithmetic table, then operations on real files in a
// temporary tree that a drive letter maps to (deletes, moves, copies, trees, listings,
// compares, the atomic replace, temporary names, symbolic links inside trees).
#include "util/file_ops.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/path_mapper.h"
#include "util/global.h"

namespace fs = std::filesystem;
using platform::String;
using FILEERROR = util::FileOps::FILEERROR;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Sorted(const std::vector<String>& names) {
    std::vector<std::string> out;
    for (const String& name : names) out.push_back(name.ToUtf8());
    std::sort(out.begin(), out.end());
    return out;
}

// ---- Path arithmetic.

struct PathCase {
    const char16_t* input;
    const char16_t* folder;     // GetFolderOfPath
    const char16_t* parent;     // GetParentFolder
    const char16_t* name;       // GetFileNameOfPath
    const char16_t* extension;  // GetFileExtension
    const char16_t* stem;       // GetPathWithoutExtension
};

TEST(PathArithmetic, FolderNameAndExtensionOfPaths) {
    const PathCase cases[] = {
        {u"c:\\data\\logs", u"c:\\data\\logs", u"c:\\data", u"logs", u"", u"c:\\data\\logs"},
        {u"c:\\data\\a.txt", u"c:\\data", u"c:\\data", u"a.txt", u"txt", u"c:\\data\\a"},
        {u"list.txt", u"", u"", u"list.txt", u"txt", u"list"},
        {u"c:\\data\\*", u"c:\\data", u"c:\\data", u"*", u"", u"c:\\data\\*"},
        // The last '.' of the whole path counts, even inside a folder name.
        {u"c:\\dir.old\\readme", u"c:\\dir.old\\readme", u"c:\\dir.old", u"readme", u"old\\readme", u"c:\\dir"},
        {u"\\\\srv\\share\\x.tar.gz", u"\\\\srv\\share", u"\\\\srv\\share", u"x.tar.gz", u"gz",
         u"\\\\srv\\share\\x.tar"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(String(c.input).ToUtf8());
        EXPECT_EQ(util::FileOps::GetFolderOfPath(c.input), c.folder);
        EXPECT_EQ(util::FileOps::GetParentFolder(c.input), c.parent);
        EXPECT_EQ(util::FileOps::GetFileNameOfPath(c.input), c.name);
        EXPECT_EQ(util::FileOps::GetFileExtension(c.input), c.extension);
        EXPECT_EQ(util::FileOps::GetPathWithoutExtension(c.input), c.stem);
    }
}

TEST(PathArithmetic, CombinePathPutsOneSeparator) {
    const struct {
        const char16_t* folder;
        const char16_t* name;
        const char16_t* expected;
    } cases[] = {
        {u"c:\\a\\", u"\\b", u"c:\\a\\b"},
        {u"c:\\a", u"b", u"c:\\a\\b"},
        {u"c:\\a\\", u"b", u"c:\\a\\b"},
        {u"c:\\a", u"\\b", u"c:\\a\\b"},
        {u"", u"b", u"b"},
        {u"c:\\a", u"", u"c:\\a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util::FileOps::CombinePath(c.folder, c.name), c.expected) << String(c.expected).ToUtf8();
}

TEST(PathArithmetic, StandalonePathsAreNotJoinedToTheFolder) {
    const struct {
        const char16_t* path;
        bool standalone;
    } cases[] = {
        {u"/data/plant/abs.csv", true},
        {u"//srv/share/a", true},
        {u"c:\\a\\b.csv", true},
        {u"C:/a", true},
        {u"d:a.txt", true},
        {u"\\\\srv\\share\\a", true},
        {u"http://h/a.png", true},
        {u"sys:icon.png", true},
        {u"a.csv", false},
        {u"data/a.csv", false},
        {u"..\\a.csv", false},
        {u"\\a.csv", false},
        {u"", false},
    };
    for (const auto& c : cases) {
        const String path(c.path);
        EXPECT_EQ(util::FileOps::IsStandalonePath(path.view()), c.standalone) << path.ToUtf8();
        const String expected = c.standalone ? path : u"/proj/" + path;
        EXPECT_EQ(util::FileOps::ResolveAgainstFolder(u"/proj/", path.view()), expected) << path.ToUtf8();
    }
}

TEST(PathArithmetic, TokensAndSearchesOutsideQuotes) {
    String text = u"  first , second ,  third  ";
    EXPECT_EQ(util::FileOps::TakeToken(text, u','), u"first");
    EXPECT_EQ(text, u"second ,  third");
    String single = u" only ";
    EXPECT_EQ(util::FileOps::TakeToken(single, u','), u"only");
    EXPECT_TRUE(single.IsEmpty());

    const String bind = u"TAG 'x;WATCH y' ;WATCH";
    EXPECT_EQ(util::FileOps::FindFrom(bind, u";WATCH", 0), 16);
    EXPECT_EQ(util::FileOps::FindFrom(u"a;WATCH", u";WATCH", 0), 1);
    EXPECT_EQ(util::FileOps::FindFrom(u"a;WATCH", u";WATCH", 2), -1);  // past the last place
    EXPECT_EQ(util::FileOps::FindFrom(u"a 'b' c", u"'b'", 0), -1);     // a pattern opening a quote
    EXPECT_EQ(util::FileOps::FindFrom(u"abc", u"", 0), -1);
    EXPECT_EQ(util::FileOps::FindFrom(u"ab", u"abc", 0), -1);
    // Quotes are counted from the start on: starting inside a quoted stretch flips the sense.
    EXPECT_EQ(util::FileOps::FindFrom(u"'x' ;W", u";W", 2), -1);

    char16_t buffer[] = u"abc\\";
    EXPECT_EQ(util::FileOps::CutTrailingChar(buffer, u'\\'), 4);
    EXPECT_EQ(String(buffer), u"abc");
    EXPECT_EQ(util::FileOps::CutTrailingChar(buffer, u'\\'), 3);
    EXPECT_EQ(String(buffer), u"abc");
}

TEST(PathArithmetic, WildcardsFollowWindowsRules) {
    const struct {
        const char16_t* name;
        const char16_t* pattern;
        bool matches;
    } cases[] = {
        {u"readme", u"*.*", true},
        {u"a.txt", u"*.*", true},
        {u"a.txt", u"*.txt", true},
        {u"A.TXT", u"*.txt", true},
        {u"a.txt", u"?.txt", true},
        {u"ab.txt", u"?.txt", false},
        {u"a", u"a.*", true},
        {u"readme", u"*.", true},
        {u"a.b", u"*.", false},
        {u"a.csv", u"*.txt", false},
        {u"abc", u"a*c", true},
        {u"ac", u"a*?c", false},
        {u"_r_drive_test_#&0000ABCD#", u"_r_drive_test_#&????????#", true},
        {u"_r_drive_test_#&ABCD#", u"_r_drive_test_#&????????#", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util::FileOps::MatchesPattern(c.name, c.pattern), c.matches)
            << String(c.name).ToUtf8() << " ~ " << String(c.pattern).ToUtf8();
}

TEST(PathArithmetic, FullAndRelativePaths) {
    EXPECT_EQ(util::FileOps::GetFullPathFrom(u"c:\\base\\in", u"..\\x\\.\\y.txt"), u"c:\\base\\x\\y.txt");
    EXPECT_EQ(util::FileOps::GetFullPathFrom(u"c:\\base", u"d:\\a\\..\\b.txt"), u"d:\\b.txt");
    EXPECT_EQ(util::FileOps::GetFullPathFrom(u"c:\\", u"..\\..\\a"), u"c:\\a");  // ".." stays at the root
    EXPECT_EQ(util::FileOps::GetFullPathFrom(u"\\\\srv\\share\\x", u"..\\..\\y"), u"\\\\srv\\share\\y");

    const std::string before = fs::current_path().string();
    String out;
    ASSERT_TRUE(util::FileOps::GetFullPathIn(u"c:\\work", u"sub\\..\\a.csv", out));
    EXPECT_EQ(out, u"c:\\work\\a.csv");
    ASSERT_TRUE(util::FileOps::GetFullPathIn(u"c:\\work", u"e:\\b.csv", out));
    EXPECT_EQ(out, u"e:\\b.csv");
    EXPECT_EQ(fs::current_path().string(), before);  // the current folder is never changed

    const struct {
        const char16_t* base;
        const char16_t* path;
        bool climb;
        const char16_t* expected;
    } cases[] = {
        {u"c:\\a", u"c:\\a\\b\\c.txt", false, u"b\\c.txt"},
        {u"c:\\a\\", u"c:\\A\\b.txt", false, u"b.txt"},
        {u"c:\\a", u"c:\\ab\\c.txt", false, u"c:\\ab\\c.txt"},  // a prefix but not inside
        {u"c:\\a\\b", u"c:\\a\\c\\d.txt", false, u"c:\\a\\c\\d.txt"},
        {u"c:\\a\\b", u"c:\\a\\c\\d.txt", true, u"..\\c\\d.txt"},
        {u"c:\\a", u"c:\\a\\d.txt", true, u"d.txt"},
        {u"c:\\a", u"d:\\a\\d.txt", true, u"d:\\a\\d.txt"},  // other drive: unchanged
        {u"", u"x\\y", true, u"x\\y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util::FileOps::MakeRelativePath(c.base, c.path, c.climb), c.expected)
            << String(c.base).ToUtf8() << " | " << String(c.path).ToUtf8();
}

TEST(FileErrorTexts, CodesAndSystemMessages) {
    EXPECT_EQ(util::FileOps::GetFileErrorText(0, 0), u"success");
    EXPECT_EQ(util::FileOps::GetFileErrorText(4, 0), u"can't create dir");
    EXPECT_EQ(util::FileOps::GetFileErrorText(12, 0), u"reason(12)");
    const String withSystem = util::FileOps::GetFileErrorText(2, 5);
    EXPECT_EQ(withSystem, String(u"fopen OS:") + util::FileOps::GetSystemErrorText(5));
    EXPECT_FALSE(util::FileOps::GetSystemErrorText(5).IsEmpty());
    EXPECT_TRUE(util::FileOps::GetSystemErrorText(99999).IsEmpty());
    const FILEERROR record{FILEERROR::kInvalidPath, 0};
    EXPECT_EQ(record.ToString(), u"invalid path");
}

// ---- Operations on a temporary tree mapped to drive T.

class FileOpsTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "file_ops.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'T', m_root.string()));
    }
    void TearDown() override {
        platform::GetPathMapper().ClearDriveRoot(u'T');
        std::error_code ignored;
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_root, ignored);
    }
    fs::path P(const std::string& relative) const { return m_root / relative; }

    fs::path m_root;
};

TEST_F(FileOpsTree, ExistenceTimesAndSizes) {
    WriteFile(P("dir/a.txt"), "12345");
    EXPECT_TRUE(util::FileOps::FileExists(u"t:\\dir\\a.txt"));
    EXPECT_TRUE(util::FileOps::FileExists(u"t:\\DIR\\A.TXT"));  // found without regard to case
    EXPECT_TRUE(util::FileOps::FileExists(u"t:\\dir"));
    EXPECT_TRUE(util::FileOps::FileExists(u"t:\\dir\\*.txt"));
    EXPECT_FALSE(util::FileOps::FileExists(u"t:\\dir\\b.txt"));
    EXPECT_TRUE(util::FileOps::FolderExists(u"t:\\dir"));
    EXPECT_FALSE(util::FileOps::FolderExists(u"t:\\dir\\a.txt"));
    EXPECT_TRUE(util::FileOps::CanOpenFile(u"t:\\dir\\a.txt"));
    EXPECT_FALSE(util::FileOps::CanOpenFile(u"t:\\dir\\b.txt"));

    int64_t size = -1;
    EXPECT_TRUE(util::FileOps::GetFileSize(u"t:\\dir\\a.txt", size));
    EXPECT_EQ(size, 5);
    size = -1;
    EXPECT_FALSE(util::FileOps::GetFileSize(u"", size));
    EXPECT_FALSE(util::FileOps::GetFileSize(u"t:\\dir\\b.txt", size));
    EXPECT_EQ(size, -1);

    WriteFile(P("dir/b.txt"), "x");
    EXPECT_TRUE(util::FileOps::SetFileModifyTime(u"t:\\dir\\a.txt", u"t:\\dir\\b.txt"));
    EXPECT_TRUE(util::FileOps::IsSameWriteTime(u"t:\\dir\\a.txt", u"t:\\dir\\b.txt"));
    EXPECT_FALSE(util::FileOps::IsSameWriteTime(u"t:\\dir\\a.txt", u"t:\\dir\\missing.txt"));
}

TEST_F(FileOpsTree, DeletesRenamesAndMoves) {
    WriteFile(P("ro.txt"), "read only");
    fs::permissions(P("ro.txt"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(util::FileOps::DeleteFileForce(u"t:\\ro.txt"));
    EXPECT_FALSE(fs::exists(P("ro.txt")));
    EXPECT_FALSE(util::FileOps::DeleteFileForce(u"t:\\ro.txt"));

    // The rename keeps the file in its folder whatever folder the new name names.
    WriteFile(P("d/noext"), "n");
    EXPECT_TRUE(util::FileOps::RenameFile(u"t:\\d\\noext", u"elsewhere\\renamed"));
    EXPECT_TRUE(fs::exists(P("d/renamed")));
    fs::create_directories(P("d/sub"));
    EXPECT_TRUE(util::FileOps::RenameFolder(u"t:\\d\\sub", u"sub2"));
    EXPECT_TRUE(fs::is_directory(P("d/sub2")));

    WriteFile(P("src.txt"), "source");
    WriteFile(P("dst.txt"), "target");
    EXPECT_FALSE(util::FileOps::MoveFileChecked(u"t:\\src.txt", u"t:\\dst.txt"));
    EXPECT_EQ(ReadAll(P("src.txt")), "source");
    EXPECT_EQ(ReadAll(P("dst.txt")), "target");
    EXPECT_TRUE(util::FileOps::MoveFileChecked(u"t:\\src.txt", u"t:\\moved.txt"));
    EXPECT_EQ(ReadAll(P("moved.txt")), "source");

    // Over an existing target, creating its missing folder.
    EXPECT_TRUE(util::FileOps::MoveFileCreatingFolder(u"t:\\moved.txt", u"t:\\new\\dst.txt"));
    EXPECT_EQ(ReadAll(P("new/dst.txt")), "source");
    EXPECT_TRUE(util::FileOps::MoveFileCreatingFolder(u"t:\\dst.txt", u"t:\\new\\dst.txt"));
    EXPECT_EQ(ReadAll(P("new/dst.txt")), "target");
}

TEST_F(FileOpsTree, CopyAndMoveToFolderWithTheSkipFlag) {
    WriteFile(P("a.txt"), "one");
    fs::create_directories(P("out"));
    EXPECT_TRUE(util::FileOps::CopyFileToFolder(u"t:\\a.txt", u"t:\\out", false));
    EXPECT_EQ(ReadAll(P("out/a.txt")), "one");
    EXPECT_TRUE(util::FileOps::IsSameWriteTime(u"t:\\a.txt", u"t:\\out\\a.txt"));  // the copy keeps the time

    // Same write time: the copy leaves the target alone, the move just deletes the source.
    WriteFile(P("out/a.txt"), "two");
    ASSERT_TRUE(util::FileOps::SetFileModifyTime(u"t:\\a.txt", u"t:\\out\\a.txt"));
    EXPECT_TRUE(util::FileOps::CopyFileToFolder(u"t:\\a.txt", u"t:\\out", true));
    EXPECT_EQ(ReadAll(P("out/a.txt")), "two");
    EXPECT_TRUE(util::FileOps::MoveFileToFolder(u"t:\\a.txt", u"t:\\out", true));
    EXPECT_FALSE(fs::exists(P("a.txt")));
    EXPECT_EQ(ReadAll(P("out/a.txt")), "two");

    WriteFile(P("b.txt"), "three");
    EXPECT_TRUE(util::FileOps::MoveFileToFolder(u"t:\\b.txt", u"t:\\out", true));
    EXPECT_FALSE(fs::exists(P("b.txt")));
    EXPECT_EQ(ReadAll(P("out/b.txt")), "three");

    EXPECT_FALSE(util::FileOps::CopyFileChecked(u"t:\\out\\b.txt", u"t:\\out\\a.txt", true));
    EXPECT_TRUE(util::FileOps::CopyFileChecked(u"t:\\out\\b.txt", u"t:\\out\\a.txt", false));
    EXPECT_EQ(ReadAll(P("out/a.txt")), "three");

    EXPECT_FALSE(util::FileOps::CopyFilesByPattern(u"t:\\out\\*.txt", u"t:\\pat", false));  // no folder
    fs::create_directories(P("pat"));
    EXPECT_TRUE(util::FileOps::CopyFilesByPattern(u"t:\\out\\*.txt", u"t:\\pat", false));
    EXPECT_EQ(ReadAll(P("pat/b.txt")), "three");
    EXPECT_FALSE(util::FileOps::CopyFilesByPattern(u"t:\\out\\*.csv", u"t:\\pat", false));
}

TEST_F(FileOpsTree, CopiesByStreamsCreatingFolders) {
    WriteFile(P("src.bin"), std::string(25000, 'z'));
    EXPECT_TRUE(util::FileOps::CopyFileByStreams(u"t:\\src.bin", u"t:\\x\\y\\copy.bin"));
    EXPECT_EQ(ReadAll(P("x/y/copy.bin")), std::string(25000, 'z'));
    EXPECT_FALSE(util::FileOps::CopyFileByStreams(u"t:\\missing.bin", u"t:\\x\\c.bin"));
    EXPECT_TRUE(util::FileOps::CopyFileCreatingFolders(u"t:\\src.bin", u"t:\\p\\q\\r.bin", true));
    EXPECT_TRUE(fs::exists(P("p/q/r.bin")));
    EXPECT_TRUE(util::FileOps::CopyFileCreatingFolder(u"t:\\src.bin", u"t:\\one\\r.bin", true));
    EXPECT_FALSE(util::FileOps::CopyFileCreatingFolder(u"t:\\src.bin", u"t:\\two\\three\\r.bin", true));
}

TEST_F(FileOpsTree, CreatesThreeLevelsAndFolderOfPath) {
    EXPECT_TRUE(util::FileOps::CreateDirectoryTree(u"t:\\a\\b\\c\\"));
    EXPECT_TRUE(fs::is_directory(P("a/b/c")));
    EXPECT_TRUE(util::FileOps::CreateDirectoryTree(u"t:\\a\\b\\c"));  // existing: true at once
    EXPECT_TRUE(util::FileOps::CreateDirectoryTree(u""));
    WriteFile(P("file"), "f");
    EXPECT_FALSE(util::FileOps::CreateDirectoryTree(u"t:\\file\\x\\y"));
    EXPECT_TRUE(util::FileOps::CreateFolderOfPath(u"t:\\d\\e\\f.txt"));
    EXPECT_TRUE(fs::is_directory(P("d/e")));
    EXPECT_FALSE(fs::exists(P("d/e/f.txt")));
    EXPECT_TRUE(util::FileOps::CreateFolderAndMark(u"t:\\g\\h"));
    EXPECT_TRUE(fs::is_directory(P("g/h")));
}

TEST_F(FileOpsTree, CopiesMovesAndDeletesFolderTrees) {
    WriteFile(P("src/a.txt"), "a");
    WriteFile(P("src/sub/b.txt"), "b");
    WriteFile(P("src/sub/deeper/c.txt"), "c");
    fs::create_directories(P("src/empty"));

    EXPECT_TRUE(util::FileOps::CopyFolderTree(u"t:\\src", u"t:\\copy", false));
    EXPECT_EQ(ReadAll(P("copy/a.txt")), "a");
    EXPECT_EQ(ReadAll(P("copy/sub/deeper/c.txt")), "c");
    EXPECT_TRUE(fs::is_directory(P("copy/empty")));
    EXPECT_FALSE(util::FileOps::CopyFolderTree(u"t:\\missing", u"t:\\copy2", false));

    EXPECT_TRUE(util::FileOps::MoveFolderTree(u"t:\\src", u"t:\\moved", false));
    EXPECT_EQ(ReadAll(P("moved/sub/b.txt")), "b");
    EXPECT_TRUE(fs::is_directory(P("src")));  // the emptied source stays
    EXPECT_TRUE(fs::is_empty(P("src")));

    fs::permissions(P("copy/sub/b.txt"), fs::perms::owner_read);
    EXPECT_TRUE(util::FileOps::DeleteFolderTree(u"t:\\copy"));
    EXPECT_TRUE(fs::is_directory(P("copy")));
    EXPECT_TRUE(fs::is_empty(P("copy")));
}

TEST_F(FileOpsTree, ListsRecursivelyWithPatterns) {
    for (const char* name : {"a.txt", "b.csv", "readme", "sub/c.txt", "sub/d.csv", "old.txt/f.txt", "old.txt/g.csv"})
        WriteFile(P(name), "x");
    std::vector<String> names;
    EXPECT_TRUE(util::FileOps::ListFilesInTree(u"t:\\", names, u"*.*"));
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"a.txt", "b.csv", "old.txt\\f.txt", "old.txt\\g.csv", "readme",
                                                       "sub\\c.txt", "sub\\d.csv"}));
    // The pattern applies to folders too: "sub" is not entered, "old.txt" is.
    names.clear();
    EXPECT_TRUE(util::FileOps::ListFilesInTree(u"t:", names, u"*.txt"));
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"a.txt", "old.txt\\f.txt"}));
    names.clear();
    EXPECT_FALSE(util::FileOps::ListFilesInTree(u"t:\\", names, u"*.bmp"));
    EXPECT_TRUE(names.empty());

    std::vector<String> folders, files{u"kept"};
    EXPECT_TRUE(util::FileOps::FindFiles(u"t:\\", folders, files, u""));
    EXPECT_EQ(Sorted(folders), (std::vector<std::string>{"old.txt", "sub"}));
    EXPECT_EQ(Sorted(files), (std::vector<std::string>{"a.txt", "b.csv", "kept", "readme"}));
}

TEST_F(FileOpsTree, ComparesFiles) {
    const std::string big(30000, 'q');
    std::string changed = big;
    changed[25001] = 'r';  // in the third block
    WriteFile(P("a"), big);
    WriteFile(P("b"), big);
    WriteFile(P("c"), changed);
    WriteFile(P("d"), big + "!");
    bool same = false;
    EXPECT_TRUE(util::FileOps::CompareFiles(u"t:\\a", u"t:\\b", same));
    EXPECT_TRUE(same);
    EXPECT_TRUE(util::FileOps::CompareFiles(u"t:\\a", u"t:\\c", same));
    EXPECT_FALSE(same);
    same = true;
    EXPECT_TRUE(util::FileOps::CompareFiles(u"t:\\a", u"t:\\d", same));
    EXPECT_FALSE(same);
    EXPECT_FALSE(util::FileOps::CompareFiles(u"t:\\a", u"t:\\missing", same));
}

TEST_F(FileOpsTree, ReplaceByCopyIsAtomic) {
    WriteFile(P("new.txt"), "new contents");
    WriteFile(P("target.txt"), "old");
    fs::permissions(P("target.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(util::FileOps::ReplaceFileByCopy(u"t:\\new.txt", u"t:\\target.txt"));
    EXPECT_EQ(ReadAll(P("target.txt")), "new contents");
    EXPECT_EQ(fs::status(P("target.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A rename that fails (a folder stands at the target) leaves the target and no copy.
    WriteFile(P("blocked/inside.txt"), "keep");
    EXPECT_FALSE(util::FileOps::ReplaceFileByCopy(u"t:\\new.txt", u"t:\\blocked"));
    EXPECT_EQ(ReadAll(P("blocked/inside.txt")), "keep");
    EXPECT_FALSE(util::FileOps::ReplaceFileByCopy(u"t:\\missing.txt", u"t:\\target.txt"));
    EXPECT_EQ(ReadAll(P("target.txt")), "new contents");
    for (const auto& entry : fs::directory_iterator(m_root))
        EXPECT_EQ(entry.path().filename().string().find(".copy."), std::string::npos) << entry.path();
}

TEST_F(FileOpsTree, TemporaryNamesAreNewPrivateFiles) {
    const String first = util::FileOps::GetTempFileName(u"qmtmp");
    const String second = util::FileOps::GetTempFileName(u"qmtmp");
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first, second);
    const String prefix = String(u"qmtmp") + String(std::to_string(getpid()).c_str()) + u'_';
    EXPECT_TRUE(util::FileOps::GetFileNameOfPath(first).StartsWith(prefix)) << first.ToUtf8();
    const platform::MappedPath mapped = platform::GetPathMapper().Map(first);
    ASSERT_TRUE(mapped.IsOk());
    struct stat info {};
    ASSERT_EQ(lstat(mapped.path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(util::FileOps::DeleteFileForce(first));
    EXPECT_TRUE(util::FileOps::DeleteFileForce(second));
}

TEST_F(FileOpsTree, SymbolicLinksInTreesAreNeverFollowed) {
    WriteFile(P("outside/secret.txt"), "secret");
    WriteFile(P("tree/own.txt"), "own");
    fs::create_directory_symlink(P("outside"), P("tree/folder_link"));
    fs::create_symlink(P("outside/secret.txt"), P("tree/file_link"));

    std::vector<String> names;
    EXPECT_TRUE(util::FileOps::ListFilesInTree(u"t:\\tree", names, u"*"));
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"file_link", "folder_link", "own.txt"}));

    EXPECT_TRUE(util::FileOps::CopyFolderTree(u"t:\\tree", u"t:\\copy", false));
    EXPECT_TRUE(fs::is_symlink(P("copy/folder_link")));
    EXPECT_EQ(fs::read_symlink(P("copy/folder_link")), P("outside"));
    EXPECT_TRUE(fs::is_symlink(P("copy/file_link")));

    // A link planted in the target where a folder goes is replaced, not written through.
    WriteFile(P("tree2/sub/x.txt"), "x");
    fs::create_directories(P("copy2"));
    fs::create_directory_symlink(P("outside"), P("copy2/sub"));
    EXPECT_TRUE(util::FileOps::CopyFolderTree(u"t:\\tree2", u"t:\\copy2", false));
    EXPECT_FALSE(fs::is_symlink(P("copy2/sub")));
    EXPECT_FALSE(fs::exists(P("outside/x.txt")));

    EXPECT_TRUE(util::FileOps::DeleteFolderTree(u"t:\\tree"));
    EXPECT_TRUE(fs::is_empty(P("tree")));
    EXPECT_EQ(ReadAll(P("outside/secret.txt")), "secret");
}

TEST_F(FileOpsTree, UnknownDrivesFailWithoutTouchingFiles) {
    ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'U', (m_root / "no-such-root").string()));
    EXPECT_FALSE(util::FileOps::FileExists(u"u:\\a.txt"));
    EXPECT_FALSE(util::FileOps::CreateFolderAndMark(u"u:\\a"));
    EXPECT_FALSE(util::FileOps::DeleteFolderTree(u"u:\\"));
    FILEERROR error;
    EXPECT_EQ(CQGlobal::OpenFileWithTimeout(u"u:\\a.txt", u"rb", false, &error), nullptr);
    EXPECT_EQ(error.m_code, FILEERROR::kUnknownDriveType);
    platform::GetPathMapper().ClearDriveRoot(u'U');
}

}  // namespace
