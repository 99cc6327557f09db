// The HTTP and SOAP built-ins against a real HTTP server on loopback: the methods, headers (order
// and values) and bodies on the wire, the response text in the output, failures that leave the
// output alone, credentials only when given, and the time-outs from the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "builtins/http_builtins.h"
#include "builtins_test_support.h"
#include "http_test_support.h"

namespace builtins::test {
namespace {

using platform::String;

constexpr const char* kPlain = "text/plain; charset=utf-8";

CannedResponse Reply(std::string body, int status = 200, std::string contentType = kPlain,
                     std::string extraHeaders = "", bool challengeWithoutAuth = false) {
    CannedResponse response;
    response.status = status;
    response.reason = status == 200 ? "OK" : "Status";
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    response.extraHeaders = std::move(extraHeaders);
    response.challengeWithoutAuth = challengeWithoutAuth;
    return response;
}

class HttpBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const CommonFunctionEntry& entry : GetHttpFunctions()) SetCommonFunction(entry);
        m_settings.SetTimeouts(5, 10);  // generous, but nothing waits for the 30 s default
    }

    // Calls the built-in with an output that starts as "untouched".
    CallOutcome Call(std::u16string_view name, std::initializer_list<CNValue> rest) {
        m_args = std::make_unique<Args>();
        m_args->Add(CNValue(String(u"untouched").view()));
        for (const CNValue& v : rest) m_args->Add(v);
        return CallCommon(name, *m_args);
    }
    std::u16string Output() { return TextAt(m_args->At(0)); }

    static CNValue Text(std::u16string_view text) { return CNValue(text); }

    HttpSettingsFolder m_settings;
    LoopbackHttpServer m_server;
    std::unique_ptr<Args> m_args;
};

TEST_F(HttpBuiltinsTest, SoapSendsItsHeadersInOrderWithTheUtf8Length) {
    m_server.SetResponse(Reply("<ok/>"));
    const std::u16string body = u"<a>\u00e4\u20ac</a>";  // 2 + 3 bytes beyond the 7 ASCII ones
    const CallOutcome outcome =
        Call(u"SOAPRequestMessage", {Text(m_server.Url("/soap")), Text(u"urn:Do \"it\""), Text(body)});
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_TRUE(outcome.result.GetBool(0));
    EXPECT_EQ(Output(), u"<ok/>");

    const std::vector<RawRequest> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const RawRequest& r = requests[0];
    EXPECT_EQ(r.RequestLine(), "POST /soap HTTP/1.1");
    EXPECT_EQ(r.Values("Host"), std::vector<std::string>{"localhost"});
    EXPECT_EQ(r.Values("Content-Length"), std::vector<std::string>{"12"});
    EXPECT_EQ(r.Values("Content-Type"), std::vector<std::string>{"text/xml; charset=UTF-8"});
    EXPECT_EQ(r.Values("SOAPAction"), std::vector<std::string>{"urn:Do \"it\""});
    EXPECT_LT(r.IndexOf("Host"), r.IndexOf("Content-Length"));
    EXPECT_LT(r.IndexOf("Content-Length"), r.IndexOf("Content-Type"));
    EXPECT_LT(r.IndexOf("Content-Type"), r.IndexOf("SOAPAction"));
    EXPECT_TRUE(r.Values("Authorization").empty());
    EXPECT_EQ(r.body, String(body).ToUtf8());
}

