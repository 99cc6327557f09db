// System tests of objects a script drives: a form with the objects and a green "Run" button
// whose click runs the script, the program started on it and the button pressed, and the files
// and drivers such tests look at.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "system/system_session.h"

namespace systemtest {

// The green of the "Run" button.
constexpr uint32_t kRunGreen = 0x00C000;

// A project with the form "Main" (400 x 300, white) holding the objects and the "Run" button
// (20, 20, 200 x 60), whose OnMouseUp runs the script and then shows the root's title;
// rootAttributes are added to the root's.
std::string ScriptButtonProject(const std::string& objectsXml, const std::string& script,
                                const std::string& rootAttributes = "");
// The program's main window and where its "Run" button is.
struct RunButton {
    WindowInfo window;
    Rect rect;  // window coordinates, found once: a pressed button looks other than green
};
// The main window once the button shows; empty (reason in the program's output) when the
// window or the button never came.
std::optional<RunButton> WaitForRunButton(Session& session, Program& program);
// Clicks the button.
void ClickRun(Session& session, const RunButton& button);
// Finds the button in the window as it is now and clicks it.
void ClickRunButton(Session& session, const WindowInfo& window);

// The whole file as bytes in a string; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);
// The SQLite ODBC driver's path; empty when it is not installed.
std::string SqliteOdbcDriverPath();

}  // namespace systemtest
