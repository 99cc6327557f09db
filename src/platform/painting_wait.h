// A blocking call (a database statement waiting on another process's lock) run on a worker
// thread while the GUI thread only keeps its windows painted: exposes, paints, resizes and the
// repaints already asked for. Everything that would run program code waits until the call has
// returned and then comes in the order it came: user input, timers, socket notifiers, the calls
// queued for the GUI thread (the project clock's ticks, tag changes, posted commands), close
// requests and focus changes. Not here: what the call does (the worker runs only that).
#pragma once

#include <functional>

namespace platform {

// Runs call to its end and answers true. On the GUI thread of an application object it runs on
// a worker thread while the GUI thread paints; anywhere else on the calling thread. False, call
// not run, when the GUI thread is inside such a wait already (a handler that paints cannot start
// a second one). An exception of the call is thrown again on the calling thread.
bool RunWhilePainting(const std::function<void()>& call);
// Whether the GUI thread waits in RunWhilePainting now.
bool IsPaintingWaitActive();

}  // namespace platform
