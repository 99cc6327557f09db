// Calls queued for the GUI thread that run program code, for the platform folder's own sources
// only (it brings Qt in). Every such call goes through here, so that a painting wait
// (painting_wait.h) can hold them back and let them run after it in the order they came.
#pragma once

#include <QObject>

#include <functional>

namespace platform::detail {

// Queues call for the thread of context (the GUI thread); a call still queued or held back when
// context goes is dropped. False (dropped) when Qt refuses to queue it.
bool QueueProgramCall(QObject* context, std::function<void()> call);

}  // namespace platform::detail
