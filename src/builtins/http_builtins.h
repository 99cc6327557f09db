// The HTTP and SOAP built-ins ("SOAPRequestMessage", "HttpRequestMessage", "HTTPGet") and the
// three request operations behind them: which method, headers and body each sends. Not here:
// the transport (platform/http_client.h), which these hand every request to.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "builtins/builtin_dispatch.h"
#include "platform/http_client.h"
#include "platform/string.h"

namespace builtins {

using OptionalText = std::optional<platform::String>;

// The requests the operations send. POST with "Host", "Content-Length" (UTF-8 bytes),
// "Content-Type" and "SOAPAction" in that order, the body as UTF-8.
platform::HttpRequest MakeSoapRequest(const platform::String& url, const platform::String& action,
                                      const platform::String& body, const OptionalText& user,
                                      const OptionalText& password);
// The method as given; "Content-Length" only for the method exactly "POST", then "Host" and
// "Content-Type" (an empty type gives "text/html; charset=UTF-8"); the body whatever the method.
platform::HttpRequest MakeHttpRequest(const platform::String& url, const platform::String& method,
                                      const platform::String& contentType, const platform::String& body,
                                      const OptionalText& user, const OptionalText& password);
// GET without headers or body.
platform::HttpRequest MakeHttpGet(const platform::String& url, const OptionalText& user, const OptionalText& password);

// The operations: true with the response body (whatever the status); false, response untouched,
// when the request cannot be carried out.
bool SoapRequest(platform::HttpClient& client, const platform::String& url, const platform::String& action,
                 const platform::String& body, const OptionalText& user, const OptionalText& password,
                 std::u16string& response);
bool HttpRequest(platform::HttpClient& client, const platform::String& url, const platform::String& method,
                 const platform::String& contentType, const platform::String& body, const OptionalText& user,
                 const OptionalText& password, std::u16string& response);
bool HttpGet(platform::HttpClient& client, const platform::String& url, const OptionalText& user,
             const OptionalText& password, std::u16string& response);

// The family's entries for the dispatcher (ids 159 to 161); never empty.
std::span<const CommonFunctionEntry> GetHttpFunctions();

}  // namespace builtins
