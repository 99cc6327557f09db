// The password file server: a poll loop on the listening socket; each connection is read up to
// the end of its request head, its Authorization line compared with the one expected, and
// answered with the file, 404 or 401 and "Connection: close".
#include "system/password_file_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace systemtest {
namespace {

std::string Base64(const std::string& text) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3) {
        uint32_t group = static_cast<uint8_t>(text[i]) << 16;
        if (i + 1 < text.size()) group |= static_cast<uint8_t>(text[i + 1]) << 8;
        if (i + 2 < text.size()) group |= static_cast<uint8_t>(text[i + 2]);
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += i + 1 < text.size() ? kDigits[group >> 6 & 63] : '=';
        out += i + 2 < text.size() ? kDigits[group & 63] : '=';
    }
    return out;
}

// The value of the request head's header line of that name (case ignored); empty when none.
std::string HeaderValue(const std::string& head, const std::string& name) {
    size_t at = head.find("\r\n");
    while (at != std::string::npos && at + 2 < head.size()) {
        const size_t start = at + 2;
        const size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.size() > name.size() && line[name.size()] == ':' &&
            strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
            size_t value = name.size() + 1;
            while (value < line.size() && line[value] == ' ') ++value;
            return line.substr(value);
        }
        at = end;
    }
    return {};
}

}  // namespace

PasswordFileServer::PasswordFileServer(std::map<std::string, std::string> files, const std::string& user,
                                       const std::string& password, std::string realm)
    : m_files(std::move(files)), m_authorization("Basic " + Base64(user + ":" + password)), m_realm(std::move(realm)) {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

PasswordFileServer::~PasswordFileServer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) close(m_listener);
}

void PasswordFileServer::Serve() {
    while (!m_stop) {
        pollfd ready{m_listener, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Answer(connection);
        close(connection);
    }
}

void PasswordFileServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd ready{connection, POLLIN, 0};
        if (poll(&ready, 1, 5000) <= 0) return;
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<size_t>(got));
    }
    const std::string head = request.substr(0, request.find("\r\n\r\n"));
    // "GET /path HTTP/1.1"
    const size_t start = head.find(' ') + 1;
    const std::string path = head.substr(start, head.find(' ', start) - start);
    std::string status = "200 OK";
    std::string extra;
    std::string body;
    if (HeaderValue(head, "Authorization") != m_authorization) {
        ++m_refused;
        status = "401 Unauthorized";
        extra = "WWW-Authenticate: Basic realm=\"" + m_realm + "\"\r\n";
        body = "who are you?";
    } else if (const auto file = m_files.find(path); file != m_files.end()) {
        ++m_served;
        body = file->second;
    } else {
        status = "404 Not Found";
        body = "not here";
    }
    const std::string reply = "HTTP/1.1 " + status + "\r\n" + extra + "Content-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    while (sent < reply.size()) {
        const ssize_t put = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) return;
        sent += static_cast<size_t>(put);
    }
}

}  // namespace systemtest
