// The credentials question of project and file downloads: the desktop's dialog, filled in with
// what the secret store saved for that site and realm, and the password kept in the secret
// store only when the user asks for it (never in the settings, never in a log). Installed once at
// start-up for the whole program. Not here: the retry of the request (project/web_file.h).
#pragma once

#include "platform/secret_store.h"
#include "platform/string.h"
#include "project/web_file.h"

namespace browser {

// The secret store's key of an address: "scheme://host:port" (the scheme's port when the address
// names none; never a path or user) with the realm and kind; a proxy's key has no server, as
// its credentials hold for every address.
platform::SecretKey CredentialKeyOf(const platform::String& url, const platform::String& realm,
                                    project::WebAuthTarget target);

// What the dialog names: "host:port" of the address, for a proxy "the proxy server on the way to
// host:port".
platform::String CredentialSiteText(const platform::String& url, project::WebAuthTarget target);

// Makes the desktop prompt the downloads' prompt.
void InstallDownloadCredentialPrompt();

}  // namespace browser
