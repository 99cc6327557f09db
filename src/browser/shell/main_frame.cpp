// CMainFrame: creation, the title, the command codes, the menu commands and the project
// browser's main-frame hooks. The start-up layout is in main_frame_layout.cpp, the menus in
// main_frame_menu.cpp.
#include "browser/shell/main_frame.h"

#include <utility>

#include "browser/dialogs/login_dialog.h"
#include "browser/dialogs/open_url_dialog.h"
#include "browser/files/login_file.h"
#include "browser/methods/menu_commands.h"
#include "browser/shell/app.h"
#include "browser/shell/appended_project.h"
#include "browser/shell/document.h"
#include "browser/shell/document_view.h"
#include "browser/views/view.h"
#include "core/plugin_libraries.h"
#include "objects/object_folders.h"
#include "project/form.h"
#include "project/frameset_wnd.h"
#include "project/root_client.h"
#include "project/window_capture.h"
#include "resources/embedded_resources.h"
#include "util/global.h"
#include "util/object_registry.h"
#include "util/resource_file_ops.h"
#include "util/resource_text_ops.h"

namespace {

CMainFrame* g_mainFrame = nullptr;

constexpr char16_t kProductTitle[] = u"Quillmore Trellane6 Browser";
constexpr char16_t kCompanyProduct[] = u"[COMPANY_PRODUCT]";
// The icon of the notification area: the program has no icon resource of its own, so the
// display picture of the built-in file table stands for it.
constexpr char kTaskbarIconName[] = "display_32.png";

// The login road's address reaches the main frame as its code 3.
bool PostLoginAddress(const platform::String& address) {
    CMainFrame* frame = CMainFrame::GetMainFrame();
    return frame != nullptr && frame->PostProjectCommand(browser::framecode::kOpenPath, address);
}

// Whether the object is the root or one of its descendants.
bool IsInTree(CNObject* node, CNObject* object) {
    if (node == nullptr) return false;
    if (node == object) return true;
    for (int32_t i = 0; i < node->GetChildCount(); ++i)
        if (IsInTree(node->GetChild(i), object)) return true;
    return false;
}

}  // namespace

namespace browser {

CNPObject* FindQueuedObject(CNObject* root, LiveObjectId object) {
    auto* found = dynamic_cast<CNObject*>(util::ObjectRegistry::Find(object.id));
    return found && IsInTree(root, found) ? CNPObject::FromObject(found) : nullptr;
}

platform::String BuildFrameTitle(CNPRootClient* root, const platform::String& formTitle) {
    if (root == nullptr) return platform::String(kProductTitle);
    const CNPRootClient::PROJECTSETTINGS& settings = root->GetSettings();
    const platform::String base = settings.title == kCompanyProduct ? platform::String(kProductTitle) : settings.title;
    const auto joined = [&](const platform::String& first, const platform::String& second) {
        if (formTitle.IsEmpty()) return base;
        if (base.IsEmpty()) return formTitle;
        return first + u" - " + second;
    };
    switch (settings.titleType) {
        case 0:
            return base;  // ROOT
        case 1:
            return formTitle;  // FORM
        case 2:
            return joined(base, formTitle);  // ROOT_FORM
        case 3:
            return joined(formTitle, base);  // FORM_ROOT
        default:
            return platform::String();
    }
}

}  // namespace browser

// ---- The project browser's main-frame hooks.

void CMainFrame::CProjectBrowser::UpdateTitle() {
    if (m_mainFrame) m_mainFrame->OnUpdateFrameTitle(true);
}

bool CMainFrame::CProjectBrowser::IsTaskbarIconMode() { return m_mainFrame && m_mainFrame->GetTaskbarIconMode(); }

bool CMainFrame::CProjectBrowser::SetFullScreenMode(int32_t mode, bool posted) {
    if (mode == m_fullScreenMode) return false;
    m_fullScreenMode = mode;
    if (m_mainFrame) {
        if (posted)
            m_mainFrame->PostProjectCommand(browser::framecode::kFullScreen, intptr_t{mode});
        else
            m_mainFrame->OnProjectCommand(browser::framecode::kFullScreen, intptr_t{mode});
    }
    return true;
}

