// The day report stub against our loopback daily report server: the connection (client kind 8,
// "Connect" with the service name), every request's bytes on the wire, refusals, the record's
// load and save rules, and the files sent and received (where a received file may land).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "day_report_peer.h"
#include "report_test_support.h"
#include "reports/day_report_data.h"
#include "reports/day_report_stub.h"
#include "support/temp_dir.h"

namespace {

using logintest::Bytes;
using logintest::Concat;
using logintest::TestSettings;
using logintest::U32;
using logintest::Utf16;
using logintest::Utf8;
using reporttest::DayReportPeer;
using reporttest::U64;

struct StubDeleter {
    void operator()(CNDayReportStub* stub) const { stub->Delete(); }
};

struct Link {
    Link() : settings({peer.Port()}) { settings.settings.inherited = 1; }
    bool Start() { return stub->Start(3, u"Daily1", &settings.settings); }
    DayReportPeer peer;
    TestSettings settings;
    std::unique_ptr<CNDayReportStub, StubDeleter> stub{new CNDayReportStub};
};

constexpr uint64_t kT1 = 0x01D9000011112222ull;
constexpr uint64_t kT2 = 0x01D9000033334444ull;

Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DayReportStub, ConnectsAsClientKindEightNamingTheService) {
    Link link;
    ASSERT_TRUE(link.Start()) << Utf8(link.stub->GetLastError());
    EXPECT_EQ(Utf8(link.stub->GetServerName()), "daily report server");
    const auto infos = link.peer.Peer().Peer().ClientInfos();
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos[0][11], CNDayReportStub::kClientKind);
    ASSERT_EQ(link.peer.Count(u"Connect"), 1u);
    EXPECT_EQ(link.peer.Requests(u"Connect")[0].arguments, Utf16(u"Daily1"));
}

TEST(DayReportStub, RequestsCarryTheirArgumentsWithoutLengthPrefixes) {
    Link link;
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.stub->CreateReport(u"Daily", kT1, kT2, 1, 0));
    ASSERT_TRUE(link.stub->CreateSubReport(u"Daily", kT1, kT2, u"Sub"));
    ASSERT_TRUE(link.stub->PrintReport(u"Daily", kT1, kT2, 2, 0, 1));
    ASSERT_TRUE(link.stub->MaintenanceReport(u"Daily", 9));
    CNValue fields;
    ASSERT_TRUE(link.stub->GetReportInfo(fields));
    EXPECT_EQ(fields.GetElementCount(), 3u);
    EXPECT_EQ(Utf8(fields.GetText(1)), "Flow");
    const struct {
        std::u16string name;
        Bytes arguments;
    } cases[] = {
        {u"CreateReport", Concat({Utf16(u"Daily"), U64(kT1), U64(kT2), U32(1), U32(0)})},
        {u"CreateSubReport", Concat({Utf16(u"Daily"), U64(kT1), U64(kT2), Utf16(u"Sub")})},
        {u"PrintReport", Concat({Utf16(u"Daily"), U64(kT1), U64(kT2), U32(2), U32(0), U32(1)})},
        {u"MaintenanceReport", Concat({Utf16(u"Daily"), U32(9)})},
        {u"GetReportInfo", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(platform::String(c.name)));
        ASSERT_EQ(link.peer.Count(c.name), 1u);
        EXPECT_EQ(link.peer.Requests(c.name)[0].arguments, c.arguments);
        EXPECT_EQ(link.peer.Requests(c.name)[0].code, 0);
    }
}

TEST(DayReportStub, ARefusalNamesTheServersReasonAndASuccessKeepsTheLastError) {
    Link link;
    ASSERT_TRUE(link.Start());
    EXPECT_FALSE(link.stub->CreateReport(u"bad", kT1, kT1, 1, 0));
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Error from server. : Unknown report: bad");
    EXPECT_TRUE(link.stub->MaintenanceReport(u"Daily", 0));
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Error from server. : Unknown report: bad");
}

TEST(DayReportStub, EveryRequestOfAStubNeverStartedFailsAtOnceAndSendsNothing) {
    Link link;
    DAYREPORTDATA data;
    CNValue fields;
    const std::function<bool()> requests[] = {
        [&] { return link.stub->SendFile(u"x", u"", u"", 0); },
        [&] { return link.stub->CreateReport(u"r", 0, 0, 0, 0); },
        [&] { return link.stub->CreateSubReport(u"r", 0, 0, u""); },
        [&] { return link.stub->PrintReport(u"r", 0, 0, 0, 0, 0); },
        [&] { return link.stub->MaintenanceReport(u"r", 0); },
        [&] { return link.stub->LoadReport(u"day", kT1, 0, 1, data); },
        [&] { return link.stub->GetReportInfo(fields); },
        [&] { return link.stub->SaveReport(data); },
        [&] { return !link.stub->ReceiveFile(u"a", u"", 0, u"x", 0, 1).IsEmpty(); },
    };
    for (const auto& request : requests) {
        EXPECT_FALSE(request());
        EXPECT_EQ(Utf8(link.stub->GetLastError()), "Not connected.");
    }
    EXPECT_TRUE(link.peer.Peer().Requests().empty());
    EXPECT_TRUE(link.peer.Peer().Peer().ClientInfos().empty());
}

