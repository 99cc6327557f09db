// The view: the frameset's host in the main frame, the print command on the captured image and
// the moves of the frameset into and out of the full-screen window.
#include "browser/shell/document_view.h"

#include "browser/dialogs/print_picture.h"
#include "browser/methods/menu_commands.h"
#include "browser/shell/app.h"
#include "browser/shell/document.h"
#include "browser/shell/main_frame.h"
#include "browser/views/view.h"
#include "core/message_box_sink.h"
#include "objects/object_folders.h"
#include "objects/panel_object.h"
#include "platform/main_window.h"
#include "platform/print_preview.h"
#include "project/frameset_wnd.h"
#include "project/root_client.h"

namespace {

constexpr char16_t kTempProjectMark[] = u"OperationRunTempXML";
constexpr char16_t kPrintPreviewTitle[] = u"Print Preview";

}  // namespace

CTrellaneBrowserView::CTrellaneBrowserView(CMainFrame& frame) : m_frame(frame) {}

CTrellaneBrowserView::~CTrellaneBrowserView() {
    // The frame may be gone already (it goes first at exit): m_frame is not touched here.
    m_fullScreen.Destroy();
    Destroy();
}

bool CTrellaneBrowserView::CreateView() {
    // The frame's size for a start: the frame's layout gives the view its client area.
    const platform::Rect frame = m_frame.GetWindowRect();
    const platform::Rect start{0, 0, static_cast<int32_t>(frame.Width()), static_cast<int32_t>(frame.Height())};
    if (!Create(nullptr, start, 0)) return false;
    m_frame.SetClientWindow(*this);
    m_frame.SetView(this);
    if (MakeFrameset()) {
        m_frame.PostProjectCommand(browser::framecode::kAppendedProject, std::monostate{});
    } else {
        core::ShowMessageBox(platform::String(u"Fail to create frameset."), platform::String(),
                             core::MessageIcon::None);
    }
    return true;
}

bool CTrellaneBrowserView::MakeFrameset() {
    CMainFrame::CProjectBrowser& pb = m_frame.GetProjectBrowser();
    pb.CreateFrameset(this, this);
    CNPFramesetWnd* frameset = pb.GetMainFrameset();
    if (!frameset || !frameset->IsWindow()) return false;
    const platform::Rect client = GetClientRect();
    frameset->MoveWindow(platform::Rect{0, 0, client.right, client.bottom}, true);
    frameset->SetFocus();
    return true;
}

void CTrellaneBrowserView::ResetFrameset() {
    // Only between projects: a running project's views live in the frameset.
    if (m_frame.GetProjectBrowser().IsProjectRunning()) return;
    MakeFrameset();
}

void CTrellaneBrowserView::OnSize(int32_t cx, int32_t cy) {
    platform::Window::OnSize(cx, cy);
    CNPFramesetWnd* frameset = m_frame.GetProjectBrowser().GetMainFrameset();
    // While full screen the frameset lives in the full-screen window, which sizes it.
    if (frameset && frameset->IsWindow() && !m_fullScreen.IsWindow())
        frameset->MoveWindow(platform::Rect{0, 0, cx, cy}, true);
}

// ---- Printing.

void CTrellaneBrowserView::OnFilePrint() {
    m_frame.GetProjectBrowser().SetPendingMainFrameCommand(browser::framecode::kPrint, MakeTempFileName());
}

void CTrellaneBrowserView::OnFilePrintPreview() {
    m_frame.GetProjectBrowser().SetPendingMainFrameCommand(browser::framecode::kPrintPreview, MakeTempFileName());
}

int32_t CTrellaneBrowserView::OnViewCommand(uint32_t code) {
    const platform::String file = m_frame.GetProjectBrowser().GetPendingMainFrameText();
    if (code == static_cast<uint32_t>(browser::cmd::kPrint)) {
        PrintCapturedImage(file);
        m_frame.PostProjectCommand(browser::framecode::kReloadMenu, std::monostate{});
    } else if (code == static_cast<uint32_t>(browser::cmd::kPrintPreview)) {
        PreviewCapturedImage(file);
        m_frame.PostProjectCommand(browser::framecode::kReloadMenu, std::monostate{});
    }
    return 0;
}

