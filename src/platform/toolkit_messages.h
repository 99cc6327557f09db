// The toolkit's own reports (its warnings and notes, the web engine's start-up report among them)
// as lines for the program's trace log instead of standard error, where an operator never looks
// and where they only alarm. Lines that arrive before the log is known are kept, up to a limit.
#pragma once

#include <functional>

#include "platform/string.h"

namespace platform {

using ToolkitMessageSink = std::function<void(const String& line)>;

// Takes over the toolkit's message output for the rest of the process; call before the
// application object is made so that its first reports are taken too.
void CaptureToolkitMessages();

// Where the lines go from now on, the kept ones first; an empty sink keeps them again.
void SetToolkitMessageSink(ToolkitMessageSink sink);

}  // namespace platform
