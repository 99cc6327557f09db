// The summary report stub against our loopback summary report server: client kind and event
// connection, each request's bytes, the record's load and save rules, files placed from the
// server's names, the master down as text and up as its file (no temporary file left), the
// keep-alive worker and the pushed notifications.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/file_system.h"
#include "report_test_support.h"
#include "reports/summary_report_model.h"
#include "reports/summary_report_stub.h"
#include "summary_report_peer.h"
#include "support/temp_dir.h"

namespace {

using logintest::Bytes;
using logintest::Concat;
using logintest::TestSettings;
using logintest::U32;
using logintest::Utf16;
using reporttest::SummaryReportPeer;
using reporttest::U64;
using summaryreport::CGroups;
using summaryreport::CNSummaryReportStub;
using summaryreport::CReportData;

struct StubDeleter {
    void operator()(CNSummaryReportStub* stub) const { stub->Delete(); }
};

struct Link {
    Link() : settings({peer.Port()}) { settings.settings.inherited = 1; }
    bool Start() { return stub->Start(3, u"Summary1", &settings.settings); }
    SummaryReportPeer peer;
    TestSettings settings;
    std::unique_ptr<CNSummaryReportStub, StubDeleter> stub{new CNSummaryReportStub};
};

constexpr uint64_t kStart = 0x01D9000011112222ull;
constexpr uint64_t kEnd = kStart + 4 * reporttest::kHour;

size_t CountTemporaryFiles() {
    const std::string prefix = "qmtmp" + std::to_string(getpid()) + "_";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(platform::GetUserTempFolder()))
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

platform::String Native(const std::string& path) { return platform::String(path.c_str()); }

TEST(SummaryReportStub, NotStartedSendsNothingThenConnectsAsKindFifteenWithEvents) {
    Link link;
    CReportData report;
    CGroups master;
    uint32_t headers = 0;
    EXPECT_FALSE(link.stub->LoadReport(report));
    EXPECT_FALSE(link.stub->LoadReportMaster(u"M", headers, master));
    EXPECT_EQ(link.stub->GetLastErrorText().ToUtf8(), "Not connected.");
    EXPECT_TRUE(link.peer.Peer().Requests().empty());

    ASSERT_TRUE(link.Start()) << link.stub->GetLastErrorText().ToUtf8();
    EXPECT_EQ(link.stub->GetServerName().ToUtf8(), "summary report server");
    const auto infos = link.peer.Peer().Peer().ClientInfos();
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos[0][11], CNSummaryReportStub::kClientKind);
    EXPECT_TRUE(link.peer.Peer().Peer().WaitEventConnections(1));
    EXPECT_EQ(link.peer.Requests(u"Connect")[0].arguments, Utf16(u"Summary1"));
}

TEST(SummaryReportStub, LoadAndSaveReport) {
    Link link;
    ASSERT_TRUE(link.Start());
    CReportData report;
    report.SummaryName = u"Plant";
    report.FieldNames = {u"A", u"PF"};
    report.StartTime = kStart;
    report.EndTime = kEnd;
    ASSERT_TRUE(link.stub->LoadReport(report)) << link.stub->GetLastErrorText().ToUtf8();
    EXPECT_EQ(link.peer.Requests(u"LoadReport")[0].arguments,
              Concat({Utf16(u"Plant"), Bytes{2, 0}, Utf16(u"A"), Utf16(u"PF"), U64(kStart), U64(kEnd)}));
    EXPECT_EQ(report.Loaded, 1u);
    EXPECT_EQ(report.TitlePrefix, u"Plant ");
    EXPECT_EQ(report.DateFormat, u"%H:%M");
    EXPECT_EQ(report.ReplyValue, 77u);
    EXPECT_EQ(report.GetSlotCount(), 4u);
    EXPECT_EQ(report.FieldKinds.GetNumber(1), 2.0);
    ASSERT_EQ(report.ModifiedFlags.GetElementCount(), 4u);
    EXPECT_TRUE(report.ModifiedFlags.IsNoneAt(3));

    report.Dirty = 1;
    report.ModifiedFlags.SetBoolAt(1, 2);
    ASSERT_TRUE(link.stub->SaveReport(report));
    const Bytes saved = link.peer.Requests(u"SaveReport")[0].arguments;
    const Bytes head = Concat({Utf16(u"Plant"), Bytes{2, 0}, Utf16(u"A"), Utf16(u"PF"), U64(kStart), U64(kEnd)});
    EXPECT_TRUE(std::equal(head.begin(), head.end(), saved.begin()));
    EXPECT_EQ(report.Dirty, 0u);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_TRUE(report.ModifiedFlags.IsBoolAt(i) && !report.ModifiedFlags.GetBool(i));

    // A refused load keeps the record and the connection.
    link.peer.Refuse(u"LoadReport", u"No summary.");
    report.TitlePrefix = u"kept";
    EXPECT_FALSE(link.stub->LoadReport(report));
    EXPECT_EQ(link.stub->GetLastErrorText().ToUtf8(), "Error from server. : No summary.");
    EXPECT_EQ(report.TitlePrefix, u"kept");
    EXPECT_TRUE(link.stub->CreateReport(u"Plant", kStart, kEnd));
}

