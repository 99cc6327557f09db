// Replacing a whole file beside its target: the content and permission bits the target ends
// with, a link at the target replaced and never written through, and failures that leave the
// target as it was and no new file behind.
#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text, fs::perms perms) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

uint32_t ModeOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? static_cast<uint32_t>(info.st_mode & 07777) : 0xFFFFFFFF;
}

// Everything in the folder but the named entries: what a replacement left behind.
std::vector<std::string> OthersIn(const std::string& folder, std::initializer_list<std::string> known) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
}

// Writes text as a streamed replacement of path and commits it with mode.
bool StreamReplace(const std::string& path, const std::string& text, std::optional<uint32_t> mode) {
    std::string replacement;
    FILE* stream = platform::CreateReplacementStream(path, replacement);
    if (!stream) return false;
    EXPECT_EQ(fs::path(replacement).parent_path(), fs::path(path).parent_path());
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    const bool closed = std::fclose(stream) == 0;
    return written && closed && platform::CommitReplacement(replacement, path, mode);
}

TEST(FileReplace, TheTargetGetsTheNewBytesAndTheBitsAsked) {
    testsupport::TempDir dir("file_replace");
    const std::string target = dir.path() + "/settings";
    WriteText(target, "old", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(platform::ReplaceFileAtomically(target, "new bytes", 9, 0600));
    EXPECT_EQ(ReadAll(target), "new bytes");
    EXPECT_EQ(ModeOf(target), 0600u);

    // A streamed replacement without bits keeps the target's own.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_TRUE(StreamReplace(target, "streamed", std::nullopt));
    EXPECT_EQ(ReadAll(target), "streamed");
    EXPECT_EQ(ModeOf(target), 0604u);
    ASSERT_TRUE(StreamReplace(target, "given", 0640u));
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_TRUE(OthersIn(dir.path(), {"settings"}).empty());
}

TEST(FileReplace, ANewTargetKeepsTheBitsOfAPlainCreation) {
    testsupport::TempDir dir("file_replace");
    const std::string target = dir.path() + "/made";
    const mode_t mask = umask(022);
    umask(mask);
    ASSERT_TRUE(StreamReplace(target, "x", std::nullopt));
    EXPECT_EQ(ModeOf(target), 0666u & ~static_cast<uint32_t>(mask));
}

TEST(FileReplace, ALinkAtTheTargetIsReplacedNeverWrittenThrough) {
    testsupport::TempDir dir("file_replace");
    const std::string victim = dir.path() + "/victim";
    WriteText(victim, "keep me", fs::perms::owner_read | fs::perms::owner_write);
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "whole");
        const std::string target = dir.path() + "/target";
        fs::remove(target);
        fs::create_symlink(victim, target);
        const bool replaced = streamed ? StreamReplace(target, "replacement", std::nullopt)
                                       : platform::ReplaceFileAtomically(target, "replacement", 11, 0644);
        ASSERT_TRUE(replaced);
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(ReadAll(target), "replacement");
        EXPECT_EQ(ReadAll(victim), "keep me");
        EXPECT_EQ(ModeOf(victim), 0600u);
    }
}

TEST(FileReplace, AFailedReplacementLeavesTheTargetAndNoNewFile) {
    testsupport::TempDir dir("file_replace");
    // A folder at the target: the rename fails after the bytes are written.
    const std::string folder = dir.path() + "/folder";
    fs::create_directory(folder);
    errno = 0;
    EXPECT_FALSE(platform::ReplaceFileAtomically(folder, "bytes", 5, 0600));
    EXPECT_NE(errno, 0);
    EXPECT_FALSE(StreamReplace(folder, "bytes", std::nullopt));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(OthersIn(dir.path(), {"folder"}).empty());

    // A missing folder: nothing can be made beside the target.
    std::string replacement = "unchanged";
    EXPECT_EQ(platform::CreateReplacementStream(dir.path() + "/missing/file", replacement), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(replacement.empty());
}

TEST(FileReplace, AReplacementThatIsALinkOrMissingIsRefused) {
    testsupport::TempDir dir("file_replace");
    const std::string target = dir.path() + "/target";
    const std::string other = dir.path() + "/other";
    WriteText(target, "target", fs::perms::owner_read | fs::perms::owner_write);
    WriteText(other, "other", fs::perms::owner_read | fs::perms::owner_write);
    const std::string planted = dir.path() + "/planted";
    fs::create_symlink(other, planted);

    EXPECT_FALSE(platform::CommitReplacement(planted, target, std::nullopt));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(ReadAll(target), "target");
    EXPECT_FALSE(fs::is_symlink(planted) || fs::exists(planted));  // removed, the link only
    EXPECT_EQ(ReadAll(other), "other");

    EXPECT_FALSE(platform::CommitReplacement(dir.path() + "/none", target, std::nullopt));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(ReadAll(target), "target");
}

}  // namespace
