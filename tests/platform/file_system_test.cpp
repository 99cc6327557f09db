// The thin file-system layer: the network file-system classifier as a table of f_type values,
// exclusive creation that never follows a link, renames that refuse an existing target, and
// the mode texts of streams.
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(FileSystemType, NetworkTypesAreTold) {
    const struct {
        uint64_t type;
        bool network;
    } cases[] = {
        {0x6969, true},       // NFS
        {0xFF534D42, true},   // CIFS
        {0xFE534D42, true},   // SMB2
        {0x517B, true},       // SMB
        {0x65735546, true},   // FUSE (sshfs and the like)
        {0x01021997, true},   // 9P
        {0x00C36400, true},   // Ceph
        {0xEF53, false},      // ext2/3/4
        {0x01021994, false},  // tmpfs
        {0x9123683E, false},  // btrfs
        {0x58465342, false},  // XFS
        {0x794C7630, false},  // overlayfs
        {0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::IsNetworkFileSystemType(c.type), c.network) << std::hex << c.type;

    uint64_t type = 0;
    EXPECT_TRUE(platform::GetFileSystemType(fs::temp_directory_path().string(), type));
    EXPECT_FALSE(platform::GetFileSystemType("/no/such/folder/here", type));
}

class FileSystemFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "file_system.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    std::string P(const char* name) const { return (m_root / name).string(); }

    fs::path m_root;
};

TEST_F(FileSystemFolder, ExclusiveCreationNeverFollowsALink) {
    fs::create_symlink(m_root / "elsewhere", m_root / "planted");
    EXPECT_FALSE(platform::CreateEmptyFile(P("planted")));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(platform::OpenStream(P("planted"), "wbx"), nullptr);
    EXPECT_FALSE(fs::exists(m_root / "elsewhere"));

    ASSERT_TRUE(platform::CreateEmptyFile(P("new")));
    struct stat info {};
    ASSERT_EQ(stat(P("new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(platform::CreateEmptyFile(P("new")));

    const std::string temp = platform::CreateTempFile(m_root.string(), "qmtmp1_");
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(fs::path(temp).filename().string().rfind("qmtmp1_", 0), 0u);
}

TEST_F(FileSystemFolder, RenamesAndStreamModes) {
    std::ofstream(P("a")) << "a";
    std::ofstream(P("b")) << "b";
    EXPECT_FALSE(platform::RenameEntry(P("a"), P("b"), false));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(platform::RenameEntry(P("a"), P("b"), true));
    EXPECT_FALSE(fs::exists(m_root / "a"));

    // 't', 'b' and an encoding suffix are ignored; a mode without r, w or a is refused.
    FILE* file = platform::OpenStream(P("c"), "wt, ccs=UTF-8");
    ASSERT_NE(file, nullptr);
    fputs("x\n", file);
    fclose(file);
    EXPECT_EQ(fs::file_size(m_root / "c"), 2u);
    file = platform::OpenStream(P("c"), "ab");
    ASSERT_NE(file, nullptr);
    fputs("y", file);
    fclose(file);
    EXPECT_EQ(fs::file_size(m_root / "c"), 3u);
    EXPECT_EQ(platform::OpenStream(P("c"), "+"), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(platform::OpenStream(P("missing"), "rb"), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
