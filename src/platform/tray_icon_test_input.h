// Synthetic clicks on a notification-area icon for tests, delivered through the same road as the
// desktop's own (the icon's activation signal), so tests outside this folder need no Qt.
// Not for the program itself.
#pragma once

#include "platform/string.h"

namespace platform {
class TrayIcon;
}

namespace platform::test {

enum class TrayClick { Context, DoubleClick, Trigger, Middle };

// Delivers the click to the icon; false on an inert icon.
bool SendTrayClick(TrayIcon& icon, TrayClick click);

// What the desktop's icon holds once made (tooltip, whether it has an image and is shown); empty
// and false while the icon was never added or clicked.
struct TrayIconState {
    bool made = false;
    bool hasImage = false;
    bool visible = false;
    String tip;
};
TrayIconState GetTrayIconState(TrayIcon& icon);

}  // namespace platform::test
