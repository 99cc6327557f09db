// Starting and ending a report server program of ours.
#include "system/report_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "system/system_session.h"

extern char** environ;

namespace systemtest {

ReportServer::ReportServer(const std::string& program, const std::filesystem::path& portFile) {
    const std::string file = portFile.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()), nullptr};
    if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) m_pid = -1;
    Session::WaitUntil([&] { return std::filesystem::exists(portFile); }, 30s);
    std::ifstream(portFile) >> m_port;
}

ReportServer::~ReportServer() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

}  // namespace systemtest