TEST(SummaryReportStub, FieldCountIsSixteenBitsAndNamesFollowIt) {
    Link link;
    ASSERT_TRUE(link.Start());
    CReportData report;
    report.FieldNames.assign(70000, platform::String(u"f"));
    link.stub->LoadReport(report);
    const Bytes args = link.peer.Requests(u"LoadReport").at(0).arguments;
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(args[2] | (args[3] << 8), 70000 % 65536);
    EXPECT_EQ(args.size(), 2u + 2u + 4464u * 4u + 16u);  // empty name, count, names, two times
}

TEST(SummaryReportStub, PrintPlacesTheReturnedFile) {
    testsupport::TempDir dir("summary_print");
    const std::string folder = dir.path();
    Link link;
    ASSERT_TRUE(link.Start());
    link.peer.SetPrintFile(u"..\\Report1.xls", Bytes{'x', 'l', 's'});
    struct Case {
        std::string local;
        int32_t waitMode;
        uint32_t sentMode;
        std::string written;  // empty: no file comes back
    };
    const std::vector<Case> cases = {
        {folder + "\\*", 0, 1, folder + "\\Report1.xls"},
        {folder + "\\.*", 0, 1, folder + "\\.xls"},
        {folder + "\\r.xls", 1, 1, folder + "\\r.xls"},
        {folder + "\\r.*", 0, 1, folder + "\\r.*"},
        {folder + "\\*", 2, 2, ""},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        CReportData report;
        report.SummaryName = u"S";
        report.LocalFile = Native(c.local);
        report.WaitMode = c.waitMode;
        report.DoneName = u"printreport_done";
        ASSERT_TRUE(link.stub->PrintReport(report)) << c.local << " " << link.stub->GetLastErrorText().ToUtf8();
        const Bytes args = link.peer.Requests(u"PrintReport").back().arguments;
        // After six texts and IsPrint: OptionText3, hasLocalFile, two texts, flag, number, mode.
        const size_t modeAt = 2 * 7 + 4 + 2 + 4 + 2 * 2 + 4 + 4;
        ASSERT_GT(args.size(), modeAt + 4);
        EXPECT_EQ(tcptest::ReadU32(args.data() + modeAt - 16), c.local.empty() ? 0u : 1u) << c.local;
        EXPECT_EQ(tcptest::ReadU32(args.data() + modeAt), c.sentMode) << c.local;
        if (c.written.empty()) continue;
        EXPECT_EQ(report.LocalFile.ToUtf8(), c.written);
        std::string posix = c.written;
        std::replace(posix.begin(), posix.end(), '\\', '/');
        EXPECT_EQ(ReadAll(posix), (Bytes{'x', 'l', 's'})) << posix;
    }
    EXPECT_EQ(CNSummaryReportStub::PlaceLocalFile(u"c:\\out\\*", u"..").ToUtf8(), "");
    EXPECT_EQ(CNSummaryReportStub::PlaceLocalFile(u"c:\\out\\*", u"a/b\\c.txt").ToUtf8(), "c:\\out\\c.txt");
    EXPECT_EQ(CNSummaryReportStub::PlaceLocalFile(u"c:\\out\\.*", u"noext").ToUtf8(), "c:\\out\\.");
}

