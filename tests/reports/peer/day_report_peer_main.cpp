// Runs our loopback daily report server until the process is ended (port file: peer_main.h).
#include "reports/day_report_peer.h"
#include "reports/peer/peer_main.h"

int main(int argc, char** argv) {
    reporttest::DayReportPeer peer;
    return reporttest::ServeUntilEnded(peer.Port(), argc, argv, "day-report-peer PORT-FILE");
}
