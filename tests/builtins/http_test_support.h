// Test helpers of the HTTP built-ins: a tiny HTTP server on a loopback port, run by a thread of
// the test, that records every raw request and answers each with one configured response (or,
// in silent mode, never accepts, so a client can only time out); and a settings folder of the
// test's own for the time-out settings. Not a real server: one connection at a time, then close.
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/http_client.h"
#include "platform/registry_store.h"

namespace builtins::test {

// One request as it arrived: the head (request line and headers, without the blank line) and
// the body read by its Content-Length.
struct RawRequest {
    std::string head;
    std::string body;

    std::string RequestLine() const { return head.substr(0, head.find("\r\n")); }
    // Header lines after the request line, in arrival order.
    std::vector<std::string> HeaderLines() const {
        std::vector<std::string> lines;
        size_t at = head.find("\r\n");
        while (at != std::string::npos) {
            const size_t next = head.find("\r\n", at + 2);
            lines.push_back(head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
            at = next;
        }
        return lines;
    }
    // The values of every header of the name (ASCII case ignored).
    std::vector<std::string> Values(const std::string& name) const {
        std::vector<std::string> values;
        for (const std::string& line : HeaderLines()) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos || colon != name.size()) continue;
            if (strncasecmp(line.c_str(), name.c_str(), name.size()) != 0) continue;
            size_t start = colon + 1;
            while (start < line.size() && line[start] == ' ') ++start;
            values.push_back(line.substr(start));
        }
        return values;
    }
    // The position of the header's line among the header lines; -1 when absent.
    int IndexOf(const std::string& name) const {
        const std::vector<std::string> lines = HeaderLines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].size() > name.size() && lines[i][name.size()] == ':' &&
                strncasecmp(lines[i].c_str(), name.c_str(), name.size()) == 0)
                return static_cast<int>(i);
        return -1;
    }
};

struct CannedResponse {
    int status = 200;
    std::string reason = "OK";
    std::string contentType = "text/plain; charset=utf-8";
    std::string body = "hello";
    std::string extraHeaders;           // whole lines with their CRLF
    bool challengeWithoutAuth = false;  // 401 with a Basic challenge for requests without credentials
};

class LoopbackHttpServer {
public:
    enum class Mode { Answer, Silent };

    explicit LoopbackHttpServer(Mode mode = Mode::Answer) : m_mode(mode) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_listen, 8) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on loopback";
            return;
        }
        m_port = ntohs(address.sin_port);
        if (m_mode == Mode::Answer) m_thread = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listen >= 0) close(m_listen);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void SetResponse(const CannedResponse& response) {
        std::lock_guard lock(m_mutex);
        m_response = response;
    }
    std::u16string Url(const std::string& path = "/", const std::string& host = "127.0.0.1") const {
        const std::string url = "http://" + host + ":" + std::to_string(m_port) + path;
        return std::u16string(url.begin(), url.end());
    }
    std::vector<RawRequest> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void Run() {
        while (!m_stop) {
            pollfd ready{m_listen, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            const int connection = accept(m_listen, nullptr, nullptr);
            if (connection < 0) continue;
            Serve(connection);
            close(connection);
        }
    }

    // False when the peer closed or stalled before the bytes arrived.
    bool ReadMore(int connection, std::string& data) {
        pollfd ready{connection, POLLIN, 0};
        if (poll(&ready, 1, 5000) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(connection, buffer, sizeof(buffer));
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
        return true;
    }

    void Serve(int connection) {
        std::string data;
        size_t headEnd;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(connection, data)) return;
        RawRequest request;
        request.head = data.substr(0, headEnd);
        const std::vector<std::string> lengths = request.Values("Content-Length");
        const size_t length = lengths.empty() ? 0 : std::stoul(lengths.front());
        while (data.size() < headEnd + 4 + length)
            if (!ReadMore(connection, data)) break;
        request.body = data.substr(headEnd + 4, length);
        CannedResponse response;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            response = m_response;
        }
        std::string status = std::to_string(response.status) + " " + response.reason;
        std::string extra = response.extraHeaders;
        if (response.challengeWithoutAuth && request.Values("Authorization").empty()) {
            status = "401 Unauthorized";
            extra += "WWW-Authenticate: Basic realm=\"test\"\r\n";
        }
        const std::string answer = "HTTP/1.1 " + status + "\r\nContent-Type: " + response.contentType +
                                   "\r\nContent-Length: " + std::to_string(response.body.size()) +
                                   "\r\nConnection: close\r\n" + extra + "\r\n" + response.body;
        size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }

    Mode m_mode;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    CannedResponse m_response;
    std::vector<RawRequest> m_requests;
};

// Points XDG_CONFIG_HOME (and so the settings store) at a folder of the test's own, and writes
// the HTTP time-out settings there.
class HttpSettingsFolder {
public:
    HttpSettingsFolder() {
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        if (saved) m_saved = saved;
        std::string pattern = (std::filesystem::temp_directory_path() / "http_settings_XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
        m_dir = pattern;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    ~HttpSettingsFolder() {
        if (m_saved)
            setenv("XDG_CONFIG_HOME", m_saved->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    HttpSettingsFolder(const HttpSettingsFolder&) = delete;
    HttpSettingsFolder& operator=(const HttpSettingsFolder&) = delete;

    void SetTimeouts(uint32_t connectSeconds, uint32_t transferSeconds) {
        platform::RegistryStore& store = platform::GetRegistryStore();
        const auto root = platform::RegistryRoot::CurrentUser;
        ASSERT_EQ(store.CreateKey(root, platform::kProgramRegistryKey), platform::RegistryStatus::Ok);
        ASSERT_EQ(store.SetValue(root, platform::kProgramRegistryKey, platform::kHttpConnectTimeoutSetting,
                                 platform::MakeRegistryDword(connectSeconds)),
                  platform::RegistryStatus::Ok);
        ASSERT_EQ(store.SetValue(root, platform::kProgramRegistryKey, platform::kHttpTransferTimeoutSetting,
                                 platform::MakeRegistryDword(transferSeconds)),
                  platform::RegistryStatus::Ok);
    }

private:
    std::optional<std::string> m_saved;
    std::string m_dir;
};

}  // namespace builtins::test
