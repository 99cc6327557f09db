// The root's script methods for the browser's window, keyboard and mouse input, the system
// (shutdown, process end, hot keys) and diagnostics (last error, trace, themes, formats, built-in
// resources), and the host through which they reach the desktop and the main window. Not here:
// the dispatcher that calls them or the file, program, configuration and map methods
// (root_methods_files.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "browser/root/root_answer.h"
#include "core/value.h"
#include "platform/string.h"

class CNPRootClientBrowser;

namespace browser {

// Runs the method of that name when it is one of this family (failures are in the result);
// NotMine for a name of another family.
RootAnswer CallRootWindowMethod(CNPRootClientBrowser& root, std::u16string_view name, CNValue::ArgumentList& args,
                                CNValue& result);

// What these methods need of the desktop and the main window. The main frame installs its own
// host; the defaults have no window: they change nothing and answer false (or "no window"),
// while the system operations (commands, pause, process end) are real.
class RootSystemHost {
public:
    virtual ~RootSystemHost() = default;

    // One wait-cursor phase of the main window begun (on) or ended; nothing here.
    virtual void SetWaitCursor(bool on);
    // Whether the key of the virtual-key code is down now; false here.
    virtual bool IsKeyDown(int32_t virtualKey);
    // Presses (up false) or releases one key for the window that has the focus; false when it
    // could not be sent.
    virtual bool SendKeyEvent(uint32_t virtualKey, bool up);
    // Hides or shows the mouse pointer over the program's windows.
    virtual void SetMouseCursorHidden(bool hidden);
    // The main window hidden behind its taskbar icon (on) or shown again (off).
    virtual void SetTaskbarIconMode(bool on);
    // The full-screen mode of the main window; 0 (off) here.
    virtual int32_t GetFullScreenMode();
    // -1 without a main window, else 0 normal, 1 minimised, 2 maximised.
    virtual int32_t GetMainWindowState();
    // Shows the main window with the show code 1 normal, 2 minimised, 3 maximised; false
    // without one.
    virtual bool ShowMainWindow(int32_t showCode);
    // Brings the main window to the foreground; false when that fails or there is none.
    virtual bool BringToForeground();
    // Posts a code to the main frame (11: the full-screen window to the front); nothing here.
    virtual void PostMainFrameCommand(uint32_t code);
    // Registers the key code (virtual key in the low byte, the Shift, Ctrl and Alt bits above)
    // as a system-wide hot key under the id; false when it cannot be (always here).
    virtual bool RegisterHotKey(uint32_t id, uint32_t keyCode);
    // Releases the hot key of the id; nothing for an id not registered.
    virtual void UnregisterHotKey(uint32_t id);
    // Runs a system command given as an argument vector and waits for it (up to 30 s); false
    // when it could not be started or did not end with 0.
    virtual bool RunSystemCommand(const std::vector<platform::String>& arguments);
    // Waits on the calling thread.
    virtual void Pause(uint32_t milliseconds);
    // Ends the process at once with exit code 0 (no handlers, no saving).
    virtual void EndProcess();
};

// Installs the host the methods use (null: the built-in default); returns the one before.
RootSystemHost* SetRootSystemHost(RootSystemHost* host);
// The installed host, else the default one; never null.
RootSystemHost& GetRootSystemHost();

// Unregisters every hot key the root methods registered and forgets them (a project that
// closes calls it); nothing when there are none.
void UnregisterRootHotKeys();
// The number of hot keys registered through the root methods.
size_t GetRootHotKeyCount();
// Whether the id is one of the hot keys registered through the root methods.
bool IsRootHotKey(uint32_t id);

// The pointer's display counter of ShowMouseCursor (0: shown, below 0: hidden).
int32_t GetMouseCursorCounter();

// The shutdown command for a mode (ASCII case ignored): false for a mode not in the table
// (nothing to do); needsPrivilege tells whether the shutdown permission is needed first. An
// empty command for a log-off without a session to end.
bool BuildShutdownCommand(std::u16string_view mode, std::vector<platform::String>& command, bool& needsPrivilege);

// The built-in resource names of one kind of GetSystemResource ("image", "image_32", "sound",
// "image_unique_bigger", ...; ASCII case ignored; any other text: every name), sorted; empty
// for no names.
std::vector<platform::String> SelectSystemResourceNames(const std::vector<platform::String>& names,
                                                        std::u16string_view kind);

}  // namespace browser
