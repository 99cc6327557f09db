// Test helpers of the download and login-file tests: an HTTP server on a loopback port that
// answers each path with its own configured response and records the request lines, a
// temporary folder, and a cache folder of the test's own set as the process's cache folder.
// Not a real server: one connection at a time, closed after one answer.
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/string.h"
#include "util/global.h"

namespace filestest {

struct Route {
    int status = 200;
    std::string body;
    std::string headers;  // whole lines with their CR LF
};

class RoutingHttpServer {
public:
    RoutingHttpServer() {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_listen, 8) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on loopback";
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~RoutingHttpServer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listen >= 0) close(m_listen);
    }
    RoutingHttpServer(const RoutingHttpServer&) = delete;
    RoutingHttpServer& operator=(const RoutingHttpServer&) = delete;

    // Paths without a route answer 404.
    void Set(const std::string& path, Route route) {
        std::lock_guard lock(m_mutex);
        m_routes[path] = std::move(route);
    }
    platform::String Url(const std::string& path) const {
        return platform::String::FromUtf8("http://127.0.0.1:" + std::to_string(m_port) + path);
    }
    std::vector<std::string> RequestLines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    // The whole heads of the requests, in arrival order.
    std::vector<std::string> Heads() const {
        std::lock_guard lock(m_mutex);
        return m_heads;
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
    void Serve(int connection) {
        std::string data;
        while (data.find("\r\n\r\n") == std::string::npos) {
            pollfd ready{connection, POLLIN, 0};
            if (poll(&ready, 1, 5000) <= 0) return;
            char buffer[4096];
            const ssize_t n = read(connection, buffer, sizeof(buffer));
            if (n <= 0) return;
            data.append(buffer, static_cast<size_t>(n));
        }
        const std::string head = data.substr(0, data.find("\r\n\r\n"));
        const std::string line = head.substr(0, head.find("\r\n"));
        const size_t first = line.find(' ');
        const std::string path = line.substr(first + 1, line.rfind(' ') - first - 1);
        Route route{404, "not here", ""};
        {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
            m_heads.push_back(head);
            const auto it = m_routes.find(path);
            if (it != m_routes.end()) route = it->second;
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(route.status) +
                                   " X\r\nContent-Length: " + std::to_string(route.body.size()) +
                                   "\r\nConnection: close\r\n" + route.headers + "\r\n" + route.body;
        size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }

    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_heads;
};

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "files_test_XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder in the program's Windows form ("\tmp\x\"), with a closing backslash.
    platform::String WindowsForm() const {
        platform::String text = platform::String::FromUtf8(m_path.string());
        text.Replace(u'/', u'\\');
        return text + u"\\";
    }

private:
    std::filesystem::path m_path;
};

// A cache folder below a temporary folder, set as the process's cache folder for the scope.
class ScopedCacheFolder {
public:
    ScopedCacheFolder() {
        m_saved = CQGlobal::Instance().m_cacheFolder;
        CQGlobal::Instance().m_cacheFolder = m_root.WindowsForm() + u"cache\\";
    }
    ~ScopedCacheFolder() { CQGlobal::Instance().m_cacheFolder = m_saved; }

    std::filesystem::path Path() const { return m_root.Path() / "cache"; }
    std::filesystem::path Root() const { return m_root.Path(); }
    platform::String WindowsForm() const { return CQGlobal::Instance().m_cacheFolder; }

private:
    TempFolder m_root;
    platform::String m_saved;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The native form of a Windows-form path made by the program ("\tmp\x" is "/tmp/x").
inline std::filesystem::path Native(platform::String path) {
    path.Replace(u'\\', u'/');
    return std::filesystem::path(path.ToUtf8());
}

// Every file below the folder, relative, sorted.
inline std::vector<std::string> ListFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file()) names.push_back(std::filesystem::relative(it->path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace filestest
