// Opens the web engine module on first use and makes its pages. The module is found through the
// program's run path: beside the build's module in a build tree, `lib/trellane-browser` next to
// the installed `bin/`. It stays open to the end of the process, as the engine's state does.
#pragma once

#include <memory>

#include "platform/string.h"
#include "platform/web_engine_page.h"

namespace platform::detail {

// A page on the parent widget, or null with the reason in `error` when the module cannot be
// opened or has no page maker (the reason stays the same for the rest of the process).
std::unique_ptr<WebEnginePage> MakeWebEnginePage(QWidget* parent, DownloadsAllowedFunction downloadsAllowed,
                                                 String& error);

}  // namespace platform::detail
