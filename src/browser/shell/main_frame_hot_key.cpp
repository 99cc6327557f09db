// The main frame's part in system-wide hot keys: a press of one of the root's hot keys reaches
// the root and the active view as a key-down of its virtual key. Not here: the registration
// (root/root_methods_window.cpp) or the grabs themselves (platform/hot_keys.h).
#include "browser/shell/main_frame.h"

#include "browser/root/root_methods_window.h"
#include "browser/views/view.h"
#include "project/root_client.h"

void CMainFrame::OnHotKey(uint32_t id, uint32_t virtualKey) {
    if (!browser::IsRootHotKey(id)) return;
    CNPView* view = m_projectBrowser.GetActiveView();
    CNPRootClient* root = m_projectBrowser.GetRoot();
    if (view == nullptr || root == nullptr) return;
    root->OnKeyDown(virtualKey, 0, 0);
    view->OnKeyDown(virtualKey, 0, 0);
}
