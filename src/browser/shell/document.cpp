// The document: opening means closing the running project and opening the named one, or, while
// the start-up shell command runs, handing the path to the main frame.
#include "browser/shell/document.h"

#include "browser/shell/app.h"
#include "browser/shell/main_frame.h"

bool CTrellaneBrowserDoc::OnOpenDocument(const platform::String& path) {
    if (m_app && m_app->m_bInShellCommand) {
        // The frame opens it once more when it runs the code, after start-up has finished.
        return m_frame != nullptr && m_frame->PostProjectCommand(browser::framecode::kOpenPath, path);
    }
    if (m_frame == nullptr) return false;
    CMainFrame::CProjectBrowser& pb = m_frame->GetProjectBrowser();
    // A running script keeps the project until it has returned: the frame opens the path then.
    CMainFrame* frame = m_frame;
    if (pb.DeferWhileScriptRuns([frame, path] { frame->PostProjectCommand(browser::framecode::kOpenPath, path); }))
        return true;
    pb.CloseProject();
    if (pb.OpenProject(path, 0)) return true;
    // Nothing of the failed project stays on screen: the document is empty again.
    m_frame->ShowEmptyWindow();
    OnNewDocument();
    return false;
}

bool CTrellaneBrowserDoc::OnNewDocument() {
    m_pathName = platform::String();
    m_title = platform::String();
    return true;
}

void CTrellaneBrowserDoc::SetPathName(const platform::String& path) {
    m_pathName = path;
    // The title is the last part of the path or address.
    const std::u16string_view text = path.view();
    const size_t slash = text.find_last_of(u"/\\");
    m_title = platform::String(slash == std::u16string_view::npos ? text : text.substr(slash + 1));
}
