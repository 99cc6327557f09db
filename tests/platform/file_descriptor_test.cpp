// Files by descriptor: the creation choices (exclusive, no link followed, truncation, appending)
// and a write, seek, read and truncate round trip.
#include "platform/file_descriptor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using platform::FileAccess;
using platform::FileOpenOptions;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileDescriptor, OpenChoicesMeetWhatIsThere) {
    testsupport::TempDir dir("file_descriptor");
    const std::string file = dir.path() + "/file";
    const std::string link = dir.path() + "/link";
    std::ofstream(file) << "existing";
    fs::create_symlink(file, link);

    const struct {
        const char* name;
        std::string path;
        FileOpenOptions options;
        int error;             // 0: opens
        const char* contents;  // of file afterwards
    } cases[] = {
        {"plain read", file, {FileAccess::Read}, 0, "existing"},
        {"read through a link", link, {FileAccess::Read}, 0, "existing"},
        {"no link followed", link, {FileAccess::Write, false, false, false, false, true}, ELOOP, "existing"},
        {"exclusive on a file", file, {FileAccess::Write, true, true}, EEXIST, "existing"},
        {"exclusive on a link", link, {FileAccess::Write, true, true}, EEXIST, "existing"},
        {"missing without create", dir.path() + "/none", {FileAccess::Read}, ENOENT, "existing"},
        {"append", file, {FileAccess::Write, true, false, false, true}, 0, "existing"},
        {"truncate", file, {FileAccess::Write, true, false, true}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        const int fd = platform::OpenFileDescriptor(c.path, c.options);
        if (c.error == 0) {
            ASSERT_GE(fd, 0) << errno;
            EXPECT_TRUE(platform::CloseFileDescriptor(fd));
        } else {
            EXPECT_LT(fd, 0);
            EXPECT_EQ(errno, c.error);
        }
        EXPECT_EQ(ReadAll(file), c.contents);
    }
}

TEST(FileDescriptor, WriteSeekReadAndTruncate) {
    testsupport::TempDir dir("file_descriptor");
    const std::string path = dir.path() + "/data";
    const int fd = platform::OpenFileDescriptor(path, {FileAccess::ReadWrite, true, true});
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(platform::WriteToFile(fd, "0123456789", 10));
    EXPECT_EQ(platform::SeekInFile(fd, 0, platform::SeekOrigin::Current), 10);
    EXPECT_EQ(platform::SeekInFile(fd, -4, platform::SeekOrigin::End), 6);
    char buffer[8] = {};
    EXPECT_EQ(platform::ReadFromFile(fd, buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(platform::ReadFromFile(fd, buffer, sizeof buffer), 0);
    EXPECT_EQ(platform::ReadFromFileAt(fd, buffer, 3, 2), 3);
    EXPECT_EQ(std::string(buffer, 3), "234");
    EXPECT_EQ(platform::SeekInFile(fd, 0, platform::SeekOrigin::Current), 10);  // pread leaves it

    ASSERT_TRUE(platform::TruncateOpenFile(fd, 5));
    platform::FileStatus status;
    ASSERT_TRUE(platform::GetOpenFileStatus(fd, status));
    EXPECT_EQ(status.type, platform::EntryType::File);
    EXPECT_EQ(status.size, 5);
    EXPECT_TRUE(platform::CloseFileDescriptor(fd));
    EXPECT_EQ(ReadAll(path), "01234");
    EXPECT_EQ(platform::ReadFromFile(fd, buffer, 1), -1);
    EXPECT_EQ(errno, EBADF);
}

}  // namespace
