// POSIX file-system calls behind file_system.h. Every descriptor is opened close-on-exec;
// creations that must not follow a planted link use O_EXCL (which never follows one) or
// O_NOFOLLOW.
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/app_dirs.h"
#include "platform/file_descriptor.h"

namespace platform {

namespace {

EntryType TypeOfMode(mode_t mode) {
    if (S_ISREG(mode)) return EntryType::File;
    if (S_ISDIR(mode)) return EntryType::Folder;
    if (S_ISLNK(mode)) return EntryType::Link;
    return EntryType::Other;
}

// Keeps errno of the failure across the clean-up calls that follow it.
class ErrnoKeeper {
public:
    ErrnoKeeper() : m_error(errno) {}
    ~ErrnoKeeper() { errno = m_error; }

private:
    int m_error;
};

}  // namespace

bool GetFileStatus(const std::string& path, FileStatus& status) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    status.type = TypeOfMode(info.st_mode);
    status.targetIsFolder = S_ISDIR(info.st_mode);
    if (S_ISLNK(info.st_mode)) {
        struct stat target {};
        status.targetIsFolder = stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    }
    status.size = static_cast<int64_t>(info.st_size);
    status.writeTime = FileTimeFromTimespec(info.st_mtim).value_or(FileTime{});
    status.mode = static_cast<uint32_t>(info.st_mode & 07777);
    return true;
}

bool SetFileWriteTime(const std::string& path, FileTime time) {
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = TimespecFromFileTime(time);
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool SetPermissions(const std::string& path, uint32_t mode) {
    return chmod(path.c_str(), static_cast<mode_t>(mode & 07777)) == 0;
}

bool MakeFileWritable(const std::string& path) {
    const int fd = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        // O_PATH descriptors take no fchmod; the /proc link names exactly this file.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        ok = chmod(self.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
    } else if (errno == 0) {
        errno = EPERM;
    }
    ErrnoKeeper keep;
    close(fd);
    return ok;
}

bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RemoveFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

bool RenameEntry(const std::string& from, const std::string& to, bool replace) {
    if (replace) return rename(from.c_str(), to.c_str()) == 0;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: link() refuses an existing target for files, and a
    // folder is renamed after a look (not atomic, but no worse than the platform we replace).
    struct stat info {};
    if (lstat(from.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) {
        if (link(from.c_str(), to.c_str()) != 0) return false;
        return unlink(from.c_str()) == 0;
    }
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

bool CopyFileData(const std::string& from, const std::string& to, bool failIfExists) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat info {};
    if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (errno == 0 || S_ISDIR(info.st_mode)) errno = EISDIR;
        ErrnoKeeper keep;
        close(in);
        return false;
    }
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (failIfExists ? O_EXCL : O_TRUNC);
    const int out = open(to.c_str(), flags, info.st_mode & 0777);
    if (out < 0) {
        ErrnoKeeper keep;
        close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (!WriteToFile(out, buffer, static_cast<size_t>(got))) {
            ok = false;
            break;
        }
    }
    if (ok) {
        const timespec times[2] = {info.st_atim, info.st_mtim};
        ok = fchmod(out, info.st_mode & 0777) == 0 && futimens(out, times) == 0;
    }
    if (close(out) != 0) ok = false;
    ErrnoKeeper keep;
    close(in);
    if (!ok) unlink(to.c_str());
    return ok;
}

bool CopyLink(const std::string& from, const std::string& to) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink(from.c_str(), target.data(), target.size());
        if (length < 0) return false;
        if (static_cast<size_t>(length) < target.size()) {
            target.resize(static_cast<size_t>(length));
            break;
        }
        target.resize(target.size() * 2);
    }
    return symlink(target.c_str(), to.c_str()) == 0;
}

