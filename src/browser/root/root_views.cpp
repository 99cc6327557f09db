// View lookups and history reads for the root methods, over the project browser's and the
// views' public operations. Not here: the root methods themselves.
#include "browser/root/root_views.h"

#include "browser/methods/running_project.h"
#include "browser/views/view_browser.h"
#include "project/frameset_wnd.h"

namespace browser {

CNPView* FindProjectView(RunningProject& browser, std::u16string_view name) {
    if (name.empty()) return nullptr;
    CNPView* main = browser.GetMainView();
    if (name == u"MainView") return main;
    if (CNPFramesetWnd* frameset = browser.GetMainFrameset()) {
        CNPFramesetWnd::FRAME* frame = CNPFramesetWnd::FindFrameRecord(frameset->GetFrames(), name);
        if (frame != nullptr && frame->view) {
            if (auto* view = dynamic_cast<CNPView*>(frame->view.get())) return view;
        }
    }
    if (CNPViewBrowser* named = browser.FindNamedView(platform::String(name))) return named;
    if (main != nullptr) return main->FindChildView(name);
    return nullptr;
}

const std::vector<FormHistoryEntry>& GetBackHistory(const CNPViewBrowser& view) { return view.GetBackHistory(); }

const std::vector<FormHistoryEntry>& GetForwardHistory(const CNPViewBrowser& view) { return view.GetForwardHistory(); }

}  // namespace browser
