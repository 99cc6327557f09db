// A UDP socket bound to a free port on loopback, for tests of senders: what arrives is read with
// a time-out. Not for production code.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace testsupport {

class LoopbackUdpListener {
public:
    LoopbackUdpListener() {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        if (m_fd < 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            close(m_fd);
            m_fd = -1;
            return;
        }
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackUdpListener() {
        if (m_fd >= 0) close(m_fd);
    }
    LoopbackUdpListener(const LoopbackUdpListener&) = delete;
    LoopbackUdpListener& operator=(const LoopbackUdpListener&) = delete;

    // False when the socket could not be made or bound.
    bool IsOpen() const { return m_fd >= 0; }
    uint16_t GetPort() const { return m_port; }
    // The next datagram, waiting up to timeoutMs; empty when none arrived.
    std::vector<uint8_t> Receive(int timeoutMs = 10000) {
        pollfd pfd{m_fd, POLLIN, 0};
        if (m_fd < 0 || poll(&pfd, 1, timeoutMs) != 1) return {};
        std::vector<uint8_t> buffer(65536);
        const ssize_t n = recv(m_fd, buffer.data(), buffer.size(), 0);
        buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return buffer;
    }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

}  // namespace testsupport
