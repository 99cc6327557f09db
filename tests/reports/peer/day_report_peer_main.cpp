// Runs our loopback daily report server until the process is ended (port file: peer_main.h); a
// saved report comes back on the next load of its type.
#include "reports/day_report_peer.h"
#include "reports/peer/peer_main.h"

int main(int argc, char** argv) {
    reporttest::DayReportPeer peer;
    peer.KeepSavedValues();
    return reporttest::ServeUntilEnded(peer.Port(), argc, argv, "day-report-peer PORT-FILE");
}
