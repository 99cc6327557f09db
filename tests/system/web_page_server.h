// A tiny HTTP server on a loopback port for the web browser's system tests: it answers GET of
// the paths it was given with their pages (HTML) and 404 otherwise, one request a connection,
// each connection on a thread of its own.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace systemtest {

class WebPageServer {
public:
    // Listens at once on 127.0.0.1 and a free port.
    explicit WebPageServer(std::map<std::string, std::string> pages);
    ~WebPageServer();
    WebPageServer(const WebPageServer&) = delete;
    WebPageServer& operator=(const WebPageServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    void Serve();
    void Answer(int connection);

    std::map<std::string, std::string> m_pages;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::thread> m_answering;  // used by the serving thread only
};

}  // namespace systemtest
