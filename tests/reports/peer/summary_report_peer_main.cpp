// Runs our loopback summary report server until the process is ended (port file: peer_main.h),
// serving the master "Plant": page "Daily" of group "Plant" with the fields A and Hours, one
// header row, every aggregate row. An event-mode print of "<folder>\*" is answered with four
// pushed files: one to "outside/victim.txt" beside the folder, one to "<folder>\..\outside\*",
// one named "link.pdf" and one named "srv\report.pdf" for the folder itself. The arguments of
// every request are appended to "<port file>.<request name>".
#include "reports/peer/peer_main.h"
#include "reports/summary_report_peer.h"

int main(int argc, char** argv) {
    reporttest::SummaryReportPeer peer;
    if (argc == 2) peer.RecordRequestsTo(std::string(argv[1]) + ".");
    peer.SetMaster(
        u"[Group],[Page],[PageTitle],[PageLoadFactor],[Name],[LoadFactor],[ReportHeader1]\n"
        u"Plant,Daily,Daily summary,T,A,T,Energy\n"
        u"Plant,Daily,Daily summary,T,Hours,T,*\n",
        1);
    peer.SetEventPrintPushes([](const std::u16string& local) {
        std::u16string folder = local.substr(0, local.find_last_not_of(u"\\*") + 1);
        const std::u16string parent = folder.substr(0, folder.rfind(u'/'));
        const reporttest::Bytes pdf = {'p', 'd', 'f'};
        return std::vector<reporttest::SummaryReportPeer::PUSHEDFILE>{
            {parent + u"/outside/victim.txt", u"x.pdf", pdf},
            {folder + u"\\..\\outside\\*", u"new.pdf", pdf},
            {local, u"link.pdf", pdf},
            {local, u"srv\\report.pdf", pdf},
        };
    });
    return reporttest::ServeUntilEnded(peer.Port(), argc, argv, "summary-report-peer PORT-FILE");
}
