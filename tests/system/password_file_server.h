// A tiny HTTP server on a loopback port for the download credential tests: it serves its files
// only to a request that carries the one user and password it knows (Basic authentication) and
// answers 401 with a realm to every other one, one request a connection.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace systemtest {

class PasswordFileServer {
public:
    // Listens at once on 127.0.0.1 and a free port.
    PasswordFileServer(std::map<std::string, std::string> files, const std::string& user, const std::string& password,
                       std::string realm);
    ~PasswordFileServer();
    PasswordFileServer(const PasswordFileServer&) = delete;
    PasswordFileServer& operator=(const PasswordFileServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // How many requests got the file (right credentials) and how many were refused with 401.
    int Served() const { return m_served; }
    int Refused() const { return m_refused; }

private:
    void Serve();
    void Answer(int connection);

    std::map<std::string, std::string> m_files;
    std::string m_authorization;  // the whole expected header value
    std::string m_realm;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_served{0};
    std::atomic<int> m_refused{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace systemtest
