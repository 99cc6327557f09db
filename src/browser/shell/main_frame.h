// CMainFrame: the browser's top-level window. It owns the running project (CProjectBrowser) for
// the program's whole life, the notification-area icon and the status bar; it handles the
// shell's own command codes (appended project, close and exit, opening a path, login dialog,
// start-up layout, printing, full screen), builds the title, routes the menu commands to the
// project browser and turns the close box into a shutdown request. Not here: the application
// object (app.h), the document and view (document.h, document_view.h), the layout arithmetic.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "browser/methods/screen_shot.h"
#include "browser/project/project_browser.h"
#include "browser/shell/desktop_login_ui.h"
#include "browser/shell/main_frame_system_host.h"
#include "browser/shell/taskbar_icon.h"
#include "platform/main_window.h"
#include "platform/string.h"

class CNPObject;
class CNPRootClient;
class CTrellaneBrowserApp;
class CTrellaneBrowserView;

namespace browser {

// The main frame's command codes.
namespace framecode {
inline constexpr uint32_t kAppendedProject = 0;
inline constexpr uint32_t kClose = 1;
inline constexpr uint32_t kExit = 2;
inline constexpr uint32_t kOpenPath = 3;
inline constexpr uint32_t kLoginDialog = 4;
inline constexpr uint32_t kStartupLayout = 5;
inline constexpr uint32_t kPrint = 8;
inline constexpr uint32_t kPrintPreview = 9;
inline constexpr uint32_t kReloadMenu = 10;
inline constexpr uint32_t kFullScreenToFront = 11;
inline constexpr uint32_t kFullScreen = 12;
// The close of a termination signal: as kClose, without waiting for an open dialog.
inline constexpr uint32_t kTerminate = 13;
}  // namespace framecode

// An object that a queued code names, by its id in the live-object registry: never by its
// address, which a later object may take once this one is freed.
struct LiveObjectId {
    uint32_t id = 0;
};

// What comes with a code: nothing, a number (a mode), an object or a text the receiver owns.
using MainFrameArgument = std::variant<std::monostate, intptr_t, LiveObjectId, platform::String>;

// The panel object a queued code names while it is still alive and in the root's tree; null
// when it is gone, was taken out of the tree or never was.
CNPObject* FindQueuedObject(CNObject* root, LiveObjectId object);

// The main frame's own command ids (the others are browser::cmd's).
namespace framecmd {
inline constexpr uint32_t kLoginDialog = 32819;
inline constexpr uint32_t kShowComment = 32804;
inline constexpr uint32_t kTaskbarOpen = 32794;
inline constexpr uint32_t kAppExit = 57665;
inline constexpr uint32_t kAppAbout = 57664;
inline constexpr uint32_t kFirstRecentFile = 57616;
inline constexpr uint32_t kFirstScriptMenu = 44500;
inline constexpr uint32_t kLastScriptMenu = 44999;
}  // namespace framecmd

// The window title for the root and the main view's current form title: "Quillmore Trellane6
// Browser" without a root; else by "TitleType" from the root's "Title" ("[COMPANY_PRODUCT]"
// standing for the product name) and the form's; empty for an unknown "TitleType".
platform::String BuildFrameTitle(CNPRootClient* root, const platform::String& formTitle);

// The main menu (with the visual theme names under "&View"'s "Visual Theme" and the recent
// files under "&File") and the menu shown before a project asks for it.
std::vector<platform::MenuEntry> BuildMainMenu(const std::vector<platform::String>& themeNames,
                                               const std::vector<platform::String>& recentFiles);
std::vector<platform::MenuEntry> BuildDefaultFrameMenu(const std::vector<platform::String>& recentFiles);

}  // namespace browser

class CMainFrame : public platform::MainWindow, public CQGTaskbarIcon::ConnectionPoint {
public:
    // The running project as the main frame embeds it: its main-frame hooks come here.
    class CProjectBrowser : public CNPProjectBrowser {
    public:
        CProjectBrowser() = default;
        // The watchdog asks IsMainBrowser while it runs: it ends before this class does.
        ~CProjectBrowser() override { CQThreadStandard::Stop(true); }

        // Null until the frame's OnCreate.
        CMainFrame* m_mainFrame = nullptr;

        bool IsMainBrowser() override { return true; }
        void UpdateTitle() override;
        bool IsTaskbarIconMode() override;
        // Stores the mode; when it changed, posts (or runs at once) the frame's full-screen code
        // with the new mode and answers true; false when unchanged.
        bool SetFullScreenMode(int32_t mode, bool posted) override;
        int32_t GetFullScreenMode() const { return m_fullScreenMode; }

        // Queues the command for the frame's menu command handling; false before OnCreate.
        bool PostFrameCommand(int32_t commandId) override;
        // Sizes the frameset to the view's client area; nothing without frame or frameset.
        void ResizeFrameset() override;
        // The frame exists, is minimised and full screen is off.
        bool IsMainWindowIconic();
        // 0 shows the window and removes the icon; another mode hides it behind the icon.
        void SetTaskbarIconMode(int32_t mode);
        bool IsTaskbarIconShown();
        // Hands the mode to the active view's full-screen window (entering only).
        void ShowInFullScreenWindow(int32_t mode);
        // The full-screen window now showing the frameset; null when none.
        platform::Window* GetFullScreenWindow() const { return m_fullScreenWindow; }
        void SetFullScreenWindow(platform::Window* window) { m_fullScreenWindow = window; }

