// The view lookups and history reads the root methods need of the project browser and its views,
// written over their public operations: a view by name (main view, frames, named views, the main
// view's child views), every open named view, and the entries of a view's form history. Not here:
// opening forms or moving in the history (the project browser's).
#pragma once

#include <string_view>
#include <vector>

#include "browser/views/form_request.h"

class CNPView;
class CNPViewBrowser;

namespace browser {

class RunningProject;

// "MainView": the main view; then a frame of the main frameset of that name, a named (dialog)
// view, a child view of the main view. Null for an empty name or when nothing matches.
CNPView* FindProjectView(RunningProject& browser, std::u16string_view name);

// The backward (oldest first, newest last) and forward history lists of a view.
const std::vector<FormHistoryEntry>& GetBackHistory(const CNPViewBrowser& view);
const std::vector<FormHistoryEntry>& GetForwardHistory(const CNPViewBrowser& view);

}  // namespace browser
