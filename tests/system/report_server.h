// One of our loopback report server programs (tests/reports/peer) for the length of a test: it
// is started with a port file, the port is read once it is written, and the program is ended
// and waited for at the end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace systemtest {

class ReportServer {
public:
    ReportServer(const std::string& program, const std::filesystem::path& portFile);
    ~ReportServer();
    ReportServer(const ReportServer&) = delete;
    ReportServer& operator=(const ReportServer&) = delete;
    // 0 when the program did not start or wrote no port.
    int Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace systemtest