TEST(SummaryReportStub, MasterDownAsTextAndUpAsItsFile) {
    Link link;
    ASSERT_TRUE(link.Start());
    link.peer.SetMaster(u"[Group],[Page],[Name]\r\nG,P,Temp\r\nG,P,Flow\r\n", 3);
    CGroups master;
    uint32_t headers = 0;
    ASSERT_TRUE(link.stub->LoadReportMaster(u"M1", headers, master));
    EXPECT_EQ(link.peer.Requests(u"LoadReportMaster")[0].arguments, Utf16(u"M1"));
    EXPECT_EQ(headers, 3u);
    ASSERT_EQ(master.size(), 1u);
    EXPECT_EQ(master.GetAt(0)->GetAt(0)->size(), 2u);

    const size_t before = CountTemporaryFiles();
    ASSERT_TRUE(link.stub->SaveReportMaster(u"M2", master));
    const Bytes uploaded = link.peer.SavedMaster();
    const std::string text(uploaded.begin(), uploaded.end());
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF[Group],[Page]", 0), 0u);
    EXPECT_NE(text.find("G,P,,,T,T,T,T,F,Flow,T,T,T,T,F,-1\r\n"), std::string::npos) << text;
    EXPECT_EQ(CountTemporaryFiles(), before);
    link.peer.Refuse(u"SaveReportMaster", u"read only");
    EXPECT_FALSE(link.stub->SaveReportMaster(u"M2", master));
    EXPECT_EQ(link.stub->GetLastErrorText().ToUtf8(), "Error from server. : read only");
    EXPECT_EQ(CountTemporaryFiles(), before);

    link.peer.SetMaster(u"", 0);  // a byte count of 0 empties the master
    EXPECT_TRUE(link.stub->LoadReportMaster(u"M1", headers, master));
    EXPECT_TRUE(master.empty());

    // A reply whose master numbers a column past the bound is refused with the reason.
    link.peer.SetMaster(u"[Group],[Page],[Name],[PageTarget999999999]\nG,P,A,T\n", 1);
    EXPECT_FALSE(link.stub->LoadReportMaster(u"M1", headers, master));
    EXPECT_TRUE(master.empty());
    EXPECT_EQ(link.stub->GetLastErrorText().ToUtf8(),
              "Report master: the column number of \"[PageTarget999999999]\" is larger than 1024");
}

TEST(SummaryReportStub, KeepAlivesWhileStartedAndNoneAfterStop) {
    CNSummaryReportStub::SetKeepAliveIntervalForTests(40);
    {
        Link link;
        CNSummaryReportStub::SetKeepAliveIntervalForTests(0);
        ASSERT_TRUE(link.Start());
        link.stub->SetLastError(u"kept");
        EXPECT_TRUE(link.peer.Peer().WaitRequests(u"KeepAlive", 3));
        EXPECT_EQ(link.stub->GetLastErrorText().ToUtf8(), "kept");
        link.stub->Stop();
        const size_t stopped = link.peer.Count(u"KeepAlive");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // several intervals
        EXPECT_EQ(link.peer.Count(u"KeepAlive"), stopped);
    }
    CNSummaryReportStub::SetKeepAliveIntervalForTests(0);
}

TEST(SummaryReportStub, AKeepAliveTheServerHangsOnHoldsUpNeitherARequestNorTheStop) {
    // Far below the 20 s receive time-out, with a wide margin for a loaded machine.
    constexpr auto kPromptly = std::chrono::seconds(8);
    tcptest::Gate gate;
    gate.Close();
    CNSummaryReportStub::SetKeepAliveIntervalForTests(40);
    Link link;
    CNSummaryReportStub::SetKeepAliveIntervalForTests(0);
    tcptest::GateOpener opener(gate);
    link.settings.settings.timeOut = 20;
    link.peer.Peer().On(u"KeepAlive", [&gate](const logintest::Request& r) {
        gate.Pass();
        return logintest::RawAccept(r);
    });
    ASSERT_TRUE(link.Start()) << link.stub->GetLastErrorText().ToUtf8();
    ASSERT_TRUE(link.peer.Peer().WaitRequests(u"KeepAlive", 1));

    auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(link.stub->CreateReport(u"S1", kStart, kEnd)) << link.stub->GetLastErrorText().ToUtf8();
    EXPECT_LT(std::chrono::steady_clock::now() - started, kPromptly);
    EXPECT_EQ(link.peer.Count(u"CreateReport"), 1u);

    const size_t keepAlives = link.peer.Count(u"KeepAlive");
    ASSERT_TRUE(link.peer.Peer().WaitRequests(u"KeepAlive", keepAlives + 1));
    started = std::chrono::steady_clock::now();
    EXPECT_TRUE(link.stub->Stop());
    EXPECT_LT(std::chrono::steady_clock::now() - started, kPromptly);
}