TEST(DayReportStub, LoadFillsTheRecordInWireOrderAndARefusalLeavesItUntouched) {
    Link link;
    ASSERT_TRUE(link.Start());
    DAYREPORTDATA data;
    const uint64_t noon = reporttest::Noon(2024, 2, 10).GetTime(0);
    ASSERT_TRUE(link.stub->LoadReport(u"day", noon, 0, 1, data)) << Utf8(link.stub->GetLastError());
    EXPECT_EQ(link.peer.Requests(u"LoadReport")[0].arguments, Concat({Utf16(u"day"), U64(noon), U32(0), U32(1)}));
    EXPECT_EQ(data.ServerWord1, 11u);
    EXPECT_EQ(data.ServerWord2, 22u);
    EXPECT_EQ(data.ServerQuad1[0], 0x08);
    EXPECT_EQ(data.ServerQuad2[7], 0x11);
    EXPECT_EQ(data.DayStartHour, 7);
    EXPECT_EQ(data.DayEndHour, 18);
    EXPECT_EQ(data.Writable, 1u);
    EXPECT_EQ(Utf8(data.Title), "Plant day report");
    EXPECT_EQ(Utf8(data.Type), "day");
    EXPECT_EQ(Utf8(data.Date), "2024/02/10");
    EXPECT_EQ(reports::RowsPerField(data.Values), 24u);
    EXPECT_EQ(reports::RowsPerField(data.HeaderTexts), 2u);
    EXPECT_EQ(reports::RowsPerField(data.SummaryValues), 6u);
    EXPECT_EQ(Utf8(reports::FieldRowText(data.Values, 1, 3)), "8.250000");
    EXPECT_EQ(data.Loaded, 1u);
    EXPECT_EQ(data.Modified, 0u);

    // Before 2000 the server has nothing: the record stays as it was, edits included.
    data.Modified = 1;
    EXPECT_FALSE(link.stub->LoadReport(u"day", reporttest::Noon(1999, 5, 1).GetTime(0), 0, 1, data));
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Error from server. : No report for that date.");
    EXPECT_EQ(data.Modified, 1u);
    EXPECT_EQ(data.Loaded, 1u);
    EXPECT_EQ(Utf8(data.Date), "2024/02/10");
}

TEST(DayReportStub, AReplyCutShortLoadsNothingAndDropsTheConnection) {
    Link link;
    ASSERT_TRUE(link.Start());
    link.peer.Peer().On(u"LoadReport", [](const logintest::Request& r) {
        Bytes body = DayReportPeer::ReportBody(reporttest::MakeReport(u"day", {2024, 2, 0, 10}), u"2024/02/10");
        body.resize(body.size() / 2);
        return DayReportPeer::Ok(r, body);
    });
    DAYREPORTDATA data;
    EXPECT_FALSE(link.stub->LoadReport(u"day", kT1, 0, 1, data));
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Receive invalid packet.");
    EXPECT_EQ(data.Loaded, 0u);
    EXPECT_TRUE(data.Title.IsEmpty());
    EXPECT_EQ(data.Values.GetElementCount(), 0u);
}

TEST(DayReportStub, SaveSendsOnlyTheValuesAndClearsModifiedOnlyOnSuccess) {
    Link link;
    ASSERT_TRUE(link.Start());
    DAYREPORTDATA data;
    data.Values = reporttest::Table({{u"1", u"2"}, {u"3", u"4"}});
    data.Title = u"not sent";
    data.Modified = 1;
    ASSERT_TRUE(link.stub->SaveReport(data));
    EXPECT_EQ(link.peer.Requests(u"SaveReport")[0].arguments, logintest::ValueBytes(data.Values));
    EXPECT_EQ(data.Modified, 0u);

    link.peer.Peer().On(u"SaveReport", [](const logintest::Request& r) { return DayReportPeer::No(r, u"Locked."); });
    data.Modified = 1;
    EXPECT_FALSE(link.stub->SaveReport(data));
    EXPECT_EQ(data.Modified, 1u);
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Error from server. : Locked.");
}

