// The download of a project file from an "http://" or "https://" address: one GET with the
// browser's agent, one question for credentials on 401 (server) or 407 (proxy), at most one
// redirect followed by hand, and the whole body in one buffer; the credentials question is shared
// with the browser's file downloads. Not a general HTTP client (platform/http_client.h is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/string.h"

namespace platform {
class HttpClient;
struct HttpRequest;
struct HttpResponse;
}  // namespace platform

namespace project {

// Who asked for credentials: the server (401) or a proxy on the way (407).
enum class WebAuthTarget { Server, Proxy };

// Asks the user for credentials when a server answers 401 or a proxy 407.
class WebCredentialPrompt {
public:
    virtual ~WebCredentialPrompt() = default;
    // Fills user and password for the address (realm: the asker's, empty when it names none);
    // false when the user cancels or nobody can be asked.
    virtual bool AskCredentials(const platform::String& url, const platform::String& realm, WebAuthTarget target,
                                platform::String& user, platform::String& password) = 0;
};

// Sets the prompt (null: none, so a 401 fails the download) and returns the previous one. The
// caller keeps it alive while it is set.
WebCredentialPrompt* SetWebCredentialPrompt(WebCredentialPrompt* prompt);

enum class WebSendResult {
    Answered,        // the response holds the final answer, whatever its status
    TransferFailed,  // no answer (see HttpClient::Send)
    Refused,         // 401 or 407 and nobody gave credentials; the response holds that answer
};

// Sends the request; after an answer 401 or 407 asks the prompt once and sends it again with the
// credentials given (kept in request, so a caller's later request to the same place carries
// them). A second 401 or 407 is Answered like any other status.
WebSendResult SendWithCredentialPrompt(platform::HttpClient& client, platform::HttpRequest& request,
                                       platform::HttpResponse& response);

// The agent text sent with every download.
inline constexpr std::u16string_view kWebFileAgent = u"CTrellaneBrowserCtrl";

}  // namespace project

// The response body followed by two zero bytes; its length without them into count when given.
// Null (count untouched) when the address is no http or https address, the server cannot be
// reached or the transfer fails, credentials are refused or not given, a redirect has no usable
// "Location: " or is answered with anything but 200, or the final status is not 2xx; then
// certificateRefused (when given) tells whether the server's certificate was the reason.
std::unique_ptr<uint8_t[]> GetWebFile(const platform::String& url, size_t* count, bool* certificateRefused = nullptr);
