// The file and folder built-ins on a real temporary tree reached through Windows-form paths of
// drive T: results, outputs written only on success, and the copy, move and folder rules.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "system_test_support.h"
#include "values_test_support.h"

namespace builtins::test {
namespace {

namespace fs = std::filesystem;

using SystemFiles = DriveTTree;

CallOutcome Call(std::u16string_view name, std::initializer_list<CNValue> values, Args* keep = nullptr) {
    Args local;
    Args& args = keep ? *keep : local;
    for (const CNValue& v : values) args.Add(v);
    return CallCommon(name, args);
}
CNValue S(std::u16string_view text) { return CNValue(text); }
bool IsFalse(const CallOutcome& out) { return out.handled == 1 && out.result.IsBoolAt(0) && !out.result.GetBool(0); }
bool IsTrue(const CallOutcome& out) { return out.handled == 1 && out.result.IsBoolAt(0) && out.result.GetBool(0); }

TEST_F(SystemFiles, SizeAndWriteTimeWriteTheOutputOnlyOnSuccess) {
    Write("data/a.txt", "12345");
    Args args;
    args.Add(S(u"T:\\DATA\\A.TXT")).Add(CNValue(u"keep"));
    EXPECT_TRUE(IsTrue(CallCommon(u"GetFileSize", args)));
    EXPECT_EQ(args.At(1).GetNumber(0), 5);

    Args timeArgs;
    timeArgs.Add(S(u"t:\\data\\a.txt")).Add(CNValue(u"keep"));
    EXPECT_TRUE(IsTrue(CallCommon(u"GetFileLastWriteTime", timeArgs)));
    ASSERT_TRUE(timeArgs.At(1).IsTimeAt(0));
    const auto mtime = fs::last_write_time(P("data/a.txt"));
    const auto unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(mtime).time_since_epoch())
            .count();
    EXPECT_EQ(timeArgs.At(1).GetTime(0) / 10'000'000ULL - 11'644'473'600ULL, static_cast<uint64_t>(unixSeconds));

    const CNValue badPaths[] = {S(u""), Lit(u"#N/A#"), CNValue(), S(u"t:\\data\\missing.txt")};
    for (const char16_t* name : {u"GetFileSize", u"GetFileLastWriteTime"}) {
        for (const CNValue& path : badPaths) {
            SCOPED_TRACE(Utf8(name) + " " + Utf8(path.ToLiteral(CNValue::LiteralEscape::Plain).view()));
            Args bad;
            bad.Add(path).Add(CNValue(u"keep"));
            EXPECT_TRUE(IsFalse(CallCommon(name, bad)));
            EXPECT_EQ(TextAt(bad.At(1)), u"keep");
        }
    }
}

TEST_F(SystemFiles, ExistenceTests) {
    Write("d/f.txt", "x");
    const struct {
        const char16_t* path;
        bool file;
        bool folder;
    } cases[] = {
        {u"t:\\d\\f.txt", true, false}, {u"T:\\D", true, true}, {u"t:\\nope", false, false}, {u"", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.path));
        EXPECT_EQ(Call(u"IsFileExist", {S(c.path)}).result.GetBool(0) != 0, c.file);
        EXPECT_EQ(Call(u"IsFolderExist", {S(c.path)}).result.GetBool(0) != 0, c.folder);
    }
}

TEST_F(SystemFiles, CopyFileIntoAFolderAndSkippingTheSame) {
    Write("src/a.txt", "new");
    fs::create_directories(P("dst"));
    EXPECT_TRUE(IsTrue(Call(u"CopyFile", {S(u"t:\\src\\a.txt"), S(u"t:\\dst\\")})));
    EXPECT_EQ(Read("dst/a.txt"), "new");

    // Same write time: nothing is copied, and the result is true.
    Write("dst/b.txt", "old");
    fs::last_write_time(P("dst/b.txt"), fs::last_write_time(P("src/a.txt")));
    EXPECT_TRUE(IsTrue(Call(u"CopyFile", {S(u"t:\\src\\a.txt"), S(u"t:\\dst\\b.txt"), CNValue(true)})));
    EXPECT_EQ(Read("dst/b.txt"), "old");
    // Without the flag the target is overwritten.
    EXPECT_TRUE(IsTrue(Call(u"CopyFile", {S(u"t:\\src\\a.txt"), S(u"t:\\dst\\b.txt")})));
    EXPECT_EQ(Read("dst/b.txt"), "new");

    EXPECT_TRUE(IsFalse(Call(u"CopyFile", {S(u"t:\\src\\missing.txt"), S(u"t:\\dst\\c.txt")})));
    EXPECT_FALSE(fs::exists(P("dst/c.txt")));
}

TEST_F(SystemFiles, MoveRenameDeleteAndCopyTime) {
    Write("a.txt", "A");
    Write("b.txt", "B");
    EXPECT_TRUE(IsTrue(Call(u"MoveFile", {S(u"t:\\a.txt"), S(u"t:\\b.txt")})));  // replaces
    EXPECT_FALSE(fs::exists(P("a.txt")));
    EXPECT_EQ(Read("b.txt"), "A");
    fs::create_directories(P("box"));
    EXPECT_TRUE(IsTrue(Call(u"MoveFile", {S(u"t:\\b.txt"), S(u"t:\\box\\")})));
    EXPECT_EQ(Read("box/b.txt"), "A");
    EXPECT_TRUE(IsFalse(Call(u"MoveFile", {S(u"t:\\gone.txt"), S(u"t:\\x.txt")})));

    EXPECT_TRUE(IsTrue(Call(u"RenameFile", {S(u"t:\\box\\b.txt"), S(u"c.txt")})));
    EXPECT_EQ(Read("box/c.txt"), "A");

    Write("old.txt", "o");
    fs::last_write_time(P("old.txt"), fs::file_time_type::clock::now() - std::chrono::hours(48));
    EXPECT_TRUE(IsTrue(Call(u"CopyFileTime", {S(u"t:\\old.txt"), S(u"t:\\box\\c.txt")})));
    // Equal to the 100 ns of a file time.
    const auto gap = fs::last_write_time(P("old.txt")) - fs::last_write_time(P("box/c.txt"));
    EXPECT_LT(std::chrono::abs(gap), std::chrono::microseconds(1));

    chmod(P("box/c.txt").c_str(), 0444);
    EXPECT_TRUE(IsTrue(Call(u"DeleteFile", {S(u"t:\\box\\c.txt")})));
    EXPECT_FALSE(fs::exists(P("box/c.txt")));
    EXPECT_TRUE(IsFalse(Call(u"DeleteFile", {S(u"t:\\box\\c.txt")})));
}

TEST_F(SystemFiles, FolderOperations) {
    EXPECT_TRUE(IsTrue(Call(u"MakeFolder", {S(u"t:\\one\\two\\three")})));
    EXPECT_TRUE(fs::is_directory(P("one/two/three")));
    EXPECT_TRUE(IsTrue(Call(u"MakeFolder", {S(u"t:\\one")})));  // existing counts as success
    Write("one/two/f.txt", "f");

    EXPECT_TRUE(IsTrue(Call(u"CopyFolder", {S(u"t:\\one"), S(u"t:\\copy")})));
    EXPECT_EQ(Read("copy/two/f.txt"), "f");
    EXPECT_TRUE(IsTrue(Call(u"MoveFolder", {S(u"t:\\copy"), S(u"t:\\moved")})));
    EXPECT_EQ(Read("moved/two/f.txt"), "f");
    EXPECT_FALSE(fs::exists(P("copy/two")));
    EXPECT_TRUE(IsTrue(Call(u"RenameFolder", {S(u"t:\\moved"), S(u"renamed")})));
    EXPECT_TRUE(fs::is_directory(P("renamed/two/three")));

    EXPECT_TRUE(IsTrue(Call(u"DeleteFolder", {S(u"t:\\renamed")})));
    EXPECT_FALSE(fs::exists(P("renamed")));  // the folder itself goes too
    EXPECT_TRUE(IsFalse(Call(u"DeleteFolder", {S(u"t:\\renamed")})));
}

TEST_F(SystemFiles, BrowseFolderListsNamesAndLeavesOutputsOnFailure) {
    Write("list/a.txt", "");
    Write("list/b.csv", "");
    fs::create_directories(P("list/sub"));
    Args args;
    args.Add(S(u"t:\\list")).Add(CNValue(u"keep")).Add(CNValue(u"keep"));
    EXPECT_TRUE(IsTrue(CallCommon(u"BrowseFolder", args)));
    EXPECT_EQ(TextsOf(args.At(1)), (std::vector<std::u16string>{u"sub"}));
    std::vector<std::u16string> files = TextsOf(args.At(2));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::u16string>{u"a.txt", u"b.csv"}));

    Args pattern;
    pattern.Add(S(u"t:\\list")).Add(CNValue(u"keep")).Add(CNValue(u"keep")).Add(S(u"*.csv"));
    EXPECT_TRUE(IsTrue(CallCommon(u"BrowseFolder", pattern)));
    EXPECT_TRUE(pattern.At(1).IsEmpty());
    EXPECT_EQ(TextsOf(pattern.At(2)), (std::vector<std::u16string>{u"b.csv"}));

    for (const char16_t* folder : {u"t:\\list", u"t:\\missing"}) {
        Args none;
        none.Add(S(folder)).Add(CNValue(u"keep")).Add(CNValue(u"keep")).Add(S(u"*.zip"));
        EXPECT_TRUE(IsFalse(CallCommon(u"BrowseFolder", none)));
        EXPECT_EQ(TextAt(none.At(1)), u"keep");
        EXPECT_EQ(TextAt(none.At(2)), u"keep");
    }
}

