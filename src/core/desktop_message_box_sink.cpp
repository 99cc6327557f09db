// The core's message boxes handed to the platform's desktop message box.
#include "core/desktop_message_box_sink.h"

#include "platform/desktop_dialogs.h"

namespace core {

void DesktopMessageBoxSink::ShowMessageBox(const platform::String& text, const platform::String& caption,
                                           MessageIcon icon) {
    platform::ShowModalMessageBox(
        text, caption, icon == MessageIcon::Error ? platform::MessageBoxIcon::Error : platform::MessageBoxIcon::None);
}

}  // namespace core
