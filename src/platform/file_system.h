// Thin file-system calls on POSIX paths (UTF-8): status, folders, renames, copies, streams,
// exclusive creation, listings and the file-system type. Failures leave errno set, so callers
// read the system error number from there. Windows-form paths are mapped before they get here
// (path_mapper.h); nothing here checks drives or follows a path's case.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_time.h"

namespace platform {

enum class EntryType { None, File, Folder, Link, Other };

struct FileStatus {
    EntryType type = EntryType::None;  // of the entry itself: a link is Link
    bool targetIsFolder = false;       // the entry, or a link's target, is a folder
    int64_t size = 0;
    FileTime writeTime;
    uint32_t mode = 0;  // permission bits
};

struct FolderEntry {
    std::string name;
    EntryType type = EntryType::None;  // of the entry itself: a link is Link
};

// The entry's status without following a last link (lstat); false when it does not exist.
bool GetFileStatus(const std::string& path, FileStatus& status);
// Sets the modification time (and leaves the access time); false when it cannot.
bool SetFileWriteTime(const std::string& path, FileTime time);
// Sets the permission bits (chmod, following a link); false with errno.
bool SetPermissions(const std::string& path, uint32_t mode);
// Adds the owner's write permission to a regular file (not through a link); false otherwise.
bool MakeFileWritable(const std::string& path);

// mkdir with the usual permissions; false with errno (EEXIST when anything is there).
bool MakeFolder(const std::string& path);
// unlink; false with errno.
bool RemoveFile(const std::string& path);
// rmdir; false with errno.
bool RemoveFolder(const std::string& path);
// Renames; without replace an existing target makes it fail (EEXIST). False with errno.
bool RenameEntry(const std::string& from, const std::string& to, bool replace);

// Copies a file's bytes, permission bits and modification time; with failIfExists an existing
// target (a link too) makes it fail. A partial target is removed. False with errno.
bool CopyFileData(const std::string& from, const std::string& to, bool failIfExists);
// Makes a link at to with the same target text as the link at from. False with errno.
bool CopyLink(const std::string& from, const std::string& to);

// Opens a stream with an fopen mode: 'r', 'w', 'a' and '+'; 'x' creates exclusively (mode
// 0600, never through a link); 't', 'b' and everything after a ',' are ignored (streams are
// binary). Null with errno for a failed open or a mode without r, w or a.
FILE* OpenStream(const std::string& path, std::string_view mode);
// Creates a new empty file exclusively (mode 0600, never through a link) and closes it.
bool CreateEmptyFile(const std::string& path);
// Creates "<folder>/<prefix>XXXXXX" exclusively (mode 0600) and closes it; the path made, or
// empty with errno.
std::string CreateTempFile(const std::string& folder, const std::string& prefix);

// The entries of a folder without "." and ".."; false with errno when it cannot be read.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

// The process's current folder; empty when it cannot be read.
std::string GetCurrentFolder();
// Makes path the process's current folder; false with errno.
bool SetCurrentFolder(const std::string& path);
// The per-user temporary folder ($XDG_RUNTIME_DIR or the cache folder, then the program's
// "tmp" folder, mode 0700), created when missing; empty when there is none.
std::string GetUserTempFolder();
// The process id.
uint32_t GetProcessId();

// statfs's f_type of the file system holding the path; false with errno.
bool GetFileSystemType(const std::string& path, uint64_t& type);
// True for the f_type of a network file system (NFS, SMB/CIFS, AFS, Coda, Ceph, 9P, FUSE, ...).
bool IsNetworkFileSystemType(uint64_t type);

// The system's description of an errno value; empty for an unknown one.
std::string GetErrorDescription(int error);

}  // namespace platform
