// The open-URL dialog's window: caption "Open URL", one address edit that completes from a
// history, OK and Cancel to its right, an example line below. Escape in it closes the
// completion list, never the dialog. What OK does to the text and the history is the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/string.h"

namespace platform {

inline constexpr int32_t kUrlIdEdit = 1022;

// Called on OK with the edit's text; whatever it leaves in the text is shown in the edit and
// becomes the dialog's answer.
using UrlFormAccept = std::function<void(String& url)>;

// Shows the dialog modally with the url and the completion history (newest first). True on OK
// with url as accepted; false (url unchanged) on Cancel, without a widget session or off the
// GUI thread.
bool RunOpenUrlForm(String& url, const std::vector<String>& history, const UrlFormAccept& accept);

}  // namespace platform
