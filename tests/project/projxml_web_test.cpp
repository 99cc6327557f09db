// Project downloads against a real Python HTTP server on loopback: the request as sent, the one
// redirect, the statuses that fail, the single question for credentials, a refused self-signed
// certificate, and LoadProjectXml over http.
#include <gtest/gtest.h>

#include <cstring>

#include "project/project_xml.h"
#include "project/web_file.h"
#include "projxml_test_support.h"
#include "support/at_scope_end.h"
#include "util/global.h"

namespace {

using platform::String;
using projxml_test::CredentialRecorder;
using projxml_test::ProjectText;
using projxml_test::PythonWebServer;
using projxml_test::ScopedPrompt;
using projxml_test::TempFolder;
using projxml_test::WriteAll;

// The downloaded bytes as text; nullopt when the download failed.
std::optional<std::string> Download(const String& url) {
    size_t count = 12345;
    const std::unique_ptr<uint8_t[]> bytes = GetWebFile(url, &count);
    if (!bytes) {
        EXPECT_EQ(count, 12345u) << "a failure leaves the count";
        return std::nullopt;
    }
    EXPECT_EQ(bytes[count], 0);
    EXPECT_EQ(bytes[count + 1], 0);
    return std::string(reinterpret_cast<const char*>(bytes.get()), count);
}

class ProjxmlWeb : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAll(m_files.File("p.xml"), ProjectText());
        WriteAll(m_files.File("empty.bin"), "");
        ASSERT_GT(m_server.Port(), 0);
    }

    TempFolder m_files;
    PythonWebServer m_server{m_files.Path()};
};

TEST_F(ProjxmlWeb, OneGetWithTheAgentAndTheWholeBody) {
    EXPECT_EQ(Download(m_server.Url("/files/p.xml")), ProjectText());
    EXPECT_EQ(Download(m_server.Url("/files/empty.bin")), std::string());

    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].requestLine, "GET /files/p.xml HTTP/1.1");
    EXPECT_EQ(requests[0].Values("Accept"), std::vector<std::string>{"*/*"});
    EXPECT_EQ(requests[0].Values("User-Agent"), std::vector<std::string>{"CTrellaneBrowserCtrl"});
    EXPECT_TRUE(requests[0].Values("Authorization").empty());
}

TEST_F(ProjxmlWeb, OneRedirectIsFollowedAndNoMore) {
    struct Case {
        const char* path;
        bool ok;
        size_t requests;
    };
    const Case cases[] = {
        {"/redirect/301/files/p.xml", true, 2},
        {"/redirect/302/files/p.xml", true, 2},
        {"/redirect/303/files/p.xml", true, 2},
        {"/redirect/302/redirect/302/files/p.xml", false, 2},  // a second redirect fails
        {"/redirect/307/files/p.xml", false, 1},               // not one of the followed codes
        {"/redirect/302/files/missing.xml", false, 2},         // the redirected request must give 200
        {"/redirect-to/302/files/p.xml", false, 1},            // a relative Location is no address
        {"/redirect-to/302/ftp://127.0.0.1/p.xml", false, 1},
        {"/nolocation", false, 1},
    };
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto body = Download(m_server.Url(c.path));
        EXPECT_EQ(body.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*body, ProjectText());
        }
        const auto requests = m_server.Requests();
        EXPECT_EQ(requests.size() - seen, c.requests);
        if (c.requests == 2 && requests.size() == seen + 2) {
            EXPECT_EQ(requests.back().Values("User-Agent"), std::vector<std::string>{"CTrellaneBrowserCtrl"});
            EXPECT_EQ(requests.back().Values("Accept"), std::vector<std::string>{"*/*"});
        }
        seen = requests.size();
    }
}

TEST_F(ProjxmlWeb, StatusesOutsideTwoHundredFail) {
    for (const char* path : {"/status/404", "/status/500", "/files/missing.xml", "/status/204"}) {
        SCOPED_TRACE(path);
        const auto body = Download(m_server.Url(path));
        EXPECT_EQ(body.has_value(), std::string(path) == "/status/204");
    }
}

