// Open files by descriptor: opening with access and creation choices, reading, writing, seeking,
// truncating and closing, each retried after a signal; and 64-bit positions and the status of
// streams. Failures leave errno set. Streams are opened by file_system.h; nothing here maps
// Windows-form paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file_system.h"

namespace platform {

enum class FileAccess { Read, Write, ReadWrite };
enum class SeekOrigin { Begin, Current, End };

struct FileOpenOptions {
    FileAccess access = FileAccess::Read;
    bool create = false;     // make the file when it is missing (mode 0666 less the umask)
    bool exclusive = false;  // with create: fail (EEXIST) when anything, a link too, is there
    bool truncate = false;
    bool append = false;
    bool noFollow = false;  // fail (ELOOP) when the last part of the path is a link
};

// The descriptor of the opened file (close-on-exec, never a controlling terminal); -1 with errno.
int OpenFileDescriptor(const std::string& path, const FileOpenOptions& options);
// Closes it; false with errno when the close reports an error (which may be a failed write).
bool CloseFileDescriptor(int file);

// Up to size bytes from the current position; the count (0 at the end), -1 with errno.
int64_t ReadFromFile(int file, void* buffer, size_t size);
// Up to size bytes from offset, leaving the position; the count, -1 with errno.
int64_t ReadFromFileAt(int file, void* buffer, size_t size, int64_t offset);
// Every byte, going on after partial writes; false with errno.
bool WriteToFile(int file, const void* data, size_t size);
// The new position; -1 with errno.
int64_t SeekInFile(int file, int64_t offset, SeekOrigin origin);
// Cuts or extends the file to size bytes; false with errno.
bool TruncateOpenFile(int file, int64_t size);
// The open file's status (its type is never Link); false with errno.
bool GetOpenFileStatus(int file, FileStatus& status);
// The same for the file under an open stream.
bool GetOpenFileStatus(FILE* stream, FileStatus& status);

// Moves a stream to a 64-bit position; false with errno.
bool SeekStream(FILE* stream, int64_t offset, SeekOrigin origin);
// A stream's 64-bit position; -1 with errno.
int64_t TellStream(FILE* stream);

}  // namespace platform
