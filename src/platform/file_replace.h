// Replacing a whole file so that a reader, a crash or a power cut sees the old file or the
// whole new one, never a part: the bytes go to a new file beside it, are synced, and the new
// file is renamed over the old one. Not for files another process keeps writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Writes the bytes to a new file in the path's folder with the permission bits, syncs it,
// renames it onto the path and syncs the folder. False with errno (the path untouched, the new
// file removed) when any step fails.
bool ReplaceFileAtomically(const std::string& path, const void* data, size_t size, uint32_t mode);

}  // namespace platform
