// The main frame's start-up layout after a project opened: decorations, menu and status bar,
// full screen, size, position and show state from the root's "Browser" properties; the
// minimum size; and the place the window opens at before any project. The arithmetic is
// window_layout.cpp's.
#include "browser/shell/app.h"
#include "browser/shell/document_view.h"
#include "browser/shell/main_frame.h"
#include "browser/shell/window_layout.h"
#include "browser/views/view.h"
#include "objects/panel_object.h"
#include "project/root_client.h"

namespace {

platform::Size SizeOf(const platform::Rect& r) {
    return platform::Size{static_cast<int32_t>(r.Width()), static_cast<int32_t>(r.Height())};
}

}  // namespace

void CMainFrame::PlaceAtDefaultGeometry() {
    // The primary monitor's work area; the whole primary screen when no monitor is reported.
    const platform::Size screen = platform::GetPrimaryScreenSize();
    platform::Rect work{0, 0, screen.cx, screen.cy};
    for (const platform::MonitorInfo& monitor : platform::GetMonitors())
        if (monitor.primary) work = monitor.work;
    if (work.IsEmpty()) return;
    const platform::Rect rect = browser::DefaultFrameRect(work);
    ResizeOuter(static_cast<int32_t>(rect.Width()), static_cast<int32_t>(rect.Height()));
    MoveTo(rect.left, rect.top);
}