platform::String CTrellaneBrowserView::PrintJobName() {
    CTrellaneBrowserApp* app = CTrellaneBrowserApp::GetApp();
    if (!app || !app->GetDocument()) return platform::String();
    m_savedTitle = app->GetDocument()->GetTitle();
    return m_savedTitle.view().find(kTempProjectMark) != std::u16string_view::npos ? platform::String(u"panel")
                                                                                   : m_savedTitle;
}

bool CTrellaneBrowserView::PrintCapturedImage(const platform::String& imageFile) {
    if (imageFile.IsEmpty()) return false;
    const platform::String jobName = PrintJobName();
    CPrintPicture printer;
    return printer.PrintPicture(imageFile, platform::String(), platform::String(), -1, m_frame.GetTitle(),
                                platform::String(), jobName);
}

bool CTrellaneBrowserView::PreviewCapturedImage(const platform::String& imageFile) {
    if (imageFile.IsEmpty()) return false;
    const platform::String jobName = PrintJobName();
    const platform::String caption = m_frame.GetTitle();
    CNImageHolderPrint* holder = new CNImageHolderPrint();
    holder->SetFileName(imageFile);
    // A picture that cannot be loaded previews as a page with the caption only.
    const bool shown = platform::RunPrintPreview(
        platform::String(kPrintPreviewTitle), jobName,
        [&](platform::DeviceContext& dc, int32_t width, int32_t height, int32_t pixelsPerInch) {
            CPrintPicture printer;
            printer.DrawPage(dc, pixelsPerInch, platform::Rect{0, 0, width, height}, *holder, caption,
                             platform::String());
        });
    holder->Release();
    return shown;
}

// ---- Full screen.

void CTrellaneBrowserView::TellFormParentChanged(platform::Window* window) {
    if (CNPView* view = m_frame.GetProjectBrowser().GetMainView())
        if (CNPObject* form = view->GetCurrentForm()) form->ParentWindowChanged(window);
}

void CTrellaneBrowserView::EnterFullScreen(int32_t, bool hideFrame, bool focus) {
    CMainFrame::CProjectBrowser& pb = m_frame.GetProjectBrowser();
    CNPFramesetWnd* frameset = pb.GetMainFrameset();
    CNPRootClient* root = pb.GetRoot();
    m_fullScreen.m_monitor = root ? static_cast<int32_t>(root->GetSettings().startupMonitor) : 0;
    if (!m_fullScreen.IsWindow()) {
        m_fullScreen.m_hostedWindow = frameset;
        if (!m_fullScreen.CreateFullScreen()) {
            core::ShowMessageBox(platform::String(u"Failed to Create Divovuz Window)"), platform::String(),
                                 core::MessageIcon::None);
            return;
        }
    }
    if (hideFrame) m_wasMaximized = m_frame.IsMaximized() ? 1 : 0;
    // The full-screen window's creation hides the main window in either road.
    m_frame.Show(platform::ShowState::Hidden);
    platform::ReparentWindow(*frameset, &m_fullScreen);
    if (focus) frameset->SetFocus();
    pb.SetFullScreenWindow(&m_fullScreen);
    TellFormParentChanged(&m_fullScreen);
    m_fullScreen.FitHostedWindow();
}

void CTrellaneBrowserView::SetFullScreenWindow(int32_t mode) {
    CMainFrame::CProjectBrowser& pb = m_frame.GetProjectBrowser();
    CNPFramesetWnd* frameset = pb.GetMainFrameset();
    if (!frameset || !frameset->IsWindow()) return;
    if (mode != 0) {
        EnterFullScreen(mode, true, true);
        return;
    }
    if (!m_fullScreen.IsWindow()) return;
    platform::ReparentWindow(*frameset, this);
    m_fullScreen.Destroy();
    m_frame.Show(m_wasMaximized ? platform::ShowState::Maximized : platform::ShowState::Normal);
    m_frame.BringToFront();
    const platform::Rect client = GetClientRect();
    frameset->MoveWindow(platform::Rect{0, 0, client.right, client.bottom}, true);
    pb.SetFullScreenWindow(nullptr);
    TellFormParentChanged(frameset);
}

void CTrellaneBrowserView::ShowInFullScreenWindow(int32_t mode) {
    CNPFramesetWnd* frameset = m_frame.GetProjectBrowser().GetMainFrameset();
    if (mode == 0 || !frameset || !frameset->IsWindow()) return;
    EnterFullScreen(mode, false, false);
}
