// The HTTP download into the cache folder against a real loopback server: names, redirects,
// statuses, the Last-Modified check, refused passwords, names that would leave the cache, local
// paths, and the folder and text helpers.
#include <sys/stat.h>

#include "browser/files/http_download.h"
#include "files_test_support.h"
#include "project/web_file.h"
#include "support/scoped_env.h"

namespace {

using browser::DownloadHttpFile;
using browser::GetHttpOrLocalFile;
using filestest::ReadFile;
using filestest::Route;
using platform::String;

constexpr const char* kStamp = "Last-Modified: Tue, 04 Jun 2024 10:20:30 GMT\r\n";
constexpr platform::SystemTime kStampTime{2024, 6, 2, 4, 10, 20, 30, 0};

long UnixWriteTime(const std::filesystem::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_mtime) : -1;
}

class FilesDownload : public ::testing::Test {
protected:
    filestest::RoutingHttpServer server;
    filestest::ScopedCacheFolder cache;
};

TEST_F(FilesDownload, AnswersBecomeCachedFilesOrFailures) {
    server.Set("/dir/pic.png", {200, "PNGDATA", kStamp});
    server.Set("/moved", {302, "", "Location: " + server.Url("/gone").ToUtf8() + "\r\n"});
    server.Set("/moved-ok", {302, "", "Location: " + server.Url("/dir/pic.png").ToUtf8() + "\r\n"});
    server.Set("/nowhere", {302, "", ""});
    server.Set("/to-tls", {301, "", "Location: https://127.0.0.1/x\r\n"});
    server.Set("/to-relative", {303, "", "Location: /dir/pic.png\r\n"});
    server.Set("/empty.txt", {200, "", ""});
    struct Case {
        const char* path;
        const char* cachedName;  // empty: the download fails
        const char* content;
    };
    const Case cases[] = {
        {"/dir/pic.png", "pic.png", "PNGDATA"},
        {"/moved-ok", "moved-ok", "PNGDATA"},         // one redirect followed, cached under the first name
        {"/missing.txt", "missing.txt", "not here"},  // a first 404 is taken as the file
        {"/empty.txt", "empty.txt", ""},
        {"/moved", "", ""},  // the redirected request ends with 404
        {"/nowhere", "", ""},
        {"/to-tls", "", ""},
        {"/to-relative", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        String result;
        int32_t flag = -1;
        GetHttpOrLocalFile(result, server.Url(c.path), true, flag);
        if (*c.cachedName == 0) {
            EXPECT_TRUE(result.IsEmpty());
            EXPECT_EQ(flag, 1);
            continue;
        }
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(result, cache.WindowsForm() + String::FromUtf8(c.cachedName));
        EXPECT_EQ(ReadFile(cache.Path() / c.cachedName), c.content);
    }
    // No temporary file is left behind, and the cache folder is the user's alone.
    for (const std::string& name : filestest::ListFiles(cache.Path()))
        EXPECT_EQ(name.find("strTempName"), std::string::npos) << name;
    struct stat info {};
    ASSERT_EQ(stat(cache.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FilesDownload, RequestCarriesTheAgentAndCodesTellFailuresApart) {
    server.Set("/a", {200, "x", ""});
    server.Set("/r", {302, "", "Location: " + server.Url("/b").ToUtf8() + "\r\n"});
    struct Case {
        String url;
        int32_t code;
    };
    const Case cases[] = {
        {server.Url("/a"), browser::kDownloadOk},
        {u"ftp://127.0.0.1/a", browser::kDownloadRefused},
        {u"http://", browser::kDownloadRefused},
        {server.Url("/r"), browser::kDownloadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.ToUtf8());
        String temp;
        int64_t size = -1;
        platform::SystemTime time;
        EXPECT_EQ(DownloadHttpFile(c.url, temp, size, true, time), c.code);
        if (c.code == browser::kDownloadOk) {
            EXPECT_EQ(size, 1);
            EXPECT_EQ(ReadFile(filestest::Native(temp)), "x");
        }
    }
    const std::vector<std::string> heads = server.Heads();
    ASSERT_FALSE(heads.empty());
    EXPECT_NE(heads[0].find("User-Agent: CTrellaneBrowserCtrl"), std::string::npos);
    EXPECT_NE(heads[0].find("Accept: */*"), std::string::npos);
}

TEST_F(FilesDownload, CachedCopyWithTheServersTimeIsNotFetchedAgain) {
    server.Set("/doc.txt", {200, "first", kStamp});
    String result;
    int32_t flag = -1;
    GetHttpOrLocalFile(result, server.Url("/doc.txt"), false, flag);
    ASSERT_EQ(flag, 0);
    const std::filesystem::path cached = cache.Path() / "doc.txt";
    EXPECT_EQ(UnixWriteTime(cached), 1717496430);  // the Last-Modified time

    // The same time again: the body is not written; the size is 0 and the cached path comes back.
    server.Set("/doc.txt", {200, "second", kStamp});
    platform::SystemTime time = kStampTime;
    String temp;
    int64_t size = -1;
    bool notModified = false;
    EXPECT_EQ(DownloadHttpFile(server.Url("/doc.txt"), temp, size, false, time, &notModified), browser::kDownloadOk);
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(notModified);
    GetHttpOrLocalFile(result, server.Url("/doc.txt"), false, flag);
    EXPECT_EQ(result, cache.WindowsForm() + u"doc.txt");
    EXPECT_EQ(ReadFile(cached), "first");

    // A newer time on the server replaces the copy.
    server.Set("/doc.txt", {200, "third", "Last-Modified: Wed, 05 Jun 2024 10:20:30 GMT\r\n"});
    GetHttpOrLocalFile(result, server.Url("/doc.txt"), false, flag);
    EXPECT_EQ(ReadFile(cached), "third");
}

TEST_F(FilesDownload, AnswerWithoutLastModifiedIsFetchedEachTimeAndKeepsARealFileTime) {
    server.Set("/plain.txt", {200, "one", ""});
    String result;
    int32_t flag = -1;
    GetHttpOrLocalFile(result, server.Url("/plain.txt"), false, flag);
    server.Set("/plain.txt", {200, "two", ""});
    GetHttpOrLocalFile(result, server.Url("/plain.txt"), false, flag);
    EXPECT_EQ(ReadFile(cache.Path() / "plain.txt"), "two");
    EXPECT_GT(UnixWriteTime(cache.Path() / "plain.txt"), 1700000000);  // not the zero time
}

// Gives fixed credentials and counts the questions.
class AcceptingPrompt final : public project::WebCredentialPrompt {
public:
    bool AskCredentials(const String&, const String& realm, project::WebAuthTarget target, String& user,
                        String& password) override {
        ++questions;
        lastRealm = realm;
        lastTarget = target;
        user = u"anna";
        password = u"secret";
        return true;
    }
    int questions = 0;
    String lastRealm;
    project::WebAuthTarget lastTarget = project::WebAuthTarget::Proxy;
};

TEST_F(FilesDownload, RefusedPasswordFailsUnlessThePromptGivesCredentials) {
    server.Set("/locked", {401, "denied", "WWW-Authenticate: Basic realm=\"x\"\r\n"});
    String temp;
    int64_t size = 0;
    platform::SystemTime time;
    project::WebCredentialPrompt* const previous = project::SetWebCredentialPrompt(nullptr);
    EXPECT_EQ(DownloadHttpFile(server.Url("/locked"), temp, size, true, time), browser::kDownloadRefused);

    // After the retry the second answer is taken whatever its status: one question only.
    AcceptingPrompt prompt;
    project::SetWebCredentialPrompt(&prompt);
    EXPECT_EQ(DownloadHttpFile(server.Url("/locked"), temp, size, true, time), browser::kDownloadOk);
    project::SetWebCredentialPrompt(previous);
    EXPECT_EQ(prompt.questions, 1);
    EXPECT_EQ(prompt.lastRealm, u"x");
    EXPECT_EQ(prompt.lastTarget, project::WebAuthTarget::Server);
    const std::vector<std::string> heads = server.Heads();
    ASSERT_GE(heads.size(), 2u);
    EXPECT_EQ(heads.front().find("Authorization"), std::string::npos);
    EXPECT_NE(heads.back().find("Authorization: Basic"), std::string::npos);
}

TEST_F(FilesDownload, AProxyAskingForCredentialsIsAskedOnceAndGetsThem) {
    // The test's server stands as the proxy: its request line holds the whole address.
    const std::string address = "http://files.invalid/doc.txt";
    server.Set(address, {407, "gate", "Proxy-Authenticate: Basic realm=\"gate\"\r\n"});
    const std::string proxy = server.Url("").ToUtf8();
    const testsupport::ScopedEnv proxyEnv("http_proxy", proxy.c_str());
    const testsupport::ScopedEnv noProxy("no_proxy", nullptr);
    const testsupport::ScopedEnv noProxyUpper("NO_PROXY", nullptr);
    AcceptingPrompt prompt;
    project::WebCredentialPrompt* const previous = project::SetWebCredentialPrompt(&prompt);
    String temp;
    int64_t size = 0;
    platform::SystemTime time;
    const int32_t code = DownloadHttpFile(String::FromUtf8(address), temp, size, true, time);
    project::SetWebCredentialPrompt(previous);
    EXPECT_EQ(code, browser::kDownloadOk);
    EXPECT_EQ(prompt.questions, 1);
    EXPECT_EQ(prompt.lastTarget, project::WebAuthTarget::Proxy);
    EXPECT_EQ(prompt.lastRealm, u"gate");
    const std::vector<std::string> heads = server.Heads();
    ASSERT_GE(heads.size(), 2u);
    EXPECT_EQ(heads.front().find("Proxy-Authorization"), std::string::npos);
    // "anna:secret"
    EXPECT_NE(heads.back().find("Proxy-Authorization: Basic YW5uYTpzZWNyZXQ="), std::string::npos);
    EXPECT_EQ(heads.back().find("\r\nAuthorization"), std::string::npos);
    if (!temp.IsEmpty()) std::remove(filestest::Native(temp).c_str());
}

TEST_F(FilesDownload, NamesThatWouldLeaveTheCacheAreRefusedBeforeAnyRequest) {
    const std::string base = server.Url("").ToUtf8();
    const char* tails[] = {"/dir/", "/a\\..", "/a\\b/../../escaped", "/..", "/."};
    for (const char* tail : tails) {
        SCOPED_TRACE(tail);
        String result;
        int32_t flag = 0;
        GetHttpOrLocalFile(result, String::FromUtf8(base + tail), true, flag);
        EXPECT_TRUE(result.IsEmpty());
        EXPECT_EQ(flag, 1);
    }
    EXPECT_TRUE(server.RequestLines().empty());
    EXPECT_FALSE(std::filesystem::exists(cache.Root() / "escaped"));
}

TEST_F(FilesDownload, LocalPathsAreUsedWhenTheFileExists) {
    filestest::WriteFile(cache.Root() / "local.txt", "here");
    const String existing = String::FromUtf8((cache.Root() / "local.txt").string());
    const String missing = String::FromUtf8((cache.Root() / "none.txt").string());
    String result;
    int32_t flag = -1;
    GetHttpOrLocalFile(result, existing, false, flag);
    EXPECT_EQ(result, existing);
    EXPECT_EQ(flag, 1);
    GetHttpOrLocalFile(result, missing, false, flag);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(flag, 0);
}

TEST_F(FilesDownload, WithoutACacheFolderNothingIsWritten) {
    server.Set("/a", {200, "x", ""});
    CQGlobal::Instance().m_cacheFolder.Empty();
    String temp;
    int64_t size = 0;
    platform::SystemTime time;
    EXPECT_EQ(DownloadHttpFile(server.Url("/a"), temp, size, true, time), browser::kDownloadFailed);
}

TEST(FilesFolders, EnsureFolderMakesTheWholeTreePrivately) {
    filestest::TempFolder root;
    const String nested = root.WindowsForm() + u"a\\b\\c";  // the last part too, trailing '\' or not
    EXPECT_TRUE(browser::EnsureFolder(nested));
    EXPECT_TRUE(browser::EnsureFolder(nested + u"\\"));
    EXPECT_TRUE(browser::EnsureFolder(u""));
    for (const char* part : {"a", "a/b", "a/b/c"}) {
        struct stat info {};
        ASSERT_EQ(stat((root.Path() / part).c_str(), &info), 0) << part;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << part;
    }
    filestest::WriteFile(root.Path() / "file", "x");
    EXPECT_FALSE(browser::EnsureFolder(root.WindowsForm() + u"file\\sub"));
}

TEST(FilesText, SplitByStringAndTextAfterLast) {
    struct SplitCase {
        const char16_t* text;
        std::vector<String> parts;
    };
    const SplitCase splits[] = {
        {u"c:\\a\\b\\", {u"c:", u"a", u"b"}},
        {u"c:\\a\\tail", {u"c:", u"a"}},
        {u"none", {}},
        {u"\\\\", {u"", u""}},
    };
    for (const SplitCase& c : splits) {
        std::vector<String> parts{u"kept"};
        browser::SplitByString(c.text, u"\\", parts);
        std::vector<String> expected{u"kept"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(parts, expected) << String(c.text).ToUtf8();
    }
    struct AfterCase {
        const char16_t* text;
        const char16_t* separator;
        const char16_t* after;
    };
    const AfterCase afters[] = {
        {u"http://h/dir/pic.png", u"/", u"pic.png"},
        {u"a::b::c", u"::", u"c"},
        {u"plain", u"/", u"plain"},
        {u"ends/", u"/", u""},
    };
    for (const AfterCase& c : afters) EXPECT_EQ(browser::TextAfterLast(c.text, c.separator), String(c.after));
}

}  // namespace
