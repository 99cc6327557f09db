// A synchronous HTTP client for the request built-ins and the project download: one request per
// call, headers sent in the order given, credentials only when given and never carried to another
// host on a redirect, certificates always verified, and connect and transfer time-outs so a dead
// server cannot hang the caller. Not a session: nothing (cookies, connections) is kept between calls.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry_store.h"
#include "platform/string.h"

namespace platform {

// Ends the requests that carry it from another thread: a request waiting when Cancel comes
// fails at once, and so does every later one (a cancelled token stays cancelled).
class HttpCancel {
public:
    void Cancel();
    bool IsCancelled() const;

    // For the client: the wait of the request in progress, woken by Cancel; false (nothing kept)
    // when the token is cancelled already. EndWait before the wait's handle goes.
    bool BeginWait(void* wait);
    void EndWait();

private:
    mutable std::mutex m_mutex;
    bool m_cancelled = false;
    void* m_wait = nullptr;
};

struct HttpRequest {
    String method;  // sent as written ("post" stays "post")
    String url;
    std::vector<std::pair<String, String>> headers;  // in sending order
    std::string body;                                // UTF-8; an empty body sends none
    std::optional<String> user;                      // no value: no credentials at all
    std::optional<String> password;
    std::optional<String> proxyUser;  // no value: no proxy credentials
    std::optional<String> proxyPassword;
    bool followRedirects = true;   // false: a redirect answer is the response, its Location in headers
    bool keepBytes = false;        // true: the body stays undecoded in HttpResponse::bytes
    bool http11Only = false;       // true: HTTP/1.1 on every scheme (no HTTP/2 over TLS)
    uint64_t maxBodyBytes = 0;     // 0: no bound; a longer response body fails the request
    HttpCancel* cancel = nullptr;  // not owned; none: the request runs to its end or time-out
};

struct HttpResponse {
    long status = 0;      // the final response's status code
    std::u16string text;  // the body decoded by the response's character set (UTF-8 when none)
    std::string bytes;    // the body as received when the request kept bytes (text is then empty)
    std::string headers;  // the final response's status line and header lines, each ending in CR LF
    // After a failed transfer: the server's certificate could not be verified, so nothing was sent.
    bool certificateRefused = false;
    // After a failed transfer: the request provably never reached the server (its name did not
    // resolve, it could not be reached, its certificate was refused, or it was cancelled before
    // it started). Any other failure may have come after the server got the request.
    bool nothingSent = false;
};

struct HttpTimeouts {
    static constexpr uint32_t kDefaultSeconds = 30;
    uint32_t connectSeconds = kDefaultSeconds;
    uint32_t transferSeconds = kDefaultSeconds;  // the whole request, connecting included
};

// The setting values (DWORD seconds below the program's key; 0 or missing: the default).
inline constexpr std::u16string_view kHttpConnectTimeoutSetting = u"HttpConnectTimeout";
inline constexpr std::u16string_view kHttpTransferTimeoutSetting = u"HttpTransferTimeout";

// The time-outs from the settings store; the defaults for missing, zero or unreadable values.
HttpTimeouts ReadHttpTimeouts(const RegistryStore& store);

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends the request and waits for the response. False (response untouched but for its two
    // failure flags) when the URL is
    // not http or https, the host cannot be resolved or reached, an https peer's certificate
    // does not verify, a time-out expires, the body passes the request's bound or the transfer
    // fails or is cancelled; any HTTP status with its body counts as success, and so does a proxy that refuses
    // to open a tunnel with 407 (its status and headers are the response then).
    virtual bool Send(const HttpRequest& request, HttpResponse& response) = 0;
};

// A client with fixed time-outs; never null.
std::unique_ptr<HttpClient> CreateHttpClient(const HttpTimeouts& timeouts);

// The program's client: reads its time-outs from the program's settings on every request.
HttpClient& GetHttpClient();

}  // namespace platform
