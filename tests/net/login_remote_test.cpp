// The login stub's remote functions against the loopback login peer: requests byte for byte,
// replies parsed into the outputs, refusals, damaged replies, files sent and received, and a
// server that closes in the middle of a reply.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "login_test_support.h"
#include "net/login_user_list.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/file_time.h"
#include "platform/ole_date.h"

namespace {

using namespace logintest;

class LoginRemote : public ::testing::Test {
protected:
    void SetUp() override {
        stub = MakeStub();
        ASSERT_TRUE(stub);
        ASSERT_TRUE(stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false)) << Utf8(stub->GetLastError());
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("login_remote_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The arguments of the only request of that name.
    Bytes ArgumentsOf(const std::u16string& name) {
        const std::vector<Request> requests = peer.Requests(name);
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? Bytes() : requests[0].arguments;
    }
    platform::String PathOf(const std::string& name) const {
        return platform::String::FromUtf8((folder / name).string());
    }

    LoginPeer peer;
    TestSettings config{peer.Port()};
    StubPtr stub;
    std::filesystem::path folder;
};

Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes SystemTimeBytes(const platform::SystemTime& t) {
    return Concat({U16(t.year), U16(t.month), U16(t.dayOfWeek), U16(t.day), U16(t.hour), U16(t.minute), U16(t.second),
                   U16(t.milliseconds)});
}

TEST_F(LoginRemote, RequestsCarryTheirArgumentsInWireOrder) {
    const CNValue number(3.5);
    const CNValue text(u"tag");
    CNLoginUserList users;
    users.AddUser(u"anna", u"pw1", 1, 2);
    users.AddUser(u"ben", u"pw2", 3, 4);
    CNPLoginServer::SENDMAIL mail;
    for (size_t i = 0; i < mail.texts1.size(); ++i)
        mail.texts1[i] = platform::String::FromUtf8("t" + std::to_string(i));
    mail.numbers1 = {1, 2, 3, 4};
    for (size_t i = 0; i < mail.texts2.size(); ++i)
        mail.texts2[i] = platform::String::FromUtf8("s" + std::to_string(i));
    mail.numbers2 = {5, 6};
    const platform::SystemTime stamp{2024, 5, 3, 17, 8, 9, 10, 11};

    struct Case {
        const char16_t* name;
        std::function<bool(CNLoginStub&)> call;
        Bytes arguments;
    };
    CNValue out;
    CNValue out2;
    uint32_t number32 = 0;
    int32_t status = 0;
    platform::SystemTime time = stamp;
    const Case cases[] = {
        {u"ReloadServer", [](CNLoginStub& s) { return s.ReloadServer(); }, {}},
        {u"SaveServerFile", [](CNLoginStub& s) { return s.SaveServerFile(u"cfg"); }, ArgText(u"cfg")},
        {u"AddLoginUser", [&](CNLoginStub& s) { return s.AddLoginUser(users); },
         Concat({Item(U16(2)), ArgText(u"anna"), ArgText(u"pw1"), ArgU32(1), ArgU32(2), ArgText(u"ben"),
                 ArgText(u"pw2"), ArgU32(3), ArgU32(4)})},
        {u"DelLoginUser", [&](CNLoginStub& s) { return s.DelLoginUser(users); },
         Concat({Item(U16(2)), ArgText(u"anna"), ArgText(u"ben")})},
        {u"SetLoginPassword", [&](CNLoginStub& s) { return s.SetLoginPassword(users); },
         Concat({Item(U16(2)), ArgText(u"anna"), ArgText(u"pw1"), ArgText(u"ben"), ArgText(u"pw2")})},
        {u"SendMail", [&](CNLoginStub& s) { return s.SendMail(mail); },
         Concat({ArgText(u"t0"), ArgText(u"t1"), ArgText(u"t2"), ArgText(u"t3"), ArgText(u"t4"), ArgText(u"t5"),
                 ArgU32(1), ArgU32(2), ArgU32(3), ArgU32(4), ArgText(u"s0"), ArgText(u"s1"), ArgText(u"s2"),
                 ArgText(u"s3"), ArgText(u"s4"), ArgText(u"s5"), ArgText(u"s6"), ArgU32(5), ArgU32(6)})},
        {u"SortSnapshotStructureTag", [&](CNLoginStub& s) { return s.SortSnapshotStructureTag(number, text); },
         Concat({ArgValue(number), ArgValue(text)})},
        {u"FilterStructureTagName",
         [&](CNLoginStub& s) {
             peer.On(u"FilterStructureTagName", [&](const Request& r) { return Accept(r, {ValueBytes(text)}); });
             return s.FilterStructureTagName(7, u"a", u"b", u"c", u"d", out);
         },
         Concat({ArgU32(7), ArgText(u"a"), ArgText(u"b"), ArgText(u"c"), ArgText(u"d")})},
        {u"GetChildTags",
         [&](CNLoginStub& s) {
             peer.On(u"GetChildTags", [&](const Request& r) {
                 return Accept(r, {ValueBytes(text), ValueBytes(number), U32(1)});
             });
             return s.GetChildTags(10, 20, u"Plant.", u"", number, text, out, out2, number32);
         },
         Concat({ArgU32(10), ArgU32(20), ArgText(u"Plant."), ArgText(u""), ArgValue(number), ArgValue(text)})},
        {u"GetBrowserFile",
         [&](CNLoginStub& s) {
             uint32_t unchanged = 0;
             peer.On(u"GetBrowserFile", [](const Request& r) { return Accept(r, {U32(1)}); });
             return s.GetBrowserFile(u"[_project_]", PathOf("p.xml").view(), 1, time, unchanged, status);
         },
         Concat({ArgText(u"[_project_]"), ArgU32(1), Item(SystemTimeBytes(stamp))})},
        {u"GetLatestBrowser",
         [&](CNLoginStub& s) {
             platform::String name;
             peer.On(u"GetLatestBrowser", [](const Request& r) { return Accept(r, {Bytes{'b', 0}, U32(0), {}}); });
             return s.GetLatestBrowser(PathOf("browser.bin").view(), name);
         },
         ArgText(u"32")},
        {u"Test",
         [&](CNLoginStub& s) {
             peer.On(u"Test", [&](const Request& r) { return Accept(r, {ValueBytes(number)}); });
             return s.Test(text, out);
         },
         ArgValue(text)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        EXPECT_TRUE(c.call(*stub)) << Utf8(stub->GetLastError());
        const std::vector<Request> requests = peer.Requests(c.name);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].code, 0);
        EXPECT_EQ(requests[0].arguments, c.arguments);
    }
}

TEST_F(LoginRemote, AnEmptyUserListSendsOnlyTheCount) {
    ASSERT_TRUE(stub->AddLoginUser(CNLoginUserList()));
    EXPECT_EQ(ArgumentsOf(u"AddLoginUser"), (Bytes{2, 0, 0, 0, 0, 0}));
}

TEST_F(LoginRemote, ServerTimeIsConvertedBetweenUtcAndLocalTime) {
    // A client nine hours east of UTC.
    platform::FixedClock clock(platform::FileTime{0}, 0, platform::TimeZone::FixedOffset(9 * 3600));
    platform::ScopedClockOverride useClock(clock);
    const uint64_t utc = platform::FileTimeFromSystemTime({2024, 1, 0, 2, 0, 30, 0, 0})->ticks;
    Bytes ticks;
    for (int b = 0; b < 8; ++b) ticks.push_back(static_cast<uint8_t>(utc >> (8 * b)));
    peer.On(u"GetServerTime", [&](const Request& r) { return Answer(r, {ticks}); });

    platform::OleDate date;
    ASSERT_TRUE(stub->GetServerTime(date)) << Utf8(stub->GetLastError());
    EXPECT_EQ(date.GetYear(), 2024);
    EXPECT_EQ(date.GetDay(), 2);
    EXPECT_EQ(date.GetHour(), 9);
    EXPECT_EQ(date.GetMinute(), 30);

    ASSERT_TRUE(stub->SetServerTime(platform::OleDate::FromParts(2024, 1, 2, 9, 30, 0)));
    EXPECT_EQ(ArgumentsOf(u"SetServerTime"), Item(ticks));
}

TEST_F(LoginRemote, RepliesFillTheOutputs) {
    // Users: a name already listed keeps its record; a new one comes without password.
    peer.On(u"GetLoginUser", [](const Request& r) {
        return Accept(r, {U16(2), Utf16(u"anna"), U32(7), U32(8), Utf16(u"carl"), U32(3), U32(4)});
    });
    CNLoginUserList users;
    users.AddUser(u"anna", u"secret", 1, 2);
    ASSERT_TRUE(stub->GetLoginUser(users));
    ASSERT_EQ(users.GetCount(), 2u);
    EXPECT_EQ(Utf8(users.GetAt(0).password), "secret");
    EXPECT_EQ(users.GetAt(0).value1, 1u);
    EXPECT_EQ(Utf8(users.GetAt(1).name), "carl");
    EXPECT_TRUE(users.GetAt(1).password.IsEmpty());
    EXPECT_EQ(users.GetAt(1).value2, 4u);

    // The counter's reply comes without a flag, its first number into the second output.
    peer.On(u"GetReferenceCounter", [](const Request& r) { return Answer(r, {U32(10), U32(20)}); });
    uint32_t count = 0;
    uint32_t flag = 0;
    ASSERT_TRUE(stub->GetReferenceCounter(u"pump", count, flag));
    EXPECT_EQ(count, 20u);
    EXPECT_EQ(flag, 10u);

    peer.On(u"GetSnapshotStructureTagValue", [](const Request& r) {
        return Accept(r, {ValueBytes(CNValue(u"first")), ValueBytes(CNValue(2.0))});
    });
    CNValue outA;
    CNValue outB;
    ASSERT_TRUE(stub->GetSnapshotStructureTagValue(1, 2, CNValue(true), outA, outB));
    EXPECT_EQ(ValueBytes(outA), ValueBytes(CNValue(u"first")));
    EXPECT_EQ(ValueBytes(outB), ValueBytes(CNValue(2.0)));

    // Names are appended; counts of 0 leave the lists as they were.
    peer.On(u"ServerBrowseFolder", [](const Request& r) {
        return Accept(r, {U32(2), Utf16(u"bin"), Utf16(u"etc"), U32(1), Utf16(u"a.txt")});
    });
    std::vector<platform::String> folders = {u"old"};
    std::vector<platform::String> files;
    ASSERT_TRUE(stub->ServerBrowseFolder(u"root", u"", u"*", folders, files));
    EXPECT_EQ(folders, (std::vector<platform::String>{u"old", u"bin", u"etc"}));
    EXPECT_EQ(files, (std::vector<platform::String>{u"a.txt"}));
    peer.On(u"ServerBrowseFolder", [](const Request& r) { return Accept(r, {U32(0), U32(0)}); });
    ASSERT_TRUE(stub->ServerBrowseFolder(u"root", u"", u"*", folders, files));
    EXPECT_EQ(folders.size(), 3u);
    EXPECT_EQ(files.size(), 1u);

    // 8-bit texts.
    peer.On(u"GetServerVersion", [](const Request& r) { return Answer(r, {Bytes{'S', 'r', 'v', ' ', '6', 0}}); });
    platform::String version;
    ASSERT_TRUE(stub->GetServerVersion(version));
    EXPECT_EQ(Utf8(version), "Srv 6");

    const platform::SystemTime stamp{2023, 12, 0, 31, 23, 59, 58, 0};
    peer.On(u"GetDirectLoginProjectInfo", [&](const Request& r) {
        return Accept(r, {Utf16(u"plant.xml"), SystemTimeBytes(stamp)});
    });
    platform::String project;
    platform::SystemTime time;
    ASSERT_TRUE(stub->GetDirectLoginProjectInfo(project, time));
    EXPECT_EQ(Utf8(project), "plant.xml");
    EXPECT_EQ(time, stamp);
}

TEST_F(LoginRemote, FailuresKeepTheOutputsAndGiveTheirTexts) {
    struct Case {
        const char* what;
        LoginPeer::Script script;
        const char* error;
    };
    const Case cases[] = {
        {"refusal: the server's text", [](const Request& r) { return Refuse(r, u"No such tag."); }, "No such tag."},
        {"an output item missing", [](const Request& r) { return Accept(r); }, "Receive invalid packet."},
        {"a damaged value", [](const Request& r) { return Accept(r, {Bytes{0xFF}}); }, "Receive invalid packet."},
        {"header error code", [](const Request& r) { return Answer(r, {U32(1)}, 12); }, "Error from server. Code:12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.On(u"GetDriverTagParam", c.script);
        CNValue out(u"untouched");
        EXPECT_FALSE(stub->GetDriverTagParam(CNValue(u"tag"), out));
        EXPECT_EQ(Utf8(stub->GetLastError()), c.error);
        EXPECT_EQ(ValueBytes(out), ValueBytes(CNValue(u"untouched")));
        // No failure of a remote function ends the login.
        EXPECT_TRUE(stub->IsLoggedIn());
    }
    // A u32 output from a shorter item.
    peer.On(u"ReleaseReferenceCounter", [](const Request& r) { return Answer(r, {U16(1)}); });
    uint32_t flag = 77;
    EXPECT_FALSE(stub->ReleaseReferenceCounter(u"pump", flag));
    EXPECT_EQ(flag, 77u);
}

TEST_F(LoginRemote, BrowserFileStatuses) {
    const std::filesystem::path target = folder / "cached.xml";
    { std::ofstream(target, std::ios::binary) << "old"; }
    const platform::SystemTime cached{2020, 1, 0, 1, 0, 0, 0, 0};
    struct Case {
        const char* what;
        LoginPeer::Script script;
        bool result;
        int32_t status;
    };
    const Case cases[] = {
        {"not found", [](const Request& r) { return Refuse(r, u"The file is not found"); }, false, 1},
        {"other refusal", [](const Request& r) { return Refuse(r, u"Access denied."); }, false, 2},
        {"unchanged", [](const Request& r) { return Accept(r, {U32(1)}); }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.On(u"GetBrowserFile", c.script);
        platform::SystemTime time = cached;
        uint32_t unchanged = 0;
        int32_t status = -1;
        EXPECT_EQ(stub->GetBrowserFile(u"a.xml", PathOf("cached.xml").view(), 0, time, unchanged, status), c.result);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(time, cached);
        EXPECT_EQ(FileBytes(target), (Bytes{'o', 'l', 'd'}));
    }

    // A new copy: written whole, its time handed back and set as the file's modification time.
    platform::FixedClock clock(platform::FileTime{0}, 0, platform::TimeZone::FixedOffset(3600));
    platform::ScopedClockOverride useClock(clock);
    const platform::SystemTime fresh{2024, 6, 0, 1, 12, 0, 0, 0};
    peer.On(u"GetBrowserFile", [&](const Request& r) {
        return Accept(r, {U32(0), SystemTimeBytes(fresh), U32(4), Bytes{'n', 'e', 'w', '!'}});
    });
    platform::SystemTime time = cached;
    uint32_t unchanged = 9;
    int32_t status = -1;
    ASSERT_TRUE(stub->GetBrowserFile(u"a.xml", PathOf("cached.xml").view(), 0, time, unchanged, status))
        << Utf8(stub->GetLastError());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(unchanged, 0u);
    EXPECT_EQ(time, fresh);
    EXPECT_EQ(FileBytes(target), (Bytes{'n', 'e', 'w', '!'}));
    platform::FileStatus fileStatus;
    ASSERT_TRUE(platform::GetFileStatus(target.string(), fileStatus));
    // 12:00 local one hour east of UTC is 11:00 UTC.
    EXPECT_EQ(fileStatus.writeTime, *platform::FileTimeFromSystemTime({2024, 6, 0, 1, 11, 0, 0, 0}));

    // A local file that cannot be written.
    EXPECT_FALSE(stub->GetBrowserFile(u"a.xml", PathOf("cached.xml/inside").view(), 0, time, unchanged, status));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(Utf8(stub->GetLastError()), "Can't write file. : " + (folder / "cached.xml/inside").string());
}

TEST_F(LoginRemote, FilesAreSentAndReceivedWhole) {
    const Bytes content = {0, 1, 2, 'x', 0xFF};
    {
        std::ofstream out(folder / "up.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    }
    ASSERT_TRUE(stub->SendFile(u"dir", PathOf("up.bin").view(), u"up.bin")) << Utf8(stub->GetLastError());
    EXPECT_EQ(ArgumentsOf(u"SendFile"), Concat({ArgText(u"dir"), ArgText(u"up.bin"), ArgU32(5), Item(content)}));

    // A missing local file: nothing is sent.
    EXPECT_FALSE(stub->SendFile(u"dir", PathOf("missing.bin").view(), u"x"));
    EXPECT_EQ(Utf8(stub->GetLastError()), "Can't open the file. " + (folder / "missing.bin").string());
    EXPECT_EQ(peer.Count(u"SendFile"), 1u);

    peer.On(u"ReceiveFile", [&](const Request& r) { return Accept(r, {U32(5), content}); });
    ASSERT_TRUE(stub->ReceiveFile(u"dir", u"down.bin", PathOf("down.bin").view()));
    EXPECT_EQ(FileBytes(folder / "down.bin"), content);
    EXPECT_EQ(ArgumentsOf(u"ReceiveFile"), Concat({ArgText(u"dir"), ArgText(u"down.bin")}));

    // A length beyond the bytes that came is a damaged reply, not a short file.
    peer.On(u"ReceiveFile", [&](const Request& r) { return Accept(r, {U32(50), content}); });
    EXPECT_FALSE(stub->ReceiveFile(u"dir", u"down.bin", PathOf("short.bin").view()));
    EXPECT_EQ(Utf8(stub->GetLastError()), "Receive invalid packet.");
    EXPECT_FALSE(std::filesystem::exists(folder / "short.bin"));
}

// The request reached the server, which may have done its work: it never goes twice.
TEST_F(LoginRemote, AServerThatClosesMidReplyFailsTheCallWithoutSendingItAgain) {
    peer.On(u"Test", [](const Request& r) {
        Reply reply = Accept(r, {ValueBytes(CNValue(1.0))});
        reply.bytes.resize(reply.bytes.size() - 4);
        reply.closeAfter = true;
        return reply;
    });
    CNValue out(u"untouched");
    EXPECT_FALSE(stub->Test(CNValue(2.0), out));
    EXPECT_FALSE(stub->GetLastError().IsEmpty());
    EXPECT_EQ(ValueBytes(out), ValueBytes(CNValue(u"untouched")));
    EXPECT_EQ(peer.Count(u"Login"), 1u);
    EXPECT_EQ(peer.Count(u"Test"), 1u);

    // The next call finds the connection closed before it sends, logs in again and goes once.
    peer.On(u"Test", [](const Request& r) { return Accept(r, {ValueBytes(CNValue(1.0))}); });
    EXPECT_TRUE(stub->Test(CNValue(2.0), out)) << Utf8(stub->GetLastError());
    EXPECT_EQ(ValueBytes(out), ValueBytes(CNValue(1.0)));
    EXPECT_EQ(peer.Count(u"Login"), 2u);
    EXPECT_EQ(peer.Count(u"Test"), 2u);
}

// A bad CRC means the server did the work and only its answer was damaged: a counter raised
// twice or a mail sent twice would follow from a new login and a resend.
TEST_F(LoginRemote, AReplyWithABadCrcFailsTheCallWhichGoesOnce) {
    CNPLoginServer::SENDMAIL mail;
    mail.texts1[0] = platform::String(u"pump 3 tripped");
    const struct {
        const char16_t* name;
        std::function<bool(CNLoginStub&)> call;
    } cases[] = {
        {u"AddReferenceCounter",
         [](CNLoginStub& s) {
             uint32_t flag = 0;
             return s.AddReferenceCounter(u"Pump3", 1, flag);
         }},
        {u"SendMail", [&](CNLoginStub& s) { return s.SendMail(mail); }},
    };
    for (const auto& c : cases) {
        const std::u16string name = c.name;
        peer.On(name, [](const Request& r) {
            Reply reply = Accept(r, {U32(1)});
            reply.bytes.back() ^= 0xFF;
            return reply;
        });
        EXPECT_FALSE(c.call(*stub)) << Utf8(platform::String(name));
        EXPECT_FALSE(stub->GetLastError().IsEmpty());
        EXPECT_EQ(peer.Count(name), 1u) << Utf8(platform::String(name));
        EXPECT_EQ(peer.Count(u"Login"), 1u) << Utf8(platform::String(name));
    }
}

// The calls once failed until the next keep-alive pass (up to 5 s) found the connection dead.
TEST_F(LoginRemote, ACallRightAfterTheServerRestartedLogsInAgainAndSucceeds) {
    peer.On(u"Test", [](const Request& r) { return Accept(r, {ValueBytes(CNValue(1.0))}); });
    peer.Peer().CloseAllConnections();
    ASSERT_TRUE(peer.Peer().WaitClosedConnections(1));
    CNValue out;
    EXPECT_TRUE(stub->Test(CNValue(2.0), out)) << Utf8(stub->GetLastError());
    EXPECT_EQ(ValueBytes(out), ValueBytes(CNValue(1.0)));
    EXPECT_EQ(peer.Count(u"Login"), 2u);
    EXPECT_TRUE(stub->IsLoggedIn());
}

}  // namespace
