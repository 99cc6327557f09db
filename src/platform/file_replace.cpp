// The file replacement of file_replace.h: an exclusive creation beside the target, fsync,
// rename(2) in one folder and an fsync of the folder.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

#include "platform/file_descriptor.h"

namespace platform {
namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "<path>.XXXXXX" made with O_EXCL (which never follows a link) and the creation bits; the
// descriptor, or -1 with errno.
int CreateBeside(const std::string& path, mode_t createMode, std::string& made) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<uint64_t> s_serial{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t bits = s_serial.fetch_add(0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
        made = path + ".";
        for (int i = 0; i < 6; ++i, bits >>= 6) made += kLetters[bits % (sizeof kLetters - 1)];
        const int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Sets the bits, syncs and closes fd (open on replacement), renames and syncs the folder; the
// replacement is removed when a step fails.
bool Finish(int fd, const std::string& replacement, const std::string& path, std::optional<uint32_t> mode) {
    if (!mode) {
        // A link at path is no regular file: the replacement then keeps its own bits.
        struct stat target {};
        if (lstat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) mode = target.st_mode & 07777;
    }
    bool ok = (!mode || fchmod(fd, static_cast<mode_t>(*mode & 07777)) == 0) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(replacement.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(replacement.c_str());
        errno = error;
        return false;
    }
    // The rename itself lasts only once the folder's entry is on disk.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const void* data, size_t size, uint32_t mode) {
    if (path.empty() || (data == nullptr && size != 0)) {
        errno = EINVAL;
        return false;
    }
    std::string temp;
    // Unreadable by others until it has its bits and its whole content.
    const int fd = CreateBeside(path, 0600, temp);
    if (fd < 0) return false;
    if (!WriteToFile(fd, data, size)) {
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        errno = error;
        return false;
    }
    return Finish(fd, temp, path, mode);
}

FILE* CreateReplacementStream(const std::string& path, std::string& replacement) {
    replacement.clear();
    if (path.empty()) {
        errno = EINVAL;
        return nullptr;
    }
    std::string made;
    const int fd = CreateBeside(path, 0666, made);
    if (fd < 0) return nullptr;
    FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        const int error = errno;
        close(fd);
        unlink(made.c_str());
        errno = error;
        return nullptr;
    }
    replacement = std::move(made);
    return stream;
}

bool CommitReplacement(const std::string& replacement, const std::string& path, std::optional<uint32_t> mode) {
    if (replacement.empty() || path.empty()) {
        errno = EINVAL;
        return false;
    }
    // Opened without following a link, so the file synced and renamed is the one its writer made.
    const int fd = open(replacement.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    const bool opened = fd >= 0 && fstat(fd, &info) == 0;
    if (!opened || !S_ISREG(info.st_mode)) {
        const int error = opened ? EINVAL : errno;
        if (fd >= 0) close(fd);
        unlink(replacement.c_str());
        errno = error;
        return false;
    }
    return Finish(fd, replacement, path, mode);
}

}  // namespace platform
