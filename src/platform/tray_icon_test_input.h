// Synthetic clicks on a notification-area icon for tests, delivered through the same road as the
// desktop's own (the icon's activation signal), so tests outside this folder need no Qt.
// Not for the program itself.
#pragma once

namespace platform {
class TrayIcon;
}

namespace platform::test {

enum class TrayClick { Context, DoubleClick, Trigger, Middle };

// Delivers the click to the icon; false on an inert icon.
bool SendTrayClick(TrayIcon& icon, TrayClick click);

}  // namespace platform::test
