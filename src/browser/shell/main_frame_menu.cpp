// The main frame's menus and commands: the default frame menu, the main menu with the theme and
// recent-file entries, and the routing of every command id and its state.
#include <array>

#include "browser/methods/command_state.h"
#include "browser/methods/menu_commands.h"
#include "browser/shell/app.h"
#include "browser/shell/document_view.h"
#include "browser/shell/main_frame.h"
#include "browser/views/theme_menu.h"
#include "project/frameset_wnd.h"
#include "util/global.h"

namespace browser {

namespace {

using platform::MenuEntry;

constexpr std::array<const char16_t*, 10> kZoomTexts{u"25%",  u"50%",  u"75%",  u"100%", u"125%",
                                                     u"150%", u"175%", u"200%", u"250%", u"300%"};
static_assert(kZoomCommandRatios.size() == kZoomTexts.size());

// The recent files as menu entries "&1 path" ... from id 57616.
void AddRecentFiles(std::vector<MenuEntry>& entries, const std::vector<platform::String>& recentFiles) {
    if (recentFiles.empty()) return;
    entries.push_back(MenuEntry::Separator());
    for (size_t i = 0; i < recentFiles.size(); ++i) {
        platform::String text = u"&" + platform::String(std::u16string(1, static_cast<char16_t>(u'1' + i))) + u" ";
        entries.push_back(
            MenuEntry::Command(framecmd::kFirstRecentFile + static_cast<uint32_t>(i), text + recentFiles[i]));
    }
}

constexpr uint32_t Id(int32_t id) { return static_cast<uint32_t>(id); }

}  // namespace

std::vector<MenuEntry> BuildDefaultFrameMenu(const std::vector<platform::String>& recentFiles) {
    std::vector<MenuEntry> file{
        MenuEntry::Command(framecmd::kLoginDialog, u"&Login..."),
        MenuEntry::Command(Id(cmd::kFileOpen), u"&Open File..."),
        MenuEntry::Command(Id(cmd::kFileOpenUrl), u"Open &URL..."),
    };
    AddRecentFiles(file, recentFiles);
    file.push_back(MenuEntry::Separator());
    file.push_back(MenuEntry::Command(framecmd::kAppExit, u"E&xit"));
    return {
        MenuEntry::Popup(u"&File", std::move(file)),
        MenuEntry::Popup(u"&Help", {MenuEntry::Command(framecmd::kAppAbout, u"&About Trellane Browser...")}),
    };
}

std::vector<MenuEntry> BuildMainMenu(const std::vector<platform::String>& themeNames,
                                     const std::vector<platform::String>& recentFiles) {
    std::vector<MenuEntry> file{
        MenuEntry::Command(Id(cmd::kFileOpen), u"&Open File..."),
        MenuEntry::Command(Id(cmd::kFileOpenUrl), u"Open &URL..."),
        MenuEntry::Separator(),
        MenuEntry::Command(Id(cmd::kPrint), u"&Print..."),
        MenuEntry::Command(Id(cmd::kPrintPreview), u"Print Pre&view"),
        MenuEntry::Command(Id(cmd::kPrintSetup), u"P&rint Setup..."),
        MenuEntry::Popup(u"Screen shot", {MenuEntry::Command(Id(cmd::kScreenshotBmp), u"bmp file"),
                                          MenuEntry::Command(Id(cmd::kScreenshotJpeg), u"jpeg file")}),
    };
    AddRecentFiles(file, recentFiles);
    file.push_back(MenuEntry::Separator());
    file.push_back(MenuEntry::Command(framecmd::kAppExit, u"E&xit"));

    std::vector<MenuEntry> ratios;
    for (size_t i = 0; i < kZoomCommandRatios.size(); ++i)
        ratios.push_back(MenuEntry::Command(Id(kZoomCommandRatios[i].id), kZoomTexts[i]));
    std::vector<MenuEntry> view{
        MenuEntry::Command(Id(cmd::kZoomIn), u"Zoom &in"),
        MenuEntry::Command(Id(cmd::kZoomReset), u"&Reset zoom "),
        MenuEntry::Popup(u"&Zoom with ratio", std::move(ratios)),
        MenuEntry::Separator(),
        MenuEntry::Command(Id(cmd::kStretchNone), u"&Actual size"),
        MenuEntry::Command(Id(cmd::kStretchFull), u"Stretch (&full)"),
        MenuEntry::Command(Id(cmd::kStretchKeepRate), u"Stretch (&hold xy rate)"),
        MenuEntry::Separator(),
        MenuEntry::Command(Id(cmd::kFullScreen), u"Full screen"),
        MenuEntry::Command(framecmd::kShowComment, u"Show &comment"),
        MenuEntry::Popup(u"Visual Theme", BuildThemeItems(themeNames)),
        MenuEntry::Command(Id(cmd::kViewStatusBar), u"&Status Bar"),
    };
    return {
        MenuEntry::Popup(u"&File", std::move(file)),
        MenuEntry::Popup(u"&View", std::move(view)),
        MenuEntry::Popup(u"&Operation", {MenuEntry::Command(Id(cmd::kLogin), u"Log&in"),
                                         MenuEntry::Command(Id(cmd::kLogout), u"Log&out")}),
        MenuEntry::Popup(u"&Debug", {MenuEntry::Command(Id(cmd::kDebugDialog), u"Open &debug dialog"),
                                     MenuEntry::Command(Id(cmd::kDebugOnline), u"&Online Debug")}),
        MenuEntry::Popup(u"&Help", {MenuEntry::Command(framecmd::kAppAbout, u"&About Trellane Browser...")}),
    };
}

}  // namespace browser