TEST_F(SystemFiles, DrivesOfThePathMapper) {
    const CNValue drives = Call(u"GetLogicalDrives", {}).result;
    const std::vector<std::u16string> letters = TextsOf(drives);
    EXPECT_NE(std::find(letters.begin(), letters.end(), u"T"), letters.end());
    EXPECT_TRUE(std::is_sorted(letters.begin(), letters.end()));
    for (const std::u16string& l : letters) EXPECT_EQ(l.size(), 1u);

    ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'Q', (m_root / "no-such-root").string()));
    const CNValue types = Call(u"GetDriveType", {Texts({u"T", u"t:", u"T:\\", u"Q", u"T:\\sub", u""})}).result;
    EXPECT_EQ(NumbersOf(types), (std::vector<double>{3, 3, 3, 1, 1, 1}));

    Args info;
    info.Add(S(u"t")).Add(CNValue(u"k")).Add(CNValue(u"k")).Add(CNValue(u"k")).Add(CNValue(u"k"));
    EXPECT_TRUE(IsTrue(CallCommon(u"GetDriveVolumeInfo", info)));
    EXPECT_TRUE(info.At(1).IsNumberAt(0));
    EXPECT_GT(info.At(2).GetNumber(0), 0);
    EXPECT_LE(info.At(1).GetNumber(0), info.At(2).GetNumber(0));
    EXPECT_TRUE(info.At(3).IsStringAt(0));
    EXPECT_TRUE(info.At(4).IsNumberAt(0));

    for (const char16_t* bad : {u"Q", u"1", u""}) {
        Args none;
        none.Add(S(bad)).Add(CNValue(u"k"));
        EXPECT_TRUE(IsFalse(CallCommon(u"GetDriveVolumeInfo", none))) << Utf8(bad);
        EXPECT_EQ(TextAt(none.At(1)), u"k");
    }
    EXPECT_TRUE(IsFalse(Call(u"GetDriveVolumeInfo", {})));
    platform::GetPathMapper().ClearDriveRoot(u'Q');
}

}  // namespace
}  // namespace builtins::test
