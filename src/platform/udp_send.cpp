// UDP datagrams over IPv4 with POSIX sockets; names resolved with getaddrinfo.
// Not here: anything that decides what is sent.
#include "platform/udp_send.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace platform {

bool ResolveIPv4(const std::string& host, uint32_t& address) {
    in_addr parsed{};
    // The limited broadcast address reads as an address here; inet_pton has no error value to
    // confuse it with.
    if (inet_pton(AF_INET, host.c_str(), &parsed) == 1) {
        address = ntohl(parsed.s_addr);
        return true;
    }
    if (host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    bool ok = false;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr) continue;
        address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
        ok = true;
        break;
    }
    freeaddrinfo(found);
    return ok;
}

bool SendUdpDatagram(const std::string& host, uint16_t port, std::span<const uint8_t> data) {
    uint32_t address = 0;
    if (!ResolveIPv4(host, address)) return false;
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Wake-up packets usually go to a broadcast address, which needs this permission.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address);
    const ssize_t sent =
        sendto(fd, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    close(fd);
    return sent >= 0 && static_cast<size_t>(sent) == data.size();
}

}  // namespace platform
