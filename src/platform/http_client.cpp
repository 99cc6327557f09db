// The HTTP client over libcurl: a fresh easy handle per request, our headers in our order (the
// library's own Host, Content-Length, Content-Type and Expect give way to them or are dropped),
// and the response body decoded by its character set through ICU.
// Not here: what the request built-ins send (src/builtins/http_builtins.cpp).
#include "platform/http_client.h"

#include <unicode/ucnv.h>

#include <mutex>

#include "platform/curl_library.h"

namespace platform {
namespace {

// Only after Curl() gave the functions.
const detail::CurlFunctions& Lib() { return *detail::Curl(); }

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { Lib().global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
    std::string bytes;
    uint64_t limit = 0;  // 0: none
};

// Returning less than was offered makes the library end the transfer with a write error.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<BodySink*>(target);
    const size_t length = size * count;
    if (sink->limit != 0 && sink->bytes.size() + length > sink->limit) return 0;
    sink->bytes.append(data, length);
    return length;
}

// Keeps the header lines of the last response only: a redirect or an authentication round
// inside one transfer starts a new status line.
size_t AppendHeader(char* data, size_t size, size_t count, void* target) {
    auto* headers = static_cast<std::string*>(target);
    const std::string_view line(data, size * count);
    if (line.substr(0, 5) == "HTTP/") headers->clear();
    headers->append(line);
    return size * count;
}

bool HasLineBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

bool HasHeader(const HttpRequest& request, std::u16string_view name) {
    for (const auto& [headerName, value] : request.headers)
        if (headerName.EqualsNoCase(name)) return true;
    return false;
}

// The charset parameter of a Content-Type value; empty when it names none.
std::string CharsetOf(const char* contentType) {
    if (!contentType) return {};
    std::string type(contentType);
    for (char& c : type)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const size_t at = type.find("charset=");
    if (at == std::string::npos) return {};
    std::string charset = type.substr(at + 8);
    if (!charset.empty() && charset.front() == '"') charset.erase(0, 1);
    const size_t end = charset.find_first_of("\"; \t");
    if (end != std::string::npos) charset.resize(end);
    return charset;
}

// Bytes in the named character set to UTF-16; an unknown set is read as UTF-8.
std::u16string DecodeBody(const std::string& bytes, const std::string& charset) {
    if (charset.empty() || charset == "utf-8" || charset == "utf8") return Utf8ToUtf16(bytes);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset.c_str(), &status);
    if (U_FAILURE(status) || !converter) {
        if (converter) ucnv_close(converter);
        return Utf8ToUtf16(bytes);
    }
    std::u16string text(bytes.size() * 2 + 1, u'\0');
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter, text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) return Utf8ToUtf16(bytes);
    text.resize(static_cast<size_t>(length));
    return text;
}

// The transfer through a multi handle, so that a Cancel from another thread wakes its wait.
CURLcode PerformCancellable(CURL* curl, HttpCancel& cancel) {
    CURLM* multi = Lib().multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    if (Lib().multi_add_handle(multi, curl) != CURLM_OK) {
        Lib().multi_cleanup(multi);
        return CURLE_OUT_OF_MEMORY;
    }
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    if (cancel.BeginWait(multi)) {
        int running = 1;
        while (!cancel.IsCancelled()) {
            if (Lib().multi_perform(multi, &running) != CURLM_OK) {
                code = CURLE_RECV_ERROR;
                break;
            }
            if (running == 0) {
                int left = 0;
                const CURLMsg* message = Lib().multi_info_read(multi, &left);
                code = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_RECV_ERROR;
                break;
            }
            if (Lib().multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
                code = CURLE_RECV_ERROR;
                break;
            }
        }
        cancel.EndWait();
    }
    Lib().multi_remove_handle(multi, curl);
    Lib().multi_cleanup(multi);
    return code;
}

