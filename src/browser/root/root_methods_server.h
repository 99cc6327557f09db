// The root's script methods for the panel server, the login and the tag server suite: structure
// tags and snapshots, reference counters, users, server time, server files, tag search, related
// information, mail, the login itself and alias tags. Not here: the dispatcher
// (root_client_browser.h), the login stub's requests (net/login_server.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/root/root_answer.h"
#include "core/value.h"

class CNPRootClientBrowser;

namespace browser {

// Runs the root method of that table index; NotMine when the index is not one of this family's.
RootAnswer CallRootServerMethod(CNPRootClientBrowser& root, int32_t index, std::u16string_view name,
                                CNValue::ArgumentList& args, CNValue& result);

}  // namespace browser
