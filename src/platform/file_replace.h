// Replacing a whole file so that a reader, a crash or a power cut sees the old file or the
// whole new one, never a part: the bytes go to a new file beside it, are synced, and the new
// file is renamed over the old one. The rename replaces a link standing at the path; nothing is
// ever written through one. Not for files another process keeps writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

// Writes the bytes to a new file in the path's folder with the permission bits, syncs it,
// renames it onto the path and syncs the folder. False with errno (the path untouched, the new
// file removed) when any step fails.
bool ReplaceFileAtomically(const std::string& path, const void* data, size_t size, uint32_t mode);

// For a replacement written in pieces: a new file beside path ("<path>.XXXXXX"), made
// exclusively (never through a link) with the bits a plain creation gives, open for binary
// writing; its name in replacement. Null with errno. Close it, then CommitReplacement.
FILE* CreateReplacementStream(const std::string& path, std::string& replacement);

// Finishes a replacement that its writer made beside path and closed: syncs it, gives it the
// permission bits (without mode: those of the file at path when that is a regular file, else
// the ones it was made with), renames it over path and syncs the folder. A replacement that is
// a link or no regular file is refused. False with errno, the replacement removed and path
// untouched, when any step fails.
bool CommitReplacement(const std::string& replacement, const std::string& path, std::optional<uint32_t> mode);

}  // namespace platform
