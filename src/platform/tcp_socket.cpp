// TCP client sockets with POSIX calls: a non-blocking connect watched by poll(), and receives
// that poll() first so that every wait has its time-out. Not here: what the bytes mean.
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/udp_send.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A deadline for one wait; none when the time-out is 0 or less.
class Deadline {
public:
    explicit Deadline(int32_t timeoutMs)
        : m_limited(timeoutMs > 0),
          m_end(SteadyClock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0)) {}

    // Milliseconds left for poll(): -1 without a limit, 0 once passed.
    int Remaining() const {
        if (!m_limited) return -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_end - SteadyClock::now()).count();
        // Round up so that a wait never ends a little before its deadline and spins.
        return left <= 0 ? 0 : static_cast<int>(left) + 1;
    }
    bool Passed() const { return m_limited && SteadyClock::now() >= m_end; }

private:
    bool m_limited;
    SteadyClock::time_point m_end;
};

// poll() for one event, repeated after signals until the deadline. 1 ready, 0 time-out, -1 error.
int PollOne(int fd, short events, const Deadline& deadline, short& revents) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int n = poll(&entry, 1, deadline.Remaining());
        if (n > 0) {
            revents = entry.revents;
            return 1;
        }
        if (n == 0) {
            if (deadline.Passed()) return 0;
            continue;
        }
        if (errno != EINTR) return -1;
    }
}

bool SetNonBlocking(int fd, bool on) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) return false;
    return fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

}  // namespace

TcpSocket::~TcpSocket() { Close(); }

bool TcpSocket::Fail(int error) {
    m_lastError.store(error, std::memory_order_relaxed);
    return false;
}

bool TcpSocket::Connect(const std::string& host, uint16_t port, int32_t timeoutMs) {
    Close();
    uint32_t address = 0;
    if (!ResolveIPv4(host, address)) return Fail(EHOSTUNREACH);
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Fail(errno);
    if (!SetNonBlocking(fd, true)) {
        const int error = errno;
        ::close(fd);
        return Fail(error);
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address);
    int error = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        error = errno;
        if (error == EINPROGRESS || error == EINTR) {
            short revents = 0;
            const int ready = PollOne(fd, POLLOUT, Deadline(timeoutMs), revents);
            if (ready == 0) {
                error = ETIMEDOUT;
            } else if (ready < 0) {
                error = errno;
            } else {
                socklen_t size = sizeof error;
                if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
            }
        }
    }
    if (error == 0 && !SetNonBlocking(fd, false)) error = errno;
    if (error != 0) {
        ::close(fd);
        return Fail(error);
    }
    m_fd.store(fd, std::memory_order_release);
    m_lastError.store(0, std::memory_order_relaxed);
    return true;
}

bool TcpSocket::SendAll(const void* data, size_t length) {
    const int fd = m_fd.load(std::memory_order_acquire);
    if (fd < 0) return Fail(EBADF);
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < length) {
        // MSG_NOSIGNAL: a peer that closed must give EPIPE here, not end the process.
        const ssize_t sent = ::send(fd, bytes + done, length - done, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        done += static_cast<size_t>(sent);
    }
    return true;
}

size_t TcpSocket::ReceiveSome(void* data, size_t length, int32_t timeoutMs) {
    const int fd = m_fd.load(std::memory_order_acquire);
    if (fd < 0) {
        Fail(EBADF);
        return 0;
    }
    if (length == 0) return 0;
    const Deadline deadline(timeoutMs);
    for (;;) {
        short revents = 0;
        const int ready = PollOne(fd, POLLIN, deadline, revents);
        if (ready == 0) {
            Fail(ETIMEDOUT);
            return 0;
        }
        if (ready < 0) {
            Fail(errno);
            return 0;
        }
        const ssize_t got = ::recv(fd, data, length, MSG_DONTWAIT);
        if (got > 0) return static_cast<size_t>(got);
        if (got == 0) {
            // The peer closed (or Shutdown ran): no byte can follow, as after a reset.
            Fail(ECONNRESET);
            return 0;
        }
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        Fail(errno);
        return 0;
    }
}

bool TcpSocket::ReceiveExact(void* data, size_t length, int32_t timeoutMs) {
    auto* bytes = static_cast<uint8_t*>(data);
    size_t done = 0;
    while (done < length) {
        const size_t got = ReceiveSome(bytes + done, length - done, timeoutMs);
        if (got == 0) return false;
        done += got;
    }
    return true;
}

SocketWait TcpSocket::WaitReadable(int32_t timeoutMs) {
    const int fd = m_fd.load(std::memory_order_acquire);
    if (fd < 0) {
        Fail(EBADF);
        return SocketWait::Failed;
    }
    short revents = 0;
    const int ready = PollOne(fd, POLLIN, Deadline(timeoutMs), revents);
    if (ready == 0) {
        Fail(ETIMEDOUT);
        return SocketWait::TimedOut;
    }
    if (ready < 0) {
        Fail(errno);
        return SocketWait::Failed;
    }
    if (revents & POLLNVAL) {
        Fail(EBADF);
        return SocketWait::Failed;
    }
    // Errors and hang-ups count as ready: the receive that follows reports them.
    return SocketWait::Ready;
}

size_t TcpSocket::BytesAvailable() const {
    const int fd = m_fd.load(std::memory_order_acquire);
    if (fd < 0) return 0;
    int count = 0;
    if (ioctl(fd, FIONREAD, &count) != 0 || count < 0) return 0;
    return static_cast<size_t>(count);
}

size_t TcpSocket::DiscardAvailable() {
    const int fd = m_fd.load(std::memory_order_acquire);
    if (fd < 0) return 0;
    size_t left = BytesAvailable();
    size_t dropped = 0;
    uint8_t scratch[4096];
    // Only what is there now: the bytes counted at the start, never a wait for more.
    while (left > 0) {
        const ssize_t got = ::recv(fd, scratch, left < sizeof scratch ? left : sizeof scratch, MSG_DONTWAIT);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) continue;
            break;
        }
        dropped += static_cast<size_t>(got);
        left -= static_cast<size_t>(got);
    }
    return dropped;
}

bool TcpSocket::PeerHasClosed() {
    const int fd = m_fd.load(std::memory_order_acquire);
    if (fd < 0) return false;
    uint8_t byte = 0;
    for (;;) {
        const ssize_t got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (got > 0) return false;  // unread bytes: the peer is still there
        if (got == 0) return true;  // the end of the stream
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
        m_lastError.store(errno, std::memory_order_relaxed);
        return true;  // a reset or another error: nothing sent can arrive
    }
}

void TcpSocket::Shutdown() {
    const int fd = m_fd.load(std::memory_order_acquire);
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void TcpSocket::Close() {
    const int fd = m_fd.exchange(-1, std::memory_order_acq_rel);
    if (fd >= 0) ::close(fd);
}

}  // namespace platform
