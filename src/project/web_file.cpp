// GetWebFile over the platform HTTP client; see web_file.h. The client's own redirect following
// is off: the one redirect allowed is taken here, so a second one fails the download.
#include "project/web_file.h"

#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/http_client.h"

namespace project {
namespace {

std::mutex g_promptMutex;
WebCredentialPrompt* g_prompt = nullptr;

WebCredentialPrompt* CurrentPrompt() {
    std::lock_guard lock(g_promptMutex);
    return g_prompt;
}

// An absolute http or https address with a host; the scheme's letter case does not matter.
bool IsWebAddress(const platform::String& url) {
    std::u16string_view rest;
    if (url.StartsWithNoCase(u"http://"))
        rest = url.view().substr(7);
    else if (url.StartsWithNoCase(u"https://"))
        rest = url.view().substr(8);
    else
        return false;
    const size_t hostEnd = rest.find_first_of(u"/?#");
    const std::u16string_view authority = rest.substr(0, hostEnd);
    if (authority.find_first_of(u" \t\r\n") != std::u16string_view::npos) return false;
    const size_t at = authority.rfind(u'@');
    const std::u16string_view host = at == std::u16string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != u':';
}

platform::HttpRequest MakeGet(const platform::String& url) {
    platform::HttpRequest request;
    request.method = u"GET";
    request.url = url;
    request.headers = {{u"Accept", u"*/*"}, {u"User-Agent", platform::String(kWebFileAgent)}};
    request.followRedirects = false;
    request.keepBytes = true;
    request.http11Only = true;
    return request;
}

// The value of the header line that starts with the name (exact case), without its line end;
// false when no line does.
bool FindHeaderLine(const std::string& headers, std::string_view name, std::string& value) {
    size_t start = 0;
    while (start < headers.size()) {
        size_t end = headers.find("\r\n", start);
        if (end == std::string::npos) end = headers.size();
        const std::string_view line(headers.data() + start, end - start);
        if (line.substr(0, name.size()) == name) {
            value = std::string(line.substr(name.size()));
            return true;
        }
        start = end + 2;
    }
    return false;
}

// The realm of the challenge header ("WWW-Authenticate:" or "Proxy-Authenticate:"); empty when
// none is named.
platform::String RealmOf(const std::string& headers, std::string_view header) {
    size_t start = 0;
    while (start < headers.size()) {
        size_t end = headers.find("\r\n", start);
        if (end == std::string::npos) end = headers.size();
        const std::string line = headers.substr(start, end - start);
        if (line.size() >= header.size() && platform::String::FromUtf8(line.substr(0, header.size()))
                                                .EqualsNoCase(platform::String::FromUtf8(header))) {
            const size_t realm = line.find("realm=\"");
            if (realm == std::string::npos) return {};
            const size_t close = line.find('"', realm + 7);
            return platform::String::FromUtf8(
                line.substr(realm + 7, close == std::string::npos ? std::string::npos : close - realm - 7));
        }
        start = end + 2;
    }
    return {};
}

bool IsRedirect(long status) { return status == 301 || status == 302 || status == 303; }

}  // namespace

WebCredentialPrompt* SetWebCredentialPrompt(WebCredentialPrompt* prompt) {
    std::lock_guard lock(g_promptMutex);
    WebCredentialPrompt* previous = g_prompt;
    g_prompt = prompt;
    return previous;
}

WebSendResult SendWithCredentialPrompt(platform::HttpClient& client, platform::HttpRequest& request,
                                       platform::HttpResponse& response) {
    response = {};
    if (!client.Send(request, response)) return WebSendResult::TransferFailed;
    if (response.status != 401 && response.status != 407) return WebSendResult::Answered;
    const WebAuthTarget target = response.status == 407 ? WebAuthTarget::Proxy : WebAuthTarget::Server;
    const platform::String realm =
        RealmOf(response.headers, target == WebAuthTarget::Proxy ? "Proxy-Authenticate:" : "WWW-Authenticate:");
    WebCredentialPrompt* prompt = CurrentPrompt();
    platform::String user;
    platform::String password;
    if (!prompt || !prompt->AskCredentials(request.url, realm, target, user, password)) return WebSendResult::Refused;
    if (target == WebAuthTarget::Proxy) {
        request.proxyUser = user;
        request.proxyPassword = password;
    } else {
        request.user = user;
        request.password = password;
    }
    response = {};
    return client.Send(request, response) ? WebSendResult::Answered : WebSendResult::TransferFailed;
}

}  // namespace project

std::unique_ptr<uint8_t[]> GetWebFile(const platform::String& url, size_t* count, bool* certificateRefused) {
    if (certificateRefused != nullptr) *certificateRefused = false;
    if (!project::IsWebAddress(url)) return nullptr;
    platform::HttpClient& client = platform::GetHttpClient();
    platform::HttpRequest request = project::MakeGet(url);
    platform::HttpResponse response;
    const auto failed = [&] {
        if (certificateRefused != nullptr) *certificateRefused = response.certificateRefused;
        return nullptr;
    };
    // Asked once; a second 401 or 407 is a failure like any other status outside 2xx.
    if (project::SendWithCredentialPrompt(client, request, response) != project::WebSendResult::Answered)
        return failed();

    if (project::IsRedirect(response.status)) {
        std::string location;
        if (!project::FindHeaderLine(response.headers, "Location: ", location)) return nullptr;
        const platform::String target = platform::String::FromUtf8(location);
        if (!project::IsWebAddress(target)) return nullptr;
        // A fresh request: no server credentials go to the new address (the proxy's stay, it is
        // the same proxy), and no second redirect is taken.
        platform::HttpRequest redirected = project::MakeGet(target);
        redirected.proxyUser = request.proxyUser;
        redirected.proxyPassword = request.proxyPassword;
        response = {};
        if (!client.Send(redirected, response)) return failed();
        if (response.status != 200) return nullptr;
    } else if (response.status < 200 || response.status > 299) {
        return nullptr;
    }

    const size_t total = response.bytes.size();
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[total + 2]);
    if (!buffer) return nullptr;
    if (total > 0) std::memcpy(buffer.get(), response.bytes.data(), total);
    buffer[total] = 0;
    buffer[total + 1] = 0;
    if (count != nullptr) *count = total;
    return buffer;
}
