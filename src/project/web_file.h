// The download of a project file from an "http://" or "https://" address: one GET with the
// browser's agent, one question for credentials on 401, at most one redirect followed by hand,
// and the whole body in one buffer. Not a general HTTP client (platform/http_client.h is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/string.h"

namespace project {

// Asks the user for credentials when a server answers 401.
class WebCredentialPrompt {
public:
    virtual ~WebCredentialPrompt() = default;
    // Fills user and password for the address (realm: the server's, empty when it names none);
    // false when the user cancels or nobody can be asked.
    virtual bool AskCredentials(const platform::String& url, const platform::String& realm, platform::String& user,
                                platform::String& password) = 0;
};

// Sets the prompt (null: none, so a 401 fails the download) and returns the previous one. The
// caller keeps it alive while it is set.
WebCredentialPrompt* SetWebCredentialPrompt(WebCredentialPrompt* prompt);

// The agent text sent with every download.
inline constexpr std::u16string_view kWebFileAgent = u"CTrellaneBrowserCtrl";

}  // namespace project

// The response body followed by two zero bytes; its length without them into count when given.
// Null (count untouched) when the address is no http or https address, the server cannot be
// reached or the transfer fails, credentials are refused or not given, a redirect has no usable
// "Location: " or is answered with anything but 200, or the final status is not 2xx.
std::unique_ptr<uint8_t[]> GetWebFile(const platform::String& url, size_t* count);
