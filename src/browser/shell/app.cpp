// The application object: the start-up in its fixed order, the document opening with the
// recent-file rule, the application's commands and the shutdown.
#include "browser/shell/app.h"

#include "browser/shell/document.h"
#include "browser/shell/document_view.h"
#include "browser/shell/main_frame.h"
#include "browser/shell/startup.h"
#include "core/message_box_sink.h"
#include "platform/instance_lock.h"
#include "platform/main_window.h"
#include "platform/registry_store.h"
#include "platform/toolkit_messages.h"
#include "util/global.h"

namespace {

CTrellaneBrowserApp* g_app = nullptr;

}  // namespace

CTrellaneBrowserApp::CTrellaneBrowserApp() : m_settings(NewSettings()), m_recentFiles(browser::kRecentFileCount) {
    SetApp(this);
}

CTrellaneBrowserApp::~CTrellaneBrowserApp() {
    DestroyFrame();
    m_pInstanceManager.reset();
    if (g_app == this) g_app = nullptr;
}

CTrellaneBrowserApp* CTrellaneBrowserApp::GetApp() { return g_app; }

void CTrellaneBrowserApp::SetApp(CTrellaneBrowserApp* app) { g_app = app; }

bool CTrellaneBrowserApp::RunShellCommand(bool fileNamed, const platform::String& file) {
    m_bInShellCommand = true;
    bool ok = CreateFrame();
    if (ok) ok = OpenDocumentFile(fileNamed ? file : platform::String()) != nullptr;
    m_bInShellCommand = false;
    return ok;
}

void CTrellaneBrowserApp::ShowFrameAndLogin(int loginKind, const platform::String& address, bool openQueued) {
    // With the shell command's open queued, the window shows once that has run, shaped by the
    // layout the open asked for: its first paint is at the project's size and place, not at the
    // default ones followed by a second paint after the layout.
    CMainFrame* frame = m_mainFrame.get();
    if (!openQueued || !frame->Post([frame] { frame->ShowAtStartup(); })) frame->Show(platform::ShowState::Normal);
    if (loginKind == 1)
        m_mainFrame->PostProjectCommand(browser::framecode::kLoginDialog, std::monostate{});
    else if (loginKind == 2)
        m_mainFrame->PostProjectCommand(browser::framecode::kOpenPath, address);
}

void CTrellaneBrowserApp::BringFrameToFront() {
    if (!m_mainFrame) return;
    if (m_mainFrame->IsMinimized()) m_mainFrame->Show(platform::ShowState::Normal);
    m_mainFrame->BringToFront();
}

bool CTrellaneBrowserApp::CreateFrame() {
    if (m_mainFrame) return true;
    m_mainFrame = std::make_unique<CMainFrame>(this);
    m_document = std::make_unique<CTrellaneBrowserDoc>(this, m_mainFrame.get());
    if (m_mainFrame->OnCreate() != 0) {
        DestroyFrame();
        return false;
    }
    m_view = std::make_unique<CTrellaneBrowserView>(*m_mainFrame);
    if (!m_view->CreateView()) {
        DestroyFrame();
        return false;
    }
    return true;
}

void CTrellaneBrowserApp::DestroyFrame() {
    // The frame goes first: its project browser still reaches the view's frameset while it
    // closes; the view's window goes after it.
    if (m_mainFrame) m_mainFrame->SetView(nullptr);
    m_mainFrame.reset();
    m_view.reset();
    m_document.reset();
}

int CTrellaneBrowserApp::Run() {
    if (m_exitRequested) return 0;
    return platform::RunEventLoop();
}

int CTrellaneBrowserApp::ExitInstance() {
    DestroyFrame();
    platform::RegistryStore store;
    m_recentFiles.Save(store);
    CQGlobal::MONITORS::SetSource(nullptr);
    // The trace log ends with the process's statics; what the toolkit still says is dropped.
    platform::SetToolkitMessageSink(nullptr);
    return 0;
}

CTrellaneBrowserDoc* CTrellaneBrowserApp::OpenDocumentFile(const platform::String& path) {
    // Opening closes the running project: a script stopped in the debugger unwinds first, and the
    // opening comes again, as asked, once the stop's event loop has returned.
    if (!path.IsEmpty() && m_mainFrame && m_mainFrame->GetProjectBrowser().EndDebuggerStop()) {
        const bool noRecentFile = m_bNoRecentFile;
        m_bNoRecentFile = false;
        m_mainFrame->Post([this, path, noRecentFile] {
            m_bNoRecentFile = noRecentFile;
            OpenDocumentFile(path);
        });
        return nullptr;
    }
    const bool mayEnter = browser::MayEnterRecentList(path, m_bNoRecentFile);
    CTrellaneBrowserDoc* document = m_document.get();
    bool ok = false;
    if (document) {
        if (path.IsEmpty()) {
            ok = document->OnNewDocument();
        } else if ((ok = document->OnOpenDocument(path))) {
            document->SetPathName(path);
            if (mayEnter) {
                m_recentFiles.Add(path);
                platform::RegistryStore store;
                m_recentFiles.Save(store);
            }
        }
        if (ok && m_mainFrame) m_mainFrame->OnUpdateFrameTitle(true);
    }
    m_bNoRecentFile = false;
    return ok ? document : nullptr;
}

void CTrellaneBrowserApp::OnAppExitCommand() {
    if (m_mainFrame) m_mainFrame->PostProjectCommand(browser::framecode::kClose, std::monostate{});
}

void CTrellaneBrowserApp::OnTerminationRequest() {
    if (m_mainFrame) m_mainFrame->PostProjectCommand(browser::framecode::kTerminate, std::monostate{});
}

void CTrellaneBrowserApp::OnFileOpen() {
    platform::String path;
    if (!platform::PickOpenFile(platform::String(browser::kOpenFileFilter),
                                platform::String(browser::kOpenFileDefaultExtension), path))
        return;
    OpenDocumentFile(path);
}

void CTrellaneBrowserApp::OnAppAbout() {
    core::ShowMessageBox(browser::GetAboutVersionLine() + u"\n" + browser::GetAboutNoticeLine(),
                         platform::String(u"Version"), core::MessageIcon::None);
}

void CTrellaneBrowserApp::OnAppExit() {
    m_exitRequested = true;
    if (m_mainFrame) m_mainFrame->Show(platform::ShowState::Hidden);
    platform::QuitEventLoop(0);
}
