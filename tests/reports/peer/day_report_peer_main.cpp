// Runs our loopback daily report server until the process is ended: the port it listens on goes
// to the file named by the first argument (written whole under a temporary name, then renamed),
// so that a test can wait for the file and read it.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "reports/day_report_peer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: day-report-peer PORT-FILE\n");
        return 2;
    }
    reporttest::DayReportPeer peer;
    const std::string target = argv[1];
    const std::string temporary = target + ".part";
    {
        std::ofstream out(temporary);
        out << peer.Port() << "\n";
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return 1;
    for (;;) pause();
}
