// The part of a file name sent by a report server that may name a local file: its last
// component, so that no name from the server leads out of the folder it lands in.
#pragma once

#include "platform/string.h"

namespace reports {

// The text after the name's last backslash or slash; empty when that is empty, "." or "..".
platform::String ServerFileNameInFolder(const platform::String& serverName);

}  // namespace reports