void CMainFrame::CProjectBrowser::ResizeFrameset() {
    CNPFramesetWnd* frameset = GetMainFrameset();
    if (!m_mainFrame || !m_mainFrame->IsWindow() || !frameset || !m_mainFrame->GetView()) return;
    const platform::Rect client = m_mainFrame->GetView()->GetClientRect();
    frameset->Resize(client.right, client.bottom);
}

bool CMainFrame::CProjectBrowser::IsMainWindowIconic() {
    return m_mainFrame && m_mainFrame->IsMinimized() && m_fullScreenMode == 0;
}

void CMainFrame::CProjectBrowser::SetTaskbarIconMode(int32_t mode) {
    if (m_mainFrame) m_mainFrame->SetTaskbarIconMode(mode);
}

bool CMainFrame::CProjectBrowser::IsTaskbarIconShown() {
    return m_mainFrame && m_mainFrame->GetTaskbarIcon().IsShown();
}

void CMainFrame::CProjectBrowser::ShowInFullScreenWindow(int32_t mode) {
    if (m_mainFrame && m_mainFrame->GetView()) m_mainFrame->GetView()->ShowInFullScreenWindow(mode);
}

void CMainFrame::CProjectBrowser::PostMainFrameCommand(uint16_t code, uint32_t objectId) {
    if (!m_mainFrame) return;
    if (objectId != 0)
        m_mainFrame->PostProjectCommand(code, browser::LiveObjectId{objectId});
    else
        m_mainFrame->PostProjectCommand(code, std::monostate{});
}

bool CMainFrame::CProjectBrowser::PostFrameCommand(int32_t commandId) {
    return m_mainFrame && commandId > 0 && m_mainFrame->PostCommand(static_cast<uint32_t>(commandId));
}

void CMainFrame::CProjectBrowser::ReloadMainMenu() {
    if (m_mainFrame) m_mainFrame->ReloadMainMenu();
}

void CMainFrame::CProjectBrowser::RemoveMainMenu() {
    if (m_mainFrame) m_mainFrame->RemoveMainMenu();
}

// ---- Construction and creation.

CMainFrame::CMainFrame(CTrellaneBrowserApp* app) : m_app(app) { g_mainFrame = this; }

CMainFrame::~CMainFrame() {
    browser::SetLoginAddressPoster(nullptr);
    browser::UnregisterRootHotKeys();
    if (m_systemHostInstalled) browser::SetRootSystemHost(m_previousSystemHost);
    m_projectBrowser.SetLoginUi(nullptr);
    m_projectBrowser.GetDialogs().SetMainWindowIconicQuery(nullptr);
    Destroy();  // the window with its status bar
    m_taskbarIcon.Destroy();
    if (g_mainFrame == this) g_mainFrame = nullptr;
    // The project browser goes with the members.
}

CMainFrame* CMainFrame::GetMainFrame() { return g_mainFrame; }

int32_t CMainFrame::OnCreate() {
    if (!Create(platform::String(kProductTitle))) return -1;
    PlaceAtDefaultGeometry();
    ShowStatusBar(true);
    m_projectBrowser.m_mainFrame = this;
    m_projectBrowser.SetLoginUi(&m_loginUi);
    m_projectBrowser.GetDialogs().SetMainWindowIconicQuery([this] { return m_projectBrowser.IsMainWindowIconic(); });
    m_previousSystemHost = browser::SetRootSystemHost(&m_systemHost);
    m_systemHostInstalled = true;
    if (m_app) {
        CTrellaneBrowserApp& app = *m_app;
        if (!app.GetIniFile().IsEmpty()) m_projectBrowser.m_iniFile = app.GetIniFile();
        if (!app.GetIniFileSection().IsEmpty()) m_projectBrowser.m_iniFileSection = app.GetIniFileSection();
        if (!app.GetClientIniFile().IsEmpty()) m_projectBrowser.m_clientIniFile = app.GetClientIniFile();
    }
    ::LoadPluginControls();
    m_taskbarIcon.SetConnectionPoint(this);
    m_taskbarIcon.Create(0);
    CQGlobal& global = CQGlobal::Instance();
    global.m_cacheFolder = GetCacheFolder();
    global.m_resourceFolder = GetResFolder();
    util::LoadBuiltinTexts(global);
    util::FillResourceFileTable(global);
    browser::SetLoginAddressPoster(&PostLoginAddress);
    SetMenu(browser::BuildDefaultFrameMenu(RecentFiles()));
    return 0;
}

