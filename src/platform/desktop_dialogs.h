// The desktop's modal dialogs the program shows without a window of its own: a message box with
// one OK button, a Yes/No question and a folder picker. Each is owned by, and centred on, the
// running modal dialog, else the shown main window, else the active window. Both need a
// WidgetSession and the GUI thread.
// Not here: the program's own dialogs, menus, the clipboard (clipboard.h).
#pragma once

#include <cstdint>

#include "platform/string.h"

namespace platform {

// The box's icon; the values match the object core's message icons.
enum class MessageBoxIcon : int32_t { None = 0, Error = 1 };

// Shows text under caption with one OK button and returns once the box is closed. Shows nothing
// and returns at once without a WidgetSession or off the GUI thread.
void ShowModalMessageBox(const String& text, const String& caption, MessageBoxIcon icon);

// Asks text under caption with Yes and No; true for Yes. False at once without a WidgetSession or
// off the GUI thread.
bool AskModalYesNo(const String& text, const String& caption);

// Lets the user pick a folder, starting at initialFolder (a native path; empty: the current
// folder). True with the chosen folder's native path in folder; false (folder unchanged) on
// cancel, without a WidgetSession or off the GUI thread.
bool PickFolder(const String& title, const String& initialFolder, String& folder);

// Cancels every modal dialog that is open, the innermost first, as its Escape key would (a
// message box's OK, a question's No, any other dialog cancelled), so that each run of one
// returns to its caller; for an end of the program that cannot wait for the user. Nothing
// without a WidgetSession or off the GUI thread.
void CancelOpenModalDialogs();

}  // namespace platform
