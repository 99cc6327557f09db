// The full-screen window: a pop-up over the monitor, fitting its hosted window on every resize.
#include "browser/shell/full_screen.h"

#include "browser/shell/window_layout.h"
#include "platform/main_window.h"

bool CNPBasisFullScreen::CreateFullScreen() {
    if (IsWindow()) return false;
    const platform::Rect rect = browser::GetMonitorRect(m_monitor);
    if (!Create(nullptr, rect, 0)) return false;
    platform::MakePopupWindow(*this);
    MoveWindow(rect, true);
    Show(true);
    return true;
}

void CNPBasisFullScreen::FitHostedWindow() {
    if (m_hostedWindow == nullptr || !m_hostedWindow->IsWindow()) return;
    const platform::Rect client = GetClientRect();
    m_hostedWindow->MoveWindow(platform::Rect{0, 0, client.right, client.bottom}, true);
}

void CNPBasisFullScreen::OnSize(int32_t cx, int32_t cy) {
    platform::Window::OnSize(cx, cy);
    FitHostedWindow();
}