// ---- Title.

platform::String CMainFrame::BuildTitle() {
    platform::String formTitle;
    if (CNPView* view = m_projectBrowser.GetMainView()) {
        if (auto* form = dynamic_cast<CNPForm*>(view->GetCurrentForm())) formTitle = form->GetSettings().title;
    }
    return browser::BuildFrameTitle(m_projectBrowser.GetRoot(), formTitle);
}

void CMainFrame::OnUpdateFrameTitle(bool addToTitle) {
    if (addToTitle) {
        SetTitle(BuildTitle());
    } else if (m_app && m_app->GetDocument()) {
        SetTitle(m_app->GetDocument()->GetTitle());
    }
}

// ---- Command codes.

bool CMainFrame::PostProjectCommand(uint32_t code, browser::MainFrameArgument argument) {
    if (code == browser::framecode::kStartupLayout) {
        const uint32_t serial = m_startupLayoutQueued + 1;
        browser::MainFrameArgument kept = argument;
        // A layout applied before its turn (the first show) or overtaken by a later one is done.
        if (!Post([this, serial, argument = std::move(argument)]() mutable {
                if (serial <= m_startupLayoutApplied) return;
                m_startupLayoutApplied = serial;
                OnProjectCommand(browser::framecode::kStartupLayout, std::move(argument));
            }))
            return false;
        m_startupLayoutQueued = serial;
        m_queuedStartupLayout = std::move(kept);
        return true;
    }
    return Post(
        [this, code, argument = std::move(argument)]() mutable { OnProjectCommand(code, std::move(argument)); });
}

void CMainFrame::ShowAtStartup() {
    if (m_startupLayoutQueued <= m_startupLayoutApplied) {
        ShowBeneathOpenWindows();
        return;
    }
    m_startupLayoutApplied = m_startupLayoutQueued;
    const browser::MainFrameArgument queued = std::exchange(m_queuedStartupLayout, std::monostate{});
    // The form was queued before this ran: use it only while it is still in the tree.
    const auto* form = std::get_if<browser::LiveObjectId>(&queued);
    ApplyStartupLayout(form ? browser::FindQueuedObject(m_projectBrowser.GetRoot(), *form) : nullptr, true);
}

int32_t CMainFrame::OnProjectCommand(uint32_t code, browser::MainFrameArgument argument) {
    using namespace browser::framecode;
    switch (code) {
        case kAppendedProject: {
            platform::String path;
            browser::ReadAppendedProject(path);
            if (!path.IsEmpty() && m_app) m_app->OpenDocumentFile(path);
            break;
        }
        case kClose:
            m_projectBrowser.RequestShutdown();
            break;
        case kTerminate:
            m_projectBrowser.RequestTermination();
            break;
        case kExit:
            if (m_app)
                m_app->OnAppExit();
            else
                Show(platform::ShowState::Hidden);
            break;
        case kOpenPath:
            if (auto* text = std::get_if<platform::String>(&argument)) OpenPath(*text);
            break;
        case kLoginDialog:
            OnLoginDialog();
            break;
        case kStartupLayout: {
            // The form was queued before this code ran: use it only while it is still in the tree.
            const auto* form = std::get_if<browser::LiveObjectId>(&argument);
            ApplyStartupLayout(form ? browser::FindQueuedObject(m_projectBrowser.GetRoot(), *form) : nullptr);
            break;
        }
        case kPrint:
        case kPrintPreview:
            OnPrintCapture(code);
            break;
        case kReloadMenu:
            if (!HasMenu()) ReloadMainMenu();
            break;
        case kFullScreenToFront:
            if (m_view && m_view->GetFullScreen().IsWindow()) platform::ForceForegroundWindow(m_view->GetFullScreen());
            break;
        case kFullScreen: {
            const intptr_t* mode = std::get_if<intptr_t>(&argument);
            if (m_view) m_view->SetFullScreenWindow(mode ? static_cast<int32_t>(*mode) : 0);
            break;
        }
        default:
            break;  // 6, 7, 13 and above: nothing
    }
    return 0;
}

