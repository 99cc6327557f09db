// Runs our loopback summary report server until the process is ended (port file: peer_main.h),
// serving the master "Plant": page "Daily" of group "Plant" with the fields A and Hours, one
// header row, every aggregate row.
#include "reports/peer/peer_main.h"
#include "reports/summary_report_peer.h"

int main(int argc, char** argv) {
    reporttest::SummaryReportPeer peer;
    peer.SetMaster(
        u"[Group],[Page],[PageTitle],[PageLoadFactor],[Name],[LoadFactor],[ReportHeader1]\n"
        u"Plant,Daily,Daily summary,T,A,T,Energy\n"
        u"Plant,Daily,Daily summary,T,Hours,T,*\n",
        1);
    return reporttest::ServeUntilEnded(peer.Port(), argc, argv, "summary-report-peer PORT-FILE");
}
