// The file and font dialogs that scripts ask for: an open or save dialog with a filter list,
// default extension, initial folder and name, and a small font chooser. Both are the program's
// own widget dialogs (never the desktop's native ones), driven in tests by the dialog test hook.
// Not here: the folder browser (folder_browse.h) or when and for whom a dialog runs.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/string.h"

namespace platform {

class Window;

// Control ids of the file dialog (OK is kDialogIdOk, Cancel kDialogIdCancel).
inline constexpr int32_t kFileDialogIdName = 1148;    // the file name edit
inline constexpr int32_t kFileDialogIdFilter = 1136;  // the drop-down list of filters

// Control ids of the font dialog (OK is kDialogIdOk, Cancel kDialogIdCancel).
inline constexpr int32_t kFontDialogIdFace = 1136;       // the drop-down list of faces
inline constexpr int32_t kFontDialogIdSize = 1138;       // the point size edit
inline constexpr int32_t kFontDialogIdBold = 1039;       // check box
inline constexpr int32_t kFontDialogIdItalic = 1041;     // check box
inline constexpr int32_t kFontDialogIdUnderline = 1042;  // check box
inline constexpr int32_t kFontDialogIdStrikeOut = 1040;  // check box

struct FileDialogRequest {
    bool open = true;         // false: a save dialog
    String defaultExtension;  // added to a typed name without one; empty: none
    String fileName;          // preset name; empty: none
    String filter;            // "desc|pattern|desc|pattern||", patterns separated by ";"; empty: none
    String initialDirectory;  // native path; empty: the dialog's own choice
};

// One filter of a "desc|pattern|...||" text.
struct FileFilter {
    String description;
    std::vector<String> patterns;  // "*.*" already widened to "*", which means every file here
};

// The pairs of the text up to the first empty description; a description without a pattern
// ends the list too. Empty for an empty text.
std::vector<FileFilter> ParseFileFilter(const String& filter);

// Shows the dialog modally over the owner's top-level window (null: none). An open dialog
// accepts only an existing file, a save dialog a name in an existing folder (no overwrite
// question). True with the chosen file's native full path in path; false (path untouched) on
// cancel, without a WidgetSession or off the GUI thread.
bool ShowFileDialog(Window* owner, const FileDialogRequest& request, String& path);

// A font as the font dialog shows it.
struct FontChoice {
    String faceName;        // empty: the dialog starts from the application's font
    int32_t pointSize = 0;  // 0 or less: the application font's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// Shows the font dialog modally over the owner's top-level window (null: none), starting from
// initial. True with the confirmed font in chosen (face never empty, size at least 1); false
// (chosen untouched) on cancel, without a WidgetSession or off the GUI thread.
bool ShowFontDialog(Window* owner, const FontChoice& initial, FontChoice& chosen);

}  // namespace platform
