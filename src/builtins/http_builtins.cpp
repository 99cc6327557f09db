// The HTTP and SOAP built-ins: the first argument receives the response text on success and is
// left alone on failure, when the result becomes false. Each call sends one request through the
// program's HTTP client and keeps nothing afterwards.
// Not here: the transport itself (platform/http_client.cpp).
#include "builtins/http_builtins.h"

#include <array>

#include "builtins/builtin_args.h"

namespace builtins {
namespace {

using platform::String;

String Utf8Length(const std::string& utf8) { return String::FromUtf8(std::to_string(utf8.size())); }

platform::HttpRequest BaseRequest(const String& method, const String& url, const OptionalText& user,
                                  const OptionalText& password) {
    platform::HttpRequest request;
    request.method = method;
    request.url = url;
    request.user = user;
    request.password = password;
    return request;
}

bool Send(platform::HttpClient& client, const platform::HttpRequest& request, std::u16string& response) {
    platform::HttpResponse answer;
    if (!client.Send(request, answer)) return false;
    response = std::move(answer.text);
    return true;
}

// An optional text argument: absent, none or empty give no value at all.
OptionalText PopOptionalText(ArgumentList& args) {
    String text = PopArgTextOrEmpty(args);
    if (text.IsEmpty()) return std::nullopt;
    return text;
}

// The output is written only on success; failure turns the result false.
int32_t Finish(CNValue* output, CNValue& result, bool ok, const std::u16string& response) {
    if (!ok) {
        result.SetBool(false);
        return 1;
    }
    if (output) output->SetString(response);
    return 1;
}

int32_t SoapRequestMessage(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    CNValue* output = PopArgValue(args);
    const String url = PopArgText(args);
    const String action = PopArgText(args);
    const String body = PopArgText(args);
    const OptionalText user = PopOptionalText(args);
    const OptionalText password = PopOptionalText(args);
    std::u16string response;
    const bool ok = SoapRequest(platform::GetHttpClient(), url, action, body, user, password, response);
    return Finish(output, result, ok, response);
}

int32_t HttpRequestMessage(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    CNValue* output = PopArgValue(args);
    const String url = PopArgText(args);
    const String method = PopArgText(args);
    const String contentType = PopArgText(args);
    const String body = PopArgText(args);
    const OptionalText user = PopOptionalText(args);
    const OptionalText password = PopOptionalText(args);
    std::u16string response;
    const bool ok = HttpRequest(platform::GetHttpClient(), url, method, contentType, body, user, password, response);
    return Finish(output, result, ok, response);
}

int32_t HTTPGet(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    CNValue* output = PopArgValue(args);
    const String url = PopArgText(args);
    const OptionalText user = PopOptionalText(args);
    const OptionalText password = PopOptionalText(args);
    std::u16string response;
    const bool ok = HttpGet(platform::GetHttpClient(), url, user, password, response);
    return Finish(output, result, ok, response);
}

constexpr std::array kEntries = {
    CommonFunctionEntry{CommonMethod::SOAPRequestMessage, AtLeast(4), &SoapRequestMessage},
    CommonFunctionEntry{CommonMethod::HttpRequestMessage, AtLeast(5), &HttpRequestMessage},
    CommonFunctionEntry{CommonMethod::HTTPGet, AtLeast(2), &HTTPGet},
};

}  // namespace

platform::HttpRequest MakeSoapRequest(const String& url, const String& action, const String& body,
                                      const OptionalText& user, const OptionalText& password) {
    platform::HttpRequest request = BaseRequest(u"POST", url, user, password);
    request.body = body.ToUtf8();
    request.headers = {{u"Host", u"localhost"},
                       {u"Content-Length", Utf8Length(request.body)},
                       {u"Content-Type", u"text/xml; charset=UTF-8"},
                       {u"SOAPAction", action}};
    return request;
}

platform::HttpRequest MakeHttpRequest(const String& url, const String& method, const String& contentType,
                                      const String& body, const OptionalText& user, const OptionalText& password) {
    platform::HttpRequest request = BaseRequest(method, url, user, password);
    request.body = body.ToUtf8();
    if (method.view() == u"POST") request.headers.push_back({u"Content-Length", Utf8Length(request.body)});
    request.headers.push_back({u"Host", u"localhost"});
    request.headers.push_back(
        {u"Content-Type", contentType.IsEmpty() ? String(u"text/html; charset=UTF-8") : contentType});
    return request;
}

platform::HttpRequest MakeHttpGet(const String& url, const OptionalText& user, const OptionalText& password) {
    return BaseRequest(u"GET", url, user, password);
}

bool SoapRequest(platform::HttpClient& client, const String& url, const String& action, const String& body,
                 const OptionalText& user, const OptionalText& password, std::u16string& response) {
    return Send(client, MakeSoapRequest(url, action, body, user, password), response);
}

bool HttpRequest(platform::HttpClient& client, const String& url, const String& method, const String& contentType,
                 const String& body, const OptionalText& user, const OptionalText& password, std::u16string& response) {
    return Send(client, MakeHttpRequest(url, method, contentType, body, user, password), response);
}

bool HttpGet(platform::HttpClient& client, const String& url, const OptionalText& user, const OptionalText& password,
             std::u16string& response) {
    return Send(client, MakeHttpGet(url, user, password), response);
}

std::span<const CommonFunctionEntry> GetHttpFunctions() { return kEntries; }

}  // namespace builtins
