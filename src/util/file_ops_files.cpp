// The file and folder operations of CQGlobal: each maps its Windows-form paths at the last
// moment, after the drive check, and calls the thin platform layer. Folder trees are walked
// without following symbolic links: a link is deleted, copied or listed as itself.
// Path arithmetic is in file_ops.cpp; the drive checks in drive_check.cpp.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/app_dirs.h"
#include "platform/file_descriptor.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "platform/string_format.h"
#include "util/drive_check_ops.h"
#include "util/file_ops.h"
#include "util/global.h"
#include "util/replace_file.h"

using platform::EntryType;
using platform::FileStatus;
using platform::FolderEntry;
using platform::String;

namespace util {

namespace {

constexpr size_t kBlockSize = 10240;

// Mapped paths; empty (so that the call fails with ENOENT) when a path cannot be mapped.
std::string ForReading(const String& path) {
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForReading(path);
    return mapped.IsOk() ? mapped.path : std::string();
}

std::string ForWriting(const String& path) {
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForWriting(path);
    return mapped.IsOk() ? mapped.path : std::string();
}

bool StatusOf(const String& path, FileStatus& status) {
    const std::string mapped = ForReading(path);
    return !mapped.empty() && platform::GetFileStatus(mapped, status);
}

bool HasWildcard(const String& name) { return name.FindOneOf(u"*?") >= 0; }

// The entries a search for the path finds: with a wildcard in the last part, the matching
// entries of its folder; without one, the entry itself (under its real name). Empty when
// nothing matches.
std::vector<FolderEntry> FindEntries(const String& path) {
    std::vector<FolderEntry> found;
    const String name = FileOps::GetFileNameOfPath(path);
    if (!HasWildcard(name)) {
        const std::string mapped = ForReading(path);
        FileStatus status;
        if (mapped.empty() || !platform::GetFileStatus(mapped, status)) return found;
        const size_t slash = mapped.rfind('/');
        found.push_back({slash == std::string::npos ? mapped : mapped.substr(slash + 1), status.type});
        return found;
    }
    const String folder = FileOps::GetParentFolder(path);
    const std::string mappedFolder = folder.IsEmpty() ? std::string(".") : ForReading(folder);
    std::vector<FolderEntry> entries;
    if (mappedFolder.empty() || !platform::ListFolder(mappedFolder, entries)) return found;
    for (FolderEntry& entry : entries) {
        if (FileOps::MatchesPattern(String::FromUtf8(entry.name), name)) found.push_back(std::move(entry));
    }
    return found;
}

// A file move: a rename, or with allowCopy a copy and delete when the two lie on different
// file systems. Without replace an existing target makes it fail.
bool MoveEntry(const String& source, const String& target, bool replace, bool allowCopy) {
    const std::string from = ForReading(source);
    const std::string to = ForWriting(target);
    if (from.empty() || to.empty()) return false;
    if (platform::RenameEntry(from, to, replace)) return true;
    if (errno != EXDEV || !allowCopy) return false;
    FileStatus status;
    if (!platform::GetFileStatus(from, status) || status.type != EntryType::File) return false;
    if (!platform::CopyFileData(from, to, !replace)) return false;
    return platform::RemoveFile(from);
}

bool CopyPlain(const String& source, const String& target, bool failIfExists) {
    const std::string from = ForReading(source);
    const std::string to = ForWriting(target);
    return !from.empty() && !to.empty() && platform::CopyFileData(from, to, failIfExists);
}

// One level, as CreateDirectoryW; false with errno (EEXIST when something is there).
bool MakeOneFolder(const String& folder) {
    const std::string mapped = ForWriting(folder);
    if (mapped.empty()) {
        errno = ENOENT;
        return false;
    }
    return platform::MakeFolder(mapped);
}

// Removes a link or file standing where a folder or file of a tree copy goes, so that the
// copy never writes through a link.
void RemoveLinkAt(const String& path) {
    const std::string mapped = ForWriting(path);
    FileStatus status;
    if (!mapped.empty() && platform::GetFileStatus(mapped, status) && status.type == EntryType::Link)
        platform::RemoveFile(mapped);
}

bool CopyStreams(FILE* in, FILE* out) {
    char buffer[kBlockSize];
    for (;;) {
        const size_t got = fread(buffer, 1, sizeof buffer, in);
        if (got > 0 && fwrite(buffer, 1, got, out) != got) return false;
        if (got < sizeof buffer) break;
    }
    // A read error would otherwise pass for the end of the file and leave a short copy.
    return ferror(in) == 0;
}

FILE* OpenGuarded(const String& path, const char16_t* mode, bool create) {
    return DriveCheckOps::OpenFileWithTimeout(path, mode, create, nullptr);
}

bool SizeOf(FILE* file, int64_t& size) {
    if (!platform::SeekStream(file, 0, platform::SeekOrigin::End)) return false;
    const int64_t end = platform::TellStream(file);
    if (end < 0) return false;
    size = end;
    return true;
}

String NativeToWindows(const std::string& native) {
    String text = platform::GetPathMapper().ToWindowsPath(native);
    text.Replace(u'/', u'\\');
    return text;
}

void MarkDriveAvailable(const String& path) { CQGlobal::Instance().SetDriveState(path, 1); }

}  // namespace

// ---- Special folders and temporary names.

String FileOps::GetSpecialFolder(int kind) {
    const char* temp = std::getenv("TEMP");
    const String tempText = temp != nullptr ? String::FromUtf8(temp) : String();
    std::string native;
    if (kind == 0) return tempText;
    if (kind == 1) {
        native = CQGlobal::Instance().m_programFolder.ToUtf8();
    } else if (kind == 2) {
        native = platform::GetAppDir(platform::AppDir::Data);
    } else {
        return {};
    }
    return native.empty() ? tempText : NativeToWindows(native);
}

String FileOps::GetTempFileName(const String& prefix) {
    const std::string folder = platform::GetUserTempFolder();
    if (folder.empty()) return {};
    const String namePrefix = platform::Format(u"%s%u_", prefix, platform::GetProcessId());
    const std::string made = platform::CreateTempFile(folder, namePrefix.ToUtf8());
    return made.empty() ? String() : NativeToWindows(made);
}

// ---- Existence, times and sizes.

bool FileOps::FileExists(const String& path) {
    if (!DriveCheckOps::CheckDrives(path)) return false;
    return !FindEntries(path).empty();
}

bool FileOps::FolderExists(const String& folder) {
    if (!DriveCheckOps::CheckDrives(folder)) return false;
    FileStatus status;
    return StatusOf(folder, status) && status.targetIsFolder;
}

bool FileOps::CanOpenFile(const String& path) {
    FILE* file = OpenGuarded(path, u"rb", false);
    if (file == nullptr) return false;
    fclose(file);
    return true;
}

bool FileOps::GetFileWriteTime(const String& path, platform::FileTime& time) {
    if (!DriveCheckOps::CheckDrives(path)) return false;
    FileStatus status;
    if (!StatusOf(path, status)) return false;
    time = status.writeTime;
    return true;
}

bool FileOps::IsSameWriteTime(const String& first, const String& second) {
    platform::FileTime a, b;
    return GetFileWriteTime(first, a) && GetFileWriteTime(second, b) && a == b;
}

bool FileOps::GetFileSize(const String& path, int64_t& size) {
    if (path.IsEmpty()) return false;
    FILE* file = OpenGuarded(path, u"rb", false);
    if (file == nullptr) return false;
    int64_t value = 0;
    const bool ok = SizeOf(file, value);
    fclose(file);
    if (ok) size = value;
    return ok;
}

// ---- Deleting, renaming, moving and copying files.

bool FileOps::DeleteFileForce(const String& path) {
    if (!DriveCheckOps::CheckDrives(path)) return false;
    const std::string mapped = ForReading(path);
    if (mapped.empty()) return false;
    if (platform::RemoveFile(mapped)) return true;
    FileStatus status;
    if (!platform::GetFileStatus(mapped, status)) return false;
    platform::MakeFileWritable(mapped);
    return platform::RemoveFile(mapped);
}

bool FileOps::RenameFile(const String& path, const String& newName) {
    const String target = CombinePath(GetParentFolder(path), GetFileNameOfPath(newName));
    if (!DriveCheckOps::CheckDrives(path, &target)) return false;
    return MoveEntry(path, target, false, false);
}

bool FileOps::RenameFolder(const String& folder, const String& newName) {
    const String target = CombinePath(GetParentFolder(folder), GetFileNameOfPath(newName));
    if (!DriveCheckOps::CheckDrives(folder, &target)) return false;
    return MoveEntry(folder, target, false, false);
}

bool FileOps::CopyFileChecked(const String& source, const String& target, bool failIfExists) {
    if (!DriveCheckOps::CheckDrives(source, &target)) return false;
    return CopyPlain(source, target, failIfExists);
}

bool FileOps::MoveFileChecked(const String& source, const String& target) {
    if (!DriveCheckOps::CheckDrives(source, &target)) return false;
    return MoveEntry(source, target, false, true);
}

bool FileOps::MoveFileReplacing(const String& source, const String& target) {
    if (!DriveCheckOps::CheckDrives(source, &target)) return false;
    return MoveEntry(source, target, true, true);
}

bool FileOps::MoveFileCreatingFolder(const String& source, const String& target) {
    if (!DriveCheckOps::CheckDrives(source, &target)) return false;
    if (MoveEntry(source, target, true, false)) return true;
    MakeOneFolder(GetFolderOfPath(target));
    return MoveEntry(source, target, true, false);
}

bool FileOps::SetFileModifyTime(const String& source, const String& target) {
    if (!DriveCheckOps::CheckDrives(source, &target)) return false;
    FileStatus from, to;
    if (!StatusOf(source, from) || !StatusOf(target, to)) return false;
    return platform::SetFileWriteTime(ForReading(target), from.writeTime);
}

bool FileOps::CopyFileToFolder(const String& file, const String& folder, bool skipSame) {
    if (!DriveCheckOps::CheckDrives(file, &folder)) return false;
    const String target = CombinePath(folder, GetFileNameOfPath(file));
    if (skipSame && IsSameWriteTime(file, target)) return true;
    return CopyPlain(file, target, false);
}

bool FileOps::MoveFileToFolder(const String& file, const String& folder, bool skipSame) {
    if (!DriveCheckOps::CheckDrives(file, &folder)) return false;
    const String target = CombinePath(folder, GetFileNameOfPath(file));
    if (skipSame && IsSameWriteTime(file, target)) {
        DeleteFileForce(file);
        return true;
    }
    return MoveEntry(file, target, true, true);
}

bool FileOps::CopyFilesByPattern(const String& pattern, const String& folder, bool skipSame) {
    const std::vector<FolderEntry> entries = FindEntries(pattern);
    if (entries.empty()) return false;
    const String sourceFolder = GetFolderOfPath(pattern);
    bool ok = true;
    for (const FolderEntry& entry : entries) {
        const String name = String::FromUtf8(entry.name);
        const String source = CombinePath(sourceFolder, name);
        const String target = CombinePath(folder, name);
        if (skipSame && IsSameWriteTime(source, target)) continue;
        if (!CopyPlain(source, target, false)) ok = false;
    }
    return ok;
}

bool FileOps::CopyFileCreatingFolder(const String& source, const String& target, bool failIfExists) {
    if (CopyPlain(source, target, failIfExists)) return true;
    MakeOneFolder(GetFolderOfPath(target));
    return CopyPlain(source, target, failIfExists);
}

bool FileOps::CopyFileCreatingFolders(const String& source, const String& target, bool failIfExists) {
    if (CopyPlain(source, target, failIfExists)) return true;
    CreateFolderOfPath(target);
    return CopyPlain(source, target, failIfExists);
}

bool FileOps::CopyFileByStreams(const String& source, const String& target) {
    FILE* in = OpenGuarded(source, u"rb", false);
    if (in == nullptr) return false;
    FILE* out = OpenGuarded(target, u"wb", true);
    if (out == nullptr) {
        fclose(in);
        return false;
    }
    bool ok = CopyStreams(in, out);
    fclose(in);
    if (fclose(out) != 0) ok = false;
    return ok;
}

bool FileOps::CopyFileByStreamsCreatingFolder(const String& source, const String& target) {
    if (CopyFileByStreams(source, target)) return true;
    MakeOneFolder(GetFolderOfPath(target));
    return CopyFileByStreams(source, target);
}

bool FileOps::ReplaceFileByCopy(const String& source, const String& target) {
    FILE* in = OpenGuarded(source, u"rb", false);
    if (in == nullptr) return false;
    // New and exclusive, so that nothing planted at that name is written through.
    const String copy = util::ReplacementNameFor(target);
    FILE* out = OpenGuarded(copy, u"wbx", true);
    if (out == nullptr) {
        fclose(in);
        return false;
    }
    bool ok = CopyStreams(in, out);
    fclose(in);
    if (fclose(out) != 0) ok = false;
    if (!ok) {
        const std::string mappedCopy = ForReading(copy);
        if (!mappedCopy.empty()) platform::RemoveFile(mappedCopy);
        return false;
    }
    return util::ReplaceFileWith(copy, target);
}

bool FileOps::CompareFiles(const String& first, const String& second, bool& same) {
    FILE* a = OpenGuarded(first, u"rb", false);
    if (a == nullptr) return false;
    FILE* b = OpenGuarded(second, u"rb", false);
    if (b == nullptr) {
        fclose(a);
        return false;
    }
    int64_t sizeA = 0, sizeB = 0;
    bool ok = SizeOf(a, sizeA) && SizeOf(b, sizeB);
    if (ok && sizeA != sizeB) {
        same = false;
    } else if (ok) {
        ok = platform::SeekStream(a, 0, platform::SeekOrigin::Begin) &&
             platform::SeekStream(b, 0, platform::SeekOrigin::Begin);
        char bufferA[kBlockSize], bufferB[kBlockSize];
        bool equal = true;
        for (int64_t left = sizeA; ok && equal && left > 0;) {
            const size_t want = left < static_cast<int64_t>(kBlockSize) ? static_cast<size_t>(left) : kBlockSize;
            if (fread(bufferA, 1, want, a) != want || fread(bufferB, 1, want, b) != want) {
                ok = false;
                break;
            }
            equal = std::memcmp(bufferA, bufferB, want) == 0;
            left -= static_cast<int64_t>(want);
        }
        if (ok) same = equal;
    }
    fclose(a);
    fclose(b);
    return ok;
}

// ---- Folders.

bool FileOps::CreateDirectoryTree(const String& path) {
    if (path.IsEmpty()) return true;
    if (MakeOneFolder(path) || errno == EEXIST) return true;

    std::vector<String> pieces = path.Split(u'\\');
    if (!pieces.empty() && pieces.back().IsEmpty()) pieces.pop_back();
    if (pieces.empty()) return true;
    String current = pieces[0];
    // A native path ("\home\u\x") starts at the root of the native tree, as a drive would.
    const bool nativeRoot = current.IsEmpty() && pieces.size() > 1 && !pieces[1].IsEmpty();
    if (current.Find(u':') < 0 && !nativeRoot) {
        if (!MakeOneFolder(current) && errno != EEXIST) return false;
    }
    for (size_t i = 1; i < pieces.size(); ++i) {
        current += u'\\';
        current += pieces[i];
        if (!MakeOneFolder(current) && errno != EEXIST) return false;
    }
    MarkDriveAvailable(path);
    return true;
}

bool FileOps::CreateFolderAndMark(const String& path) {
    if (!DriveCheckOps::CheckDrives(path)) return false;
    if (!CreateDirectoryTree(path)) return false;
    MarkDriveAvailable(path);
    return true;
}

bool FileOps::CreateFolderOfPath(const String& filePath) {
    const String full = GetFullPathName(filePath);
    if (full.IsEmpty()) return false;
    const String parent = GetParentFolder(full);
    if (parent.IsEmpty()) return false;
    return CreateDirectoryTree(parent);
}

bool FileOps::DeleteFolderTree(const String& folder) {
    if (!DriveCheckOps::CheckDrives(folder)) return false;
    const std::string mapped = ForReading(folder);
    std::vector<FolderEntry> entries;
    if (mapped.empty() || !platform::ListFolder(mapped, entries)) return true;
    for (const FolderEntry& entry : entries) {
        const String full = folder + u'\\' + String::FromUtf8(entry.name);
        if (entry.type == EntryType::Folder) {
            if (!DeleteFolderTree(full)) return false;
            if (!platform::RemoveFolder(mapped + "/" + entry.name)) return false;
        } else if (!DeleteFileForce(full)) {  // a link goes as itself
            return false;
        }
    }
    return true;
}

bool FileOps::CopyFolderTree(const String& source, const String& target, bool skipSame) {
    if (!DriveCheckOps::CheckDrives(source, &target)) return false;
    const std::string mapped = ForReading(source);
    std::vector<FolderEntry> entries;
    if (mapped.empty() || !platform::ListFolder(mapped, entries)) return false;
    if (!FolderExists(target) && !MakeOneFolder(target)) return false;
    for (const FolderEntry& entry : entries) {
        const String name = String::FromUtf8(entry.name);
        const String from = source + u'\\' + name;
        const String to = target + u'\\' + name;
        switch (entry.type) {
            case EntryType::File:
                if (skipSame && IsSameWriteTime(from, to)) break;
                RemoveLinkAt(to);
                if (!CopyPlain(from, to, false)) return false;
                break;
            case EntryType::Link: {
                if (skipSame && IsSameWriteTime(from, to)) break;
                const std::string linkTarget = ForWriting(to);
                FileStatus status;
                if (!linkTarget.empty() && platform::GetFileStatus(linkTarget, status) &&
                    status.type != EntryType::Folder)
                    platform::RemoveFile(linkTarget);
                if (!platform::CopyLink(mapped + "/" + entry.name, linkTarget)) return false;
                break;
            }
            case EntryType::Folder:
                RemoveLinkAt(to);
                if (!FolderExists(to) && !MakeOneFolder(to)) return false;
                if (!CopyFolderTree(from, to, skipSame)) return false;
                break;
            default:
                break;  // devices, pipes and sockets are not copied
        }
    }
    return true;
}

bool FileOps::MoveFolderTree(const String& source, const String& target, bool skipSame) {
    return CopyFolderTree(source, target, skipSame) && DeleteFolderTree(source);
}

bool FileOps::FindFiles(const String& folder, std::vector<String>& folders, std::vector<String>& files,
                        const String& pattern) {
    if (!DriveCheckOps::CheckDrives(folder)) return false;
    const String search = CombinePath(folder, pattern.IsEmpty() ? String(u"*") : pattern);
    const std::vector<FolderEntry> entries = FindEntries(search);
    if (entries.empty()) return false;
    for (const FolderEntry& entry : entries) {
        const String name = String::FromUtf8(entry.name);
        bool isFolder = entry.type == EntryType::Folder;
        if (entry.type == EntryType::Link) {
            FileStatus status;
            isFolder = StatusOf(CombinePath(folder, name), status) && status.targetIsFolder;
        }
        (isFolder ? folders : files).push_back(name);
    }
    return true;
}

bool FileOps::ListFilesRecursive(const String& base, const String& relative, std::vector<String>& names,
                                 const String& pattern) {
    const String usedPattern = pattern.IsEmpty() ? String(u"*") : pattern;
    const std::vector<FolderEntry> entries = FindEntries(CombinePath(CombinePath(base, relative), usedPattern));
    if (entries.empty()) return false;
    for (const FolderEntry& entry : entries) {
        const String name = CombinePath(relative, String::FromUtf8(entry.name));
        if (entry.type == EntryType::Folder) {
            ListFilesRecursive(base, name, names, usedPattern);
        } else {
            names.push_back(name);  // a link to a folder is not entered
        }
    }
    return true;
}

bool FileOps::ListFilesInTree(const String& folder, std::vector<String>& names, const String& pattern) {
    if (!DriveCheckOps::CheckDrives(folder)) return false;
    return ListFilesRecursive(folder, String(), names, pattern);
}

}  // namespace util
