// Fuzz driver: the report servers' replies over a real loopback connection: the daily report's
// loaded report, field names and received file (to a path and into a folder of the driver's
// own), and the summary report's field master information, loaded report, printed file and
// report master; and the summary notifications the server pushes, with and without a file. The
// first byte picks the request; the rest is the reply's body behind its header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "core/value.h"
#include "fuzz_support.h"
#include "loopback_replies.h"
#include "net/login_test_support.h"
#include "pushed_packet.h"
#include "reports/day_report_data.h"
#include "reports/day_report_stub.h"
#include "reports/summary_report_model.h"
#include "reports/summary_report_stub.h"

namespace {

using summaryreport::CGroups;
using summaryreport::CNSummaryReportStub;
using summaryreport::CReportData;

struct ReportRig {
    ReportRig() : config({peer.Port()}) {
        if (!day.Start(1, u"DailyReport", &config.settings) || !summary.Start(1, u"SummaryReport", &config.settings))
            std::abort();
        summary.SetSink(&sink);
    }
    fuzz::ReplyPeer peer;
    logintest::TestSettings config;
    CNDayReportStub day;
    CNSummaryReportStub summary;
    CNSummaryReportStub::ConnectionPoint sink;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& folder = fuzz::DriverFolder("report_replies");  // before the rig's threads
    static ReportRig* rig = new ReportRig();                                     // lives to the end of the run
    const platform::String local = platform::String::FromUtf8((folder / "report.bin").string());
    const logintest::Bytes body(data + 1, data + size);
    const auto answer = [&](const char16_t* name) { fuzz::AnswerWithBody(rig->peer, name, body); };
    CReportData report;
    report.SummaryName = u"Daily";
    report.FieldNames = {platform::String(u"tank.level"), platform::String(u"tank.flow")};
    switch (data[0] % 9) {
        case 0: {
            answer(u"LoadReport");
            DAYREPORTDATA record;
            (void)rig->day.LoadReport(u"Day", 0, 0, 0, record);
            break;
        }
        case 1: {
            answer(u"GetReportInfo");
            CNValue fields;
            (void)rig->day.GetReportInfo(fields);
            break;
        }
        case 2:
            answer(u"ReceiveFile");
            (void)rig->day.ReceiveFile(u"a", u"b", 0, data[0] & 0x10 ? local : platform::String(local + u"\\*"), 0, 0);
            break;
        case 3: {
            answer(u"GetFieldMasterInfo");
            const CNValue argument(u"x");
            CNValue result;
            (void)rig->summary.GetFieldMasterInfo(u"a", u"b", u"c", argument, result);
            break;
        }
        case 4:
            answer(u"LoadReport");
            (void)rig->summary.LoadReport(report);
            break;
        case 5:
            answer(u"PrintReport");
            report.LocalFile = data[0] & 0x10 ? local : platform::String(local + u"\\.*");
            (void)rig->summary.PrintReport(report);
            break;
        case 6: {
            answer(u"LoadReportMaster");
            uint32_t headerCount = 0;
            CGroups master;
            (void)rig->summary.LoadReportMaster(u"Master", headerCount, master);
            break;
        }
        default: {
            CNPacketHolder holder;
            if (fuzz::FillPushedPacket(holder, {u"OnSummaryNotification", u"OnSummaryNotificationWithFile", u"Other"},
                                       data + 1, size - 1))
                rig->summary.OnReceivePacket(holder);
            break;
        }
    }
    fuzz::EmptyFolder(folder);
    return 0;
}
