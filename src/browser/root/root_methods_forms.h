// The root's script methods for forms, views and zoom: opening forms in views, the form history,
// the current form of a view, frameset separators, zoom and stretch, the mouse modes, the active
// view and dialog names and the root's own translation. Not here: the dispatcher
// (root_client_browser.h) or the other method families.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/root/root_answer.h"
#include "core/value.h"

class CNPRootClientBrowser;

namespace browser {

// Runs the root method of that table index; NotMine when the index is not one of this family's.
RootAnswer CallRootFormMethod(CNPRootClientBrowser& root, int32_t index, std::u16string_view name,
                              CNValue::ArgumentList& args, CNValue& result);

}  // namespace browser
