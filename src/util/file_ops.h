// Paths and file operations of CQGlobal: path arithmetic on Windows-form texts ('\' separators,
// drive letters, UNC names), the result record of guarded opens, and file and folder operations
// that check the drive of their paths first. Only the file-system call sees the mapped POSIX
// path. Not here: the drive checks themselves (drive_check_ops.h) or text encodings.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/file_time.h"
#include "platform/string.h"

namespace util {

class FileOps {
public:
    // The result of a guarded open: one of the codes below and the system's error number
    // (errno of the failed call, 0 when none).
    struct FILEERROR {
        enum : uint32_t {
            kSuccess = 0,
            kTimeout = 1,
            kOpenFailed = 2,
            kNetworkDown = 3,
            kCannotCreateFolder = 4,
            kUnknownDriveType = 5,
            kInvalidPath = 6,
            kInvalidBom = 7,
            kSeek = 8,
            kTell = 9,
        };
        uint32_t m_code = kSuccess;
        uint32_t m_systemError = 0;

        // GetFileErrorText of the record.
        platform::String ToString() const;
    };

    // A name and an open stream (may be null); the stream is closed with the holder.
    struct FILEHOLDER {
        platform::String m_name;
        FILE* m_file = nullptr;

        FILEHOLDER() = default;
        ~FILEHOLDER();
        FILEHOLDER(const FILEHOLDER&) = delete;
        FILEHOLDER& operator=(const FILEHOLDER&) = delete;
    };

    // ---- Error texts.

    // The code's text ("success", "timeout", ... , "reason(%d)" for others), then " OS:" and the
    // system's text when the error number is not 0.
    static platform::String GetFileErrorText(uint32_t code, uint32_t systemError);
    // The system's message for an error number, line breaks made spaces; empty when it has none.
    static platform::String GetSystemErrorText(uint32_t error);
    // GetSystemErrorText of the calling thread's last error number (errno).
    static platform::String GetLastErrorText();

    // ---- Path arithmetic (no file-system access; '\' is the only separator).

    // The text after the last '\'; the whole text when there is none.
    static platform::String GetFileNameOfPath(const platform::String& path);
    // The text after the last '.' anywhere in the path; empty when there is none.
    static platform::String GetFileExtension(const platform::String& path);
    // The text before the last '.'; the whole text when there is none.
    static platform::String GetPathWithoutExtension(const platform::String& path);
    // The folder a path names: empty without '\'; the whole path when its last part holds
    // neither '.' nor '*'; otherwise the text before the last '\'.
    static platform::String GetFolderOfPath(const platform::String& path);
    // The text before the last '\'; empty when there is none.
    static platform::String GetParentFolder(const platform::String& path);
    // Folder and name with one '\' between them; an empty side gives the other side.
    static platform::String CombinePath(const platform::String& folder, const platform::String& name);
    // Removes the last character of a zero-terminated text when it is ch (an empty or null text
    // is left alone); returns the length before the cut (0 for null).
    static int CutTrailingChar(char16_t* text, char16_t ch);
    // Takes the text before the first separator out of text (trimmed) and leaves the trimmed
    // rest; without a separator the whole trimmed text is taken and text emptied.
    static platform::String TakeToken(platform::String& text, char16_t separator);
    // Whether a path stands on its own, so a folder must not be put before it: it names a drive
    // or a scheme (a ':' anywhere: "c:\a", "http://h/a", "sys:a"), a share (a leading "\\")
    // or a POSIX absolute path (a leading '/'). A single leading '\' is not enough: joined to a
    // folder it collapses into it, as it always has.
    static bool IsStandalonePath(std::u16string_view path);
    // The path as it is when it stands on its own, else folder + path (the folder is expected to
    // end with its separator).
    static platform::String ResolveAgainstFolder(const platform::String& folder, std::u16string_view path);
    // The first occurrence of pattern at or after start that does not begin inside single
    // quotes (counted from start on); -1 for an empty or too long pattern, a start past the last
    // possible place, or no occurrence.
    static int FindFrom(const platform::String& text, const platform::String& pattern, int start);

    // ---- Full and relative paths.

    // A name "x:\..." of 4 or more characters made full; any other name joined to the folder
    // first. Full means normalised ("." and ".." resolved on the text, relative names taken
    // from the current folder); the unresolved text when that fails.
    static platform::String GetFullPathFrom(const platform::String& folder, const platform::String& name);
    // The full path of name as if folder were the current folder (the process's current folder
    // is never changed); false (out unchanged) when it cannot be made or is 260 or more long.
    static bool GetFullPathIn(const platform::String& folder, const platform::String& name, platform::String& out);
    // path relative to the base folder: with climb, climbing to parents when needed; without,
    // only a path inside the base is made relative. The path unchanged for an empty base or
    // when no relative form can be made.
    static platform::String MakeRelativePath(const platform::String& base, const platform::String& path, bool climb);
    // MakeRelativePath from the current folder.
    static platform::String MakeRelativeToCurrentFolder(const platform::String& path, bool climb);
    // The full form of a path: "." and ".." resolved on the text, a relative path taken from
    // the current folder (a native POSIX folder). Empty when the path is empty.
    static platform::String GetFullPathName(const platform::String& path);

    // ---- Special folders and temporary names.

    // Kind 0 the environment's TEMP; 1 the common program files folder; 2 the user's
    // application data folder; empty for other kinds and when the folder is unknown.
    static platform::String GetSpecialFolder(int kind);
    // Creates a new empty file "<prefix><pid>_<random>" in the per-user temporary folder
    // (exclusively, mode 0600) and returns its path; empty when none can be made.
    static platform::String GetTempFileName(const platform::String& prefix);

