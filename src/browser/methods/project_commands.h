// The codes of the project window and what comes with each: the clock's ticks, a project to
// reopen, a common dialog's result and a queued request to run a file. Shared by the project
// browser, its window and the callers that post to it. Not here: the window (project/project_wnd.h).
#pragma once

#include <cstdint>
#include <variant>

#include "platform/string.h"

namespace browser {

// The project-window codes.
namespace projectcode {
inline constexpr uint32_t kFastTick = 0;
inline constexpr uint32_t kRefreshTick = 1;
inline constexpr uint32_t kReopen = 2;
inline constexpr uint32_t kShutdown = 3;
inline constexpr uint32_t kCommonDialogResult = 4;
inline constexpr uint32_t kShellCommand = 5;
inline constexpr uint32_t kAnimationTick = 6;
inline constexpr uint32_t kWindowMoved = 7;
}  // namespace projectcode

// A common dialog's result as its thread reports it.
struct CommonDialogResult {
    int32_t kind = 0;             // 1 file, 2 folder, 3 font
    platform::String eventName;   // "WINFile", "WINFolder", "WINFont"
    int32_t secondParameter = 0;  // the dialog's second request parameter
    platform::String target;      // child-index path from the root, each index followed by ","
    int32_t result = 0;           // 1 confirmed, 0 cancelled
    platform::String resultText;  // path, folder or font text; empty when cancelled
};

// A queued request to run a file.
struct ShellCommand {
    platform::String file;
    platform::String parameters;
    platform::String verb;
    platform::String showMode;  // "SHOWNORMAL", "HIDE", "MAXIMIZE", "MINIMIZE"
};

// What comes with a code: nothing (the ticks), the project text of code 2, the result of code 4,
// the request of code 5. The receiver owns it; a dropped code frees it with itself.
using ProjectCommandArgument = std::variant<std::monostate, platform::String, CommonDialogResult, ShellCommand>;

}  // namespace browser
