// A tiny HTTP server on a loopback port for the download credential tests: it serves its files
// only to a request that carries the one user and password it knows (Basic authentication) and
// answers 401 with a realm to every other one.
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "system/loopback_http_server.h"

namespace systemtest {

class PasswordFileServer {
public:
    // Listens at once on 127.0.0.1 and a free port.
    PasswordFileServer(std::map<std::string, std::string> files, const std::string& user, const std::string& password,
                       std::string realm);

    int Port() const { return m_server.Port(); }
    std::string Url(const std::string& path) const { return m_server.Url(path); }
    // How many requests got the file (right credentials) and how many were refused with 401.
    int Served() const { return m_served; }
    int Refused() const { return m_refused; }

private:
    std::string Reply(const std::string& head);

    const std::map<std::string, std::string> m_files;
    const std::string m_authorization;  // the whole expected header value
    const std::string m_realm;
    std::atomic<int> m_served{0};
    std::atomic<int> m_refused{0};
    LoopbackHttpServer m_server;  // last: its threads read the fields above
};

}  // namespace systemtest
