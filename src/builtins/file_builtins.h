// The file and folder built-ins: sizes and write times, existence, copying, moving, renaming
// and deleting files and folders, making folders and listing them ("GetFileSize" to
// "BrowseFolder"). Every path is a Windows-form text that goes through the path mapper.
// Not here: the drive queries (system_builtins.h).
#pragma once

#include <span>

#include "builtins/builtin_dispatch.h"

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetFileFunctions();

}  // namespace builtins