TEST_F(HttpBuiltinsTest, HttpRequestMessageMethodsHeadersAndBodies) {
    struct Case {
        std::u16string method, contentType, body;
        std::string requestLine;
        std::vector<std::string> contentLength;  // as it arrives
        std::string contentType8;
    };
    const Case cases[] = {
        {u"POST", u"", u"x=\u00e9", "POST /r HTTP/1.1", {"4"}, "text/html; charset=UTF-8"},
        {u"post", u"", u"", "post /r HTTP/1.1", {}, "text/html; charset=UTF-8"},
        {u"GET", u"application/json", u"{}", "GET /r HTTP/1.1", {"2"}, "application/json"},
        {u"PUT", u"text/plain", u"", "PUT /r HTTP/1.1", {}, "text/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requestLine));
        LoopbackHttpServer server;
        server.SetResponse(Reply("done"));
        const CallOutcome outcome =
            Call(u"HttpRequestMessage", {Text(server.Url("/r")), Text(c.method), Text(c.contentType), Text(c.body)});
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_TRUE(outcome.result.GetBool(0));
        EXPECT_EQ(Output(), u"done");
        const std::vector<RawRequest> requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u);
        const RawRequest& r = requests[0];
        EXPECT_EQ(r.RequestLine(), c.requestLine);
        EXPECT_EQ(r.Values("Content-Length"), c.contentLength);
        EXPECT_EQ(r.Values("Host"), std::vector<std::string>{"localhost"});
        EXPECT_EQ(r.Values("Content-Type"), std::vector<std::string>{c.contentType8});
        // The transport puts Host first after the request line, as HTTP/1.1 asks; the others
        // keep the order they were given in.
        EXPECT_EQ(r.IndexOf("Host"), 0);
        if (c.method == u"POST") {
            EXPECT_LT(r.IndexOf("Content-Length"), r.IndexOf("Content-Type"));
        }
        const platform::HttpRequest built =
            MakeHttpRequest(u"http://h/", c.method, c.contentType, c.body, std::nullopt, std::nullopt);
        std::vector<std::u16string> names;
        for (const auto& header : built.headers) names.emplace_back(header.first.view());
        if (c.method == u"POST") {
            EXPECT_EQ(names, (std::vector<std::u16string>{u"Content-Length", u"Host", u"Content-Type"}));
        } else {
            EXPECT_EQ(names, (std::vector<std::u16string>{u"Host", u"Content-Type"}));
        }
        EXPECT_EQ(r.body, String(c.body).ToUtf8());
    }
}

// Only the exact "POST" gets a Content-Length of ours; any other method with a body is still
// framed by the transport (one header, the byte count), or the server could not read it.
TEST_F(HttpBuiltinsTest, LowerCasePostAddsNoLengthOfItsOwn) {
    const platform::HttpRequest built = MakeHttpRequest(u"http://h/", u"post", u"", u"abc", std::nullopt, std::nullopt);
    ASSERT_EQ(built.headers.size(), 2u);
    EXPECT_EQ(built.headers[0].first.view(), u"Host");
    EXPECT_EQ(built.headers[1].first.view(), u"Content-Type");
    EXPECT_EQ(built.headers[1].second.view(), u"text/html; charset=UTF-8");

    m_server.SetResponse(Reply("hello"));
    ASSERT_EQ(Call(u"HttpRequestMessage", {Text(m_server.Url()), Text(u"post"), Text(u""), Text(u"abc")}).handled, 1);
    const std::vector<RawRequest> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Values("Content-Length"), std::vector<std::string>{"3"});
    EXPECT_EQ(requests[0].body, "abc");
}

TEST_F(HttpBuiltinsTest, HttpGetGivesAnyStatusBodyDecodedByItsCharset) {
    struct Case {
        CannedResponse response;
        std::u16string expected;
    };
    const Case cases[] = {
        {Reply("<h1>gone \xc3\xa9</h1>", 404, "text/html"), u"<h1>gone \u00e9</h1>"},
        {Reply("caf\xe9", 500, "text/plain; charset=ISO-8859-1"), u"caf\u00e9"},
        {Reply(""), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response.status);
        m_server.SetResponse(c.response);
        const CallOutcome outcome = Call(u"HTTPGet", {Text(m_server.Url("/page"))});
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_TRUE(outcome.result.GetBool(0));
        EXPECT_EQ(Output(), c.expected);
    }
    const std::vector<RawRequest> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].RequestLine(), "GET /page HTTP/1.1");
    EXPECT_TRUE(requests[0].Values("Content-Length").empty());
    EXPECT_TRUE(requests[0].body.empty());
}

