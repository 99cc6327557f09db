// ICMP echo (ping) over a socket of the system, and the IPv4 host-name helpers that go with it:
// resolving a name, the inet_addr test of a dotted address, the local host name.
// An unprivileged datagram ICMP socket is used where the system allows it, a raw socket otherwise.
// Not here: the pinger's status numbers and message texts (util/ping_ops.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

enum class IcmpSocketKind {
    Any,       // a datagram socket, else a raw one
    Datagram,  // SOCK_DGRAM / IPPROTO_ICMP: allowed by net.ipv4.ping_group_range
    Raw,       // SOCK_RAW / IPPROTO_ICMP: needs CAP_NET_RAW
};

// How one echo request ended.
enum class EchoOutcome {
    Reply,     // the echo reply came back
    TimedOut,  // nothing about the request came back in time
    NetUnreachable,
    HostUnreachable,
    ProtocolUnreachable,
    PortUnreachable,
    PacketTooBig,  // fragmentation needed but not allowed
    BadRoute,      // source route failed
    TtlExpiredTransit,
    TtlExpiredReassembly,
    ParameterProblem,
    SourceQuench,
    Failure,  // a socket call failed; see systemError
};

struct EchoResult {
    EchoOutcome outcome = EchoOutcome::Failure;
    int systemError = 0;  // errno of the failing call for Failure; 0 otherwise
};

// One ICMP socket for echo requests to IPv4 addresses. Not thread-safe: its owner locks.
class IcmpEchoSocket {
public:
    IcmpEchoSocket() = default;
    ~IcmpEchoSocket();
    IcmpEchoSocket(const IcmpEchoSocket&) = delete;
    IcmpEchoSocket& operator=(const IcmpEchoSocket&) = delete;

    // Opens the socket (an open one is closed first). False, with errno of the last attempt in
    // GetOpenError(), when no socket of the kind asked for can be made.
    bool Open(IcmpSocketKind kind = IcmpSocketKind::Any);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // The kind actually opened; Any while closed.
    IcmpSocketKind GetKind() const { return m_kind; }
    int GetOpenError() const { return m_openError; }

    // Sends one echo request carrying the payload to the address (network byte order) and waits
    // up to timeoutMs for its reply or an ICMP error about it; other packets are ignored.
    // Failure with EBADF when the socket is not open.
    EchoResult SendEcho(uint32_t address, std::span<const uint8_t> payload, uint32_t timeoutMs);

private:
    int m_fd = -1;
    IcmpSocketKind m_kind = IcmpSocketKind::Any;
    int m_openError = 0;
    uint16_t m_ident = 0;  // raw sockets only; the kernel sets it for datagram sockets
    uint16_t m_sequence = 0;
};

// The first IPv4 address (network byte order) of a host name or dotted address, by getaddrinfo.
// False for an empty name or one that does not resolve.
bool ResolveIpv4Host(const std::string& host, uint32_t& address);

// inet_addr: the address in network byte order, or 0xFFFFFFFF (INADDR_NONE) for a text that is no
// address in any of the inet_aton forms; so 255.255.255.255 also gives INADDR_NONE.
uint32_t ParseInetAddr(const std::string& text);

// The dotted form of an address in network byte order ("127.0.0.1").
std::string FormatIpv4(uint32_t address);

// The name of this host (gethostname); false, with name unchanged, when the system gives none.
bool GetHostName(std::string& name);

}  // namespace platform
