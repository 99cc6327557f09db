// ICMP echo over a datagram or raw ICMP socket, with poll() for the time-out, and the IPv4
// host-name helpers. Errors about a request come back as ICMP packets on a raw socket and on
// the error queue (IP_RECVERR) of a datagram socket; both are matched to our own request.
#include "platform/icmp_ping.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <linux/icmp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr uint8_t kEchoReply = 0;
constexpr uint8_t kDestUnreachable = 3;
constexpr uint8_t kSourceQuench = 4;
constexpr uint8_t kEchoRequest = 8;
constexpr uint8_t kTimeExceeded = 11;
constexpr uint8_t kParameterProblem = 12;
constexpr size_t kIcmpHeaderSize = 8;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

uint32_t Read32Raw(const uint8_t* p) {
    uint32_t value;
    std::memcpy(&value, p, 4);  // stays in network byte order, as addresses are kept
    return value;
}

uint16_t Checksum(const std::vector<uint8_t>& bytes) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) sum += Read16(&bytes[i]);
    if (bytes.size() % 2 != 0) sum += static_cast<uint32_t>(bytes.back()) << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

EchoOutcome OutcomeOfIcmpError(uint8_t type, uint8_t code) {
    switch (type) {
        case kDestUnreachable:
            switch (code) {
                case 0:
                case 6:
                case 9:
                case 11:
                    return EchoOutcome::NetUnreachable;
                case 2:
                    return EchoOutcome::ProtocolUnreachable;
                case 3:
                    return EchoOutcome::PortUnreachable;
                case 4:
                    return EchoOutcome::PacketTooBig;
                case 5:
                    return EchoOutcome::BadRoute;
                default:
                    return EchoOutcome::HostUnreachable;
            }
        case kTimeExceeded:
            return code == 1 ? EchoOutcome::TtlExpiredReassembly : EchoOutcome::TtlExpiredTransit;
        case kParameterProblem:
            return EchoOutcome::ParameterProblem;
        case kSourceQuench:
            return EchoOutcome::SourceQuench;
        default:
            return EchoOutcome::Failure;
    }
}

EchoOutcome OutcomeOfSendError(int error) {
    if (error == ENETUNREACH) return EchoOutcome::NetUnreachable;
    if (error == EHOSTUNREACH) return EchoOutcome::HostUnreachable;
    return EchoOutcome::Failure;
}

// An ICMP error packet (its body starting at the quoted IP header) about our echo request?
bool QuotesOurRequest(const uint8_t* quoted, size_t size, uint32_t address, uint16_t ident, uint16_t sequence) {
    if (size < 20) return false;
    const size_t headerSize = static_cast<size_t>(quoted[0] & 0x0F) * 4;
    if (headerSize < 20 || size < headerSize + kIcmpHeaderSize) return false;
    if (quoted[9] != IPPROTO_ICMP || Read32Raw(quoted + 16) != address) return false;
    const uint8_t* icmp = quoted + headerSize;
    return icmp[0] == kEchoRequest && Read16(icmp + 4) == ident && Read16(icmp + 6) == sequence;
}

