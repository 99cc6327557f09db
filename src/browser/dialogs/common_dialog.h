// The desktop's file, folder and font dialogs that scripts start: the request, its start without
// waiting (the dialog opens later on the UI thread, where widgets live), and the result that
// comes back to the script's target object as "OnCommonEvent" through the project window.
// Not here: the form dialogs (basis_dialog_list.h), the dialogs' widgets (platform/common_dialog.h).
#pragma once

#include <cstdint>

#include "browser/methods/project_commands.h"
#include "core/value.h"
#include "platform/string.h"

namespace platform {
class Window;
}

namespace browser {

class RunningProject;

// The kinds of the result record.
inline constexpr int32_t kCommonDialogFile = 1;
inline constexpr int32_t kCommonDialogFolder = 2;
inline constexpr int32_t kCommonDialogFont = 3;

// One dialog's request; only the fields of its kind are read.
struct CommonDialogRequest {
    int32_t kind = 0;  // kCommonDialog..., 0 for a kind that starts nothing
    // File.
    bool open = true;
    platform::String defaultExtension;
    platform::String fileName;
    platform::String filter;  // "desc|pattern|...||"
    platform::String initialDirectory;
    // Folder.
    platform::String title;
    platform::String initialFolder;
    // Font: the comma-separated font text; empty: the dialog's own default.
    platform::String fontText;
};

// The filter a file request without one gets.
inline constexpr char16_t kDefaultFileFilter[] = u"All Files (*.*)|*.*||";

// Takes the kind (case-insensitive "file", "folder", "font") and its arguments, each only while
// arguments remain, off the list; kind 0 (nothing else taken) for any other kind.
CommonDialogRequest ReadCommonDialogRequest(CNValue::ArgumentList& arguments);

// Shows the request's dialog modally on this (the UI) thread over owner (null: none) and
// answers the record without its target: kind, event name, ok and (only when ok) the value.
// Kind 0 and a record with ok 0 for a kind that shows nothing, without widgets or off the UI
// thread.
CommonDialogResult RunCommonDialog(const CommonDialogRequest& request, platform::Window* owner);

// "OpenWindowsCommonDialog" with its arguments in script order (target object, kind, by kind);
// the result is left untouched. The call returns at once; the dialog opens when the UI thread
// next runs its queued calls. Nothing starts for another kind, a target that is no object of
// the browser's running project tree, off the UI thread or without a project window.
void StartWindowsCommonDialog(RunningProject& browser, CNValue::ArgumentList& arguments, CNValue& result);

// The number of the browser's dialogs queued or showing; 0 for a browser without any.
int32_t GetPendingWindowsCommonDialogs(const RunningProject& browser);

// For the browser's destructor, on the UI thread: its queued dialogs never open and a dialog
// still showing reports nothing. Nothing for a browser without dialogs.
void ForgetWindowsCommonDialogs(RunningProject& browser);

}  // namespace browser
