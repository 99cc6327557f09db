// System tests: what several tests look for on the screen: the main window, a message box with
// a text, an area of one colour; and XML attribute texts for the projects the tests write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "system/system_session.h"

namespace systemtest {

// The program's main window (not a dialog, not a pop-up) once it is shown; empty when the program
// ended or the limit passed first.
std::optional<WindowInfo> WaitForMainWindow(Session& session, Program& program, std::chrono::seconds limit = 60s);

// A dialog window whose text (copied with ctrl+c) contains `text`; an empty text takes any dialog.
std::optional<WindowInfo> WaitForMessageBox(Session& session, Program& program, const std::string& text,
                                            std::chrono::seconds limit = 60s);

// A pop-up window (a menu, a drop-down list) larger than a few pixels once one is shown; empty
// when the limit passed first.
std::optional<WindowInfo> WaitForPopup(Session& session, std::chrono::seconds limit = 60s);

// The window's title now; empty when it is gone.
std::string TitleOf(Session& session, const WindowInfo& window);
// True once the window's title is exactly `title`.
bool WaitForTitle(Session& session, const WindowInfo& window, const std::string& title,
                  std::chrono::seconds limit = 60s);

// True once the window is gone or unmapped: a dialog answered, a program ended.
bool WaitGone(Session& session, const WindowInfo& window, std::chrono::seconds limit = 60s);

// True once at least `pixels` pixels of the window are near the colour.
bool WaitForColor(Session& session, const WindowInfo& window, uint32_t rgb, std::chrono::seconds limit = 60s,
                  int pixels = 100);

// True once some pixel of `area` (window coordinates) differs from `before`, a capture of the same
// window: what a user waits for after a click before typing on.
bool WaitForChange(Session& session, const WindowInfo& window, const Rect& area, const Image& before,
                   std::chrono::seconds limit = 30s);

struct FormArea {
    bool found = false;
    Rect rect;  // image coordinates: the bounding box of the colour's pixels
};
FormArea FindColorArea(const Image& image, uint32_t rgb, int tolerance = 24);

// Runs a command (found on the PATH) to its end with this process's environment; its exit code,
// -1 when it could not be started or did not exit. With `running`, starts it and leaves it
// running instead, its process id there (0 when it is started).
int RunCommand(const std::vector<std::string>& args, int* running = nullptr);

// The text as the value of an XML attribute written between double quotes.
std::string XmlAttribute(const std::string& text);

}  // namespace systemtest