TEST_F(ProjxmlWeb, CredentialsAreAskedOnceOn401) {
    struct Case {
        const char* name;
        std::optional<std::pair<String, String>> answer;
        bool ok;
    };
    const Case cases[] = {
        {"right credentials", std::pair<String, String>(u"user", u"secret"), true},
        {"wrong credentials", std::pair<String, String>(u"user", u"wrong"), false},
        {"cancelled", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CredentialRecorder recorder;
        recorder.answer = c.answer;
        ScopedPrompt scoped(&recorder);
        const String url = m_server.Url("/auth/p.xml");
        const auto body = Download(url);
        EXPECT_EQ(body.has_value(), c.ok);
        ASSERT_EQ(recorder.questions.size(), 1u);
        EXPECT_EQ(recorder.questions[0].url, url);
        EXPECT_EQ(recorder.questions[0].realm, u"projects");
        if (c.ok) {
            EXPECT_EQ(*body, ProjectText());
            EXPECT_EQ(m_server.Requests().back().Values("Authorization"),
                      std::vector<std::string>{"Basic dXNlcjpzZWNyZXQ="});
        }
    }
    // Without a prompt a 401 simply fails.
    EXPECT_FALSE(Download(m_server.Url("/auth/p.xml")).has_value());
}

TEST_F(ProjxmlWeb, ProjectsLoadOverHttpAndFailWithTheAddress) {
    CNPXml xml;
    ASSERT_TRUE(xml.LoadProjectXml(m_server.Url("/files/p.xml"))) << xml.GetErrorText().ToUtf8();
    EXPECT_EQ(xml.GetFormRoot().Attribute(u"Name"), u"Root");

    for (const char* path : {"/status/404", "/redirect/302/redirect/302/files/p.xml"}) {
        const String url = m_server.Url(path);
        EXPECT_FALSE(xml.LoadProjectXml(url));
        EXPECT_EQ(xml.GetErrorText(), u"Can't open file. [GetWebFile]" + url);
    }

    // A download without a mark whose declaration names another set is read in the ANSI code page.
    WriteAll(m_files.File("latin.xml"),
             "<?xml version=\"1.0\" encoding=\"shift_jis\"?><ROOT><FORMROOT clid=\"Client\" Name=\"caf\xE9\"/></ROOT>");
    CQGlobal::SetAnsiCodePage(1252);
    const testsupport::AtScopeEnd defaultCodePage([] { CQGlobal::SetAnsiCodePage(0); });
    ASSERT_TRUE(xml.LoadProjectXml(m_server.Url("/files/latin.xml"))) << xml.GetErrorText().ToUtf8();
    EXPECT_EQ(xml.GetFormRoot().Attribute(u"Name"), u"caf\u00E9");
}

TEST(ProjxmlWebFailures, UnreachableAndUnusableAddressesFail) {
    // A port that was just free: nothing listens there.
    int port = 0;
    {
        TempFolder files;
        PythonWebServer server(files.Path());
        port = server.Port();
    }
    const std::string closed = "http://127.0.0.1:" + std::to_string(port) + "/p.xml";
    for (const std::string& url :
         {closed, std::string("ftp://127.0.0.1/p.xml"), std::string("http:///p.xml"), std::string("not an address")}) {
        SCOPED_TRACE(url);
        size_t count = 7;
        bool certificateRefused = true;
        EXPECT_EQ(GetWebFile(String::FromUtf8(url), &count, &certificateRefused), nullptr);
        EXPECT_EQ(count, 7u);
        EXPECT_FALSE(certificateRefused) << "no certificate was involved";
    }
}

TEST(ProjxmlWebTls, ASelfSignedCertificateIsRefused) {
    TempFolder files;
    WriteAll(files.File("p.xml"), ProjectText());
    PythonWebServer server(files.Path(), PythonWebServer::Scheme::Https);
    ASSERT_GT(server.Port(), 0);
    const String url = server.Url("/files/p.xml");
    bool certificateRefused = false;
    EXPECT_EQ(GetWebFile(url, nullptr, &certificateRefused), nullptr);
    EXPECT_TRUE(certificateRefused);
    EXPECT_TRUE(server.Requests().empty()) << "no request may pass a refused handshake";

    CNPXml xml;
    EXPECT_FALSE(xml.LoadProjectXml(url));
    EXPECT_EQ(xml.GetErrorText(),
              u"Can't open file. [GetWebFile]" + url + u" reason:the server's certificate could not be verified");
}

}  // namespace
