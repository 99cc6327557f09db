// A panel-server peer on loopback for the TCP transport tests: it accepts connections on a
// thread each, answers the CLIENTINFO handshake (main and event connection), hands every later
// main frame to a handler that returns the raw bytes to answer with, and pushes raw bytes on the
// event connection. It is written with plain POSIX calls, apart from the code under test.
// Not a server of any real service: payloads mean nothing to it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "util/global.h"

namespace tcptest {

using Bytes = std::vector<uint8_t>;

inline constexpr auto kWaitLimit = std::chrono::seconds(20);
// Constant data, never destroyed: a peer's thread may still answer a handshake while exit runs.
inline constexpr std::array<uint8_t, 8> kCookie = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8};

inline void AppendU32(Bytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline uint32_t ReadU32(const uint8_t* at) {
    return uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24);
}

// A well-formed frame: "@QM\n", type, payload + 6, payload, "*QM*", CRC high byte first.
inline Bytes Frame(uint8_t type, std::span<const uint8_t> payload) {
    Bytes out = {'@', 'Q', 'M', '\n', type};
    AppendU32(out, static_cast<uint32_t>(payload.size() + 6));
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), {'*', 'Q', 'M', '*'});
    const uint16_t crc = CQGlobal::Crc16Modbus(payload.data(), static_cast<int>(payload.size()));
    out.push_back(static_cast<uint8_t>(crc));
    out.push_back(static_cast<uint8_t>(crc >> 8));
    return out;
}

inline Bytes Frame(uint8_t type, std::string_view payload) {
    return Frame(type, std::span(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()));
}

// A port on loopback on which nothing listens (bound once, then released).
inline uint16_t ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

// A loopback socket listening with the given backlog; accepts nothing itself. Made with
// listenNow false, its port is bound but refuses connections until Listen.
class Listener {
public:
    explicit Listener(int backlog = 16, bool listenNow = true) : m_backlog(backlog) {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        if (listenNow) Listen();
        socklen_t size = sizeof address;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() {
        if (m_fd >= 0) close(m_fd);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void Listen() { listen(m_fd, m_backlog); }
    int Fd() const { return m_fd; }
    uint16_t Port() const { return m_port; }
    // Wakes an accept on another thread.
    void Shutdown() { shutdown(m_fd, SHUT_RDWR); }

private:
    int m_fd = -1;
    int m_backlog;
    uint16_t m_port = 0;
};

inline bool SendRaw(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

inline bool ReceiveRaw(int fd, uint8_t* data, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t n = recv(fd, data + done, length - done, 0);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads one frame as the client sends it; false on a malformed header or a closed connection.
inline bool ReadFrame(int fd, Bytes& frame) {
    frame.assign(9, 0);
    if (!ReceiveRaw(fd, frame.data(), 9) || std::memcmp(frame.data(), "@QM\n", 4) != 0) return false;
    const uint32_t length = ReadU32(frame.data() + 5);
    if (length < 6 || length > (1u << 24)) return false;
    frame.resize(9 + length);
    return ReceiveRaw(fd, frame.data() + 9, length);
}

inline Bytes PayloadOf(const Bytes& frame) {
    return frame.size() < 15 ? Bytes() : Bytes(frame.begin() + 9, frame.end() - 6);
}

// Holds the replies of a scripted request back while closed (a server that stops answering);
// opening lets them go. Declared after the peer, it opens before the peer joins its threads.
class Gate {
public:
    ~Gate() { Open(); }
    void Close() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
    }
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = false;
        }
        m_changed.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, tcptest::kWaitLimit, [this] { return !m_closed; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_closed = false;
};

// Opens a gate as it goes. Declare the gate (and whatever the handlers use) before the peer and
// this after it: the handlers waiting in Pass are let go before the peer joins its threads, and
// the gate outlives them, also when an assertion ends the test early.
class GateOpener {
public:
    explicit GateOpener(Gate& gate) : m_gate(gate) {}
    ~GateOpener() { m_gate.Open(); }
    GateOpener(const GateOpener&) = delete;
    GateOpener& operator=(const GateOpener&) = delete;

private:
    Gate& m_gate;
};

class PanelServerPeer {
public:
    enum class Answer { Ok, Refuse, Silent };
    struct Reply {
        Bytes bytes;              // written back as they are
        bool closeAfter = false;  // the peer closes the connection after writing them
    };
    // Gets the payload of each main frame after the handshake; the default echoes it in an 'N' frame.
    using Handler = std::function<Reply(const Bytes& payload)>;

    // With acceptNow false the port is known but refuses connections until StartAccepting, so a
    // test can point a client at a server that comes up later.
    explicit PanelServerPeer(bool acceptNow = true) : m_listener(16, acceptNow) {
        if (acceptNow) StartAccepting();
    }
    ~PanelServerPeer() {
        m_stopping = true;
        m_listener.Shutdown();
        if (m_acceptThread.joinable()) m_acceptThread.join();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (Connection& c : m_connections) {
                if (c.fd >= 0) shutdown(c.fd, SHUT_RDWR);
            }
        }
        for (Connection& c : m_connections) c.thread.join();
    }
    PanelServerPeer(const PanelServerPeer&) = delete;
    PanelServerPeer& operator=(const PanelServerPeer&) = delete;

    uint16_t Port() const { return m_listener.Port(); }
    void StartAccepting() {
        if (m_acceptThread.joinable()) return;
        m_listener.Listen();
        m_acceptThread = std::thread([this] { AcceptLoop(); });
    }
    // "127.0.0.1, port, 4, receive time-out, 0, N": no ping.
    std::u16string ConnectText(int receiveTimeOut = 4) const {
        return platform::String::FromUtf8("127.0.0.1, " + std::to_string(Port()) + ", 4, " +
                                          std::to_string(receiveTimeOut) + ", 0, N")
            .str();
    }

    void SetMainAnswer(Answer answer) { m_mainAnswer = answer; }
    void SetEventAnswer(Answer answer) { m_eventAnswer = answer; }
    void SetHandler(Handler handler) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_handler = std::move(handler);
    }

    // Payloads of the CLIENTINFO frames, in arrival order.
    std::vector<Bytes> ClientInfos() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_clientInfos;
    }
    // Whole frames received after the handshake on main / event connections.
    std::vector<Bytes> MainFrames() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_mainFrames;
    }
    std::vector<Bytes> EventFrames() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_eventFrames;
    }

    // Waits (generously) until count event connections have finished their handshake.
    bool WaitEventConnections(size_t count) {
        return WaitFor([&] { return m_eventReady >= count; });
    }
    // Waits until count connections have ended on the peer's side.
    bool WaitClosedConnections(size_t count) {
        return WaitFor([&] { return m_closed >= count; });
    }
    bool WaitEventFrames(size_t count) {
        return WaitFor([&] { return m_eventFrames.size() >= count; });
    }

    // Writes raw bytes on the newest event connection; false when there is none.
    bool Push(std::span<const uint8_t> bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_connections.rbegin(); it != m_connections.rend(); ++it) {
            if (it->isEvent && it->fd >= 0) return SendRaw(it->fd, bytes);
        }
        return false;
    }
    // Ends every connection from the peer's side, as a server that restarts does; the listener
    // stays.
    void CloseAllConnections() {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Connection& c : m_connections) {
            if (c.fd >= 0) shutdown(c.fd, SHUT_RDWR);
        }
    }
    // Ends every event connection from the peer's side.
    void CloseEventConnections() {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Connection& c : m_connections) {
            if (c.isEvent && c.fd >= 0) shutdown(c.fd, SHUT_RDWR);
        }
    }

