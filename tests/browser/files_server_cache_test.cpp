// Files of the panel server cached by time, through a real login stub talking to a scripted
// login-server peer on loopback: first fetch, current copy, missing file, server names that
// would leave the cache, and the project file of a direct login.
#include "browser/files/http_download.h"
#include "files_test_support.h"
#include "net/login_test_support.h"

namespace {

using namespace logintest;
using filestest::ReadFile;
using platform::String;

Bytes TimeBytes(const platform::SystemTime& t) {
    return Concat({U16(t.year), U16(t.month), U16(t.dayOfWeek), U16(t.day), U16(t.hour), U16(t.minute), U16(t.second),
                   U16(t.milliseconds)});
}

// The mode argument of a "GetBrowserFile" request (behind the name text).
uint32_t ModeOf(const Request& r) {
    size_t at = 0;
    const auto u32 = [&](size_t i) {
        return static_cast<uint32_t>(r.arguments[i] | (r.arguments[i + 1] << 8) | (r.arguments[i + 2] << 16) |
                                     (r.arguments[i + 3] << 24));
    };
    at += 4 + u32(0);  // the name item
    return u32(at + 4);
}

constexpr platform::SystemTime kServerTime{2024, 3, 5, 1, 8, 30, 0, 0};

class FilesServerCache : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stub);
        uint32_t level = 0;
        ASSERT_TRUE(stub->LoginEx(1, &config.settings, u"user", u"pw", u"plant", false, &level, false));
    }
    void ServeFile(const std::string& content) {
        peer.On(u"GetBrowserFile", [content](const Request& r) {
            return Accept(r, {U32(0), TimeBytes(kServerTime), U32(static_cast<uint32_t>(content.size())),
                              Bytes(content.begin(), content.end())});
        });
    }

    filestest::ScopedCacheFolder cache;
    LoginPeer peer;
    TestSettings config{peer.Port()};
    StubPtr stub = MakeStub();
};

TEST_F(FilesServerCache, ServerFileIsCachedAndACurrentCopyIsKept) {
    ServeFile("v1");
    String result;
    int32_t failed = -1;
    browser::GetServerFileCached(result, *stub, u"forms\\main.xml", false, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(result, cache.WindowsForm() + u"main.xml");
    EXPECT_EQ(ReadFile(cache.Path() / "main.xml"), "v1");
    ASSERT_EQ(peer.Count(u"GetBrowserFile"), 1u);
    EXPECT_EQ(ModeOf(peer.Requests(u"GetBrowserFile")[0]), 1u);  // no copy yet: forced

    // The server says the copy is current: it stays, and the request was not forced.
    peer.On(u"GetBrowserFile", [](const Request& r) { return Accept(r, {U32(1)}); });
    browser::GetServerFileCached(result, *stub, u"forms\\main.xml", false, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(result, cache.WindowsForm() + u"main.xml");
    EXPECT_EQ(ReadFile(cache.Path() / "main.xml"), "v1");
    EXPECT_EQ(ModeOf(peer.Requests(u"GetBrowserFile")[1]), 0u);

    // A missing file reports the request's own flag.
    peer.On(u"GetBrowserFile", [](const Request& r) { return Refuse(r, u"The file is not found"); });
    browser::GetServerFileCached(result, *stub, u"other.xml", false, failed);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(filestest::ListFiles(cache.Path()), std::vector<std::string>{"main.xml"});
}

TEST_F(FilesServerCache, ServerNamesAreReducedToAFileOfTheCache) {
    ServeFile("data");
    struct Case {
        const char16_t* name;
        const char* cached;  // empty: refused before any request
    };
    const Case cases[] = {
        {u"a/b/pic.png", "pic.png"},
        {u"..\\..\\up.txt", "up.txt"},
        {u"sub\\..", ""},
        {u"dir/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.name).ToUtf8());
        const size_t before = peer.Count(u"GetBrowserFile");
        String result;
        int32_t failed = -1;
        browser::GetServerFileCached(result, *stub, c.name, true, failed);
        if (*c.cached == 0) {
            EXPECT_TRUE(result.IsEmpty());
            EXPECT_NE(failed, 0);
            EXPECT_EQ(peer.Count(u"GetBrowserFile"), before);
        } else {
            EXPECT_EQ(failed, 0);
            EXPECT_EQ(result, cache.WindowsForm() + String::FromUtf8(c.cached));
        }
    }
    EXPECT_EQ(filestest::ListFiles(cache.Root()), (std::vector<std::string>{"cache/pic.png", "cache/up.txt"}));
}

TEST_F(FilesServerCache, ProjectFileIsFetchedOnceForTheServersTime) {
    peer.On(u"GetDirectLoginProjectInfo", [](const Request& r) {
        return Accept(r, {Utf16(u"plant.xml"), TimeBytes(kServerTime)});
    });
    ServeFile("<project/>");
    String result;
    browser::GetProjectFileCached(result, *stub);
    EXPECT_EQ(result, cache.WindowsForm() + u"plant.xml");
    EXPECT_EQ(ReadFile(cache.Path() / "plant.xml"), "<project/>");
    ASSERT_EQ(peer.Count(u"GetBrowserFile"), 1u);
    const Request first = peer.Requests(u"GetBrowserFile")[0];
    EXPECT_EQ(first.arguments, Concat({ArgText(u"[_project_]"), ArgU32(1), Item(TimeBytes(kServerTime))}));

    // The cached copy carries the server's time now: no second transfer.
    browser::GetProjectFileCached(result, *stub);
    EXPECT_EQ(result, cache.WindowsForm() + u"plant.xml");
    EXPECT_EQ(peer.Count(u"GetBrowserFile"), 1u);

    peer.On(u"GetDirectLoginProjectInfo", [](const Request& r) { return Refuse(r, u"no project"); });
    browser::GetProjectFileCached(result, *stub);
    EXPECT_TRUE(result.IsEmpty());
}

}  // namespace