void CMainFrame::ReloadMainMenu() {
    std::vector<platform::String> themes;
    CQGlobal::Instance().GetThemeNames(themes);
    SetMenu(browser::BuildMainMenu(themes, RecentFiles()));
}

void CMainFrame::RemoveMainMenu() { platform::MainWindow::RemoveMenu(); }

void CMainFrame::RunCommand(uint32_t id) {
    using namespace browser;
    CProjectBrowser& pb = m_projectBrowser;
    for (const ZoomCommand& zoom : kZoomCommandRatios) {
        if (id == Id(zoom.id)) {
            pb.SetActiveViewZoom(zoom.ratio);
            return;
        }
    }
    if (id >= framecmd::kFirstScriptMenu && id <= framecmd::kLastScriptMenu) {
        pb.OnScriptMenuCommand(id);
        return;
    }
    if (id >= project::kFirstThemeCommand && id <= project::kLastThemeCommand) {
        pb.OnThemeCommand(id);
        return;
    }
    if (id >= framecmd::kFirstRecentFile && id < framecmd::kFirstRecentFile + 16) {
        if (m_app) {
            const platform::String path =
                m_app->GetRecentFiles().GetAt(static_cast<int>(id - framecmd::kFirstRecentFile));
            if (!path.IsEmpty()) m_app->OpenDocumentFile(path);
        }
        return;
    }
    switch (id) {
        case framecmd::kLoginDialog:
            OnLoginDialog();
            break;
        case Id(cmd::kFileOpenUrl):
            OnOpenUrl();
            break;
        case Id(cmd::kScreenshotBmp):
            OnScreenshot(false);
            break;
        case Id(cmd::kScreenshotJpeg):
            OnScreenshot(true);
            break;
        case Id(cmd::kZoomIn):
            pb.OnZoomIn();
            break;
        case Id(cmd::kZoomReset):
            pb.SetActiveViewZoom(0);
            break;
        case Id(cmd::kStretchNone):
            pb.SetActiveViewStretch(0);
            break;
        case Id(cmd::kStretchFull):
            pb.SetActiveViewStretch(1);
            break;
        case Id(cmd::kStretchKeepRate):
            pb.SetActiveViewStretch(2);
            break;
        case Id(cmd::kFullScreen):
            pb.SetFullScreenMode(1, true);
            break;
        case framecmd::kShowComment:
            pb.OnShowComment();
            if (CNPFramesetWnd* frameset = pb.GetMainFrameset()) frameset->RefreshAllViews();
            break;
        case Id(cmd::kLogin):
            pb.Login(false, false);
            break;
        case Id(cmd::kLogout):
            pb.Logout();
            break;
        case Id(cmd::kDebugDialog):
            pb.OnOpenDebugDialog();
            break;
        case Id(cmd::kDebugOnline):
            pb.OnOnlineDebug();
            break;
        case framecmd::kTaskbarOpen:
            SetTaskbarIconMode(0);
            break;
        case Id(cmd::kViewStatusBar):
            ShowStatusBar(!IsStatusBarShown());
            break;
        case Id(cmd::kFileOpen):
            if (m_app) m_app->OnFileOpen();
            break;
        case framecmd::kAppExit:
            if (m_app) m_app->OnAppExitCommand();
            break;
        case framecmd::kAppAbout:
            if (m_app) m_app->OnAppAbout();
            break;
        case Id(cmd::kPrint):
            if (m_view) m_view->OnFilePrint();
            break;
        case Id(cmd::kPrintPreview):
            if (m_view) m_view->OnFilePrintPreview();
            break;
        default:
            break;
    }
}

void CMainFrame::OnUpdateCommand(uint32_t id, bool& enabled, bool& checked) {
    using namespace browser;
    if (id >= framecmd::kFirstScriptMenu && id <= framecmd::kLastScriptMenu) {
        project::CommandUpdate update;
        update.enabled = enabled;
        update.checked = checked;
        m_projectBrowser.OnUpdateScriptMenuCommand(id, update);
        enabled = update.enabled;
        checked = update.checked;
        return;
    }
    if (id == Id(cmd::kViewStatusBar)) {
        checked = IsStatusBarShown();
        return;
    }
    if (id == Id(cmd::kPrintSetup)) {
        enabled = false;  // no printer set-up dialog on this platform
        return;
    }
    project::CommandUpdate update;
    update.enabled = enabled;
    update.checked = checked;
    if (UpdateCommandUI(m_projectBrowser, static_cast<int32_t>(id), update)) {
        enabled = update.enabled;
        checked = update.checked;
    }
}
