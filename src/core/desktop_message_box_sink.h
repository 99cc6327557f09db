// The message-box sink of the windowed program: the core's boxes shown as the desktop's modal
// message box. Set it with SetMessageBoxSink once the platform start (WidgetSession) is up.
// Not here: boxes with an owner window, other buttons than OK.
#pragma once

#include "core/message_box_sink.h"

namespace core {

class DesktopMessageBoxSink final : public MessageBoxSink {
public:
    // Shows the desktop box and returns once it is closed; shows nothing without a GUI session.
    void ShowMessageBox(const platform::String& text, const platform::String& caption, MessageIcon icon) override;
};

}  // namespace core