TEST(DayReportStub, FilesGoUpAndComeBackByteForByte) {
    Link link;
    ASSERT_TRUE(link.Start());
    testsupport::TempDir dir("dayreport");
    for (const Bytes& content : {Bytes{'r', 'e', 0, 'p', 0xFF}, Bytes{}}) {
        SCOPED_TRACE(content.size());
        const auto local = std::filesystem::path(dir.path()) / "up.bin";
        {
            std::ofstream out(local, std::ios::binary);
            out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        }
        ASSERT_TRUE(link.stub->SendFile(platform::String::FromUtf8(local.string()), u"up.bin", u"t2", kT1));
        EXPECT_EQ(link.peer.Uploaded(u"up.bin"), content);
        const Bytes sent = link.peer.Requests(u"SendFile").back().arguments;
        EXPECT_EQ(sent, Concat({Utf16(u"up.bin"), Utf16(u"t2"), U64(kT1), U32(static_cast<uint32_t>(content.size())),
                                content}));
        const auto back = std::filesystem::path(dir.path()) / "back.bin";
        const platform::String written =
            link.stub->ReceiveFile(u"up.bin", u"", kT2, platform::String::FromUtf8(back.string()), 0, 1);
        EXPECT_EQ(Utf8(written), back.string()) << Utf8(link.stub->GetLastError());
        EXPECT_EQ(ReadAll(back), content);
    }
    EXPECT_EQ(link.peer.Requests(u"ReceiveFile")[0].arguments,
              Concat({Utf16(u"up.bin"), Utf16(u""), U64(kT2), U32(0), U32(1)}));

    const auto missing = std::filesystem::path(dir.path()) / "missing.bin";
    EXPECT_FALSE(link.stub->SendFile(platform::String::FromUtf8(missing.string()), u"m", u"", 0));
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Can't open the file. " + missing.string());
}

TEST(DayReportStub, AReceivedFileLandsWhereItsLocalPathSays) {
    Link link;
    ASSERT_TRUE(link.Start());
    testsupport::TempDir dir("dayreport");
    const std::string folder = dir.path();
    link.peer.PutFile(u"k", u"daily.csv", {'1', ',', '2'});
    const struct {
        std::string local;     // as the script gives it
        std::string expected;  // the path written; empty when refused
    } cases[] = {
        {folder + "\\*", folder + "\\daily.csv"},      // the folder, under the server's name
        {folder + "/mine.csv", folder + "/mine.csv"},  // exactly this path, whatever the server says
        {folder + "/star*", folder + "/star*"},        // an asterisk without backslash is part of the name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        const platform::String written =
            link.stub->ReceiveFile(u"k", u"", 0, platform::String::FromUtf8(c.local), 0, 1);
        EXPECT_EQ(Utf8(written), c.expected) << Utf8(link.stub->GetLastError());
    }
    EXPECT_EQ(ReadAll(std::filesystem::path(dir.path()) / "daily.csv"), (Bytes{'1', ',', '2'}));
    EXPECT_EQ(ReadAll(std::filesystem::path(dir.path()) / "mine.csv"), (Bytes{'1', ',', '2'}));

    // Only the last component of the server's name is appended: nothing leaves the folder.
    const struct {
        const char16_t* name;
        const char* last;
    } named[] = {{u"..\\up.csv", "up.csv"}, {u"sub/down.csv", "down.csv"}, {u"/tmp/root.csv", "root.csv"}};
    for (const auto& c : named) {
        SCOPED_TRACE(c.last);
        link.peer.PutFile(u"e", c.name, {'x'});
        const platform::String written =
            link.stub->ReceiveFile(u"e", u"", 0, platform::String::FromUtf8(folder + "\\*"), 0, 1);
        EXPECT_EQ(Utf8(written), folder + "\\" + c.last) << Utf8(link.stub->GetLastError());
    }
    for (const char* name : {"up.csv", "down.csv", "root.csv"})
        EXPECT_EQ(ReadAll(std::filesystem::path(dir.path()) / name), (Bytes{'x'})) << name;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "up.csv"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()) / "sub"));
    // A name that is no file once cut is refused and nothing is written.
    for (const char16_t* name : {u"..", u"a\\..", u"x/", u""}) {
        SCOPED_TRACE(Utf8(platform::String(name)));
        link.peer.PutFile(u"e", name, {'x'});
        EXPECT_TRUE(link.stub->ReceiveFile(u"e", u"", 0, platform::String::FromUtf8(folder + "\\*"), 0, 1).IsEmpty());
        EXPECT_EQ(Utf8(link.stub->GetLastError()), "Invalid file name from server. : " + Utf8(platform::String(name)));
    }

    // A link planted at the target is replaced; the file behind it stays as it was.
    const auto victim = std::filesystem::path(dir.path()) / "victim.txt";
    std::ofstream(victim) << "kept";
    std::filesystem::remove(std::filesystem::path(dir.path()) / "daily.csv");
    std::filesystem::create_symlink(victim, std::filesystem::path(dir.path()) / "daily.csv");
    EXPECT_FALSE(link.stub->ReceiveFile(u"k", u"", 0, platform::String::FromUtf8(folder + "\\*"), 0, 1).IsEmpty());
    EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::path(dir.path()) / "daily.csv"));
    EXPECT_EQ(ReadAll(victim), (Bytes{'k', 'e', 'p', 't'}));

    EXPECT_TRUE(link.stub->ReceiveFile(u"none", u"", 0, platform::String::FromUtf8(folder + "\\*"), 0, 1).IsEmpty());
    EXPECT_EQ(Utf8(link.stub->GetLastError()), "Error from server. : No such file.");
}

}  // namespace
