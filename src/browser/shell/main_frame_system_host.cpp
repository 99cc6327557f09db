// The main frame as the root's system host.
#include "browser/shell/main_frame_system_host.h"

#include <variant>

#include "browser/shell/main_frame.h"

namespace browser {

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
        case 1: m_frame.Show(platform::ShowState::Normal); return true;
        case 2: m_frame.Show(platform::ShowState::Minimized); return true;
        case 3: m_frame.Show(platform::ShowState::Maximized); return true;
        default: return false;
    }
}

bool MainFrameSystemHost::BringToForeground() { return m_frame.BringToFront(); }

void MainFrameSystemHost::PostMainFrameCommand(uint32_t code) { m_frame.PostProjectCommand(code, std::monostate{}); }

}  // namespace browser
