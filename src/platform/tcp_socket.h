// A TCP client socket over IPv4 with time-outs by poll(): connect, send all, receive, wait for
// readable data, count unread bytes, shut down and close. Errors are errno values kept in the
// socket. Not here: framing, handshakes or any protocol on top (those are src/net/).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// How a wait for readable data ended.
enum class SocketWait {
    Ready,     // data, end of stream or an error can be read now
    TimedOut,  // nothing within the time-out (last error ETIMEDOUT)
    Failed,    // the socket is closed or poll failed (last error says why)
};

// One stream socket. The owner's thread uses it; only Shutdown, IsOpen and GetLastError may be
// called from another thread while the owner waits or reads.
class TcpSocket {
public:
    // A time-out of 0 or less waits without a limit of our own.
    static constexpr int32_t kNoTimeOut = 0;

    TcpSocket() = default;
    // Closes the socket.
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Connects to host (a dotted IPv4 address or a name, first IPv4 answer) and port, waiting at
    // most timeoutMs. An open socket is closed first. False, socket closed, when the host does
    // not resolve (EHOSTUNREACH), the connect is refused (ECONNREFUSED), times out (ETIMEDOUT) or
    // fails otherwise.
    bool Connect(const std::string& host, uint16_t port, int32_t timeoutMs);
    // True between a successful Connect and Close (also after Shutdown).
    bool IsOpen() const { return m_fd.load(std::memory_order_acquire) >= 0; }

    // Sends every byte, in as many sends as the system needs; a peer that went away gives an
    // error, never a signal. False when the socket is closed or a send fails; true for length 0.
    bool SendAll(const void* data, size_t length);

    // One receive of at most length bytes, waiting at most timeoutMs for the first of them.
    // The count received (at least 1); 0 on time-out (ETIMEDOUT), end of stream (ECONNRESET,
    // since nothing more can follow), a closed socket or an error; 0 also for length 0.
    size_t ReceiveSome(void* data, size_t length, int32_t timeoutMs);
    // Exactly length bytes, each receive waiting at most timeoutMs. False as ReceiveSome; the
    // bytes read before a failure are lost to the caller.
    bool ReceiveExact(void* data, size_t length, int32_t timeoutMs);

    // Waits at most timeoutMs until a receive would not block.
    SocketWait WaitReadable(int32_t timeoutMs);
    // The count of bytes that can be read at once; 0 when none or the socket is closed.
    size_t BytesAvailable() const;
    // True, at once and reading nothing, when the peer has ended the stream or reset it (the
    // error kept); false while it may still be there or when the socket is closed.
    bool PeerHasClosed();
    // Reads and throws away what can be read at once without waiting; returns the count dropped.
    size_t DiscardAvailable();

    // Ends both directions and wakes a WaitReadable or a receive on another thread, which then
    // sees the end of the stream; the descriptor stays reserved until Close. Nothing when closed.
    void Shutdown();
    // Releases the descriptor; nothing when closed. Not while another thread uses the socket.
    void Close();

    // errno of the last failure of this socket; 0 before any.
    int GetLastError() const { return m_lastError.load(std::memory_order_relaxed); }

private:
    bool Fail(int error);

    std::atomic<int> m_fd{-1};
    std::atomic<int> m_lastError{0};
};

}  // namespace platform
