// The root's script methods for forms, views and zoom: opening forms in views, the form history,
// the current form of a view, frameset separators, zoom and stretch, the mouse modes, the active
// view and dialog names and the root's own translation. Not here: the dispatcher
// (root_client_browser.h) or the other method families.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"

class CNPRootClientBrowser;

namespace browser {

// Runs the root method of that table index: 1 handled, 0 too few (or not exactly the stated
// number of) arguments, -1 when the index is not one of this family's.
int32_t CallRootFormMethod(CNPRootClientBrowser& root, int32_t index, std::u16string_view name,
                           CNValue::ArgumentList& args, CNValue& result);

}  // namespace browser
