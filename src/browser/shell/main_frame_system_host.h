// The root's system methods over the main frame: its window state, showing and raising it, the
// taskbar-icon and full-screen modes, the frame's posted codes, the pointer over the program's
// windows, keys typed into its focused window and the system-wide hot keys, whose presses go to
// the frame. Not here: the methods themselves (root/root_methods_window.h).
#pragma once

#include "browser/root/root_methods_window.h"

class CMainFrame;

namespace browser {

class MainFrameSystemHost final : public RootSystemHost {
public:
    explicit MainFrameSystemHost(CMainFrame& frame) : m_frame(frame) {}
    // Hot-key presses still queued find no frame any more.
    ~MainFrameSystemHost() override;

    void SetTaskbarIconMode(bool on) override;
    int32_t GetFullScreenMode() override;
    // 0 normal, 1 minimised, 2 maximised; -1 before the window exists.
    int32_t GetMainWindowState() override;
    // 1 normal, 2 minimised, 3 maximised; false for another code or without the window.
    bool ShowMainWindow(int32_t showCode) override;
    bool BringToForeground() override;
    void PostMainFrameCommand(uint32_t code) override;
    void SetWaitCursor(bool on) override;
    void SetMouseCursorHidden(bool hidden) override;
    // Into the program's own focused window only; false when none of its windows has the focus.
    bool SendKeyEvent(uint32_t virtualKey, bool up) override;
    // Through the X server; false on Wayland, without a display or for a key held elsewhere.
    bool RegisterHotKey(uint32_t id, uint32_t keyCode) override;
    void UnregisterHotKey(uint32_t id) override;

private:
    CMainFrame& m_frame;
};

}  // namespace browser
