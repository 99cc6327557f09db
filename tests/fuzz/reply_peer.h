// A panel-server peer on loopback for the drivers that answer a stub's requests. One thread
// serves every connection through poll(2): it answers the CLIENTINFO handshake (main and event
// connection, as the transport tests' peer does) and each request on a main connection with the
// body set for its function name behind the reply's header (the request's id and name, error
// code 0); any other request gets flag 1, "Login" also user level 5. Event frames are read and
// dropped. It keeps no history and starts no thread per connection: a run of millions of
// inputs, many of which make the stub connect again, stays fast and small.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "net/login_test_support.h"
#include "net/tcp_test_support.h"

namespace fuzz {

class ReplyPeer {
public:
    using Bytes = tcptest::Bytes;

    ReplyPeer() {
        if (pipe2(m_wake, O_CLOEXEC) != 0) std::abort();
        m_thread = std::thread([this] { Serve(); });
    }
    ~ReplyPeer() {
        const char stop = 0;
        (void)!write(m_wake[1], &stop, 1);
        m_thread.join();
        for (const Connection& c : m_connections) close(c.fd);
        close(m_wake[0]);
        close(m_wake[1]);
    }
    ReplyPeer(const ReplyPeer&) = delete;
    ReplyPeer& operator=(const ReplyPeer&) = delete;

    uint16_t Port() const { return m_listener.Port(); }

    // Answers the named request with body from now on.
    void Answer(std::u16string_view name, Bytes body) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bodies[std::u16string(name)] = std::move(body);
    }

    // Answers the named request as any other again.
    void Forget(std::u16string_view name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bodies.erase(std::u16string(name));
    }

    // From now on the handshake of a main connection is answered with main and that of an event
    // connection with event, written as they are; then the peer writes nothing more on that
    // connection and shuts it for writing, so that a short answer ends at once. nullopt: the
    // well-formed answers again.
    void AnswerHandshakes(std::optional<Bytes> main, std::optional<Bytes> event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mainHandshake = std::move(main);
        m_eventHandshake = std::move(event);
    }

    // How many requests of that name have arrived.
    uint64_t Count(std::u16string_view name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_counts.find(std::u16string(name));
        return it == m_counts.end() ? 0 : it->second;
    }
    // Waits (generously) until count requests of that name have arrived.
    bool WaitCount(std::u16string_view name, uint64_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::u16string key(name);
        return m_counted.wait_for(lock, tcptest::kWaitLimit, [&] { return m_counts[key] >= count; });
    }

private:
    struct Connection {
        int fd = -1;
        Bytes in;
        bool handshaken = false;
        bool isEvent = false;
        bool silent = false;  // answered with raw handshake bytes: nothing more is written
        bool ended = false;
    };

    void Serve() {
        std::vector<pollfd> fds;
        for (;;) {
            fds.assign({{m_wake[0], POLLIN, 0}, {m_listener.Fd(), POLLIN, 0}});
            for (const Connection& c : m_connections) fds.push_back({c.fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents != 0) return;
            auto it = m_connections.begin();
            for (size_t i = 2; i < fds.size(); ++i, ++it) {
                if (fds[i].revents != 0 && !Read(*it)) it->ended = true;
            }
            m_connections.remove_if([](const Connection& c) {
                if (c.ended) close(c.fd);
                return c.ended;
            });
            if (fds[1].revents & POLLIN) {
                const int fd = accept4(m_listener.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) m_connections.emplace_back().fd = fd;
            }
        }
    }

    // Reads what arrived and answers every whole frame in it; false when the connection ends.
    bool Read(Connection& c) {
        uint8_t chunk[16384];
        const ssize_t n = recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return false;
        if (n < 0) return true;
        c.in.insert(c.in.end(), chunk, chunk + n);
        size_t at = 0;
        while (c.in.size() - at >= 9) {
            if (std::memcmp(c.in.data() + at, "@QM\n", 4) != 0) return false;
            const uint32_t length = tcptest::ReadU32(c.in.data() + at + 5);
            if (length < 6 || length > (1u << 24)) return false;
            if (c.in.size() - at < 9 + size_t{length}) break;
            const Bytes payload(c.in.begin() + static_cast<std::ptrdiff_t>(at + 9),
                                c.in.begin() + static_cast<std::ptrdiff_t>(at + 9 + length - 6));
            at += 9 + length;
            if (!Answer(c, payload)) return false;
        }
        c.in.erase(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }

    bool Answer(Connection& c, const Bytes& payload) {
        if (c.silent) return true;
        if (!c.handshaken) {
            c.handshaken = true;
            return Handshake(c, payload);
        }
        if (c.isEvent) return true;
        const logintest::Request r = logintest::ParseRequest(payload);
        std::optional<Bytes> body;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_counts[r.name];
            const auto it = m_bodies.find(r.name);
            if (it != m_bodies.end()) body = it->second;
        }
        m_counted.notify_all();
        const logintest::Reply reply = body                 ? logintest::RawReply(r, *body)
                                       : r.name == u"Login" ? logintest::Accept(r, {logintest::U32(5)})
                                                            : logintest::Accept(r);
        return tcptest::SendRaw(c.fd, reply.bytes);
    }

    bool Handshake(Connection& c, const Bytes& info) {
        const bool wellFormed = info.size() == 32 && std::memcmp(info.data(), "CLIENTINFO", 11) == 0;
        const uint32_t flag = wellFormed ? tcptest::ReadU32(info.data() + 20) : 0;
        c.isEvent = flag == 2;
        std::optional<Bytes> raw;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            raw = c.isEvent ? m_eventHandshake : m_mainHandshake;
        }
        if (raw) {
            c.silent = true;
            const bool sent = tcptest::SendRaw(c.fd, *raw);
            shutdown(c.fd, SHUT_WR);
            return sent;
        }
        bool ok = wellFormed;
        if (c.isEvent) ok = ok && std::equal(tcptest::kCookie.begin(), tcptest::kCookie.end(), info.begin() + 24);
        Bytes answer = ok ? Bytes{'O', 'K'} : Bytes{'N', 'G'};
        if (ok && flag == 1) answer.insert(answer.end(), tcptest::kCookie.begin(), tcptest::kCookie.end());
        return tcptest::SendRaw(c.fd, tcptest::Frame('N', answer));
    }

    tcptest::Listener m_listener;
    int m_wake[2] = {-1, -1};
    std::list<Connection> m_connections;  // the serving thread's only
    std::mutex m_mutex;
    std::condition_variable m_counted;
    std::map<std::u16string, Bytes> m_bodies;
    std::map<std::u16string, uint64_t> m_counts;
    std::optional<Bytes> m_mainHandshake;
    std::optional<Bytes> m_eventHandshake;
    std::thread m_thread;
};

}  // namespace fuzz
