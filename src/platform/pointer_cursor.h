// The pointer's shape over all of the program's windows at once: the wait cursor of a busy
// phase (counted, so nested phases end together) and the pointer hidden altogether, laid over
// whatever shape each window asks for. Not here: a window's own cursor shape (window.h).
#pragma once

namespace platform {

// One more busy phase: the wait cursor shows over every window of the program. Nothing before
// the application object exists.
void BeginWaitCursor();
// One busy phase less; the windows' own shapes come back after the last one. Nothing when no
// phase is open.
void EndWaitCursor();
// Whether a busy phase is open.
bool IsWaitCursorShown();

// Hides (true) or shows the pointer over the program's windows; hiding wins over the wait
// cursor. Nothing before the application object exists.
void SetPointerHidden(bool hidden);

}  // namespace platform