    protected:
        void PostMainFrameCommand(uint16_t code, uint32_t objectId) override;
        void ReloadMainMenu() override;
        void RemoveMainMenu() override;

    private:
        int32_t m_fullScreenMode = 0;
        platform::Window* m_fullScreenWindow = nullptr;
    };

    // The frame object; the window comes with OnCreate. Becomes the process-wide main frame.
    explicit CMainFrame(CTrellaneBrowserApp* app = nullptr);
    // Takes the root's system host and the hot keys back, then destroys the status bar (with
    // the window), the icon and the project browser, in that order.
    ~CMainFrame() override;

    // The process-wide main frame; null when none exists.
    static CMainFrame* GetMainFrame();

    // Makes the window and runs the creation steps (the project browser's login questions and
    // dialogs and the root's system methods come here from then on); 0, or -1 when the window
    // cannot be made.
    int32_t OnCreate();
    // With addToTitle the title becomes BuildTitle; otherwise the document's title.
    void OnUpdateFrameTitle(bool addToTitle);
    // The title from the project browser's root and the main view's current form.
    platform::String BuildTitle();

    // Handles one command code; 0 in every case.
    int32_t OnProjectCommand(uint32_t code, browser::MainFrameArgument argument);
    // Queues a code for the UI thread; false (argument dropped) without the window.
    bool PostProjectCommand(uint32_t code, browser::MainFrameArgument argument);

    // Shapes the window after the root's start-up properties (code 5); nothing when started
    // hidden or without a root. form is the default form or null. With showFirst the window is
    // still hidden: it shows (normal, beneath the dialogs already open) once shaped, before its
    // focus, dialogs and show state are set (before a full screen starts, which comes over it).
    void ApplyStartupLayout(CNPObject* form, bool showFirst = false);
    // The program's first show of the window: with the start-up layout of a project opened
    // before it (which is then not applied again when its code comes), so that the first paint
    // is at the project's size and place rather than at the default ones; a plain normal show
    // without one.
    void ShowAtStartup();
    // The minimum outer size from "WindowMinWidth"/"WindowMinHeight"; set again after a layout.
    void UpdateMinimumSize();
    // The size and place before a project shapes the window: browser::DefaultFrameRect of the
    // primary monitor's work area.
    void PlaceAtDefaultGeometry();

    // The view that hosts the frameset (set by the view's creation); null before.
    void SetView(CTrellaneBrowserView* view) { m_view = view; }
    CTrellaneBrowserView* GetView() const { return m_view; }
    CProjectBrowser& GetProjectBrowser() { return m_projectBrowser; }
    CQGTaskbarIcon& GetTaskbarIcon() { return m_taskbarIcon; }
    bool GetTaskbarIconMode() const { return m_taskbarIconMode != 0; }
    // See CProjectBrowser::SetTaskbarIconMode.
    void SetTaskbarIconMode(int32_t mode);
    // The icon reappears after the notification area came back, in the taskbar-icon mode only.
    void OnTaskbarCreated();

    // The window as before any project, after an open failed: what the open built (its
    // frameset, full screen) goes, the single empty view, the default menu and the product
    // title come back.
    void ShowEmptyWindow();

    // The menu bar as the project wants it: the main menu (ShowMenu) or none.
    void ReloadMainMenu();
    void RemoveMainMenu();

    // Runs a command id as the menu would.
    void RunCommand(uint32_t id);

    // A press of a system-wide hot key: for one of the root's hot keys, with an active view and
    // a root, the root's and then the view's key-down get the virtual key; any other id is left
    // alone.
    void OnHotKey(uint32_t id, uint32_t virtualKey);

    // CQGTaskbarIcon::ConnectionPoint.
    void OnRButtonDown(uint32_t flags, platform::Point point) override;
    void OnLButtonDblClk(uint32_t flags, platform::Point point) override;

protected:
    void OnCommand(uint32_t id) override { RunCommand(id); }
    void OnUpdateCommand(uint32_t id, bool& enabled, bool& checked) override;
    void OnCloseRequest() override;
    void OnMoved() override;
    void OnActivated() override;

private:
    void OpenPath(const platform::String& path);
    void OnLoginDialog();
    void OnOpenUrl();
    void OnPrintCapture(uint32_t code);
    void OnScreenshot(bool jpeg);
    std::vector<platform::String> RecentFiles() const;
    // Shows the taskbar icon, its picture decoded at its first showing: a start that never shows
    // it loads no picture readers for it.
    void ShowTaskbarIcon();

    CProjectBrowser m_projectBrowser;
    int32_t m_taskbarIconMode = 0;
    CQGTaskbarIcon m_taskbarIcon;
    bool m_taskbarIconPictured = false;
    browser::ScreenShotCommands m_screenShots;
    browser::DesktopLoginUi m_loginUi;
    browser::MainFrameSystemHost m_systemHost{*this};
    browser::RootSystemHost* m_previousSystemHost = nullptr;
    bool m_systemHostInstalled = false;
    CTrellaneBrowserApp* m_app;
    CTrellaneBrowserView* m_view = nullptr;
    // Start-up layouts by serial: the last queued, its argument, and the last applied.
    uint32_t m_startupLayoutQueued = 0;
    uint32_t m_startupLayoutApplied = 0;
    browser::MainFrameArgument m_queuedStartupLayout;
};