TEST_F(HttpBuiltinsTest, CredentialsOnlyWhenGivenAndNotEmpty) {
    m_server.SetResponse(Reply("secret", 200, kPlain, "", true));
    // Empty texts are no credentials: the challenge stays unanswered and its body comes back.
    CallOutcome outcome = Call(u"HTTPGet", {Text(m_server.Url()), Text(u""), Text(u"")});
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_TRUE(outcome.result.GetBool(0));
    std::vector<RawRequest> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Values("Authorization").empty());

    outcome = Call(u"SOAPRequestMessage", {Text(m_server.Url()), Text(u"a"), Text(u"b"), Text(u"user"), Text(u"pw")});
    EXPECT_TRUE(outcome.result.GetBool(0));
    EXPECT_EQ(Output(), u"secret");
    requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 3u);  // the unanswered probe, then the answer to the challenge
    EXPECT_TRUE(requests[1].Values("Authorization").empty());
    EXPECT_EQ(requests[2].Values("Authorization"), std::vector<std::string>{"Basic dXNlcjpwdw=="});
    EXPECT_EQ(requests[2].body, "b");
}

TEST_F(HttpBuiltinsTest, CredentialsDoNotFollowARedirectToAnotherHost) {
    LoopbackHttpServer other;
    other.SetResponse(Reply("elsewhere", 200, kPlain, "", true));
    const std::u16string target = other.Url("/there", "localhost");
    m_server.SetResponse(
        Reply("", 302, kPlain, "Location: " + std::string(target.begin(), target.end()) + "\r\n", true));
    const CallOutcome outcome = Call(u"HTTPGet", {Text(m_server.Url()), Text(u"user"), Text(u"pw")});
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_TRUE(outcome.result.GetBool(0));
    const std::vector<RawRequest> first = m_server.Requests();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().Values("Authorization"), std::vector<std::string>{"Basic dXNlcjpwdw=="});
    const std::vector<RawRequest> redirected = other.Requests();
    ASSERT_FALSE(redirected.empty());
    for (const RawRequest& r : redirected) EXPECT_TRUE(r.Values("Authorization").empty()) << r.head;
}

TEST_F(HttpBuiltinsTest, FailuresGiveFalseAndLeaveTheOutput) {
    m_settings.SetTimeouts(1, 1);
    LoopbackHttpServer silent(LoopbackHttpServer::Mode::Silent);
    struct Case {
        std::u16string_view name;
        std::u16string url;
    };
    const Case cases[] = {
        {u"HTTPGet", silent.Url()},                     // never answers: the time-out
        {u"HTTPGet", u"http://no-such-host.invalid/"},  // cannot be resolved
        {u"SOAPRequestMessage", u"http://no-such-host.invalid/"},
        {u"HttpRequestMessage", u"ftp://127.0.0.1/"},  // not HTTP
        {u"HTTPGet", u"not a url"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.url).ToUtf8());
        const CallOutcome outcome = Call(c.name, {Text(c.url), Text(u"GET"), Text(u""), Text(u"")});
        ASSERT_EQ(outcome.handled, 1);
        EXPECT_FALSE(outcome.result.GetBool(0));
        EXPECT_EQ(Output(), u"untouched");
    }
}