// Per socket, so that several pingers of one process do not take each other's replies.
uint16_t NextRawIdent() {
    static std::atomic<uint16_t> counter{0};
    return static_cast<uint16_t>(static_cast<uint16_t>(getpid()) ^ (counter.fetch_add(1) * 0x9E37u));
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

IcmpEchoSocket::~IcmpEchoSocket() { Close(); }

bool IcmpEchoSocket::Open(IcmpSocketKind kind) {
    Close();
    m_openError = 0;
    if (kind == IcmpSocketKind::Any || kind == IcmpSocketKind::Datagram) {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (m_fd >= 0) {
            // ICMP errors about our requests arrive on the error queue.
            const int on = 1;
            setsockopt(m_fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
            m_kind = IcmpSocketKind::Datagram;
            return true;
        }
        m_openError = errno;
        if (kind == IcmpSocketKind::Datagram) return false;
    }
    m_fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (m_fd < 0) {
        m_openError = errno;
        return false;
    }
    // Only the types that can answer an echo request reach us.
    icmp_filter filter{};
    filter.data = ~((1u << kEchoReply) | (1u << kDestUnreachable) | (1u << kSourceQuench) | (1u << kTimeExceeded) |
                    (1u << kParameterProblem));
    setsockopt(m_fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
    m_kind = IcmpSocketKind::Raw;
    m_ident = NextRawIdent();
    return true;
}

void IcmpEchoSocket::Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    m_kind = IcmpSocketKind::Any;
}

EchoResult IcmpEchoSocket::SendEcho(uint32_t address, std::span<const uint8_t> payload, uint32_t timeoutMs) {
    if (m_fd < 0) return {EchoOutcome::Failure, EBADF};
    const uint16_t sequence = ++m_sequence;

    std::vector<uint8_t> packet(kIcmpHeaderSize + payload.size(), 0);
    packet[0] = kEchoRequest;
    packet[4] = static_cast<uint8_t>(m_ident >> 8);
    packet[5] = static_cast<uint8_t>(m_ident);
    packet[6] = static_cast<uint8_t>(sequence >> 8);
    packet[7] = static_cast<uint8_t>(sequence);
    if (!payload.empty()) std::memcpy(&packet[kIcmpHeaderSize], payload.data(), payload.size());
    // The kernel fills in ident and checksum of a datagram socket itself; a raw one needs it.
    const uint16_t sum = Checksum(packet);
    packet[2] = static_cast<uint8_t>(sum >> 8);
    packet[3] = static_cast<uint8_t>(sum);

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = address;
    if (sendto(m_fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0) {
        const int error = errno;
        const EchoOutcome outcome = OutcomeOfSendError(error);
        return {outcome, outcome == EchoOutcome::Failure ? error : 0};
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<uint8_t> buffer(65536);
    for (;;) {
        pollfd pfd{m_fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, RemainingMs(deadline));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return {EchoOutcome::Failure, errno};
        }
        if (ready == 0) return {EchoOutcome::TimedOut, 0};

        if (m_kind == IcmpSocketKind::Datagram && (pfd.revents & POLLERR)) {
            // An error queued for the socket: an ICMP error, or a local one with its errno.
            char control[512];
            msghdr message{};
            iovec io{buffer.data(), buffer.size()};
            message.msg_iov = &io;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t got = recvmsg(m_fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT);
            if (got < 0) continue;
            // The queued datagram is the request it is about: match our sequence number.
            const bool ours = got >= static_cast<ssize_t>(kIcmpHeaderSize) && Read16(&buffer[6]) == sequence;
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
                if (!ours || c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR) continue;
                sock_extended_err error;
                std::memcpy(&error, CMSG_DATA(c), sizeof error);
                if (error.ee_origin == SO_EE_ORIGIN_ICMP) {
                    return {OutcomeOfIcmpError(error.ee_type, error.ee_code), 0};
                }
                const EchoOutcome outcome = OutcomeOfSendError(static_cast<int>(error.ee_errno));
                return {outcome, outcome == EchoOutcome::Failure ? static_cast<int>(error.ee_errno) : 0};
            }
            continue;
        }
        if (!(pfd.revents & POLLIN)) continue;

        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got =
            recvfrom(m_fd, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return {EchoOutcome::Failure, errno};
        }
        const size_t size = static_cast<size_t>(got);

        if (m_kind == IcmpSocketKind::Datagram) {
            // The ICMP message alone; the kernel has matched the ident already.
            if (size >= kIcmpHeaderSize && buffer[0] == kEchoReply && Read16(&buffer[6]) == sequence) {
                return {EchoOutcome::Reply, 0};
            }
            continue;
        }

        // A raw socket sees the IP header and every ICMP packet of the host.
        if (size < 20) continue;
        const size_t headerSize = static_cast<size_t>(buffer[0] & 0x0F) * 4;
        if (headerSize < 20 || size < headerSize + kIcmpHeaderSize) continue;
        const uint8_t* icmp = &buffer[headerSize];
        if (icmp[0] == kEchoReply) {
            if (from.sin_addr.s_addr == address && Read16(icmp + 4) == m_ident && Read16(icmp + 6) == sequence) {
                return {EchoOutcome::Reply, 0};
            }
            continue;
        }
        const EchoOutcome outcome = OutcomeOfIcmpError(icmp[0], icmp[1]);
        if (outcome != EchoOutcome::Failure &&
            QuotesOurRequest(icmp + kIcmpHeaderSize, size - headerSize - kIcmpHeaderSize, address, m_ident, sequence)) {
            return {outcome, 0};
        }
    }
}

bool ResolveIpv4Host(const std::string& host, uint32_t& address) {
    if (host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) return false;
    bool found = false;
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr != nullptr) {
            sockaddr_in in;
            std::memcpy(&in, entry->ai_addr, sizeof in);
            address = in.sin_addr.s_addr;
            found = true;
            break;
        }
    }
    freeaddrinfo(list);
    return found;
}

uint32_t ParseInetAddr(const std::string& text) { return inet_addr(text.c_str()); }

std::string FormatIpv4(uint32_t address) {
    in_addr in{};
    in.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in, text, sizeof text);
    return text;
}

bool GetHostName(std::string& name) {
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0) return false;
    name = buffer;
    return true;
}

}  // namespace platform