void CMainFrame::OpenPath(const platform::String& path) {
    if (!m_app) return;
    m_app->m_bNoRecentFile = true;
    m_app->OpenDocumentFile(path);
}

void CMainFrame::ShowEmptyWindow() {
    // Full screen ends first, at once: the frameset it hosts is about to be replaced.
    m_projectBrowser.SetFullScreenMode(0, true);
    if (m_view) {
        m_view->SetFullScreenWindow(0);
        m_view->ResetFrameset();
    }
    SetMenu(browser::BuildDefaultFrameMenu(RecentFiles()));
    OnUpdateFrameTitle(true);
}

void CMainFrame::OnLoginDialog() {
    CNPLoginDialog dialog;
    dialog.LoadSettings();
    if (!dialog.DoModal()) return;
    dialog.SaveSettings();
    browser::LoginUi ui;
    browser::PostLoginFile(dialog.m_node, dialog.m_port, dialog.m_project, dialog.m_user, dialog.m_password, true, ui);
}

void CMainFrame::OnOpenUrl() {
    CNPOpenUrlDialog dialog;
    if (!dialog.DoModal()) return;
    if (dialog.m_url.IsEmpty() || dialog.m_url == u"http://") return;
    OpenPath(dialog.m_url);
}

void CMainFrame::OnPrintCapture(uint32_t code) {
    CNPFramesetWnd* frameset = m_projectBrowser.GetMainFrameset();
    const platform::String file = m_projectBrowser.GetPendingMainFrameText();
    if (!frameset || file.IsEmpty() || !m_view) return;
    CaptureWindowImage(frameset, file, u"bmp", false, 0, 0);
    m_view->OnViewCommand(code == browser::framecode::kPrint ? browser::cmd::kPrint : browser::cmd::kPrintPreview);
}

void CMainFrame::OnScreenshot(bool jpeg) {
    m_screenShots.SaveScreenShot(m_projectBrowser,
                                 jpeg ? browser::ScreenShotKind::Jpeg : browser::ScreenShotKind::Bitmap);
}

std::vector<platform::String> CMainFrame::RecentFiles() const {
    std::vector<platform::String> files;
    if (!m_app) return files;
    const browser::RecentFileList& list = m_app->GetRecentFiles();
    for (int i = 0; i < list.GetCount(); ++i) files.push_back(list.GetAt(i));
    return files;
}

// ---- Window messages.

void CMainFrame::OnCloseRequest() { PostProjectCommand(browser::framecode::kClose, std::monostate{}); }

void CMainFrame::OnMoved() {
    m_projectBrowser.GetProjectWnd().PostCommand(browser::projectcode::kWindowMoved, std::monostate{});
}

void CMainFrame::OnActivated() {
    // The main view's window takes the focus back while a modal view is shown elsewhere: left to
    // the views' own focus handling here.
}

// ---- Taskbar icon.

void CMainFrame::SetTaskbarIconMode(int32_t mode) {
    m_taskbarIconMode = mode;
    if (mode == 0) {
        Show(platform::ShowState::Normal);
        BringToFront();
        m_taskbarIcon.Hide();
    } else {
        Show(platform::ShowState::Hidden);
        ShowTaskbarIcon();
    }
}

void CMainFrame::OnTaskbarCreated() {
    if (m_taskbarIconMode == 0) return;
    m_taskbarIcon.Hide();
    ShowTaskbarIcon();
}

void CMainFrame::ShowTaskbarIcon() {
    if (!m_taskbarIconPictured) {
        if (const resources::EmbeddedResource* icon = resources::FindResourceByName(kTaskbarIconName))
            m_taskbarIconPictured = m_taskbarIcon.SetIcon(icon->data, false);
    }
    m_taskbarIcon.Show();
}

void CMainFrame::OnRButtonDown(uint32_t, platform::Point) {
    const std::vector<platform::MenuEntry> menu{
        platform::MenuEntry::Command(browser::framecmd::kTaskbarOpen, u"Open(&O)")};
    if (const uint32_t id = TrackPopupMenu(menu); id != 0) RunCommand(id);
}

void CMainFrame::OnLButtonDblClk(uint32_t, platform::Point) { SetTaskbarIconMode(0); }