    // ---- Existence, times and sizes (false when the drive check fails).

    // The path names a file or folder.
    static bool FileExists(const platform::String& path);
    // The path names a folder.
    static bool FolderExists(const platform::String& folder);
    // The file opens for reading through the guarded open; false otherwise.
    static bool CanOpenFile(const platform::String& path);
    // The last write time (UTC); false (time unchanged) when the path cannot be read.
    static bool GetFileWriteTime(const platform::String& path, platform::FileTime& time);
    // Both write times read and equal; false when either cannot be read.
    static bool IsSameWriteTime(const platform::String& first, const platform::String& second);
    // The size of the file opened for reading; false (size unchanged) for an empty path or a
    // failed open.
    static bool GetFileSize(const platform::String& path, int64_t& size);

    // ---- Deleting, renaming, moving and copying files (false on failure).

    // Deletes a file, a read-only one too.
    static bool DeleteFileForce(const platform::String& path);
    // Renames the file within its folder to the last part of newName.
    static bool RenameFile(const platform::String& path, const platform::String& newName);
    // Renames the folder within its parent to the last part of newName.
    static bool RenameFolder(const platform::String& folder, const platform::String& newName);
    // Copies a file; with failIfExists an existing target makes it fail.
    static bool CopyFileChecked(const platform::String& source, const platform::String& target, bool failIfExists);
    // Moves a file or folder; an existing target makes it fail.
    static bool MoveFileChecked(const platform::String& source, const platform::String& target);
    // Moves a file or folder over an existing target; across file systems a file is copied and
    // the source deleted.
    static bool MoveFileReplacing(const platform::String& source, const platform::String& target);
    // Moves a file over any target; on failure creates the target's folder (one level) and
    // tries again.
    static bool MoveFileCreatingFolder(const platform::String& source, const platform::String& target);
    // Gives target the last modification time of source.
    static bool SetFileModifyTime(const platform::String& source, const platform::String& target);
    // Copies file into folder under its own name; with skipSame a target of the same write time
    // is left alone (true).
    static bool CopyFileToFolder(const platform::String& file, const platform::String& folder, bool skipSame);
    // Moves file into folder; with skipSame a target of the same write time counts as moved
    // and the source is deleted.
    static bool MoveFileToFolder(const platform::String& file, const platform::String& folder, bool skipSame);
    // Copies every entry matching the pattern into folder; false when nothing matches or a
    // copy failed (the others are still copied).
    static bool CopyFilesByPattern(const platform::String& pattern, const platform::String& folder, bool skipSame);
    // CopyFile; on failure creates the target's folder (one level) and tries again.
    static bool CopyFileCreatingFolder(const platform::String& source, const platform::String& target,
                                       bool failIfExists);
    // CopyFile; on failure creates the target's whole folder tree and tries again.
    static bool CopyFileCreatingFolders(const platform::String& source, const platform::String& target,
                                        bool failIfExists);
    // Copies through guarded streams (the target's folder made when missing); a short write
    // leaves the partial target.
    static bool CopyFileByStreams(const platform::String& source, const platform::String& target);
    // CopyFileByStreams; on failure creates the target's folder (one level) and tries again.
    static bool CopyFileByStreamsCreatingFolder(const platform::String& source, const platform::String& target);
    // Copies source to a new file beside target and renames it over target in one step; on
    // any failure target is untouched and the copy removed.
    static bool ReplaceFileByCopy(const platform::String& source, const platform::String& target);
    // same = the two files hold the same bytes; false when either cannot be opened or read.
    static bool CompareFiles(const platform::String& first, const platform::String& second, bool& same);

    // ---- Folders (false on failure).

    // Creates the folder and its missing parents; true for an empty path or an existing folder.
    static bool CreateDirectoryTree(const platform::String& path);
    // CreateDirectoryTree, then marks the drive available.
    static bool CreateFolderAndMark(const platform::String& path);
    // Creates the folder tree that holds the file; false when the path has no folder part.
    static bool CreateFolderOfPath(const platform::String& filePath);
    // Deletes everything inside the folder (the folder stays); links are removed as themselves.
    static bool DeleteFolderTree(const platform::String& folder);
    // Copies the folder's contents into target (made when missing); links are copied as links.
    static bool CopyFolderTree(const platform::String& source, const platform::String& target, bool skipSame);
    // CopyFolderTree, then DeleteFolderTree of the source (the empty source folder stays).
    static bool MoveFolderTree(const platform::String& source, const platform::String& target, bool skipSame);
    // Appends the names of the folder's entries matching the pattern ("*" when empty) to
    // folders or files (not cleared first); false when nothing matches.
    static bool FindFiles(const platform::String& folder, std::vector<platform::String>& folders,
                          std::vector<platform::String>& files, const platform::String& pattern);
    // Appends the relative names of the files matching the pattern ("*" when empty) in
    // base\relative and its matching subfolders (links to folders are not entered); false when
    // nothing matches in the first folder.
    static bool ListFilesRecursive(const platform::String& base, const platform::String& relative,
                                   std::vector<platform::String>& names, const platform::String& pattern);
    // ListFilesRecursive from the folder after the drive check.
    static bool ListFilesInTree(const platform::String& folder, std::vector<platform::String>& names,
                                const platform::String& pattern);

    // Windows wildcard match of a name against a pattern ('*', '?', ASCII case ignored; "*.*"
    // also matches names without a dot). False for an empty name.
    static bool MatchesPattern(const platform::String& name, const platform::String& pattern);

protected:
    FileOps() = default;
    ~FileOps() = default;
};

}  // namespace util