FILE* OpenStream(const std::string& path, std::string_view mode) {
    const std::string_view flags = mode.substr(0, mode.find(','));
    bool read = false, write = false, append = false, plus = false, exclusive = false;
    for (const char c : flags) {
        if (c == 'r')
            read = true;
        else if (c == 'w')
            write = true;
        else if (c == 'a')
            append = true;
        else if (c == '+')
            plus = true;
        else if (c == 'x')
            exclusive = true;
    }
    if (int(read) + int(write) + int(append) != 1) {
        errno = EINVAL;
        return nullptr;
    }
    int oflags = O_CLOEXEC;
    const char* fmode = nullptr;
    if (read) {
        oflags |= plus ? O_RDWR : O_RDONLY;
        fmode = plus ? "r+" : "r";
    } else if (write) {
        oflags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        fmode = plus ? "w+" : "w";
    } else {
        oflags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        fmode = plus ? "a+" : "a";
    }
    mode_t permissions = 0666;
    if (exclusive && !read) {
        oflags = (oflags & ~O_TRUNC) | O_EXCL | O_NOFOLLOW;
        permissions = 0600;
    }
    const int fd = open(path.c_str(), oflags, permissions);
    if (fd < 0) return nullptr;
    FILE* stream = fdopen(fd, fmode);
    if (stream == nullptr) {
        ErrnoKeeper keep;
        close(fd);
    }
    return stream;
}

bool CreateEmptyFile(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    return close(fd) == 0;
}

std::string CreateTempFile(const std::string& folder, const std::string& prefix) {
    std::string pattern = folder + "/" + prefix + "XXXXXX";
    // mkostemp creates with O_EXCL and mode 0600, so a planted link is never followed.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return {};
    close(fd);
    return pattern;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
    DIR* dir = opendir(path.empty() ? "." : path.c_str());
    if (dir == nullptr) return false;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        FolderEntry item;
        item.name = name;
        switch (entry->d_type) {
            case DT_REG:
                item.type = EntryType::File;
                break;
            case DT_DIR:
                item.type = EntryType::Folder;
                break;
            case DT_LNK:
                item.type = EntryType::Link;
                break;
            case DT_UNKNOWN: {
                struct stat info {};
                const std::string full = path + "/" + item.name;
                item.type = lstat(full.c_str(), &info) == 0 ? TypeOfMode(info.st_mode) : EntryType::Other;
                break;
            }
            default:
                item.type = EntryType::Other;
                break;
        }
        entries.push_back(std::move(item));
    }
    closedir(dir);
    return true;
}

std::string GetCurrentFolder() {
    std::string buffer(256, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() >= (1u << 16)) return {};
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(strlen(buffer.c_str()));
    return buffer;
}

bool SetCurrentFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string GetUserTempFolder() {
    std::string base;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        base = std::string(runtime) + "/" + std::string(kAppFolderName);
    } else {
        base = GetAppDir(AppDir::Cache);
        if (base.empty()) return {};
    }
    const std::string folder = base + "/tmp";
    if (!CreateFolder(folder)) return {};
    return folder;
}

uint32_t GetProcessId() { return static_cast<uint32_t>(getpid()); }

bool GetFileSystemType(const std::string& path, uint64_t& type) {
    struct statfs info {};
    if (statfs(path.c_str(), &info) != 0) return false;
    type = static_cast<uint64_t>(static_cast<uint32_t>(info.f_type));
    return true;
}

bool IsNetworkFileSystemType(uint64_t type) {
    // f_type values of linux/magic.h and the file systems' own sources.
    static constexpr uint64_t kNetworkTypes[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x73757245,  // Coda
        0x5346414F,  // AFS (kAFS)
        0x6B414653,  // AFS (OpenAFS)
        0x564C,      // NCP
        0x00C36400,  // Ceph
        0x01021997,  // 9P
        0x65735546,  // FUSE: sshfs and other network mounts cannot be told apart by f_type
        0x01161970,  // GFS2
        0x7461636F,  // OCFS2
        0x0BD00BD0,  // Lustre
        0x47504653,  // GPFS
    };
    for (const uint64_t network : kNetworkTypes) {
        if (type == network) return true;
    }
    return false;
}

std::string GetErrorDescription(int error) {
    const char* text = strerrordesc_np(error);
    return text == nullptr ? std::string() : std::string(text);
}

}  // namespace platform