class Sink : public CNSummaryReportStub::ConnectionPoint {
public:
    void OnSummaryNotification(const platform::String& name, const CNValue& value) override {
        std::lock_guard<std::mutex> lock(mutex);
        std::string entry = name.ToUtf8();
        for (uint32_t i = 0; i < value.GetElementCount(); ++i) entry += "|" + value.GetTextOrEmpty(i).ToUtf8();
        got.push_back(entry);
        changed.notify_all();
    }
    bool WaitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, tcptest::kWaitLimit, [&] { return got.size() >= count; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> got;
};

// An event-mode print naming local, so that a file pushed for it may land there.
void AwaitFile(Link& link, const std::string& local) {
    CReportData report;
    report.SummaryName = u"S";
    report.LocalFile = Native(local);
    report.WaitMode = 2;
    ASSERT_TRUE(link.stub->PrintReport(report)) << link.stub->GetLastErrorText().ToUtf8();
}

Bytes WithFile(const std::string& local, const std::u16string& serverName) {
    return SummaryReportPeer::Notification(
        u"OnSummaryNotificationWithFile",
        Concat({Utf16(u"createsubreport_done"), Utf16(u"made"), Utf16(Native(local).view()), Utf16(serverName), U32(3),
                Bytes{'p', 'd', 'f'}}));
}

TEST(SummaryReportStub, PushedNotificationsReachTheSink) {
    testsupport::TempDir dir("summary_push");
    Link link;
    Sink sink;
    link.stub->SetSink(&sink);
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.peer.Peer().Peer().WaitEventConnections(1));
    std::ofstream(dir.path() + "/plain") << "a file, so no folder can be made under it";
    AwaitFile(link, dir.path() + "\\*");
    AwaitFile(link, dir.path() + "/plain/sub\\*");
    CNValue value;
    value.SetArraySize(3);
    value.SetStringAt(u"Plant", 0);
    value.SetNumberAt(5, 1);
    ASSERT_TRUE(link.peer.PushSummary(u"modify_start", value));
    // Dropped: another function name, an error code in the header, a packet short of its fields.
    ASSERT_TRUE(link.peer.Push(SummaryReportPeer::Notification(u"OnOther", Utf16(u"x"))));
    ASSERT_TRUE(link.peer.Push(SummaryReportPeer::Notification(
        u"OnSummaryNotification", Concat({Utf16(u"x"), logintest::ValueBytes(value)}), 3)));
    ASSERT_TRUE(link.peer.Push(SummaryReportPeer::Notification(u"OnSummaryNotification", Utf16(u"short"))));
    // The server's folder part is cut off: the file lands in the folder the print named.
    ASSERT_TRUE(link.peer.Push(WithFile(dir.path() + "\\*", u"srv\\sub.pdf")));
    ASSERT_TRUE(link.peer.Push(WithFile(dir.path() + "/plain/sub\\*", u"sub.pdf")));
    ASSERT_TRUE(sink.WaitFor(3));
    std::lock_guard<std::mutex> lock(sink.mutex);
    ASSERT_EQ(sink.got.size(), 3u);
    EXPECT_EQ(sink.got[0], "modify_start|Plant|5|");
    EXPECT_EQ(sink.got[1], "createsubreport_done|T|made|" + dir.path() + "\\sub.pdf");
    EXPECT_EQ(ReadAll(dir.path() + "/sub.pdf"), (Bytes{'p', 'd', 'f'}));
    EXPECT_EQ(sink.got[2], "createsubreport_done|F");
    EXPECT_EQ(link.stub->GetLastErrorText().ToUtf8().rfind("Can't write file. : ", 0), 0u);
}

TEST(SummaryReportStub, APushedFileLandsOnlyWhereAPrintAskedForIt) {
    testsupport::TempDir dir("summary_push_refused");
    const std::string inside = dir.path() + "/inside";
    const std::string outside = dir.path() + "/outside";
    std::filesystem::create_directories(inside);
    std::filesystem::create_directories(outside);
    std::ofstream(outside + "/victim.txt") << "kept";
    std::filesystem::create_symlink(outside + "/victim.txt", inside + "/link.pdf");
    Link link;
    Sink sink;
    link.stub->SetSink(&sink);
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.peer.Peer().Peer().WaitEventConnections(1));
    AwaitFile(link, inside + "\\*");
    const struct {
        std::string local;
        std::u16string serverName;
    } refused[] = {
        {outside + "/victim.txt", u"x"},          // a path no print named
        {inside + "/../outside\\*", u"new.pdf"},  // a way out of the named folder
        {inside + "\\*", u".."},                  // no file name once cut
    };
    for (const auto& c : refused) ASSERT_TRUE(link.peer.Push(WithFile(c.local, c.serverName)));
    // A link planted in the named folder is replaced, not written through.
    ASSERT_TRUE(link.peer.Push(WithFile(inside + "\\*", u"link.pdf")));
    ASSERT_TRUE(sink.WaitFor(std::size(refused) + 1));
    std::lock_guard<std::mutex> lock(sink.mutex);
    for (size_t i = 0; i < std::size(refused); ++i) EXPECT_EQ(sink.got[i], "createsubreport_done|F") << i;
    EXPECT_EQ(sink.got.back(), "createsubreport_done|T|made|" + inside + "\\link.pdf");
    EXPECT_FALSE(std::filesystem::is_symlink(inside + "/link.pdf"));
    EXPECT_EQ(ReadAll(inside + "/link.pdf"), (Bytes{'p', 'd', 'f'}));
    EXPECT_EQ(ReadAll(outside + "/victim.txt"), (Bytes{'k', 'e', 'p', 't'}));
    EXPECT_FALSE(std::filesystem::exists(outside + "/new.pdf"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}), 1);
}

}  // namespace
