// The atomic file replacement over mkostemp, fsync and rename(2) in one folder.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool WriteAll(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const void* data, size_t size, uint32_t mode) {
    if (path.empty() || (data == nullptr && size != 0)) {
        errno = EINVAL;
        return false;
    }
    std::string temp = path + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0 &&
                    WriteAll(fd, static_cast<const unsigned char*>(data), size) && fsync(fd) == 0;
    const int savedErrno = errno;
    if (close(fd) != 0 || !ok || rename(temp.c_str(), path.c_str()) != 0) {
        const int error = ok ? errno : savedErrno;
        unlink(temp.c_str());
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

}  // namespace platform
