// The folder browser of the folder dialog: a tree of the file system's folders under a prompt,
// opened at an initial folder, answering the chosen folder's path. Not the plain folder picker
// of desktop_dialogs.h, which has no driver ids and no "no path" answer.
#pragma once

#include <cstdint>

#include "platform/string.h"

namespace platform {

// The edit that holds the chosen folder's name or path (OK is kDialogIdOk, Cancel
// kDialogIdCancel).
inline constexpr int32_t kFolderBrowseIdPath = 1152;

enum class FolderBrowseResult : int32_t {
    Cancelled = 0,  // also when no browser can be shown
    NoPath = 1,     // an item without a file-system path was chosen
    Chosen = 2,     // path holds the chosen folder
};

// Shows the browser modally with the prompt as its caption, opened at initialFolder (a native
// path; empty: nothing preselected). Chosen with the folder's native path; path is untouched
// otherwise.
FolderBrowseResult BrowseForFolder(const String& prompt, const String& initialFolder, String& path);

}  // namespace platform
