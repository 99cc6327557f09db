// The main frame as the root's system host.
#include "browser/shell/main_frame_system_host.h"

#include <variant>

#include "browser/methods/key_texts.h"
#include "browser/shell/main_frame.h"
#include "platform/hot_keys.h"
#include "platform/pointer_cursor.h"
#include "platform/typed_keys.h"

namespace browser {

MainFrameSystemHost::~MainFrameSystemHost() { platform::SetHotKeyHandler(nullptr); }

void MainFrameSystemHost::SetTaskbarIconMode(bool on) { m_frame.SetTaskbarIconMode(on ? 1 : 0); }

int32_t MainFrameSystemHost::GetFullScreenMode() { return m_frame.GetProjectBrowser().GetFullScreenMode(); }

int32_t MainFrameSystemHost::GetMainWindowState() {
    if (!m_frame.IsWindow()) return -1;
    if (m_frame.IsMinimized()) return 1;
    return m_frame.IsMaximized() ? 2 : 0;
}

bool MainFrameSystemHost::ShowMainWindow(int32_t showCode) {
    if (GetMainWindowState() < 0) return false;
    switch (showCode) {
        case 1:
            m_frame.Show(platform::ShowState::Normal);
            return true;
        case 2:
            m_frame.Show(platform::ShowState::Minimized);
            return true;
        case 3:
            m_frame.Show(platform::ShowState::Maximized);
            return true;
        default:
            return false;
    }
}

bool MainFrameSystemHost::BringToForeground() { return m_frame.BringToFront(); }

void MainFrameSystemHost::PostMainFrameCommand(uint32_t code) { m_frame.PostProjectCommand(code, std::monostate{}); }

void MainFrameSystemHost::SetWaitCursor(bool on) {
    if (on)
        platform::BeginWaitCursor();
    else
        platform::EndWaitCursor();
}

void MainFrameSystemHost::SetMouseCursorHidden(bool hidden) { platform::SetPointerHidden(hidden); }

bool MainFrameSystemHost::SendKeyEvent(uint32_t virtualKey, bool up) {
    return platform::PostTypedKey(static_cast<int32_t>(virtualKey), up);
}

bool MainFrameSystemHost::RegisterHotKey(uint32_t id, uint32_t keyCode) {
    // The key's own Shift, Ctrl and Alt bits become the hot key's modifiers, so that
    // "{CTRL}+{F5}" is Ctrl+F5 and not some key numbered 0x274.
    uint32_t modifiers = 0;
    if (keyCode & kKeyShift) modifiers |= platform::hotkeymod::kShift;
    if (keyCode & kKeyCtrl) modifiers |= platform::hotkeymod::kControl;
    if (keyCode & kKeyAlt) modifiers |= platform::hotkeymod::kAlt;
    CMainFrame& frame = m_frame;
    platform::SetHotKeyHandler(
        [&frame](uint32_t hotKey, int32_t virtualKey) { frame.OnHotKey(hotKey, static_cast<uint32_t>(virtualKey)); });
    return platform::RegisterHotKey(id, static_cast<int32_t>(keyCode & 0xFF), modifiers);
}

void MainFrameSystemHost::UnregisterHotKey(uint32_t id) { platform::UnregisterHotKey(id); }

}  // namespace browser