TEST_F(HttpBuiltinsTest, ALineBreakInAHeaderFailsWithoutSending) {
    m_server.SetResponse(Reply("hello"));
    const CallOutcome outcome =
        Call(u"SOAPRequestMessage", {Text(m_server.Url()), Text(u"a\r\nX-Injected: 1"), Text(u"b")});
    ASSERT_EQ(outcome.handled, 1);
    EXPECT_FALSE(outcome.result.GetBool(0));
    EXPECT_EQ(Output(), u"untouched");
    EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(HttpBuiltinsTest, TooFewArgumentsAreDeclined) {
    const std::pair<std::u16string_view, size_t> cases[] = {
        {u"SOAPRequestMessage", 3}, {u"HttpRequestMessage", 4}, {u"HTTPGet", 1}};
    for (const auto& [name, count] : cases) {
        Args args;
        for (size_t i = 0; i < count; ++i) args.Add(Text(u"x"));
        const CallOutcome outcome = CallCommon(name, args);
        EXPECT_EQ(outcome.handled, 0) << String(name).ToUtf8();
        EXPECT_EQ(args.Size(), count);
    }
}

TEST(HttpClientTimeouts, SettingsGiveTheTimeoutsAndZeroOrMissingGivesTheDefault) {
    HttpSettingsFolder settings;
    platform::HttpTimeouts timeouts = platform::ReadHttpTimeouts(platform::GetRegistryStore());
    EXPECT_EQ(timeouts.connectSeconds, 30u);
    EXPECT_EQ(timeouts.transferSeconds, 30u);
    settings.SetTimeouts(0, 7);
    timeouts = platform::ReadHttpTimeouts(platform::GetRegistryStore());
    EXPECT_EQ(timeouts.connectSeconds, 30u);
    EXPECT_EQ(timeouts.transferSeconds, 7u);

    LoopbackHttpServer silent(LoopbackHttpServer::Mode::Silent);
    const auto client = platform::CreateHttpClient({1, 1});
    platform::HttpRequest request;
    request.method = u"GET";
    request.url = silent.Url();
    platform::HttpResponse response;
    response.text = u"kept";
    EXPECT_FALSE(client->Send(request, response));
    EXPECT_EQ(response.text, u"kept");
}

TEST(HttpClientFailures, ARequestThatNeverLeftSaysSoAndACancelEndsAWaitingOne) {
    // Only a failure before the request could leave tells the caller that nothing was sent.
    LoopbackHttpServer silent(LoopbackHttpServer::Mode::Silent);
    const std::unique_ptr<platform::HttpClient> client = platform::CreateHttpClient({2, 2});
    struct Case {
        const char* name;
        std::u16string url;
        bool cancelFirst;
        bool nothingSent;
    };
    const Case cases[] = {
        {"unresolvable", u"http://no-such-host.invalid/", false, true},
        {"cancelled before it starts", silent.Url(), true, true},
        {"sent, never answered", silent.Url(), false, false},
    };
    for (const Case& c : cases) {
        platform::HttpCancel cancel;
        if (c.cancelFirst) cancel.Cancel();
        platform::HttpRequest request;
        request.method = u"POST";
        request.url = String(c.url);
        request.body = "x";
        request.cancel = &cancel;
        platform::HttpResponse response;
        EXPECT_FALSE(client->Send(request, response)) << c.name;
        EXPECT_EQ(response.nothingSent, c.nothingSent) << c.name;
    }

    // A cancel from another thread ends a request the server took and sits on, long before the
    // client's own time-out.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    const std::unique_ptr<platform::HttpClient> patient = platform::CreateHttpClient({120, 120});
    platform::HttpCancel cancel;
    platform::HttpRequest request;
    request.method = u"POST";
    request.url = String::FromUtf8(url);
    request.body = "x";
    request.cancel = &cancel;
    platform::HttpResponse response;
    std::atomic<bool> done{false};
    std::thread waiting([&] {
        EXPECT_FALSE(patient->Send(request, response));
        done = true;
    });
    const int connection = accept(listener, nullptr, nullptr);
    std::string received;
    char buffer[512];
    while (received.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = read(connection, buffer, sizeof(buffer));
        if (n <= 0) break;
        received.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_FALSE(done.load());
    cancel.Cancel();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(done.load()) << "the cancel did not end the wait";
    waiting.join();
    EXPECT_FALSE(response.nothingSent);
    close(connection);
    close(listener);
}

}  // namespace
}  // namespace builtins::test