private:
    struct Connection {
        int fd = -1;
        bool isEvent = false;
        std::thread thread;
    };

    template <typename Predicate>
    bool WaitFor(Predicate predicate) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kWaitLimit, predicate);
    }

    void AcceptLoop() {
        while (!m_stopping) {
            const int fd = accept4(m_listener.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (m_stopping || errno != EINTR) return;
                continue;
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            Connection& c = m_connections.emplace_back();
            c.fd = fd;
            c.thread = std::thread([this, &c] { Serve(c); });
        }
    }

    void Serve(Connection& c) {
        Bytes frame;
        if (ReadFrame(c.fd, frame)) Handshake(c, PayloadOf(frame));
        while (ReadFrame(c.fd, frame)) {
            Handler handler;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                (c.isEvent ? m_eventFrames : m_mainFrames).push_back(frame);
                handler = m_handler;
            }
            m_changed.notify_all();
            if (c.isEvent) continue;
            const Reply reply = handler ? handler(PayloadOf(frame)) : Reply{tcptest::Frame('N', PayloadOf(frame))};
            if (!SendRaw(c.fd, reply.bytes) || reply.closeAfter) break;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            close(c.fd);
            c.fd = -1;
            ++m_closed;
        }
        m_changed.notify_all();
    }

    void Handshake(Connection& c, const Bytes& info) {
        const bool wellFormed = info.size() == 32 && std::memcmp(info.data(), "CLIENTINFO", 11) == 0;
        const uint32_t flag = wellFormed ? ReadU32(info.data() + 20) : 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_clientInfos.push_back(info);
            c.isEvent = flag == 2;
        }
        const Answer answer = c.isEvent ? m_eventAnswer.load() : m_mainAnswer.load();
        if (answer == Answer::Silent) return;
        bool ok = wellFormed && answer == Answer::Ok;
        if (c.isEvent) ok = ok && std::equal(kCookie.begin(), kCookie.end(), info.begin() + 24);
        Bytes payload = ok ? Bytes{'O', 'K'} : Bytes{'N', 'G'};
        if (ok && flag == 1) payload.insert(payload.end(), kCookie.begin(), kCookie.end());
        SendRaw(c.fd, Frame('N', payload));
        if (c.isEvent && ok) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_eventReady;
            }
            m_changed.notify_all();
        }
    }

    Listener m_listener;
    std::atomic<bool> m_stopping{false};
    std::atomic<Answer> m_mainAnswer{Answer::Ok};
    std::atomic<Answer> m_eventAnswer{Answer::Ok};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Handler m_handler;
    std::list<Connection> m_connections;  // a list: each thread keeps a reference to its entry
    std::vector<Bytes> m_clientInfos;
    std::vector<Bytes> m_mainFrames;
    std::vector<Bytes> m_eventFrames;
    size_t m_eventReady = 0;
    size_t m_closed = 0;
    std::thread m_acceptThread;
};

}  // namespace tcptest
