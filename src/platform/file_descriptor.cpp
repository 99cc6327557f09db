// The descriptor calls of file_descriptor.h over open(2), read(2), write(2) and their kin.
#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

int WhenceOf(SeekOrigin origin) {
    return origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
}

}  // namespace

int OpenFileDescriptor(const std::string& path, const FileOpenOptions& options) {
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (options.access) {
        case FileAccess::Read:
            flags |= O_RDONLY;
            break;
        case FileAccess::Write:
            flags |= O_WRONLY;
            break;
        case FileAccess::ReadWrite:
            flags |= O_RDWR;
            break;
    }
    if (options.create) flags |= O_CREAT;
    if (options.create && options.exclusive) flags |= O_EXCL;
    if (options.truncate) flags |= O_TRUNC;
    if (options.append) flags |= O_APPEND;
    if (options.noFollow) flags |= O_NOFOLLOW;
    int file;
    do {
        file = open(path.c_str(), flags, 0666);
    } while (file < 0 && errno == EINTR);
    return file;
}

bool CloseFileDescriptor(int file) { return close(file) == 0; }

int64_t ReadFromFile(int file, void* buffer, size_t size) {
    ssize_t got;
    do {
        got = read(file, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

int64_t ReadFromFileAt(int file, void* buffer, size_t size, int64_t offset) {
    ssize_t got;
    do {
        got = pread(file, buffer, size, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    return got;
}

bool WriteToFile(int file, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(file, bytes, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

int64_t SeekInFile(int file, int64_t offset, SeekOrigin origin) {
    return lseek(file, static_cast<off_t>(offset), WhenceOf(origin));
}

bool TruncateOpenFile(int file, int64_t size) {
    int result;
    do {
        result = ftruncate(file, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool GetOpenFileStatus(int file, FileStatus& status) {
    struct stat info {};
    if (fstat(file, &info) != 0) return false;
    status.type = S_ISREG(info.st_mode)   ? EntryType::File
                  : S_ISDIR(info.st_mode) ? EntryType::Folder
                                          : EntryType::Other;
    status.targetIsFolder = S_ISDIR(info.st_mode);
    status.size = static_cast<int64_t>(info.st_size);
    status.writeTime = FileTimeFromTimespec(info.st_mtim).value_or(FileTime{});
    status.mode = static_cast<uint32_t>(info.st_mode & 07777);
    return true;
}

bool GetOpenFileStatus(FILE* stream, FileStatus& status) {
    if (stream == nullptr) {
        errno = EBADF;
        return false;
    }
    return GetOpenFileStatus(fileno(stream), status);
}

bool SeekStream(FILE* stream, int64_t offset, SeekOrigin origin) {
    return fseeko(stream, static_cast<off_t>(offset), WhenceOf(origin)) == 0;
}

int64_t TellStream(FILE* stream) { return ftello(stream); }

}  // namespace platform
