// The message box of the object core: a box without owner window, with a caption, one OK button
// and an optional icon, shown by whatever user interface registers a sink here. The core never
// draws it itself; without a sink nothing is shown.
#pragma once

#include "platform/string.h"

namespace core {

enum class MessageIcon { None, Error };

// What the user interface gives the core: a modal box with an OK button.
class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    // Shows the text under the caption with the icon and returns once the box is closed.
    virtual void ShowMessageBox(const platform::String& text, const platform::String& caption, MessageIcon icon) = 0;
};

// Sets the sink (null removes it); the caller keeps it alive while it is set.
void SetMessageBoxSink(MessageBoxSink* sink);
// The sink set, or null.
MessageBoxSink* GetMessageBoxSink();
// Shows the box through the sink and returns when it is closed; nothing happens without a sink.
void ShowMessageBox(const platform::String& text, const platform::String& caption, MessageIcon icon);

}  // namespace core
