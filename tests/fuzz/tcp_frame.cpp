// Fuzz driver: the byte stream of a TCP connection as a server may send it, read frame after
// frame by the buffered frame reader over a real loopback connection, until the stream fails.
// The first byte chooses which frame type is expected; the rest is what the peer writes.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "net/packet_holder.h"
#include "net/tcp_frame.h"
#include "platform/tcp_socket.h"

namespace {

// One listening socket for the whole run.
int Listener(uint16_t& port) {
    static uint16_t s_port = 0;
    static const int s_fd = [] {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return -1;
        s_port = ntohs(address.sin_port);
        return fd;
    }();
    port = s_port;
    return s_fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // More than a socket buffer would block the writer before the reader runs.
    if (size == 0 || size > 60000) return 0;
    uint16_t port = 0;
    const int listener = Listener(port);
    if (listener < 0) return 0;
    platform::TcpSocket client;
    if (!client.Connect("127.0.0.1", port, 1000)) return 0;
    const int server = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (server < 0) return 0;
    size_t sent = 1;
    while (sent < size) {
        const ssize_t n = send(server, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    shutdown(server, SHUT_WR);
    const uint8_t type = (data[0] & 1) != 0 ? net::kFrameEvent : net::kFrameMain;
    net::FrameReader reader(client);
    for (int frames = 0; frames < 64; ++frames) {
        CNPacketHolder holder;
        if (net::ReceiveFrame(reader, type, 1, holder).IsFailure()) break;
    }
    close(server);
    return 0;
}