// Failures before any byte of the request can have left.
bool IsBeforeSending(CURLcode code) {
    return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_CONNECT ||
           code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_ISSUER_ERROR || code == CURLE_SSL_CACERT_BADFILE;
}

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(std::optional<HttpTimeouts> timeouts) : m_timeouts(timeouts) {}

    bool Send(const HttpRequest& request, HttpResponse& response) override {
        if (detail::Curl() == nullptr) {
            response.nothingSent = true;
            return false;
        }
        InitCurlOnce();
        if (HasLineBreak(request.method.view())) return false;
        curl_slist* headers = nullptr;
        for (const auto& [name, value] : request.headers) {
            // A line break would let a script add headers of its own.
            if (name.IsEmpty() || HasLineBreak(name.view()) || HasLineBreak(value.view())) {
                Lib().slist_free_all(headers);
                return false;
            }
            // "Name;" is the library's way to send a header with an empty value.
            const std::string line = value.IsEmpty() ? name.ToUtf8() + ";" : name.ToUtf8() + ": " + value.ToUtf8();
            headers = Lib().slist_append(headers, line.c_str());
        }
        headers = Lib().slist_append(headers, "Expect:");
        if (!HasHeader(request, u"Content-Type")) headers = Lib().slist_append(headers, "Content-Type:");

        CURL* curl = Lib().easy_init();
        if (!curl || !headers) {
            if (curl) Lib().easy_cleanup(curl);
            Lib().slist_free_all(headers);
            return false;
        }
        const HttpTimeouts timeouts = m_timeouts ? *m_timeouts : ReadHttpTimeouts(GetRegistryStore());
        const std::string url = request.url.ToUtf8();
        const std::string method = request.method.ToUtf8();
        BodySink sink;
        sink.limit = request.maxBodyBytes;
        std::string responseHeaders;
        Lib().easy_setopt(curl, CURLOPT_URL, url.c_str());
        Lib().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        Lib().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Lib().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
        Lib().easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        Lib().easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);  // credentials stay with the first host
        Lib().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Certificates are always checked; nothing here or in the settings turns that off.
        Lib().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        Lib().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (request.http11Only) Lib().easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        Lib().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeouts.connectSeconds));
        Lib().easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeouts.transferSeconds));
        Lib().easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        Lib().easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "HEAD") Lib().easy_setopt(curl, CURLOPT_NOBODY, 1L);
        if (!request.body.empty()) {
            Lib().easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            Lib().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        std::string user;
        std::string password;
        if (request.user || request.password) {
            user = request.user ? request.user->ToUtf8() : std::string();
            password = request.password ? request.password->ToUtf8() : std::string();
            Lib().easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
            Lib().easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
            // Credentials go out only when the server asks for them.
            Lib().easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
        }
        std::string proxyUser;
        std::string proxyPassword;
        if (request.proxyUser || request.proxyPassword) {
            proxyUser = request.proxyUser ? request.proxyUser->ToUtf8() : std::string();
            proxyPassword = request.proxyPassword ? request.proxyPassword->ToUtf8() : std::string();
            Lib().easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.c_str());
            Lib().easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPassword.c_str());
            Lib().easy_setopt(curl, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
        }
        Lib().easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
        Lib().easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        Lib().easy_setopt(curl, CURLOPT_HEADERFUNCTION, &AppendHeader);
        Lib().easy_setopt(curl, CURLOPT_HEADERDATA, &responseHeaders);

        const bool cancelledBefore = request.cancel && request.cancel->IsCancelled();
        const CURLcode code = request.cancel ? PerformCancellable(curl, *request.cancel) : Lib().easy_perform(curl);
        long status = 0;
        long connectStatus = 0;
        const char* contentType = nullptr;
        if (code == CURLE_OK) {
            Lib().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            Lib().easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType);
        } else {
            Lib().easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
        }
        const std::string charset = CharsetOf(contentType);
        Lib().easy_cleanup(curl);
        Lib().slist_free_all(headers);
        // A proxy that wants credentials before it opens a tunnel ends the transfer with an
        // error; its answer is what the caller must see.
        if (code != CURLE_OK && connectStatus == 407) {
            response.status = connectStatus;
            response.headers = std::move(responseHeaders);
            response.text.clear();
            response.bytes.clear();
            return true;
        }
        if (code != CURLE_OK) {
            response.certificateRefused = code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_ISSUER_ERROR ||
                                          code == CURLE_SSL_CACERT_BADFILE;
            response.nothingSent = cancelledBefore || IsBeforeSending(code);
            return false;
        }
        response.status = status;
        response.headers = std::move(responseHeaders);
        if (request.keepBytes) {
            response.text.clear();
            response.bytes = std::move(sink.bytes);
        } else {
            response.text = DecodeBody(sink.bytes, charset);
            response.bytes.clear();
        }
        return true;
    }

private:
    std::optional<HttpTimeouts> m_timeouts;  // none: read from the settings per request
};

uint32_t ReadSeconds(const RegistryStore& store, std::u16string_view name) {
    RegistryValue value;
    if (store.QueryValue(RegistryRoot::CurrentUser, kProgramRegistryKey, name, value) != RegistryStatus::Ok ||
        value.type != RegistryType::Dword || value.data.size() < 4)
        return HttpTimeouts::kDefaultSeconds;
    const uint32_t seconds = static_cast<uint32_t>(value.data[0]) | static_cast<uint32_t>(value.data[1]) << 8 |
                             static_cast<uint32_t>(value.data[2]) << 16 | static_cast<uint32_t>(value.data[3]) << 24;
    return seconds == 0 ? HttpTimeouts::kDefaultSeconds : seconds;
}

}  // namespace

void HttpCancel::Cancel() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled = true;
    if (m_wait) Lib().multi_wakeup(static_cast<CURLM*>(m_wait));
}

bool HttpCancel::IsCancelled() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cancelled;
}

bool HttpCancel::BeginWait(void* wait) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_cancelled) return false;
    m_wait = wait;
    return true;
}

void HttpCancel::EndWait() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wait = nullptr;
}

HttpTimeouts ReadHttpTimeouts(const RegistryStore& store) {
    HttpTimeouts timeouts;
    timeouts.connectSeconds = ReadSeconds(store, kHttpConnectTimeoutSetting);
    timeouts.transferSeconds = ReadSeconds(store, kHttpTransferTimeoutSetting);
    return timeouts;
}

std::unique_ptr<HttpClient> CreateHttpClient(const HttpTimeouts& timeouts) {
    return std::make_unique<CurlHttpClient>(timeouts);
}

HttpClient& GetHttpClient() {
    static CurlHttpClient client(std::nullopt);
    return client;
}

}  // namespace platform
