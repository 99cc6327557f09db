// Maps the Windows-form paths of projects and scripts ("c:\work\a.csv",
// "\\server\share\x") to POSIX paths: drive letters and shares to configured
// folders, and a case-insensitive look-up of missing names when reading.
// It does not open files; the only folder it creates is the default one of drive C.
#pragma once

#include <array>
#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "platform/string.h"

namespace platform {

enum class PathMapError {
    None,
    EmptyPath,     // the path text is empty
    InvalidName,   // the path text holds a NUL character
    NoDriveRoot,   // no folder is configured for the drive letter and there is no default
    UnknownShare,  // the UNC path names no share, or a share with no configured mount point
};

struct MappedPath {
    std::string path;  // the POSIX path (UTF-8) when IsOk(); empty otherwise
    PathMapError error = PathMapError::None;

    bool IsOk() const { return error == PathMapError::None; }
};

// Path rules, for every form:
// - '\' and '/' are both separators; repeated separators collapse; "." components drop;
//   ".." removes the previous component and at a root (drive, share or "/") stays at the root.
//   This is done on the text, as Windows does, before any symbolic link is looked at.
// - "c:\a", "C:/a", "c:" and "c:a" (taken as "c:\a") go below the drive's root folder.
// - "\\server\share\x" and "//server/share/x" go below the share's mount point; server and
//   share are compared without regard to ASCII case. So a POSIX path that begins with exactly
//   two slashes is read as a UNC path.
// - Any other path that begins with a separator is a native absolute path ("\x" is "/x");
//   anything else is relative and stays relative ("..\a" keeps its "..").
// Results never end in '/', except "/" itself; an empty relative result is ".".
//
// The configuration is guarded by a reader/writer lock; all methods may be called from any thread.
class PathMapper {
public:
    // Default drive roots come from the data folder: <data>/drives/<lower-case letter>. The
    // folder of drive C, the system drive, is created (mode 0700) when missing; no failure is
    // reported, its paths then fail as on a missing drive.
    PathMapper();
    // Default drive roots are <drivesBase>/<lower-case letter>; an empty base gives no defaults.
    // Nothing is created.
    explicit PathMapper(std::string drivesBase);

    PathMapper(const PathMapper&) = delete;
    PathMapper& operator=(const PathMapper&) = delete;

    // Sets the folder of a drive letter (either case). False when the letter is not A-Z or the
    // root is not an absolute path; the configuration is then unchanged.
    bool SetDriveRoot(char16_t letter, const std::string& root);
    // Returns the letter to its default root. False when the letter is not A-Z.
    bool ClearDriveRoot(char16_t letter);
    // The root a drive letter maps to now; empty when the letter is not A-Z or has no root.
    std::string GetDriveRoot(char16_t letter) const;

    // Sets the mount point of \\server\share. False when server or share is empty or holds a
    // separator, or the mount point is not absolute; the configuration is then unchanged.
    bool SetShareRoot(const String& server, const String& share, const std::string& mountPoint);
    // Forgets a share's mount point. False when none was configured.
    bool ClearShareRoot(const String& server, const String& share);

    // The mapped path, without looking at the file system; an error when it cannot be mapped.
    [[nodiscard]] MappedPath Map(const String& path) const;

    // Map, then, when the result does not exist, each missing name is looked up in its parent
    // folder without regard to ASCII case. An exact name always wins; among several names that
    // differ only by case the first in byte order is taken (so "Data.csv" before "data.csv").
    // Only folders count for the components before the last. When a name is still missing the
    // mapped path is returned unchanged, so the caller's open fails in the usual way.
    // Errors as Map.
    [[nodiscard]] MappedPath ResolveForReading(const String& path) const;

    // For creating or writing a file: the folders before the last component are looked up as
    // in ResolveForReading, so an existing folder is reused whatever its case, until one is
    // missing; from there on, and always for the last component, the names are used as given.
    // Errors as Map.
    [[nodiscard]] MappedPath ResolveForWriting(const String& path) const;

    // The Windows form ("c:\a\b.txt") of a POSIX path at or below a drive root (the longest
    // matching root wins); any other path comes back as it is, for error texts.
    String ToWindowsPath(std::string_view posixPath) const;

private:
    struct Parsed;
    enum class Lookup { Reading, Writing };

    MappedPath Parse(const String& path, Parsed& parsed) const;
    MappedPath Resolve(const String& path, Lookup lookup) const;
    std::string DriveRootLocked(int index) const;

    mutable std::shared_mutex m_mutex;
    std::string m_drivesBase;
    std::array<std::string, 26> m_driveRoots;                // empty: the default under m_drivesBase
    std::map<String, std::string, NoCaseLess> m_shareRoots;  // keyed "server\share"
};

// The process-wide mapper, made on first use with the default drive roots.
PathMapper& GetPathMapper();

}  // namespace platform
