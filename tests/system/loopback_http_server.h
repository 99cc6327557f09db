// A tiny HTTP server on a loopback port for the system tests: each connection is read on a thread
// of its own up to the end of its request head, whose handler gives the whole reply, sent with
// "Connection: close". The engine of the web control opens connections ahead that it may never
// send on; a thread each keeps a silent one from holding up the next request.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace systemtest {

class LoopbackHttpServer {
public:
    // The reply to a request head (request line and header lines, without the blank line).
    using Handler = std::function<std::string(const std::string& head)>;

    // Listens at once on 127.0.0.1 and a free port; the handler runs on the answering threads.
    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    void Serve();
    void Answer(int connection);

    Handler m_handler;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::thread> m_answering;  // used by the serving thread only
};

// The path of a request head's "GET /path HTTP/1.1" line.
std::string RequestPath(const std::string& head);
// A whole reply: "HTTP/1.1 <status>", the extra header lines (each ending in "\r\n"), the length
// and "Connection: close", then the body.
std::string HttpReply(const std::string& status, const std::string& extraHeaders, const std::string& body);

}  // namespace systemtest