void CMainFrame::ApplyStartupLayout(CNPObject* form, bool showFirst) {
    using namespace browser;
    // A dialog the opening project showed (a login question, a message) stays over the window.
    const auto showIfFirst = [this, &showFirst] {
        if (showFirst) ShowBeneathOpenWindows();
        showFirst = false;
    };
    CNPRootClient* root = m_projectBrowser.GetRoot();
    if ((m_app && m_app->IsHidden()) || root == nullptr) {
        showIfFirst();
        return;
    }
    const CNPRootClient::PROJECTSETTINGS& s = root->GetSettings();

    m_taskbarIcon.SetTooltipText(BuildTitle(), true);
    ShowStatusBar(s.showStatusBar);
    // A script menu that owns the bar keeps it (the project browser reports no owner yet).
    if (s.showMenu)
        ReloadMainMenu();
    else
        RemoveMainMenu();

    platform::WindowDecorations decorations;
    decorations.maxButton = s.showMaxButton;
    decorations.minButton = s.showMinButton;
    decorations.titleBar = s.showTitleBar;
    decorations.systemMenu = s.showSystemMenu;
    decorations.resizable = s.allowResize;
    decorations.border = s.showBrowserBorder;
    SetDecorations(decorations);
    if (m_view) {
        if (s.showBrowserBorder)
            m_view->ModifyStyleEx(0, platform::wsex::kClientEdge);
        else
            m_view->ModifyStyleEx(platform::wsex::kClientEdge, 0);
    }

    // A full screen comes over the window, so the window shows first.
    if (s.startupSize == startupsize::kFullScreen) showIfFirst();
    m_projectBrowser.SetFullScreenMode(s.startupSize == startupsize::kFullScreen ? 1 : 0, true);

    const platform::Size viewClient = m_view ? SizeOf(m_view->GetClientRect()) : platform::Size{};
    switch (s.startupSize) {
        case startupsize::kDefaultForm:
            if (form) {
                const platform::Size client = SizeOf(form->GetRect());
                const platform::Size outer = OuterSizeForClient(client, SizeOf(GetWindowRect()), viewClient);
                ResizeOuter(outer.cx, outer.cy);
            }
            break;
        case startupsize::kCustomSize: {
            const platform::Size outer = OuterSizeForClient(platform::Size{s.startupWidth, s.startupHeight},
                                                            SizeOf(GetWindowRect()), viewClient);
            ResizeOuter(outer.cx, outer.cy);
            break;
        }
        case startupsize::kCustomSize2:
            // The window system's frame is the visible edge here: no invisible borders to add.
            ResizeOuter(s.startupWidth, s.startupHeight);
            break;
        default:
            break;
    }

    // The work area of the monitor that holds the window (the primary one when it lies on none).
    const auto holdingWorkArea = [this](platform::Rect& work) {
        const platform::Rect window = GetWindowRect();
        const std::vector<platform::MonitorInfo> monitors = platform::GetMonitors();
        int32_t index = platform::MonitorIndexFromRect(window);
        if (index < 0) {
            for (size_t i = 0; i < monitors.size(); ++i)
                if (monitors[i].primary) index = static_cast<int32_t>(i);
        }
        if (index < 0 || static_cast<size_t>(index) >= monitors.size()) return false;
        work = monitors[static_cast<size_t>(index)].work;
        return true;
    };
    // A start-up size made for a larger screen is cut to the work area it will be placed in: the
    // whole window stays reachable and the frames scroll their forms instead.
    {
        platform::Rect work{};
        const bool onMonitor = s.startupMonitor > 0 && (s.startupCenter || s.startupLeft != -1 || s.startupTop != -1);
        if (onMonitor) work = GetMonitorWorkArea(static_cast<int32_t>(s.startupMonitor));
        if (onMonitor || holdingWorkArea(work)) {
            const platform::Size now = SizeOf(GetWindowRect());
            const platform::Size fitted = FitInWorkArea(work, now);
            if (fitted.cx != now.cx || fitted.cy != now.cy) ResizeOuter(fitted.cx, fitted.cy);
        }
    }

    const platform::Rect window = GetWindowRect();
    if (s.startupCenter) {
        platform::Rect work{};
        bool haveWork = true;
        if (s.startupMonitor > 0) {
            work = GetMonitorWorkArea(static_cast<int32_t>(s.startupMonitor));
        } else {
            haveWork = holdingWorkArea(work);
        }
        if (haveWork) {
            const platform::Point at = CenterInWorkArea(work, SizeOf(window));
            MoveTo(at.x, at.y);
        }
    } else if (s.startupLeft != -1 || s.startupTop != -1) {
        platform::Rect monitor{};
        const bool onMonitor = s.startupMonitor > 0;
        if (onMonitor) monitor = GetMonitorRect(static_cast<int32_t>(s.startupMonitor));
        const platform::Point at = StartupPosition(window, s.startupLeft, s.startupTop, onMonitor ? &monitor : nullptr);
        MoveTo(at.x, at.y);
    } else if (platform::Rect work{}; holdingWorkArea(work)) {
        // No place of the project's own: the window stays where it opened, but a start-up size
        // larger than that place allows must not push it off the screen.
        const platform::Point at = KeepInWorkArea(work, window);
        if (at.x != window.left || at.y != window.top) MoveTo(at.x, at.y);
    }

    UpdateMinimumSize();
    showIfFirst();
    // A dialog the opening project showed centred on the window was placed on its first size.
    m_projectBrowser.GetDialogs().CentreOnBrowserAgain();
    if (platform::Window* mainView = m_projectBrowser.GetMainViewFrameWindow()) mainView->SetFocus();

    switch (s.startupSize) {
        case startupsize::kMaximum:
            Show(platform::ShowState::Maximized);
            break;
        case startupsize::kMinimum:
            Show(platform::ShowState::Minimized);
            break;
        case startupsize::kTaskbarIcon:
            SetTaskbarIconMode(1);
            break;
        default:
            break;
    }
}

void CMainFrame::UpdateMinimumSize() {
    CNPRootClient* root = m_projectBrowser.GetRoot();
    if (root == nullptr || m_view == nullptr) return;
    const CNPRootClient::PROJECTSETTINGS& s = root->GetSettings();
    if (s.windowMinWidth == 0 && s.windowMinHeight == 0) return;
    const platform::Size minimum = browser::MinimumTrackSize(s.windowMinWidth, s.windowMinHeight,
                                                             SizeOf(GetWindowRect()), SizeOf(m_view->GetClientRect()));
    SetMinimumOuterSize(minimum.cx, minimum.cy);
}
