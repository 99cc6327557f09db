// The root's system methods over the main frame: its window state, showing and raising it, the
// taskbar-icon and full-screen modes and the frame's posted codes. What the desktop gives no
// handle for here (wait cursor, typed keys, hot keys) keeps the plain host's answers.
// Not here: the methods themselves (root/root_methods_window.h).
#pragma once

#include "browser/root/root_methods_window.h"

class CMainFrame;

namespace browser {

class MainFrameSystemHost final : public RootSystemHost {
public:
    explicit MainFrameSystemHost(CMainFrame& frame) : m_frame(frame) {}

    void SetTaskbarIconMode(bool on) override;
    int32_t GetFullScreenMode() override;
    // 0 normal, 1 minimised, 2 maximised; -1 before the window exists.
    int32_t GetMainWindowState() override;
    // 1 normal, 2 minimised, 3 maximised; false for another code or without the window.
    bool ShowMainWindow(int32_t showCode) override;
    bool BringToForeground() override;
    void PostMainFrameCommand(uint32_t code) override;

private:
    CMainFrame& m_frame;
};

}  // namespace browser
